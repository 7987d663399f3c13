#pragma once
// The record view as the main window sees it: the commands of the Actions
// and View menus, the grid and detail popups, sorting, locate and filter,
// and what printing, import and export take from it. The record view form
// of the views library implements it; the main window finds it on the
// current page with dynamic_cast.

#include "ycViewSettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class IFindInfoFoldersConditionInfo;
class IInfoViewFilterInfo;
class QAction;
class QMenu;
class QObject;
class TDataSet;
class TInfoClass;
class TViewSetting;

// One grid column offered by the Sort by menu: its caption and the
// column's object name, which the sort commands take back.
struct TInfoViewSortColumn
{
    QString caption;
    QString column;
};

class IInfoViewPage
{
public:
    virtual ~IInfoViewPage() = default;

    // --- set-up by the main window when it makes the page ---
    // The record class of the view form (each form shows one type).
    virtual const TInfoClass &InfoClass() const = 0;
    virtual void SetInfoTypeID(int infoTypeID) = 0;
    virtual int GetInfoTypeID() const = 0;
    virtual void SetGridPopupMenu(QMenu *menu) = 0;
    virtual void SetDetailsPopupMenu(QMenu *menu) = 0;
    // nullptr when the active navigator has none.
    virtual void SetFilterInfo(IInfoViewFilterInfo *filterInfo) = 0;
    virtual void SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *conditionInfo) = 0;
    // Called whenever the list or its current record changes; the context
    // ends the registration when it is destroyed.
    virtual void AddChangeListener(QObject *context, std::function<void()> listener) = 0;

    // --- record commands; each Execute runs only when its Can allows ---
    virtual bool CanNew() const = 0;
    virtual bool CanOpen() const = 0;
    virtual bool CanDelete() const = 0;
    virtual bool CanUndelete() const = 0;
    virtual bool CanCopyToFolder() const = 0;
    virtual bool CanEditFolders() const = 0;
    virtual bool CanEditCategories() const = 0;
    virtual bool CanEditContacts() const = 0;
    virtual void ExecuteNew() = 0;
    virtual void ExecuteOpen() = 0;
    virtual void ExecuteDelete() = 0;
    virtual void ExecuteUndelete() = 0;
    virtual void ExecuteCopyToFolder() = 0;
    virtual void ExecuteEditFolders() = 0;
    virtual void ExecuteEditCategories() = 0;
    virtual void ExecuteEditContacts() = 0;
    virtual bool IsDeletedView() const = 0;
    virtual bool IsCopyToFolderVisible() const = 0;
    virtual bool IsFoldersVisible() const = 0;
    // "New %s" with the type's singular name.
    virtual QString GetNewCaption() const = 0;
    virtual bool HasSelection() const = 0;
    virtual QList<int> GetSelectedIDs() const = 0;
    // The folder shown; NoneID when the view is not a folder view.
    virtual int GetFolderID() const = 0;
    // True on the Search page's view.
    virtual bool HasFindPane() const = 0;

    // --- View menu ---
    virtual void ShowFieldsDialog() = 0;
    virtual QList<TInfoViewSortColumn> GetSortColumns() const = 0;
    virtual bool IsColumnVisible(const QString &column) const = 0;
    virtual bool IsColumnSortable(const QString &column) const = 0;
    virtual bool IsSortedColumn(const QString &column) const = 0;
    virtual int GetSortedColumnCount() const = 0;
    // Direction 1 ascending, 2 descending: whether a sorted column has it.
    virtual bool HasSortDirection(int direction) const = 0;
    virtual void SortByColumn(const QString &column) = 0;
    virtual void SortAllColumns(int direction) = 0;
    virtual void ToggleShowDetails() = 0;
    virtual void SetShowDetailsAtLeft(bool atLeft) = 0;
    // The all-fields pane's ranges: captions in value order.
    virtual QStringList GetDetailsFieldRanges() const = 0;
    virtual bool IsDetailsFieldRange(int range) const = 0;
    virtual void SetDetailsFieldRange(int range) = 0;
    virtual void ToggleShowComment() = 0;
    virtual void ToggleShowRecordsOfSubFolders() = 0;
    virtual void LocateOrFilter(TLocateOrFilterType kind, const QString &text) = 0;
    virtual void ClearLocateOrFilter() = 0;

    // --- state kept per view ---
    // The loaded view setting (panes, locate or filter, grid); nullptr
    // before the view shows anything.
    virtual TViewSetting *GetViewSetting() const = 0;
    // The grid's current layout into the view setting's grid setting.
    virtual void SaveGridSettingToViewSetting() = 0;
    // The pane sizes into the view setting's general setting.
    virtual void SaveLayoutToSetting() = 0;
    // The shown rows; nullptr when there are none loaded.
    virtual TDataSet *GetDataSet() const = 0;
    // The current record's own commands (send e-mail, visit web page...):
    // every item of the menu after the marker is replaced.
    virtual void BuildInfoActionItems(QMenu *menu, QAction *marker) = 0;
};
