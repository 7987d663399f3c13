/*
 * Carries out the open and delete commands on the rows selected in a grid. The grid supplies the
 * selection as text keys, which GetSelectedIDs turns into record IDs, and the data set supplies
 * the record class, the cursor and the deleted-records mode. Pending edits are written before the
 * IDs are read and acted on. Both pointers are held without being deleted here; the data set may
 * be null, the grid may not.
 */
#include "InfoViewController.h"

#include "editors/EditInfoBaseForm.h"
#include "lists/InfoViewDataSet.h"
#include "util/ycFormat.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"
#include "ycInfoBase.h"
#include "ycInfoClass.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"

TInfoViewController::TInfoViewController(TycGridView *gridView, TInfoViewDataSet *dataSet)
    : m_gridView(gridView), m_dataSet(dataSet)
{
}

void TInfoViewController::SetDataSet(TInfoViewDataSet *dataSet)
{
    m_dataSet = dataSet;
}

bool TInfoViewController::HasSelection() const
{
    return m_dataSet && m_gridView->SelectedRowCount() > 0;
}

bool TInfoViewController::CanEditSelection() const
{
    // HasSelection comes first because it is also the null check for m_dataSet.
    return HasSelection() && !m_dataSet->GetShowDeleted();
}

QList<int> TInfoViewController::GetSelectedIDs() const
{
    QList<int> ids;
    if (!m_dataSet)
        return ids;
    // A key that isn't a whole number is skipped, so the list can be shorter than the selected row
    // count, or empty although HasSelection is true.
    for (const QString &key : m_gridView->SelectedKeys()) {
        bool ok = false;
        const int id = key.toInt(&ok);
        if (ok)
            ids << id;
    }
    return ids;
}

void TInfoViewController::OpenSelected(int folderID)
{
    if (!m_dataSet)
        return;
    // Enter in a cell editor reaches here before the editor has handed its
    // value over: the record would open (and be saved) as it was.
    m_gridView->FinishCellEdit();
    // When the save reports false, no editor opens and the selection stays as it is.
    if (!m_dataSet->SavePendingChanges())
        return;
    const QList<int> ids = GetSelectedIDs();
    const int cursorID = m_dataSet->CurrentID();
    if (ids.size() == 1 && ids.front() == cursorID) {
        TEditInfoBaseForm::OpenInfo(m_dataSet->InfoClass(), folderID, cursorID);
        return;
    }
    // Reached with several records selected, or with one that isn't the cursor's. With no IDs
    // nothing opens, even if the cursor is on a record.
    for (int id : ids)
        TEditInfoBaseForm::OpenInfo(m_dataSet->InfoClass(), folderID, id);
}

void TInfoViewController::DeleteSelected()
{
    if (!HasSelection())
        return;
    // Edits are flushed before the IDs are read, and only in the ordinary view. The confirmations
    // below are the reverse: they are asked only in the deleted view.
    if (!m_dataSet->IsEmpty() && !m_dataSet->GetShowDeleted())
        m_dataSet->FlushPendingChanges();
    const QList<int> ids = GetSelectedIDs();
    const bool deletedView = m_dataSet->GetShowDeleted();
    if (ids.size() == 1) {
        if (deletedView
            && !TMsgBoxUtils::AskYesNo(Format(QObject::tr("Do you want to delete \"%0:s\"?"),
                                              {m_dataSet->CursorObject().GetName()})))
            return;
        DeleteSeveral(ids);
    } else {
        if (deletedView && !TMsgBoxUtils::AskYesNo(QObject::tr("Do you want to delete selected record?")))
            return;
        TUIUtils::RunWithWaitCursor(false, [this, &ids]() { DeleteSeveral(ids); });
    }
    m_gridView->SelectFocusedRow();
}

void TInfoViewController::DeleteSeveral(const QList<int> &ids)
{
    // Each record is loaded and deleted on its own; its notice takes the row
    // out of this view and into the recycle bin's.
    const TInfoClass &infoClass = m_dataSet->InfoClass();
    TDataSetControlsOff controlsOff(m_dataSet->DataSet());
    for (const int id : ids)
        infoClass.Create(id)->Delete();
}
