/*
 * Supplies the note's own widgets to the shared editor window and binds the contacts and
 * categories strip to the record on show.
 */
#include "EditNoteForm.h"

#include "ui_EditNoteForm.h"

#include "EditInfoContactsCategoriesFrame.h"
#include "Note.h"

TEditNoteForm::TEditNoteForm()
    : m_form(std::make_unique<Ui::EditNoteForm>())
{
    SetupContent(*m_form);
    resize(600, 520);
}

TEditNoteForm::~TEditNoteForm() = default;

const TInfoClass &TEditNoteForm::StaticInfoClass()
{
    return TNote::StaticInfoClass();
}

QList<TycDBRichViewEdit *> TEditNoteForm::GetRichViewEdits() const
{
    return {m_form->edtContent};
}

void TEditNoteForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    // Repeated at each display, so the strip follows a reused window to its new record.
    m_form->fraContactsCategories->SetInfo(Record());
}

QWidget *TEditNoteForm::GetInitialFocusControl() const
{
    return m_form->edtTitle;
}
