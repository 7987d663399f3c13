/*
 * Sets up new e-mail accounts and keeps the outgoing sign-in details equal to the incoming ones
 * while C_OutgoingSameAsIncoming is set. Handlers on the three incoming fields and on that flag
 * all end in Mirror, which checks the flag and copies one field. The copying depends on
 * RegisterFieldHandlers having been called.
 */
#include "EmailAccount.h"

#include "util/ycException.h"

namespace {
const char *const IncomingUserName = "C_IncomingUserName";
const char *const IncomingPassword = "C_IncomingPassword";
const char *const IncomingSecureAuth = "C_IncomingUseSecurePasswordAuth";
const char *const OutgoingSameAsIncoming = "C_OutgoingSameAsIncoming";
} // namespace

int TEmailAccount::GetOutgoingAuthenticationType() const
{
    const TField &field = FieldByName(QStringLiteral("C_OutgoingAuthenticationType"));
    // A row without a stored type counts as needing no outgoing authentication.
    return field.IsNull() ? oatNotRequired : field.AsInteger();
}

void TEmailAccount::SetOutgoingAuthenticationType(int kind)
{
    // Only known types may be written; the getter does not check what is already stored.
    YC_ASSERT(IsValidAuthenticationType(kind));
    FieldByName(QStringLiteral("C_OutgoingAuthenticationType")).SetAsInteger(kind);
}

bool TEmailAccount::GetOutgoingSameAsIncoming() const
{
    return FieldByName(QLatin1String(OutgoingSameAsIncoming)).AsBoolean();
}

void TEmailAccount::InitNew()
{
    TPasswordObject::InitNew();
    SetInteger(QStringLiteral("C_IncomingPort"), DefaultIncomingPort);
    FieldByName(QLatin1String(IncomingSecureAuth)).SetAsBoolean(false);
    FieldByName(QStringLiteral("C_IncomingRequireSSL")).SetAsBoolean(false);
    SetInteger(QStringLiteral("C_OutgoingPort"), DefaultOutgoingPort);
    SetOutgoingAuthenticationType(oatNotRequired);
    // A new account starts with mirroring on. The incoming and outgoing secure authentication
    // flags are both set to false here, so that pair agrees from the start.
    FieldByName(QLatin1String(OutgoingSameAsIncoming)).SetAsBoolean(true);
    FieldByName(QStringLiteral("C_OutgoingUseSecurePasswordAuth")).SetAsBoolean(false);
    FieldByName(QStringLiteral("C_OutgoingRequireSSL")).SetAsBoolean(false);
}

void TEmailAccount::RegisterFieldHandlers()
{
    TPasswordObject::RegisterFieldHandlers();
    SubscribeFieldChange(QLatin1String(IncomingUserName), &TEmailAccount::IncomingUserNameChanged);
    SubscribeFieldChange(QLatin1String(IncomingPassword), &TEmailAccount::IncomingPasswordChanged);
    SubscribeFieldChange(QLatin1String(IncomingSecureAuth), &TEmailAccount::IncomingUseSecurePasswordAuthChanged);
    SubscribeFieldChange(QLatin1String(OutgoingSameAsIncoming), &TEmailAccount::OutgoingSameAsIncomingChanged);
}

void TEmailAccount::IncomingUserNameChanged()
{
    Mirror(IncomingUserName, "C_OutgoingUserName");
}

void TEmailAccount::IncomingPasswordChanged()
{
    Mirror(IncomingPassword, "C_OutgoingPassword");
}

void TEmailAccount::IncomingUseSecurePasswordAuthChanged()
{
    Mirror(IncomingSecureAuth, "C_OutgoingUseSecurePasswordAuth");
}

void TEmailAccount::OutgoingSameAsIncomingChanged()
{
    // When the flag is switched on, these calls bring the three outgoing fields up to date at
    // once. When it is switched off, Mirror returns early and the outgoing fields keep their last
    // values for separate editing.
    IncomingUserNameChanged();
    IncomingPasswordChanged();
    IncomingUseSecurePasswordAuthChanged();
}

void TEmailAccount::Mirror(const char *incoming, const char *outgoing)
{
    // The single place where the flag is checked, so the handlers can call this without testing it
    // themselves.
    if (!GetOutgoingSameAsIncoming())
        return;
    TField &target = FieldByName(QLatin1String(outgoing));
    const QVariant value = FieldByName(QLatin1String(incoming)).Value();
    // Equal values are not written again, which avoids a needless change to the outgoing field.
    if (!SameFieldValues(target.Value(), value))
        target.SetValue(value);
}
