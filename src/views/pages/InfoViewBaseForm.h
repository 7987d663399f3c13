#pragma once
// The work page that lists the records of one record type: a grid over the
// view's rows, a details pane and a comment pane below it, and on the Search
// page a find pane above it. Each record type has a descendant that adds its
// grid columns. The page keeps its layout per record type, folder and kind
// of view, and carries the record commands, the record clipboard, sorting,
// locate and filter.

#include "ycImportExportFields.h"
#include "FindExecutor.h"
#include "InfoRecordNavigator.h"
#include "InfoViewController.h"
#include "lists/InfoViewDataSet.h"
#include "InfoViewPage.h"
#include "WorkPageBaseForm.h"
#include "domain/ycDomainNotificationMgr.h"
#include "ycFindCondition.h"
#include "grid/ycGridColumn.h"
#include "ycViewSetting.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace Ui {
class InfoViewBaseForm;
}

class QAction;
class QKeyEvent;
class QMenu;
class TDataSource;
class TInfoAllFieldsFrame;
class TInfoClass;
class TInfoObject;
class TInfoCommentFrame;
class TInfoDetailsFrame;
class TycGridView;
class IInfoViewFilterInfo;
class IFindInfoFoldersConditionInfo;

enum TInfoViewKind { ivkAllRecords = 0, ivkDeleted = 1, ivkFolder = 2, ivkFindResult = 3 };

class TInfoViewBaseForm : public TWorkPageBaseForm,
                          public IInfoRecordNavigator,
                          public IInfoViewPage,
                          public IFindExecutor,
                          public IFindFieldInfoProvider,
                          public IDomainObserver
{
    Q_OBJECT

public:
    using TFactory = std::function<TInfoViewBaseForm *(QWidget *parent)>;
    using TCommentFrameFactory = std::function<TInfoCommentFrame *(QWidget *parent)>;

    ~TInfoViewBaseForm() override;

    // --- registry: one view form per record class ---
    static void RegisterViewForm(const TInfoClass &infoClass, TFactory factory);
    static TFactory ViewFormClassOf(const TInfoClass &infoClass);
    static TWorkPageClass WorkPageClassOf(const TInfoClass &infoClass);
    // The grid layout of a fresh form of the class: a new data file's default.
    static QString GetDefaultGridSettingXml(const TInfoClass &infoClass);

    const TInfoClass &InfoClass() const override { return m_infoClass; }

    // --- set-up by the main window and the navigators ---
    void SetInfoTypeID(int infoTypeID) override;
    int GetInfoTypeID() const override { return m_infoTypeID; }
    void SetGridPopupMenu(QMenu *menu) override;
    void SetDetailsPopupMenu(QMenu *menu) override;
    void SetFilterInfo(IInfoViewFilterInfo *filterInfo) override;
    void SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *info) override;

    // --- what is shown ---
    void ShowFolder(int folderID);
    void ShowAll();
    void ShowDeleted();
    void ShowFindResult(const QString &condition);
    void Refresh() override;
    TInfoViewKind GetViewKind() const;
    int GetFolderID() const override { return m_folderID; }
    void ApplyFilterCondition(const QString &condition);

    // IFindExecutor
    int ExecuteFind(const QString &condition) override;
    void ClearFind() override;

    // --- queries ---
    TInfoViewDataSet *GetInfoDataSet() const { return m_dataSet.get(); }
    TDataSet *GetDataSet() const override;
    TInfoObject *GetCurrentInfo() const;
    bool HasSelection() const override;
    QList<int> GetSelectedIDs() const override;
    TViewSetting *GetViewSetting() const override { return m_viewSetting.get(); }
    TInfoDetailsFrame *DetailsFrame() const { return m_detailsFrame; }
    TInfoAllFieldsFrame *GetAllFieldsFrame() const;
    TInfoCommentFrame *CommentFrame() const { return m_commentFrame; }
    TDataSource *DataSource() const { return m_dsInfo; }
    TInfoViewController &Controller() const { return *m_controller; }
    bool HasFindPane() const override { return m_findPane != nullptr; }
    // The Search page's find pane above the list, made on the first call;
    // every call clears the result first.
    void ShowFindPane(const std::function<QWidget *(QWidget *parent)> &create);
    QWidget *FindPane() const { return m_findPane; }
    virtual TycGridView *GetGridView() const;

    // --- commands ---
    // New and Open need an editor registered for the record class.
    bool CanNew() const override;
    bool CanOpen() const override;
    bool CanDelete() const override;
    bool CanUndelete() const override;
    bool CanCopyToFolder() const override;
    bool CanEditFolders() const override;
    bool CanEditCategories() const override;
    bool CanEditContacts() const override;
    bool IsDeletedView() const override { return m_showDeleted; }
    bool IsCopyToFolderVisible() const override { return true; }
    bool IsFoldersVisible() const override { return true; }
    QString GetNewCaption() const override;
    void ExecuteNew() override;
    void ExecuteOpen() override;
    void ExecuteDelete() override;
    void ExecuteUndelete() override;
    // The folder, category and contact dialogs come with their own issues;
    // the commands save the pending row edit first.
    void ExecuteCopyToFolder() override;
    void ExecuteEditFolders() override;
    void ExecuteEditCategories() override;
    void ExecuteEditContacts() override;
    void AddChangeListener(QObject *context, std::function<void()> listener) override;
    void BuildInfoActionItems(QMenu *menu, QAction *marker) override;

    // --- the work page ---
    bool IsInfoPage() const override { return true; }
    void GetPageEditState(bool &canCut, bool &canCopy, bool &canPaste, bool &canDelete,
                          bool &canSelectAll) override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    void Delete() override { ExecuteDelete(); }
    void SelectAll() override;
    bool CanLeave(QString &reason) override;
    void SaveState() override;

    // --- sorting, locate and filter ---
    void SortByColumn(const QString &columnName) override;
    void SortAllColumns(int direction) override;
    bool IsSortedColumn(const QString &columnName) const override;
    QList<TInfoViewSortColumn> GetSortColumns() const override;
    bool IsColumnVisible(const QString &columnName) const override;
    bool IsColumnSortable(const QString &columnName) const override;
    void ShowFieldsDialog() override;
    int GetSortedColumnCount() const override;
    bool HasSortDirection(int direction) const override;
    void LocateOrFilter(TLocateOrFilterType kind, const QString &text) override;
    void ClearLocateOrFilter() override;
    void ToggleShowRecordsOfSubFolders() override;
    virtual void CustomizeViewDialog();

    // --- panes ---
    void ToggleShowDetails() override;
    void ToggleShowComment() override;
    void SetShowDetailsAtLeft(bool atLeft) override;
    void SetDetailsFieldRange(int range) override;
    QStringList GetDetailsFieldRanges() const override;
    bool IsDetailsFieldRange(int range) const override;
    void ApplyLayout();
    void SaveLayoutToSetting() override;
    void SaveGridSettingToViewSetting() override;
    void SaveViewState();

    // --- field lists for find, import and export ---
    bool IsPasswordField(const QString &fieldName) const;
    virtual bool IsFindableColumn(int column) const;
    virtual bool IsImportableColumn(int column) const { return IsFindableColumn(column); }
    virtual bool IsExportableColumn(int column) const { return IsFindableColumn(column); }
    // Kind 0: the text fields (the class's field groups first), 1: the date
    // fields with the creation and modification times.
    TFindFieldInfoDynArray GetFindFields(int kind) const override;
    // (field name, caption) of every importable column in column order.
    virtual TFieldNameDisplayNamePairDynArray GetImportableFields() const;
    // In the setting's column order.
    virtual TExportableFieldInfoDynArray GetExportableFields(const TGridViewSetting &setting) const;

    // IInfoRecordNavigator: the grid's focused row.
    int GetInfoType() override;
    bool CanFirst(int recordID) override;
    bool CanPrior(int recordID) override;
    bool CanNext(int recordID) override;
    bool CanLast(int recordID) override;
    int First(int recordID) override;
    int Prior(int recordID) override;
    int Next(int recordID) override;
    int Last(int recordID) override;
    void AddChangeListener(const TInfoRecordNavigatorChange &listener) override;
    void RemoveChangeListener(const TInfoRecordNavigatorChange &listener) override;

    // IDomainObserver: only deleted folders.
    void ObjectInserted(TDomainObject *) override {}
    void ObjectUpdated(TDomainObject *) override {}
    void ObjectDeleted(TDomainObject *object) override;

protected:
    TInfoViewBaseForm(const TInfoClass &infoClass, QWidget *parent);
    // Descendants add their columns, then the base builds its panes.
    void FormCreate();
    virtual TCommentFrameFactory GetCommentFrameClass() const;
    virtual void AfterDetailsFrameCreated() {}
    // An options change of the given kinds.
    virtual void OptionsChanged(int kinds);
    void ApplyListFont();
    // After a stored layout came onto the grid, before the rows are read.
    virtual void AfterViewSettingApplied() {}
    // The grid's column over the record id, with the record type's icon.
    TycGridColumn IconColumn() const;
    void AddColumns(TycGridView *view, const std::vector<TycGridColumn> &columns);
    static TycGridColumn TextColumn(const QString &prefix, const QString &field, const QString &caption,
                                    bool visible = true, int width = 100);
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    std::unique_ptr<Ui::InfoViewBaseForm> ui;

private:
    void Reload();
    void LoadViewSetting();
    void ApplyViewSetting();
    void BuildDataSet();
    void DetachDataSet();
    QString OrderByOfSetting() const;
    void GridSortingChanged();
    void GridColumnPositionChanged(int column);
    void GridCellDoubleClicked(int row, int column);
    void GridEmptyAreaDoubleClicked();
    void CursorMoved();
    void SelectFoundRow();
    void ShowStatusTip(const QString &text);
    bool RunGridKey(const QKeyEvent &key);
    void CursorMovedOf(TDomainDataSet *dataSet);
    void NotifyChangeListeners(IInfoRecordNavigator *sender = nullptr);
    void NotifyPageListeners();
    void ApplyGridLayout(const TGridViewSetting &setting);
    void FillStretchColumn();
    void ReadGridLayout(TGridViewSetting &setting) const;
    bool SaveGridEdit();
    int MoveFocus(const std::function<bool(TycGridView &)> &move);
    void PasteCopy(TDomainObject *copy) const;

    const TInfoClass &m_infoClass;
    int m_infoTypeID = NoneID;
    int m_folderID = NoneID;
    QString m_findCondition;
    bool m_showAll = false;
    bool m_showDeleted = false;
    bool m_isFindResult = false;
    bool m_created = false;
    std::unique_ptr<TInfoViewDataSet> m_dataSet;
    std::unique_ptr<TViewSetting> m_viewSetting;
    std::unique_ptr<TInfoViewController> m_controller;
    TDataSource *m_dsInfo = nullptr;
    TInfoDetailsFrame *m_detailsFrame = nullptr;
    TInfoCommentFrame *m_commentFrame = nullptr;
    // Both belong to the navigator, which may be freed first (at shutdown):
    // they are reached only while their object is alive.
    IInfoViewFilterInfo *FilterInfo() const;
    IFindInfoFoldersConditionInfo *FindFolders() const;
    IInfoViewFilterInfo *m_filterInfo = nullptr;
    QPointer<QObject> m_filterInfoObject;
    bool m_filterInfoIsObject = false;
    IFindInfoFoldersConditionInfo *m_findFolders = nullptr;
    QPointer<QObject> m_findFoldersObject;
    bool m_findFoldersIsObject = false;
    TMethodList<IInfoRecordNavigator *> m_listeners;
    QList<std::pair<QPointer<QObject>, std::function<void()>>> m_pageListeners;
    bool m_applyingLayout = false;
    QPointer<QWidget> m_findPane;
};
