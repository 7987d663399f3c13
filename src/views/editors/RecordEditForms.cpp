/*
 * Tells the shared editor code which window class to create for each record type listed in
 * Register, so it needs to run before such an editor is asked for.
 */
#include "RecordEditForms.h"

#include "EditContactForm.h"
#include "EditDiaryForm.h"
#include "EditEmailAccountForm.h"
#include "EditFTPAccountForm.h"
#include "EditFavoriteURLForm.h"
#include "EditNoteForm.h"
#include "EditPasswordForm.h"
#include "EditSoftRegCodeForm.h"
#include "EditStickyNoteForm.h"

namespace {

// Editor must derive from TEditInfoBaseForm and have a static StaticInfoClass() and a default
// constructor; each call of the stored function creates a new window.
template <class Editor>
void RegisterEditor()
{
    TEditInfoBaseForm::RegisterEditForm(Editor::StaticInfoClass(), []() -> TEditInfoBaseForm * { return new Editor(); });
}

} // namespace

void RecordEditForms::Register()
{
    RegisterEditor<TEditNoteForm>();
    RegisterEditor<TEditStickyNoteForm>();
    RegisterEditor<TEditPasswordForm>();
    RegisterEditor<TEditSoftRegCodeForm>();
    RegisterEditor<TEditEmailAccountForm>();
    RegisterEditor<TEditFTPAccountForm>();
    RegisterEditor<TEditFavoriteURLForm>();
    RegisterEditor<TEditContactForm>();
    RegisterEditor<TEditDiaryForm>();
}
