/*
 * Declares one page that plays four roles: a work page for the main window, a navigator over its
 * records, the target of a find, and an observer of domain objects. A descendant's constructor
 * passes its record class, adds its columns and then calls FormCreate, in that order. The form
 * owns the row data set, the view setting and the controller, and hands out plain pointers to
 * them. What is shown is held as a folder id, a find condition and three flags.
 */
#pragma once
// The work page that lists the records of one record type: a grid over the
// view's rows, a details pane and a comment pane below it, and on the Search
// page a find pane above it. Each record type has a descendant that adds its
// grid columns. The page keeps its layout per record type, folder and kind
// of view, and carries the record commands, the record clipboard, sorting,
// locate and filter.

#include "FindExecutor.h"
#include "InfoRecordNavigator.h"
#include "InfoViewController.h"
#include "InfoViewDataSet.h"
#include "WorkPageBaseForm.h"
#include "ycDomainNotificationMgr.h"
#include "ycGridColumn.h"
#include "ycViewSetting.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace Ui {
class InfoViewBaseForm;
}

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

// The numbers are written out, so inserting or reordering names does not shift the existing
// values.
enum TInfoViewKind { ivkAllRecords = 0, ivkDeleted = 1, ivkFolder = 2, ivkFindResult = 3 };

// The work page base has to stay first in the list, because moc expects the QObject branch there.
// The other three bases are plain interfaces, and a pointer to one of them points into this form
// and dies with it.
class TInfoViewBaseForm : public TWorkPageBaseForm,
                          public IInfoRecordNavigator,
                          public IFindExecutor,
                          public IDomainObserver
{
    Q_OBJECT

public:
    using TFactory = std::function<TInfoViewBaseForm *(QWidget *parent)>;
    using TCommentFrameFactory = std::function<TInfoCommentFrame *(QWidget *parent)>;

    // Defined out of line because Ui::InfoViewBaseForm is only forward declared here, and
    // unique_ptr needs the complete type to delete it.
    ~TInfoViewBaseForm() override;

    // --- registry: one view form per record class ---
    static void RegisterViewForm(const TInfoClass &infoClass, TFactory factory);
    static TFactory ViewFormClassOf(const TInfoClass &infoClass);
    static TWorkPageClass WorkPageClassOf(const TInfoClass &infoClass);
    // The grid layout of a fresh form of the class: a new data file's default.
    static QString GetDefaultGridSettingXml(const TInfoClass &infoClass);

    // Hands back the reference given to the constructor, so it is the same object for the whole
    // life of the form.
    const TInfoClass &InfoClass() const { return m_infoClass; }

    // --- set-up by the main window and the navigators ---
    void SetInfoTypeID(int infoTypeID);
    int GetInfoTypeID() const { return m_infoTypeID; }
    void SetGridPopupMenu(QMenu *menu);
    void SetDetailsPopupMenu(QMenu *menu);
    // Only the pointer is kept. The object stays the caller's and has to live as long as the form
    // may use it; the same goes for the setter below.
    void SetFilterInfo(IInfoViewFilterInfo *filterInfo) { m_filterInfo = filterInfo; }
    void SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *info) { m_findFolders = info; }

    // --- what is shown ---
    void ShowFolder(int folderID);
    void ShowAll();
    void ShowDeleted();
    void ShowFindResult(const QString &condition);
    void Refresh() override;
    TInfoViewKind GetViewKind() const;
    int GetFolderID() const { return m_folderID; }
    void ApplyFilterCondition(const QString &condition);

    // IFindExecutor
    int ExecuteFind(const QString &condition) override;
    void ClearFind() override;

    // --- queries ---
    TInfoViewDataSet *GetInfoDataSet() const { return m_dataSet.get(); }
    TDataSet *GetDataSet() const;
    TInfoObject *GetCurrentInfo() const;
    bool HasSelection() const;
    QList<int> GetSelectedIDs() const;
    // Owned by the form like the data set, and null until a setting exists.
    TViewSetting *GetViewSetting() const { return m_viewSetting.get(); }
    // The panes start out as null pointers, so code that can run before they are built has to test
    // the result.
    TInfoDetailsFrame *DetailsFrame() const { return m_detailsFrame; }
    TInfoAllFieldsFrame *GetAllFieldsFrame() const;
    TInfoCommentFrame *CommentFrame() const { return m_commentFrame; }
    TDataSource *DataSource() const { return m_dsInfo; }
    // Dereferences without a test, so it may be called only once the controller has been created.
    TInfoViewController &Controller() const { return *m_controller; }
    bool HasFindPane() const { return false; }
    // TTaskViewForm calls this in its constructor before FormCreate, so the grid must exist as
    // soon as the base constructor has finished.
    virtual TycGridView *GetGridView() const;

    // --- commands ---
    virtual bool CanNew() const { return true; }
    // The Can and Is queries are virtual so that a record type can change a command's availability
    // without touching the command itself.
    virtual bool CanOpen() const;
    virtual bool CanDelete() const;
    virtual bool CanUndelete() const;
    virtual bool CanCopyToFolder() const;
    virtual bool CanEditFolders() const;
    virtual bool CanEditCategories() const;
    virtual bool CanEditContacts() const;
    // Answers from the flag alone, whatever folder id or find condition is also held.
    virtual bool IsDeletedView() const { return m_showDeleted; }
    virtual bool IsCopyToFolderVisible() const { return true; }
    virtual bool IsFoldersVisible() const { return true; }
    virtual QString GetNewCaption() const;
    void ExecuteNew();
    void ExecuteOpen();
    void ExecuteDelete();
    void ExecuteUndelete();

    // --- the work page ---
    bool IsInfoPage() const override { return true; }
    // The answers come back through the five references, so an override should set each of them on
    // every path.
    void GetPageEditState(bool &canCut, bool &canCopy, bool &canPaste, bool &canDelete,
                          bool &canSelectAll) override;
    void Cut() override;
    void Copy() override;
    void Paste() override;
    // The page's general delete command and the record command share one path, so a change to
    // ExecuteDelete affects both.
    void Delete() override { ExecuteDelete(); }
    void SelectAll() override;
    bool CanLeave(QString &reason) override;
    void SaveState() override;

    // --- sorting, locate and filter ---
    void SortByColumn(const QString &columnName);
    void SortAllColumns(int direction);
    bool IsSortedColumn(const QString &columnName) const;
    int GetSortedColumnCount() const;
    bool HasSortDirection(int direction) const;
    void LocateOrFilter(TLocateOrFilterType kind, const QString &text);
    void ClearLocateOrFilter();
    void ToggleShowRecordsOfSubFolders();

    // --- panes ---
    void ToggleShowDetails();
    void ToggleShowComment();
    void SetShowDetailsAtLeft(bool atLeft);
    void SetDetailsFieldRange(int range);
    QStringList GetDetailsFieldRanges() const;
    bool IsDetailsFieldRange(int range) const;
    void ApplyLayout();
    void SaveLayoutToSetting();
    void SaveGridSettingToViewSetting();
    void SaveViewState();

    // --- field lists for find, import and export ---
    bool IsPasswordField(const QString &fieldName) const;
    virtual bool IsFindableColumn(int column) const;
    QList<QPair<QString, QString>> GetImportableFields() const;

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
    // Protected, so only descendants can construct the form. The class object is kept by reference
    // and must outlive it.
    TInfoViewBaseForm(const TInfoClass &infoClass, QWidget *parent);
    // Descendants add their columns, then the base builds its panes.
    void FormCreate();
    // Returns a factory instead of a frame: a descendant chooses the type of the comment pane,
    // while the caller decides when to create it and under which parent.
    virtual TCommentFrameFactory GetCommentFrameClass() const;
    virtual void AfterDetailsFrameCreated() {}
    // The grid's column over the record id, with the record type's icon.
    TycGridColumn IconColumn() const;
    void AddColumns(TycGridView *view, const std::vector<TycGridColumn> &columns);
    // By default a column is visible and 100 wide. The task form passes true and 200 to widen its
    // content column.
    static TycGridColumn TextColumn(const QString &prefix, const QString &field, const QString &caption,
                                    bool visible = true, int width = 100);
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Protected so that descendants can reach the designed widgets; the object itself is deleted
    // with the form.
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
    void CursorMovedOf(TDomainDataSet *dataSet);
    void NotifyChangeListeners(IInfoRecordNavigator *sender = nullptr);
    void ApplyGridLayout(const TGridViewSetting &setting);
    void ReadGridLayout(TGridViewSetting &setting) const;
    bool SaveGridEdit();
    // Takes the move as a function that answers yes or no, so a single body can serve moves in
    // different directions.
    int MoveFocus(const std::function<bool(TycGridView &)> &move);
    void PasteCopy(TDomainObject *copy) const;

    // Being a reference, it can't be rebound: a form serves one record class for life.
    const TInfoClass &m_infoClass;
    // NoneID stands for no record type, and in the next field for no folder, until one is set.
    int m_infoTypeID = NoneID;
    int m_folderID = NoneID;
    QString m_findCondition;
    // All three flags start false, so together with NoneID a fresh form has no view chosen yet.
    bool m_showAll = false;
    bool m_showDeleted = false;
    bool m_isFindResult = false;
    bool m_created = false;
    // Members are destroyed in reverse order: the controller, then the setting, then the data set.
    // Child widgets still alive at that point go later, in the QWidget destructor, and must not
    // reach back into these objects.
    std::unique_ptr<TInfoViewDataSet> m_dataSet;
    std::unique_ptr<TViewSetting> m_viewSetting;
    std::unique_ptr<TInfoViewController> m_controller;
    // Plain pointers, which the form's members do not delete; each is null until assigned.
    TDataSource *m_dsInfo = nullptr;
    TInfoDetailsFrame *m_detailsFrame = nullptr;
    TInfoCommentFrame *m_commentFrame = nullptr;
    IInfoViewFilterInfo *m_filterInfo = nullptr;
    IFindInfoFoldersConditionInfo *m_findFolders = nullptr;
    TMethodList<IInfoRecordNavigator *> m_listeners;
    bool m_applyingLayout = false;
};
