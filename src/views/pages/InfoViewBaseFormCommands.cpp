// The record view's record commands: what may be done with the selection,
// new, open, delete and restore, links, the record clipboard and the
// main window's record navigator.

#include "InfoViewBaseForm.h"

#include "editors/EditInfoBaseForm.h"
#include "InfoActions.h"
#include "dialogs/SelectCategoriesForm.h"
#include "dialogs/SelectContactsForm.h"
#include "dialogs/SelectFolderForm.h"
#include "dialogs/SelectFoldersForm.h"
#include "ShellServices.h"
#include "ShellIcons.h"
#include "domain/ycDomainClipboard.h"
#include "util/ycException.h"
#include "ycFolder.h"
#include "util/ycFormat.h"
#include "grid/ycGridView.h"
#include "ycInfoBase.h"
#include "ycInfoMapper.h"
#include "domain/ycDomainChecker.h"
#include "ycUIUtils.h"
#include "InfoViewScopes.h"
#include "grid/ycGridModel.h"

#include <QMenu>

// --- queries ----------------------------------------------------------------------------------

TDataSet *TInfoViewBaseForm::GetDataSet() const
{
    return m_dataSet ? &m_dataSet->DataSet() : nullptr;
}

TInfoObject *TInfoViewBaseForm::GetCurrentInfo() const
{
    // The cursor object is asked for only when there is a row to stand on. Without a data set or
    // rows the answer is null, and so it is for an object of another type, so callers must be
    // ready for that.
    if (!m_dataSet || m_dataSet->IsEmpty())
        return nullptr;
    return dynamic_cast<TInfoObject *>(&m_dataSet->CursorObject());
}

bool TInfoViewBaseForm::HasSelection() const
{
    return m_controller->HasSelection();
}

QList<int> TInfoViewBaseForm::GetSelectedIDs() const
{
    return m_controller->GetSelectedIDs();
}

// --- commands ---------------------------------------------------------------------------------

bool TInfoViewBaseForm::CanNew() const
{
    return bool(TEditInfoBaseForm::EditFormClassOf(m_infoClass));
}

bool TInfoViewBaseForm::CanOpen() const
{
    return CanNew() && m_controller->CanEditSelection();
}

bool TInfoViewBaseForm::CanDelete() const
{
    return m_controller->HasSelection();
}

// One row is enough here, selected or not, but the view must be the deleted one. If the id list
// turns out empty, ExecuteUndelete restores nothing.
bool TInfoViewBaseForm::CanUndelete() const
{
    return m_dataSet && m_showDeleted && !m_dataSet->IsEmpty();
}

bool TInfoViewBaseForm::CanCopyToFolder() const
{
    return m_controller->CanEditSelection();
}

bool TInfoViewBaseForm::CanEditFolders() const
{
    return m_controller->CanEditSelection();
}

bool TInfoViewBaseForm::CanEditCategories() const
{
    return m_controller->CanEditSelection();
}

bool TInfoViewBaseForm::CanEditContacts() const
{
    return m_controller->CanEditSelection();
}

QString TInfoViewBaseForm::GetNewCaption() const
{
    return Format(tr("New %s"), {m_infoClass.GetInfoTypeName()});
}

void TInfoViewBaseForm::ExecuteNew()
{
    // Without a folder (all records, or a folder that went) the editor files
    // the record in the type's root folder.
    if (CanNew() && TShellServices::NewInfoEditor())
        TShellServices::NewInfoEditor()(m_infoClass, m_folderID, {});
}

void TInfoViewBaseForm::ExecuteCopyToFolder()
{
    // The tests run left to right: a pending row edit is saved only when the command can run, and
    // a save that fails ends the command. The record is fetched after the save.
    if (!CanCopyToFolder() || !SaveGridEdit())
        return;
    TInfoObject *record = GetCurrentInfo();
    if (!record)
        return;
    // The dialog is given the folder on show or, where there is none, the first one the record
    // belongs to. With NoneID and a record in folders 7 and 12 (in that order) it gets 7; a record
    // in no folder leaves NoneID.
    int folderID = m_folderID;
    if (folderID == NoneID && !record->GetFolders().GetIDs().isEmpty())
        folderID = record->GetFolders().GetIDs().first();
    TSelectFolderForm::CopyToFolder(*record, folderID, TUIUtils::MainForm());
}

void TInfoViewBaseForm::ExecuteEditFolders()
{
    if (!CanEditFolders() || !SaveGridEdit())
        return;
    TInfoObject *record = GetCurrentInfo();
    if (record && TSelectFoldersForm::Execute(*record, TUIUtils::MainForm()))
        record->Save();
}

namespace {

// Runs a dialog that changes the record's links in memory, owned by the main
// window, and saves the record when it answers OK.
void EditLinksOf(TInfoObject *info, const std::function<bool(TInfoObject &, QWidget *)> &dialog)
{
    // A null record is a no-op, so callers pass GetCurrentInfo() without a test of their own. A
    // cancelled dialog skips the save.
    if (info && dialog(*info, TUIUtils::MainForm()))
        TDomainChecker::Check(nullptr, [info]() { info->Save(); });
}

} // namespace

void TInfoViewBaseForm::ExecuteEditCategories()
{
    if (CanEditCategories() && SaveGridEdit())
        EditLinksOf(GetCurrentInfo(), &TSelectCategoriesForm::Execute);
}

void TInfoViewBaseForm::ExecuteEditContacts()
{
    if (CanEditContacts() && SaveGridEdit())
        EditLinksOf(GetCurrentInfo(), &TSelectContactsForm::Execute);
}

void TInfoViewBaseForm::BuildInfoActionItems(QMenu *menu, QAction *marker)
{
    TInfoActionsBuilder::BuildInfoActionItems(GetCurrentInfo(), menu, marker);
}

// The context bounds the listener's life: this overload has no matching removal, and
// NotifyPageListeners drops the entry once the context has been destroyed.
void TInfoViewBaseForm::AddChangeListener(QObject *context, std::function<void()> listener)
{
    m_pageListeners.append({QPointer<QObject>(context), std::move(listener)});
}

void TInfoViewBaseForm::ExecuteOpen()
{
    if (CanOpen())
        m_controller->OpenSelected(m_folderID);
}

void TInfoViewBaseForm::ExecuteDelete()
{
    if (CanDelete())
        m_controller->DeleteSelected();
}

void TInfoViewBaseForm::ExecuteUndelete()
{
    if (!CanUndelete())
        return;
    // Declared before the read-only guard and therefore destroyed after it: the data set is
    // read-only again by the time this scope ends.
    TDataSetControlsOff controlsOff(m_dataSet->DataSet());
    m_dataSet->SetReadOnly(false);
    // The deleted view is read-only again afterwards, whatever happened.
    struct TReadOnlyAgain
    {
        TInfoViewDataSet *dataSet;
        ~TReadOnlyAgain() { dataSet->SetReadOnly(true); }
    } readOnlyAgain{m_dataSet.get()};
    // Restoring is an operation of TInfoObjectMapper, not of the general mapper, hence the cast; a
    // record class with another kind of mapper stops at the assertion.
    auto source = TDataMapper::GetMapperSource(m_infoClass.ClassName());
    auto *mapper = dynamic_cast<TInfoObjectMapper *>(&source->GetMapper());
    YC_ASSERT(mapper != nullptr);
    // The ids are taken before the loop, so rows that change while records are being restored
    // don't alter which ids are visited.
    const QList<int> ids = m_controller->GetSelectedIDs();
    TWaitCursorScope waitCursor;
    for (const int id : ids) {
        // An object created from the id alone is handed to the mapper; it lives for one pass of
        // the loop.
        auto record = m_infoClass.Create(id);
        mapper->RestoreObject(record.get());
    }
    GetGridView()->SelectFocusedRow();
}

// --- the record clipboard ---------------------------------------------------------------------

void TInfoViewBaseForm::GetPageEditState(bool &canCut, bool &canCopy, bool &canPaste, bool &canDelete,
                                         bool &canSelectAll)
{
    // Nothing has been shown yet, so the general page answers. Past this point m_dataSet can be
    // used freely.
    if (!m_dataSet) {
        TWorkPageBaseForm::GetPageEditState(canCut, canCopy, canPaste, canDelete, canSelectAll);
        return;
    }
    const int selected = GetGridView()->SelectedRowCount();
    // The deleted view offers neither cut, copy nor paste, but still delete: with two rows
    // selected there, canCut, canCopy and canPaste are false and canDelete is true.
    canCut = canCopy = selected > 0 && !m_showDeleted;
    canPaste = !m_showDeleted && TDomainClipboard::Instance().HasData(m_infoClass.ClassName());
    canDelete = selected > 0;
    canSelectAll = GetGridView()->selectionMode() == QAbstractItemView::ExtendedSelection
                   && !m_dataSet->IsEmpty();
}

// The cell editor is closed first so that its text reaches the row before the row is saved; the
// other way round, the last typed value would be left out. True also means that a data set exists,
// which Copy relies on when it uses m_dataSet untested.
bool TInfoViewBaseForm::SaveGridEdit()
{
    GetGridView()->FinishCellEdit();
    return m_dataSet && m_dataSet->SavePendingChanges();
}

void TInfoViewBaseForm::Copy()
{
    if (!SaveGridEdit())
        return;
    const QList<int> ids = GetSelectedIDs();
    // A single record under the cursor is copied from the object already at hand. Several records,
    // one away from the cursor or an empty selection go by id, under a wait cursor.
    if (ids.size() == 1 && m_dataSet->IsOnRecord(ids.first()))
        TDomainClipboard::Instance().CopyObject(m_dataSet->CursorObject());
    else
        TUIUtils::RunWithWaitCursor(false, [this, &ids]() {
            TDomainClipboard::Instance().CopyObjects(m_infoClass.ClassName(), ids);
        });
}

void TInfoViewBaseForm::Cut()
{
    if (!SaveGridEdit())
        return;
    const QList<int> ids = GetSelectedIDs();
    TUIUtils::RunWithWaitCursor(false, [this, &ids]() {
        TDomainClipboard::Instance().CutObjects(m_infoClass.ClassName(), ids, nullptr);
    });
}

// Fits a copy's folder links to the view it is pasted into. With folder 9 shown, a copy linked to
// 3 and 5 ends up in 9 alone; with 5 shown it is already there and keeps both links. Where no
// folder is shown the links stay as they are.
void TInfoViewBaseForm::PasteCopy(TDomainObject *copy) const
{
    auto *record = dynamic_cast<TInfoObject *>(copy);
    if (!record || m_folderID == NoneID || record->GetFolders().Contains(m_folderID))
        return;
    // A copy pasted into a folder's view lands in that folder only.
    TInfoFolders &folders = record->GetFolders();
    for (const int id : folders.GetIDs())
        folders.Remove(id);
    folders.Add(m_folderID, TDomainObject::GetNameOf(TFolder::StaticClassName(), m_folderID));
}

void TInfoViewBaseForm::Paste()
{
    if (!SaveGridEdit())
        return;
    TUIUtils::RunWithWaitCursor(false, [this]() {
        TDomainClipboard::Instance().Paste(
            m_infoClass.ClassName(), [this](TDomainObject *copy) { PasteCopy(copy); }, nullptr);
    });
}

void TInfoViewBaseForm::SelectAll()
{
    GetGridView()->SelectAllRows();
}

// --- the record navigator ---------------------------------------------------------------------

int TInfoViewBaseForm::GetInfoType()
{
    return m_infoClass.GetInfoTypeID();
}

// The record id is ignored, and the other three tests give this same answer: more than one row. So
// CanPrior is true even on the first row, where Prior then returns NoneID.
bool TInfoViewBaseForm::CanFirst(int)
{
    return m_dataSet && m_dataSet->DataSet().RecordCount() > 1;
}

bool TInfoViewBaseForm::CanPrior(int recordID)
{
    return CanFirst(recordID);
}

bool TInfoViewBaseForm::CanNext(int recordID)
{
    return CanFirst(recordID);
}

bool TInfoViewBaseForm::CanLast(int recordID)
{
    return CanFirst(recordID);
}

// Shared by the four moves. A move that returns false leaves the selection alone and gives NoneID.
// After a successful one the selection follows the focus, so that the record commands act on the
// row just reached, and the data set's current id is returned.
int TInfoViewBaseForm::MoveFocus(const std::function<bool(TycGridView &)> &move)
{
    if (!m_dataSet)
        return NoneID;
    TycGridView &grid = *GetGridView();
    if (!move(grid))
        return NoneID;
    grid.SelectFocusedRow();
    return m_dataSet->CurrentID();
}

int TInfoViewBaseForm::First(int)
{
    return MoveFocus([](TycGridView &grid) { return grid.Model().rowCount() > 0 && grid.SetFocusedRow(0); });
}

int TInfoViewBaseForm::Last(int)
{
    // With 5 rows the focus goes to row 4; the test for an empty grid keeps the index from
    // becoming -1.
    return MoveFocus([](TycGridView &grid) {
        const int rows = grid.Model().rowCount();
        return rows > 0 && grid.SetFocusedRow(rows - 1);
    });
}

int TInfoViewBaseForm::Next(int)
{
    // Both ends are guarded: a negative row means no focus, and with 5 rows a focus on row 4 fails
    // 5 < 5, so the caller gets NoneID.
    return MoveFocus([](TycGridView &grid) {
        const int row = grid.FocusedRow();
        return row >= 0 && row + 1 < grid.Model().rowCount() && grid.SetFocusedRow(row + 1);
    });
}

int TInfoViewBaseForm::Prior(int)
{
    return MoveFocus([](TycGridView &grid) {
        // One test covers the first row and a grid without focus.
        const int row = grid.FocusedRow();
        return row > 0 && grid.SetFocusedRow(row - 1);
    });
}

void TInfoViewBaseForm::AddChangeListener(const TInfoRecordNavigatorChange &listener)
{
    m_listeners.Add(listener);
}

void TInfoViewBaseForm::RemoveChangeListener(const TInfoRecordNavigatorChange &listener)
{
    m_listeners.Remove(listener);
}

// The sender argument is ignored: navigator listeners get this page, and the page's own listeners
// follow.
void TInfoViewBaseForm::NotifyChangeListeners(IInfoRecordNavigator *)
{
    m_listeners.Call(this);
    NotifyPageListeners();
}

void TInfoViewBaseForm::NotifyPageListeners()
{
    // Listeners whose context went are dropped on the way.
    const auto listeners = m_pageListeners;
    // The calls run over a copy while the member list is rebuilt, so a listener that registers
    // another one doesn't disturb the loop, and the newcomer is kept for the next notification.
    m_pageListeners.clear();
    for (const auto &[context, listener] : listeners)
        if (context) {
            // The context is tested right before its listener's turn, so one destroyed by an
            // earlier listener is skipped.
            m_pageListeners.append({context, listener});
            listener();
        }
}
