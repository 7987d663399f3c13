/*
 * Sets up the editor window for favourite URL records by placing the designed pages and wiring the
 * open button and the hide-password box, while the base class loads, saves and closes.
 */
#include "EditFavoriteURLForm.h"

#include "ui_EditFavoriteURLForm.h"

#include "EditInfoContactsCategoriesFrame.h"
#include "PasswordEditUtils.h"
#include "FavoriteURL.h"
#include "util/ycShellUtils.h"

TEditFavoriteURLForm::TEditFavoriteURLForm()
    : m_form(std::make_unique<Ui::EditFavoriteURLForm>())
{
    SetupContent(*m_form);
    AddEditButton(m_form->edtURL, [this]() { edtURLPropertiesButtonClick(); });
    // This covers later clicks; SetupControls applies the state at opening.
    connect(m_form->cbHidePassword, &QCheckBox::toggled, this, &TEditFavoriteURLForm::cbHidePasswordPropertiesEditValueChanged);
    resize(540, 500);
}

TEditFavoriteURLForm::~TEditFavoriteURLForm() = default;

const TInfoClass &TEditFavoriteURLForm::StaticInfoClass()
{
    return TFavoriteURL::StaticInfoClass();
}

QList<TycDBRichViewEdit *> TEditFavoriteURLForm::GetRichViewEdits() const
{
    return {m_form->edtComment1, m_form->edtComment2};
}

void TEditFavoriteURLForm::SetupControls()
{
    // The base call sets the comment fonts; the password then takes the state of its box, since no
    // toggle has fired yet.
    TEditInfoBaseForm::SetupControls();
    cbHidePasswordPropertiesEditValueChanged();
}

QWidget *TEditFavoriteURLForm::GetAllFieldsParent() const
{
    return m_form->tsAllFields;
}

void TEditFavoriteURLForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    // Runs for each record loaded, so the strip changes together with the bound fields.
    m_form->fraContactsCategories->SetInfo(Record());
}

QWidget *TEditFavoriteURLForm::GetInitialFocusControl() const
{
    return m_form->edtTitle;
}

void TEditFavoriteURLForm::cbHidePasswordPropertiesEditValueChanged()
{
    TPasswordEditUtils::SetPasswordHidden(m_form->edtPassword, m_form->cbHidePassword->isChecked());
}

void TEditFavoriteURLForm::edtURLPropertiesButtonClick()
{
    // Opens what the box holds now, saved or not; blanks alone count as empty and do nothing.
    const QString text = m_form->edtURL->text().trimmed();
    if (!text.isEmpty())
        TShellUtils::ShellOpen(text);
}
