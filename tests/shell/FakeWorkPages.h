/*
 * Lets a test drive the main window's commands with no real page or data behind them. The record
 * view takes most of its Can... answers from one list of selected IDs, so a test switches that
 * whole group of commands with a single field. Commands leave the state as it is and only add a
 * line to the log, in the order of the calls. The calendar page builds on the Today page and
 * shares its log, but a change of its view kind is really stored and passed on to the listeners.
 */
#pragma once
// Record view, calendar page and Today page stand-ins for the main window's
// command tests: each answers from fields the test sets and logs the
// commands it receives.

#include "CalendarViewAction.h"
#include "InfoViewPage.h"
#include "WorkPageBaseForm.h"
#include "db/ycDataSet.h"
#include "ycInfoClass.h"

#include <QSet>
#include <QStringList>

class TFakeInfoView : public TWorkPageBaseForm, public IInfoViewPage
{
public:
    using TWorkPageBaseForm::TWorkPageBaseForm;

    // Has to name a class that FindByClassName() finds by the time InfoClass() or GetNewCaption()
    // is called, as the result is dereferenced.
    QString infoClassName = QStringLiteral("TContact");
    bool contactPage = false;
    bool deletedView = false;
    bool canNew = true;
    bool canDeleteOwnRows = false; // the page's own Delete, with no editor focused
    // An empty list switches off open, delete, undelete, copy to folder and the three edit
    // commands together; CanNew() does not depend on it.
    QList<int> selectedIDs;
    QList<TInfoViewSortColumn> sortColumns;
    QSet<QString> hiddenColumns;
    QHash<QString, int> sortedColumns; // column -> direction
    QStringList fieldRanges;
    // What IsDetailsFieldRange() compares with. SetDetailsFieldRange() only logs, so a test that
    // needs another current range sets this field itself.
    int fieldRange = 0;
    int folderID = NoneID;
    // Not deleted here; whoever sets it keeps it alive as long as the page may be asked for it.
    TDataSet *dataSet = nullptr;
    QStringList log;

    bool IsInfoPage() const override { return true; }
    bool IsContactPage() const override { return contactPage; }
    // Writes all five outputs, so nothing the caller had in them before can show through.
    void GetPageEditState(bool &canCut, bool &canCopy, bool &canPaste, bool &canDelete, bool &canSelectAll) override
    {
        canCut = canCopy = canPaste = canSelectAll = false;
        canDelete = canDeleteOwnRows;
    }
    // Logged under another name than ExecuteDelete(), so a test can tell the page's own Delete
    // from the deletion of records.
    void Delete() override { log << QStringLiteral("PageDelete"); }
    void Refresh() override { log << QStringLiteral("Refresh"); }

    const TInfoClass &InfoClass() const override { return *TInfoClass::FindByClassName(infoClassName); }
    // Independent of infoClassName: the ID is only kept for GetInfoTypeID(), while InfoClass()
    // goes by the name.
    void SetInfoTypeID(int id) override { m_infoTypeID = id; }
    int GetInfoTypeID() const override { return m_infoTypeID; }
    void SetGridPopupMenu(QMenu *menu) override { gridPopup = menu; }
    void SetDetailsPopupMenu(QMenu *menu) override { detailsPopup = menu; }
    void SetFilterInfo(IInfoViewFilterInfo *) override {}
    void SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *) override {}
    // The callback is dropped, so changing a field tells nobody; a test has to bring about the
    // update of the commands itself.
    void AddChangeListener(QObject *, std::function<void()>) override {}

    bool CanNew() const override { return canNew; }
    bool CanOpen() const override { return !selectedIDs.isEmpty(); }
    bool CanDelete() const override { return !selectedIDs.isEmpty(); }
    bool CanUndelete() const override { return deletedView && !selectedIDs.isEmpty(); }
    bool CanCopyToFolder() const override { return !selectedIDs.isEmpty(); }
    bool CanEditFolders() const override { return !selectedIDs.isEmpty(); }
    bool CanEditCategories() const override { return !selectedIDs.isEmpty(); }
    bool CanEditContacts() const override { return !selectedIDs.isEmpty(); }
    void ExecuteNew() override { log << QStringLiteral("New"); }
    void ExecuteOpen() override { log << QStringLiteral("Open"); }
    void ExecuteDelete() override { log << QStringLiteral("Delete"); }
    void ExecuteUndelete() override { log << QStringLiteral("Undelete"); }
    void ExecuteCopyToFolder() override { log << QStringLiteral("CopyToFolder"); }
    void ExecuteEditFolders() override { log << QStringLiteral("EditFolders"); }
    void ExecuteEditCategories() override { log << QStringLiteral("EditCategories"); }
    void ExecuteEditContacts() override { log << QStringLiteral("EditContacts"); }
    bool IsDeletedView() const override { return deletedView; }
    bool IsCopyToFolderVisible() const override { return true; }
    bool IsFoldersVisible() const override { return true; }
    QString GetNewCaption() const override
    {
        return QStringLiteral("New %1").arg(InfoClass().GetInfoTypeName());
    }
    bool HasSelection() const override { return !selectedIDs.isEmpty(); }
    QList<int> GetSelectedIDs() const override { return selectedIDs; }
    int GetFolderID() const override { return folderID; }
    bool HasFindPane() const override { return false; }

    void ShowFieldsDialog() override { log << QStringLiteral("ShowFields"); }
    QList<TInfoViewSortColumn> GetSortColumns() const override { return sortColumns; }
    bool IsColumnVisible(const QString &column) const override { return !hiddenColumns.contains(column); }
    bool IsColumnSortable(const QString &) const override { return true; }
    bool IsSortedColumn(const QString &column) const override { return sortedColumns.contains(column); }
    int GetSortedColumnCount() const override { return int(sortedColumns.size()); }
    // True when at least one sorted column has the direction. With one column at 0 and another at
    // 1 both directions are reported; with no sorted column neither is.
    bool HasSortDirection(int direction) const override
    {
        for (const int value : sortedColumns) {
            if (value == direction)
                return true;
        }
        return false;
    }
    // Only the log changes: sortColumns and sortedColumns stay as the test set them.
    void SortByColumn(const QString &column) override { log << QStringLiteral("SortBy ") + column; }
    void SortAllColumns(int direction) override { log << QStringLiteral("SortAll %1").arg(direction); }
    void ToggleShowDetails() override {}
    void SetShowDetailsAtLeft(bool) override {}
    QStringList GetDetailsFieldRanges() const override { return fieldRanges; }
    bool IsDetailsFieldRange(int range) const override { return range == fieldRange; }
    void SetDetailsFieldRange(int range) override { log << QStringLiteral("FieldRange %1").arg(range); }
    void ToggleShowComment() override {}
    void ToggleShowRecordsOfSubFolders() override {}
    void LocateOrFilter(TLocateOrFilterType kind, const QString &text) override
    {
        // Any kind but loftLocate is logged as "Filter". Both values go into one arg() call, so a
        // "%1" within the text is not replaced.
        log << QStringLiteral("%1 %2").arg(kind == loftLocate ? QStringLiteral("Locate") : QStringLiteral("Filter"),
                                            text);
    }
    void ClearLocateOrFilter() override {}

    TViewSetting *GetViewSetting() const override { return nullptr; }
    void SaveGridSettingToViewSetting() override {}
    void SaveLayoutToSetting() override {}
    TDataSet *GetDataSet() const override { return dataSet; }
    void BuildInfoActionItems(QMenu *, QAction *) override {}

    // The menus as last handed in, kept so that a test can look at them; the page does not delete
    // them.
    QMenu *gridPopup = nullptr;
    QMenu *detailsPopup = nullptr;

private:
    int m_infoTypeID = NoneID;
};

// The Today page: new items, nothing else.
class TFakeTodayPage : public TWorkPageBaseForm, public ICalendarViewAction
{
public:
    using TWorkPageBaseForm::TWorkPageBaseForm;

    void NewEvent() override { log << QStringLiteral("NewEvent"); }
    void NewAllDayEvent() override { log << QStringLiteral("NewAllDayEvent"); }
    void NewRecurringEvent() override { log << QStringLiteral("NewRecurringEvent"); }
    void NewTask() override { log << QStringLiteral("NewTask"); }
    void NewDiary() override { log << QStringLiteral("NewDiary"); }

    QStringList log;
};

// Inherits the commands for new items and their log from the Today page, and adds the view kind,
// the listeners and the task pane.
class TFakeCalendarPage : public TFakeTodayPage, public ICalendarPage
{
public:
    using TFakeTodayPage::TFakeTodayPage;

    bool IsCalendarPage() const override { return true; }
    TCalendarViewKind GetViewKind() const override { return viewKind; }
    // The kind is stored before the listeners are told, so one that calls GetViewKind() gets the
    // new value. They are told even when the kind stays the same, and nothing is logged.
    void SetViewKind(TCalendarViewKind kind) override
    {
        viewKind = kind;
        for (ICalendarViewListener *listener : listeners)
            listener->CalendarViewKindChanged(kind);
    }
    void GotoToday() override { log << QStringLiteral("GotoToday"); }
    void GotoDateDialog() override { log << QStringLiteral("GotoDateDialog"); }
    // Listeners are never removed, so each has to live until the last SetViewKind(); one added
    // twice is told twice.
    void AddViewListener(ICalendarViewListener *listener) override { listeners << listener; }
    void UpdateTaskPaneVisible() override { log << QStringLiteral("UpdateTaskPaneVisible"); }
    void RefreshTaskPane() override { log << QStringLiteral("RefreshTaskPane"); }

    // Setting this field directly changes the answer of GetViewKind() without telling the
    // listeners.
    TCalendarViewKind viewKind = cvkWeek;
    QList<ICalendarViewListener *> listeners;
};
