// A record view: a grid over the rows of one record type with its details
// and comment panes. This file makes the view, fills it and lets it go; the
// layout, the record commands, sorting and locate, and the field lists are
// each in a file of their own beside it.

#include "InfoViewBaseForm.h"

#include "editors/EditInfoBaseForm.h"
#include "InfoActions.h"
#include "ui_InfoViewBaseForm.h"
#include "images/ImagesStore.h"
#include "panes/InfoAllFieldsFrame.h"
#include "panes/InfoCommentFrame.h"
#include "panes/InfoDetailsFrame.h"
#include "databound/ycDataSource.h"
#include "util/ycException.h"
#include "ycFolder.h"
#include "grid/ycGridView.h"
#include "grid/ycGridViewCustomizer.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "widgets/ycOffice2003Colors.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"
#include "ycViewSettingStore.h"
#include "InfoViewScopes.h"
#include "InfoNavigator.h"

#include <QCloseEvent>
#include <QHash>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Record class name to view factory. Being a local static it exists by the first registration,
// however early that comes.
QHash<QString, TInfoViewBaseForm::TFactory> &ViewFormClassMap()
{
    static QHash<QString, TInfoViewBaseForm::TFactory> map;
    return map;
}

} // namespace

// --- the registry ------------------------------------------------------------------------

void TInfoViewBaseForm::RegisterViewForm(const TInfoClass &infoClass, TFactory factory)
{
    ViewFormClassMap().insert(infoClass.ClassName(), std::move(factory));
}

TInfoViewBaseForm::TFactory TInfoViewBaseForm::ViewFormClassOf(const TInfoClass &infoClass)
{
    // An unregistered class yields an empty function, so callers test the result before calling
    // it.
    return ViewFormClassMap().value(infoClass.ClassName());
}

TWorkPageClass TInfoViewBaseForm::WorkPageClassOf(const TInfoClass &infoClass)
{
    const TFactory factory = ViewFormClassOf(infoClass);
    YC_ASSERT(bool(factory));
    // Drops the leading letter of the class name and puts a T in front again below: TContact
    // becomes ContactViewForm and then TContactViewForm.
    const QString name = infoClass.ClassName().mid(1) + QStringLiteral("ViewForm");
    // The lambda keeps its own copy of the factory, so the page class stays usable independently
    // of the registry.
    return {QStringLiteral("T") + name, [factory](QWidget *parent) -> TWorkPageBaseForm * { return factory(parent); }};
}

// Builds a throwaway view without a parent just to read the layout its grid starts with; the view
// is destroyed on return. The class must have a registered view.
QString TInfoViewBaseForm::GetDefaultGridSettingXml(const TInfoClass &infoClass)
{
    const TFactory factory = ViewFormClassOf(infoClass);
    YC_ASSERT(bool(factory));
    std::unique_ptr<TInfoViewBaseForm> form(factory(nullptr));
    return TcxGridViewCustomizer::GetSettingXml(*form->GetGridView());
}

// --- creation -----------------------------------------------------------------------------

TInfoViewBaseForm::TInfoViewBaseForm(const TInfoClass &infoClass, QWidget *parent)
    : TWorkPageBaseForm(parent), ui(std::make_unique<Ui::InfoViewBaseForm>()), m_infoClass(infoClass)
{
    auto *content = new QWidget(ClientArea());
    ui->setupUi(content);
    if (!ClientArea()->layout()) {
        auto *layout = new QVBoxLayout(ClientArea());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    ClientArea()->layout()->addWidget(content);
    // A child of the form, so Qt deletes it after the destructor body has detached the data set
    // from it.
    m_dsInfo = new TDataSource(this);
    m_dsInfo->setObjectName(QStringLiteral("dsInfo"));
    m_controller = std::make_unique<TInfoViewController>(ui->grdListMainView);
    // When the view grows, the first pane takes the extra room and the second keeps its size.
    ui->spltrList->setStretchFactor(0, 1);
    ui->spltrList->setStretchFactor(1, 0);
}

// Second stage of construction, to be run exactly once and before anything is shown, as Reload
// asserts. It is separate from the constructor because calls to virtual methods there, such as
// AfterDetailsFrameCreated, would not reach the derived form's overrides.
void TInfoViewBaseForm::FormCreate()
{
    YC_ASSERT(!m_created);
    m_created = true;
    TycGridView *grid = GetGridView();
    // Replaces the controller the constructor made, now on the grid that GetGridView returns.
    m_controller = std::make_unique<TInfoViewController>(grid);
    connect(grid, &TycGridView::sortingChanged, this, &TInfoViewBaseForm::GridSortingChanged);
    connect(grid, &TycGridView::columnPositionChanged, this, &TInfoViewBaseForm::GridColumnPositionChanged);
    connect(grid, &TycGridView::cellDoubleClicked, this, &TInfoViewBaseForm::GridCellDoubleClicked);
    connect(grid, &TycGridView::emptyAreaDoubleClicked, this, &TInfoViewBaseForm::GridEmptyAreaDoubleClicked);
    // The panes keep their proportions and the stretch column its room
    // once the splitters and the grid have their new sizes.
    ui->spltrList->installEventFilter(this);
    ui->spltrDetails->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    grid->installEventFilter(this);
    connect(ui->spltrList, &QSplitter::splitterMoved, this, [this]() { SaveLayoutToSetting(); });
    connect(ui->spltrDetails, &QSplitter::splitterMoved, this, [this]() { SaveLayoutToSetting(); });
    // A record type without a registered details frame has no such pane, hence the null checks on
    // m_detailsFrame elsewhere.
    if (const TInfoDetailsFrame::TFactory details = TInfoDetailsFrame::DetailsFrameClassOf(m_infoClass)) {
        m_detailsFrame = details(ui->pnlDetails);
        ui->pnlDetails->layout()->addWidget(m_detailsFrame);
        m_detailsFrame->show();
        AfterDetailsFrameCreated();
    }
    m_commentFrame = GetCommentFrameClass()(ui->pnlComment);
    ui->pnlComment->layout()->addWidget(m_commentFrame);
    // The source is connected once here; which field the pane shows is set on each Reload.
    m_commentFrame->SetDataSource(m_dsInfo);
    m_commentFrame->show();
    const QColor dark = TycOffice2003Colors::PaneDarkColor();
    for (QSplitter *splitter : {ui->spltrList, ui->spltrDetails})
        splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }").arg(dark.name()));
    // Lets ObjectDeleted react when the folder on show is deleted. The destructor withdraws the
    // registration with the same call and false.
    TDomainNotificationMgr::Instance().RegisterDeletedObserver(this, TFolder::StaticClassName(), true);
    ApplyListFont();
    TOptionsNotificationMgr::Instance().AddListener(this, [this](TOptionsChangeKinds kinds) { OptionsChanged(kinds); });
}

// Also has to work for a view on which FormCreate never ran. By now the derived part is gone, so
// virtual calls made from here no longer reach its overrides.
TInfoViewBaseForm::~TInfoViewBaseForm()
{
    // The options listener is added in FormCreate, so there is one to remove only when that has
    // run.
    if (m_created)
        TOptionsNotificationMgr::Instance().RemoveListener(this);
    TDomainNotificationMgr::Instance().RegisterDeletedObserver(this, TFolder::StaticClassName(), false);
    // An exception leaving a destructor would end the program, so a failed save is logged and the
    // clean-up goes on. Saving comes before DetachDataSet, while grid and data set are still
    // connected.
    try {
        SaveViewState();
    } catch (const std::exception &e) {
        qCritical("Saving the layout of a closing record view failed: %s", e.what());
    }
    DetachDataSet();
}

void TInfoViewBaseForm::OptionsChanged(int kinds)
{
    // The kinds are bit flags and several may arrive together, so the test is a mask and not a
    // comparison.
    if (kinds & ockFonts)
        ApplyListFont();
}

void TInfoViewBaseForm::ApplyListFont()
{
    QColor color;
    const QFont font = TOptions::Instance().GetRecordListFont(&color);
    GetGridView()->SetTextFont(font, color);
}

TInfoViewBaseForm::TCommentFrameFactory TInfoViewBaseForm::GetCommentFrameClass() const
{
    // FormCreate calls this factory once, with the comment panel as parent.
    return [](QWidget *parent) -> TInfoCommentFrame * { return new TInfoRichViewEditCommentFrame(parent); };
}

TycGridView *TInfoViewBaseForm::GetGridView() const
{
    return ui->grdListMainView;
}

TycGridColumn TInfoViewBaseForm::IconColumn() const
{
    TycGridColumn column;
    // The grid's object name serves as prefix: a grid named grdListMainView gets the column
    // grdListMainViewIcon.
    column.name = GetGridView()->objectName() + QStringLiteral("Icon");
    // Unbound: every row shows the same picture, whatever its id.
    column.kind = TycGridColumnKind::ImageCombo;
    column.width = 24;
    column.sortable = false;
    column.editable = false;
    const QIcon icon = TImagesStore::Icon(m_infoClass.GetInfoTypeImageIndex());
    // Empty text for any value, so that the cell shows the picture alone.
    column.displayText = [](const QVariant &) { return QString(); };
    column.items = {TycGridComboItem{QVariant(), QString(), icon}};
    return column;
}

TycGridColumn TInfoViewBaseForm::TextColumn(const QString &prefix, const QString &field, const QString &caption,
                                            bool visible, int width)
{
    TycGridColumn column;
    // The column's name carries the prefix while fieldName stays bare: prefix "grd" and field
    // "C_Title" give the column grdC_Title bound to C_Title.
    column.name = prefix + field;
    column.caption = caption;
    column.fieldName = field;
    column.visible = visible;
    column.width = width;
    return column;
}

void TInfoViewBaseForm::AddColumns(TycGridView *view, const std::vector<TycGridColumn> &columns)
{
    for (const TycGridColumn &column : columns) {
        const int index = view->AddColumn(column);
        // Visibility and width are set through the view, under the index AddColumn has just
        // returned.
        view->SetColumnVisible(index, column.visible);
        view->SetColumnWidth(index, column.width);
    }
}

// --- set-up -------------------------------------------------------------------------------

void TInfoViewBaseForm::SetInfoTypeID(int infoTypeID)
{
    if (infoTypeID == m_infoTypeID)
        return;
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(infoClass != nullptr);
    // Compared by address: the id must lead to the very class object the view was built with. A
    // view cannot be switched to another record type.
    YC_ASSERT(infoClass == &m_infoClass);
    m_infoTypeID = infoTypeID;
}

void TInfoViewBaseForm::SetGridPopupMenu(QMenu *menu)
{
    TycGridView *grid = GetGridView();
    grid->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Removes the handler of an earlier call; without this a second menu would pop up along with
    // the first. A null menu ends here, with the default policy restored.
    disconnect(grid, &QWidget::customContextMenuRequested, this, nullptr);
    if (menu)
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint &pos) { menu->popup(grid->viewport()->mapToGlobal(pos)); });
}

void TInfoViewBaseForm::SetDetailsPopupMenu(QMenu *menu)
{
    // Without an all-fields frame the call has no effect.
    if (TInfoAllFieldsFrame *frame = GetAllFieldsFrame())
        frame->SetPopupMenu(menu);
}

// --- what is shown ------------------------------------------------------------------------

void TInfoViewBaseForm::ShowFolder(int folderID)
{
    // Saved first, while the folder, the flags and the view setting still describe the view being
    // left. The other Show methods keep the same order.
    SaveViewState();
    m_folderID = folderID;
    m_showAll = m_showDeleted = m_isFindResult = false;
    Reload();
}

void TInfoViewBaseForm::ShowAll()
{
    SaveViewState();
    // No folder is current while all records are shown, so the deletion of a folder does not empty
    // this view in ObjectDeleted.
    m_folderID = NoneID;
    m_showAll = true;
    m_showDeleted = m_isFindResult = false;
    Reload();
}

void TInfoViewBaseForm::ShowDeleted()
{
    SaveViewState();
    m_folderID = NoneID;
    m_showDeleted = true;
    // The Show methods set one flag at most and clear the others, so the three kinds exclude each
    // other.
    m_showAll = m_isFindResult = false;
    Reload();
}

void TInfoViewBaseForm::ShowFindResult(const QString &condition)
{
    SaveViewState();
    m_folderID = NoneID;
    // Kept in a member so that Refresh can run the same search again.
    m_findCondition = condition;
    m_isFindResult = true;
    m_showAll = m_showDeleted = false;
    Reload();
}

void TInfoViewBaseForm::Refresh()
{
    // Nothing to refresh before the first Show call or after the shown folder was deleted;
    // otherwise the rows are fetched anew for the same view.
    if (m_dataSet)
        Reload();
}

TInfoViewKind TInfoViewBaseForm::GetViewKind() const
{
    if (m_isFindResult)
        return ivkFindResult;
    if (m_showDeleted)
        return ivkDeleted;
    if (m_showAll)
        return ivkAllRecords;
    // No flag set means a folder view, which is also the state after ObjectDeleted has reset the
    // folder.
    return ivkFolder;
}

int TInfoViewBaseForm::ExecuteFind(const QString &condition)
{
    YC_ASSERT(FindFolders() != nullptr);
    const QString folders = FindFolders()->GetFoldersCondition();
    // The brackets keep an OR inside either part from escaping the AND: folders F and condition
    // "A=1 OR B=2" give (F) AND (A=1 OR B=2). Both texts go into one arg call because a chained
    // second call would also replace a "%2" occurring in the first text, as a LIKE pattern may
    // contain.
    const QString combined =
        condition.isEmpty() ? folders : QStringLiteral("(%1) AND (%2)").arg(folders, condition);
    ShowFindResult(combined);
    return m_dataSet ? m_dataSet->DataSet().RecordCount() : 0;
}

void TInfoViewBaseForm::ClearFind()
{
    // A condition no row meets: the view stays a find result with an empty data set, so the grid
    // and panes work as usual.
    ShowFindResult(QStringLiteral("1<>1"));
}

// Rebuilds the view for the current folder and flags. The order matters: the old rows are let go
// first, then the setting is loaded and applied, because BuildDataSet takes the sort order, the
// subfolder choice and the filter from it. The panes come last, as they need the new data set's
// current record.
void TInfoViewBaseForm::Reload()
{
    YC_ASSERT(m_created);
    // The type id is looked up at the first load and kept from then on.
    if (m_infoTypeID == NoneID)
        SetInfoTypeID(m_infoClass.GetInfoTypeID());
    TWaitCursorScope waitCursor;
    TGridUpdatesOff updatesOff(GetGridView());
    DetachDataSet();
    LoadViewSetting();
    ApplyViewSetting();
    AfterViewSettingApplied();
    FillStretchColumn();
    BuildDataSet();
    m_dsInfo->SetDataSet(&m_dataSet->DataSet());
    // The field is named before the record is handed over, so the pane knows what to show from it.
    m_commentFrame->SetDataField(m_infoClass.GetContentFieldName());
    m_commentFrame->SetInfo(GetCurrentInfo());
    if (m_detailsFrame)
        m_detailsFrame->SetInfo(GetCurrentInfo());
    GetGridView()->SelectFocusedRow();
}

void TInfoViewBaseForm::LoadViewSetting()
{
    // Converts by value, so the two enumerations must keep matching numbers. Each combination of
    // type, folder and kind asks for its own setting.
    const auto kind = TViewSettingType(GetViewKind());
    m_viewSetting = TViewSettingSources::Open(m_infoTypeID, m_folderID, kind);
}

void TInfoViewBaseForm::ApplyViewSetting()
{
    ApplyGridLayout(m_viewSetting->GetGridViewSetting());
    // Only hands the filter to the filter pane; BuildDataSet reads the condition back from there
    // once there are rows to apply it to.
    if (FilterInfo())
        FilterInfo()->SetFilterXml(m_viewSetting->GetGridViewSetting().FilterInfo);
    TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    // The stored field range is applied only where the setting allows it; otherwise the frame
    // keeps its present range.
    if (TInfoAllFieldsFrame *frame = GetAllFieldsFrame(); frame && general.AllowSetShowDetailsFieldRange)
        frame->SetFieldRange(general.ShowDetailsFieldRange);
    ApplyLayout();
}

// Builds the sort clause in the order of the sort fields, the first being the main key. Field A
// ascending and B descending give " ORDER BY A,B DESC", with a leading space; unsorted or unnamed
// fields are skipped, and if none is left the result is empty.
QString TInfoViewBaseForm::OrderByOfSetting() const
{
    const TGridSortInfo &sort = m_viewSetting->GetGridViewSetting().SortInfo;
    QStringList parts;
    for (int i = 0; i < sort.GetCount(); ++i) {
        const TGridSortField &field = sort.Field(i);
        if (field.SortDirection == TGridSortField::SortNone || field.FieldName.isEmpty())
            continue;
        parts << field.FieldName + (field.SortDirection == TGridSortField::SortDescending ? QStringLiteral(" DESC")
                                                                                          : QString());
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QLatin1Char(','));
}

void TInfoViewBaseForm::BuildDataSet()
{
    const QString orderBy = OrderByOfSetting();
    // A search has its folders already written into its condition, so the folder arguments below
    // do not apply to it.
    if (m_isFindResult) {
        m_dataSet = TInfoViewDataSet::CreateForFind(m_findCondition, m_infoClass, orderBy);
    } else {
        TInfoViewDataSet::TArgs args{m_folderID};
        args.showAll = m_showAll;
        args.showDeleted = m_showDeleted;
        args.orderBy = orderBy;
        args.includeSubFolders = m_viewSetting->GetGeneralViewSetting().ShowRecordsOfSubFolders;
        // Subfolder ids make sense only below a real folder; for all or deleted records the list
        // stays empty.
        if (m_folderID != NoneID && args.includeSubFolders)
            args.subFolderIDs = TFolderUtils::GetSubFolderIDs(m_infoTypeID, m_folderID, false);
        m_dataSet = TInfoViewDataSet::Create(m_infoClass, args);
    }
    // The view opens on its first row in its own order.
    m_dataSet->TDomainDataSet::First();
    m_controller->SetDataSet(m_dataSet.get());
    if (FilterInfo() && !FilterInfo()->GetFilterCondition().isEmpty())
        m_dataSet->SetMainFilter(FilterInfo()->GetFilterCondition());
    // Attached only after the move to the first row and the filter, so those steps do not call
    // CursorMoved; Reload fills the panes itself once the set is complete.
    m_dataSet->AddAfterScrollListener(
        TLiveDomainDataSet::TAfterScrollListener::Bind(this, &TInfoViewBaseForm::CursorMovedOf));
    m_dataSet->AddChangeListener(
        TInfoRecordNavigatorChange::Bind(this, &TInfoViewBaseForm::NotifyChangeListeners));
    GetGridView()->SetDataSet(&m_dataSet->DataSet(), m_infoClass.KeyFieldName());
    // Called by hand, because the listener above was not yet there while the set was being built.
    NotifyChangeListeners();
}

// May be called in any state, also with no data set or before FormCreate has made the panes, which
// is why they are checked for null. Reload, ObjectDeleted and the destructor rely on it.
void TInfoViewBaseForm::DetachDataSet()
{
    // Nothing may keep pointing at rows that go: the grid, the panes, the
    // controller and the listeners let go first.
    GetGridView()->SetDataSet(nullptr);
    m_dsInfo->SetDataSet(nullptr);
    if (m_detailsFrame)
        m_detailsFrame->SetInfo(nullptr);
    if (m_commentFrame)
        m_commentFrame->SetInfo(nullptr);
    if (m_controller)
        m_controller->SetDataSet(nullptr);
    m_dataSet.reset();
}

void TInfoViewBaseForm::CursorMovedOf(TDomainDataSet *)
{
    // Exists only to match the listener's signature; the data set passed in is always the view's
    // own.
    CursorMoved();
}

void TInfoViewBaseForm::CursorMoved()
{
    NotifyPageListeners();
    // Both panes follow the grid's row, so each gets the new current record on every move.
    if (m_detailsFrame)
        m_detailsFrame->SetInfo(GetCurrentInfo());
    if (m_commentFrame)
        m_commentFrame->SetInfo(GetCurrentInfo());
}

void TInfoViewBaseForm::ApplyFilterCondition(const QString &condition)
{
    // Without a data set nothing happens here; the next BuildDataSet takes the condition from the
    // filter pane.
    if (m_dataSet)
        m_dataSet->SetMainFilter(condition);
}

// --- deleted folders -------------------------------------------------------------------------

void TInfoViewBaseForm::ObjectDeleted(TDomainObject *object)
{
    // The test for NoneID keeps a view without a folder from matching an object that has no id
    // either.
    if (!object || m_folderID == NoneID || object->GetID() != m_folderID)
        return;
    // Nothing is kept for a folder that is gone, and New files into the
    // type's root folder from now on.
    DetachDataSet();
    // From here until the next Show call there is neither a setting nor a data set, so Refresh,
    // SaveState and CanLeave have nothing to do.
    m_viewSetting.reset();
    m_folderID = NoneID;
}

// --- leaving ----------------------------------------------------------------------------------

bool TInfoViewBaseForm::CanLeave(QString &reason)
{
    reason.clear();
    if (!m_dataSet)
        return true;
    // Ends an open cell edit first, so that the check covers the value just typed and not the one
    // before it.
    GetGridView()->FinishCellEdit();
    return m_dataSet->ValidateCurrent(reason);
}

void TInfoViewBaseForm::SaveState()
{
    if (!m_dataSet)
        return;
    // Open edits are ended in the grid and then in the panes' data source before the flush, which
    // otherwise would miss them.
    GetGridView()->FinishCellEdit();
    m_dsInfo->UpdateRecord();
    m_dataSet->FlushPendingChanges();
}

void TInfoViewBaseForm::closeEvent(QCloseEvent *event)
{
    try {
        QString reason;
        // Ignoring the event keeps the window open, with the rejected record still there to
        // correct. The reason text is not shown from here.
        if (!CanLeave(reason)) {
            event->ignore();
            return;
        }
        SaveState();
    } catch (const Exception &) {
        // A failed save also keeps the view open, so the unsaved input is not lost with it.
        event->ignore();
        return;
    }
    TWorkPageBaseForm::closeEvent(event);
}
