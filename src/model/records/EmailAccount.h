#pragma once
// The settings of an e-mail account. While the outgoing server signs in as
// the incoming one, the incoming user name, password and secure-password
// flag are copied to the outgoing ones as they change.

#include "ycPasswordObject.h"
#include "ycPasswordUtils.h"

class TEmailAccount : public TPasswordObject
{
    YC_INFO_CLASS(TEmailAccount)
    YC_ENCRYPTED_FIELDS(QStringLiteral("C_IncomingPassword"), QStringLiteral("C_OutgoingPassword"))
public:
    static QString NameFieldName() { return QStringLiteral("C_EmailAddress"); }

    static constexpr int DefaultIncomingPort = 110;
    static constexpr int DefaultOutgoingPort = 25;

    QString GetEmailAddress() const { return FieldByName(QStringLiteral("C_EmailAddress")).AsString(); }
    QString GetWebmailURL() const { return FieldByName(QStringLiteral("C_WebmailURL")).AsString(); }
    // NULL reads as "not required".
    int GetOutgoingAuthenticationType() const;
    // A kind other than 0 or 1 is an assertion failure.
    void SetOutgoingAuthenticationType(int kind);
    bool GetOutgoingSameAsIncoming() const;

    void InitNew() override;
    void RegisterFieldHandlers() override;

private:
    void IncomingUserNameChanged();
    void IncomingPasswordChanged();
    void IncomingUseSecurePasswordAuthChanged();
    void OutgoingSameAsIncomingChanged();
    void Mirror(const char *incoming, const char *outgoing);
};
