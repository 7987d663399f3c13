#pragma once
// A desktop note in its editor window: the text in the note's own font and
// colour, whether it shows on the desktop, its size rule and its looks.

#include "EditInfoBaseForm.h"

#include <memory>

namespace Ui {
class EditStickyNoteForm;
}

class QColor;
class QMenu;
class TStickyNote;

class TEditStickyNoteForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    TEditStickyNoteForm();
    ~TEditStickyNoteForm() override;

    static const TInfoClass &StaticInfoClass();
    const TInfoClass &InfoClass() const override { return StaticInfoClass(); }
    const Ui::EditStickyNoteForm &Form() const { return *m_form; }
    QAction *FontAction() const { return m_actActionFont; }

    void cpBackColorChange(const QColor &color);

protected:
    void SetupControls() override;
    void ShowAllFields() override;
    QWidget *GetInitialFocusControl() const override;
    void PrepareSave() override;
    void ClearModified() override;
    bool IsExtraModified() const override;

private:
    TStickyNote *Note() const;
    void BuildBackColorPalette();
    void ShowNoteLooks();
    void actActionFontExecute();

    std::unique_ptr<Ui::EditStickyNoteForm> m_form;
    QAction *m_actActionFont;
    QMenu *m_backColorMenu = nullptr;
    bool m_autoSizeModified = false;
};
