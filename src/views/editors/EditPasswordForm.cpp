/*
 * Fits the shared editor window to a password record. The check box masks or shows the password as
 * it is toggled, the location box has a button that opens its text, and the strip is bound to the
 * current record at each display.
 */
#include "EditPasswordForm.h"

#include "ui_EditPasswordForm.h"

#include "EditInfoContactsCategoriesFrame.h"
#include "PasswordEditUtils.h"
#include "Password.h"
#include "util/ycShellUtils.h"

TEditPasswordForm::TEditPasswordForm()
    : m_form(std::make_unique<Ui::EditPasswordForm>())
{
    // Comes first, because the lines below use the form's widgets.
    SetupContent(*m_form);
    AddEditButton(m_form->edtLocation, [this]() { edtLocationPropertiesButtonClick(); });
    connect(m_form->cbHidePassword, &QCheckBox::toggled, this, &TEditPasswordForm::cbHidePasswordPropertiesEditValueChanged);
    resize(540, 500);
}

TEditPasswordForm::~TEditPasswordForm() = default;

const TInfoClass &TEditPasswordForm::StaticInfoClass()
{
    return TPassword::StaticInfoClass();
}

QList<TycDBRichViewEdit *> TEditPasswordForm::GetRichViewEdits() const
{
    return {m_form->edtComment1, m_form->edtComment2};
}

void TEditPasswordForm::SetupControls()
{
    TEditInfoBaseForm::SetupControls();
    // toggled fires only on a change, so the box's initial state is applied by hand.
    cbHidePasswordPropertiesEditValueChanged();
}

QWidget *TEditPasswordForm::GetAllFieldsParent() const
{
    return m_form->tsAllFields;
}

void TEditPasswordForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    m_form->fraContactsCategories->SetInfo(Record());
}

QWidget *TEditPasswordForm::GetInitialFocusControl() const
{
    return m_form->edtTitle;
}

void TEditPasswordForm::cbHidePasswordPropertiesEditValueChanged()
{
    TPasswordEditUtils::SetPasswordHidden(m_form->edtPassword, m_form->cbHidePassword->isChecked());
}

void TEditPasswordForm::edtLocationPropertiesButtonClick()
{
    const QString text = m_form->edtLocation->text().trimmed();
    // Blanks alone count as empty and open nothing.
    if (!text.isEmpty())
        TShellUtils::ShellOpen(text);
}
