/*
 * Fits the shared editor window to a software registration code. Its check box masks or shows the
 * code, the URL box has a button that opens the address, and the strip is rebound whenever the
 * fields are shown.
 */
#include "EditSoftRegCodeForm.h"

#include "ui_EditSoftRegCodeForm.h"

#include "EditInfoContactsCategoriesFrame.h"
#include "PasswordEditUtils.h"
#include "SoftRegCode.h"
#include "util/ycShellUtils.h"

TEditSoftRegCodeForm::TEditSoftRegCodeForm()
    : m_form(std::make_unique<Ui::EditSoftRegCodeForm>())
{
    // The button and the connection below need the form's widgets, so they come after this call.
    SetupContent(*m_form);
    AddEditButton(m_form->edtSoftwareURL, [this]() { edtSoftwareURLPropertiesButtonClick(); });
    connect(m_form->cbHideRegCode, &QCheckBox::toggled, this, &TEditSoftRegCodeForm::cbHideRegCodePropertiesEditValueChanged);
    resize(540, 500);
}

TEditSoftRegCodeForm::~TEditSoftRegCodeForm() = default;

const TInfoClass &TEditSoftRegCodeForm::StaticInfoClass()
{
    return TSoftRegCode::StaticInfoClass();
}

QList<TycDBRichViewEdit *> TEditSoftRegCodeForm::GetRichViewEdits() const
{
    return {m_form->edtComment1, m_form->edtComment2};
}

void TEditSoftRegCodeForm::SetupControls()
{
    TEditInfoBaseForm::SetupControls();
    // Without this call the code box would ignore the check box until its first toggle, as toggled
    // reports changes only.
    cbHideRegCodePropertiesEditValueChanged();
}

QWidget *TEditSoftRegCodeForm::GetAllFieldsParent() const
{
    return m_form->tsAllFields;
}

void TEditSoftRegCodeForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    m_form->fraContactsCategories->SetInfo(Record());
}

QWidget *TEditSoftRegCodeForm::GetInitialFocusControl() const
{
    return m_form->edtSoftwareName;
}

void TEditSoftRegCodeForm::cbHideRegCodePropertiesEditValueChanged()
{
    TPasswordEditUtils::SetPasswordHidden(m_form->edtRegCode, m_form->cbHideRegCode->isChecked());
}

void TEditSoftRegCodeForm::edtSoftwareURLPropertiesButtonClick()
{
    const QString text = m_form->edtSoftwareURL->text().trimmed();
    // The text is already trimmed, so a box of spaces opens nothing.
    if (!text.isEmpty())
        TShellUtils::ShellOpen(text);
}
