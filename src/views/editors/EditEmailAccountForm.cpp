/*
 * Sets up the editor window for e-mail account records and leaves loading, saving and closing to
 * the base class. The constructor puts in the designed pages and wires the edit buttons, the
 * hide-password boxes and the port boxes. The base class then calls back through the overrides for
 * fonts, first focus and the page of all fields. The outgoing authentication list is bound by a
 * field link of its own, which carries numbers between the column and the combo box in both
 * directions.
 */
#include "EditEmailAccountForm.h"

#include "ui_EditEmailAccountForm.h"

#include "EditInfoContactsCategoriesFrame.h"
#include "PasswordEditUtils.h"
#include "EmailAccount.h"
#include "util/ycShellUtils.h"
#include "databound/ycFieldDataLink.h"

#include <QComboBox>

TEditEmailAccountForm::TEditEmailAccountForm()
    : m_form(std::make_unique<Ui::EditEmailAccountForm>())
{
    SetupContent(*m_form);
    AddEditButton(m_form->edtEmailAddress, [this]() { edtEmailAddressPropertiesButtonClick(); });
    AddEditButton(m_form->edtWebmailURL, [this]() { edtWebmailURLPropertiesButtonClick(); });
    // toggled fires only when a box changes, so the state at opening is applied separately in
    // SetupControls.
    connect(m_form->cbHideIncomingPassword, &QCheckBox::toggled, this, &TEditEmailAccountForm::cbHideIncomingPasswordPropertiesEditValueChanged);
    connect(m_form->cbHideOutgoingPassword, &QCheckBox::toggled, this, &TEditEmailAccountForm::cbHideOutgoingPasswordPropertiesEditValueChanged);
    TPasswordEditUtils::SetupPortBox(m_form->edtIncomingPort);
    TPasswordEditUtils::SetupPortBox(m_form->edtOutgoingPort);
    BindAuthenticationType();
    resize(680, 600);
}

// The base class lets go of the record after this body; the link's handlers
// reach this form, so the link is detached first.
TEditEmailAccountForm::~TEditEmailAccountForm()
{
    if (m_authenticationTypeLink)
        m_authenticationTypeLink->SetDataSource(nullptr);
}

const TInfoClass &TEditEmailAccountForm::StaticInfoClass()
{
    // The base class uses this class to create records, to find open editors and to look up the
    // root folder.
    return TEmailAccount::StaticInfoClass();
}

QList<TycDBRichViewEdit *> TEditEmailAccountForm::GetRichViewEdits() const
{
    return {m_form->edtComment1, m_form->edtComment2};
}

void TEditEmailAccountForm::SetupControls()
{
    // The base call sets the fonts of the comment boxes; after it both passwords take the state
    // their boxes have at opening.
    TEditInfoBaseForm::SetupControls();
    cbHideIncomingPasswordPropertiesEditValueChanged();
    cbHideOutgoingPasswordPropertiesEditValueChanged();
}

QWidget *TEditEmailAccountForm::GetAllFieldsParent() const
{
    return m_form->tsAllFields;
}

void TEditEmailAccountForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    // BindRecord runs this for every record loaded, so the strip follows when a window is used for
    // another account.
    m_form->fraContactsCategories->SetInfo(Record());
}

QWidget *TEditEmailAccountForm::GetInitialFocusControl() const
{
    return m_form->edtEmailAddress;
}

void TEditEmailAccountForm::cbHideIncomingPasswordPropertiesEditValueChanged()
{
    TPasswordEditUtils::SetPasswordHidden(m_form->edtIncomingPassword, m_form->cbHideIncomingPassword->isChecked());
}

void TEditEmailAccountForm::cbHideOutgoingPasswordPropertiesEditValueChanged()
{
    TPasswordEditUtils::SetPasswordHidden(m_form->edtOutgoingPassword, m_form->cbHideOutgoingPassword->isChecked());
}

void TEditEmailAccountForm::edtEmailAddressPropertiesButtonClick()
{
    // The text is taken from the box as it stands, saved or not; blanks alone count as empty and
    // do nothing.
    const QString text = m_form->edtEmailAddress->text().trimmed();
    if (!text.isEmpty())
        TShellUtils::SendMail(text);
}

void TEditEmailAccountForm::edtWebmailURLPropertiesButtonClick()
{
    const QString text = m_form->edtWebmailURL->text().trimmed();
    if (!text.isEmpty())
        TShellUtils::ShellOpen(text);
}

void TEditEmailAccountForm::BindAuthenticationType()
{
    // The column holds the kind's number; the list shows its caption.
    QComboBox *combo = m_form->cbOutgoingAuthenticationType;
    TPasswordEditUtils::FillAuthenticationTypeItems(combo);
    m_authenticationTypeLink = new TFieldDataLink(combo);
    m_authenticationTypeLink->SetOnDataChange([this, combo]() {
        const QVariant value = m_authenticationTypeLink->Value();
        // The row is found by its stored number, not its position. A null column, or a number that
        // no item has, gives -1 and leaves the list without a selection.
        combo->setCurrentIndex(value.isNull() ? -1 : combo->findData(value.toInt()));
    });
    m_authenticationTypeLink->SetOnUpdateData([combo]() { return combo->currentData(); });
    // A QComboBox has no read-only state, so it is disabled instead.
    m_authenticationTypeLink->SetOnReadOnlyChange([combo](bool readOnly) { combo->setEnabled(!readOnly); });
    // The handlers are in place before the source and field are set, so the first notice of the
    // link already finds them.
    m_authenticationTypeLink->SetDataSource(DataSource());
    m_authenticationTypeLink->SetFieldName(QStringLiteral("C_OutgoingAuthenticationType"));
    // activated comes from a choice by the person and not from setCurrentIndex, so showing a
    // record does not write back to it.
    connect(combo, &QComboBox::activated, this, [this, combo]() {
        if (!m_authenticationTypeLink->IsLoading() && m_authenticationTypeLink->Active())
            m_authenticationTypeLink->SetValue(combo->currentData());
    });
}
