/*
 * Sets up the editor window for FTP account records by placing the designed pages and wiring the
 * hide-password box and the port box, while the base class loads, saves and closes.
 */
#include "EditFTPAccountForm.h"

#include "ui_EditFTPAccountForm.h"

#include "EditInfoContactsCategoriesFrame.h"
#include "PasswordEditUtils.h"
#include "FTPAccount.h"
#include "util/ycShellUtils.h"

TEditFTPAccountForm::TEditFTPAccountForm()
    : m_form(std::make_unique<Ui::EditFTPAccountForm>())
{
    SetupContent(*m_form);
    // This covers later clicks; SetupControls applies the state at opening.
    connect(m_form->cbHidePassword, &QCheckBox::toggled, this, &TEditFTPAccountForm::cbHidePasswordPropertiesEditValueChanged);
    TPasswordEditUtils::SetupPortBox(m_form->edtPort);
    resize(540, 500);
}

TEditFTPAccountForm::~TEditFTPAccountForm() = default;

const TInfoClass &TEditFTPAccountForm::StaticInfoClass()
{
    return TFTPAccount::StaticInfoClass();
}

QList<TycDBRichViewEdit *> TEditFTPAccountForm::GetRichViewEdits() const
{
    return {m_form->edtComment1, m_form->edtComment2};
}

void TEditFTPAccountForm::SetupControls()
{
    // The base call sets the comment fonts; the password is then hidden or shown to match its box,
    // since no toggle has fired yet.
    TEditInfoBaseForm::SetupControls();
    cbHidePasswordPropertiesEditValueChanged();
}

QWidget *TEditFTPAccountForm::GetAllFieldsParent() const
{
    return m_form->tsAllFields;
}

void TEditFTPAccountForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    // Runs for each record loaded, so the strip changes together with the bound fields.
    m_form->fraContactsCategories->SetInfo(Record());
}

QWidget *TEditFTPAccountForm::GetInitialFocusControl() const
{
    return m_form->edtName;
}

void TEditFTPAccountForm::cbHidePasswordPropertiesEditValueChanged()
{
    TPasswordEditUtils::SetPasswordHidden(m_form->edtPassword, m_form->cbHidePassword->isChecked());
}
