/*
 * Overrides the shared editor's hooks for a note window.
 */
#pragma once
// A note in its editor window: its title and its rich-text content.

#include "EditInfoBaseForm.h"

#include <memory>

namespace Ui {
class EditNoteForm;
}

class TEditNoteForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    TEditNoteForm();
    // Defined in the source file, because unique_ptr needs the complete Ui::EditNoteForm to delete
    // it and here the type is only declared.
    ~TEditNoteForm() override;

    static const TInfoClass &StaticInfoClass();
    const TInfoClass &InfoClass() const override { return StaticInfoClass(); }
    const Ui::EditNoteForm &Form() const { return *m_form; }

protected:
    QList<TycDBRichViewEdit *> GetRichViewEdits() const override;
    void ShowAllFields() override;
    QWidget *GetInitialFocusControl() const override;

private:
    std::unique_ptr<Ui::EditNoteForm> m_form;
};
