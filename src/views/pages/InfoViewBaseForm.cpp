#include "InfoViewBaseForm.h"
#include "editors/EditInfoBaseForm.h"

#include "InfoActions.h"
#include "dialogs/SelectCategoriesForm.h"
#include "dialogs/SelectContactsForm.h"
#include "ui_InfoViewBaseForm.h"

#include "dialogs/CustomizeGridColumnsForm.h"
#include "dialogs/CustomizeInfoViewForm.h"
#include "images/ImagesStore.h"
#include "panes/InfoAllFieldsFrame.h"
#include "panes/InfoCommentFrame.h"
#include "panes/InfoDetailsFrame.h"
#include "InfoNavigator.h"
#include "dialogs/SelectFolderForm.h"
#include "dialogs/SelectFoldersForm.h"
#include "ShellServices.h"
#include "ShellIcons.h"
#include "databound/ycDataSource.h"
#include "domain/ycDomainClipboard.h"
#include "util/ycException.h"
#include "ycFolder.h"
#include "util/ycFormat.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"
#include "grid/ycGridViewCustomizer.h"
#include "ycInfoBase.h"
#include "ycInfoClass.h"
#include "ycInfoMapper.h"
#include "domain/HeDataMapperBase.h"
#include "ycInfoTypes.h"
#include "widgets/ycOffice2003Colors.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"
#include "ycPasswordObject.h"
#include "domain/ycDomainChecker.h"
#include "ycUIUtils.h"
#include "ycViewSettingStore.h"

#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>
#include <cmath>

namespace {

QHash<QString, TInfoViewBaseForm::TFactory> &ViewFormClassMap()
{
    static QHash<QString, TInfoViewBaseForm::TFactory> map;
    return map;
}

// Grid updates stay off while the rows are replaced; on again however the
// replacing ends.
class TGridUpdatesOff
{
public:
    explicit TGridUpdatesOff(QWidget *grid) : m_grid(grid), m_was(grid->updatesEnabled())
    {
        m_grid->setUpdatesEnabled(false);
    }
    ~TGridUpdatesOff() { m_grid->setUpdatesEnabled(m_was); }

private:
    QWidget *m_grid;
    bool m_was;
};

class TWaitCursorScope
{
public:
    TWaitCursorScope() { TUIUtils::SetWaitCursor(true); }
    ~TWaitCursorScope() { TUIUtils::SetWaitCursor(false); }
};

} // namespace

// --- the registry ------------------------------------------------------------------------

void TInfoViewBaseForm::RegisterViewForm(const TInfoClass &infoClass, TFactory factory)
{
    ViewFormClassMap().insert(infoClass.ClassName(), std::move(factory));
}

TInfoViewBaseForm::TFactory TInfoViewBaseForm::ViewFormClassOf(const TInfoClass &infoClass)
{
    return ViewFormClassMap().value(infoClass.ClassName());
}

TWorkPageClass TInfoViewBaseForm::WorkPageClassOf(const TInfoClass &infoClass)
{
    const TFactory factory = ViewFormClassOf(infoClass);
    YC_ASSERT(bool(factory));
    const QString name = infoClass.ClassName().mid(1) + QStringLiteral("ViewForm");
    return {QStringLiteral("T") + name, [factory](QWidget *parent) -> TWorkPageBaseForm * { return factory(parent); }};
}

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
    m_dsInfo = new TDataSource(this);
    m_dsInfo->setObjectName(QStringLiteral("dsInfo"));
    m_controller = std::make_unique<TInfoViewController>(ui->grdListMainView);
    ui->spltrList->setStretchFactor(0, 1);
    ui->spltrList->setStretchFactor(1, 0);
}

void TInfoViewBaseForm::FormCreate()
{
    YC_ASSERT(!m_created);
    m_created = true;
    TycGridView *grid = GetGridView();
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
    if (const TInfoDetailsFrame::TFactory details = TInfoDetailsFrame::DetailsFrameClassOf(m_infoClass)) {
        m_detailsFrame = details(ui->pnlDetails);
        ui->pnlDetails->layout()->addWidget(m_detailsFrame);
        m_detailsFrame->show();
        AfterDetailsFrameCreated();
    }
    m_commentFrame = GetCommentFrameClass()(ui->pnlComment);
    ui->pnlComment->layout()->addWidget(m_commentFrame);
    m_commentFrame->SetDataSource(m_dsInfo);
    m_commentFrame->show();
    const QColor dark = TycOffice2003Colors::PaneDarkColor();
    for (QSplitter *splitter : {ui->spltrList, ui->spltrDetails})
        splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }").arg(dark.name()));
    TDomainNotificationMgr::Instance().RegisterDeletedObserver(this, TFolder::StaticClassName(), true);
    grid->setFont(TOptions::Instance().GetRecordListFont());
    TOptionsNotificationMgr::Instance().AddListener(this, [this](TOptionsChangeKinds kinds) { OptionsChanged(kinds); });
}

TInfoViewBaseForm::~TInfoViewBaseForm()
{
    if (m_created)
        TOptionsNotificationMgr::Instance().RemoveListener(this);
    TDomainNotificationMgr::Instance().RegisterDeletedObserver(this, TFolder::StaticClassName(), false);
    try {
        SaveViewState();
    } catch (const std::exception &e) {
        qCritical("Saving the layout of a closing record view failed: %s", e.what());
    }
    DetachDataSet();
}

void TInfoViewBaseForm::OptionsChanged(int kinds)
{
    if (kinds & ockFonts)
        GetGridView()->setFont(TOptions::Instance().GetRecordListFont());
}

TInfoViewBaseForm::TCommentFrameFactory TInfoViewBaseForm::GetCommentFrameClass() const
{
    return [](QWidget *parent) -> TInfoCommentFrame * { return new TInfoRichViewEditCommentFrame(parent); };
}

TycGridView *TInfoViewBaseForm::GetGridView() const
{
    return ui->grdListMainView;
}

TycGridColumn TInfoViewBaseForm::IconColumn() const
{
    TycGridColumn column;
    column.name = GetGridView()->objectName() + QStringLiteral("Icon");
    // Unbound: every row shows the same picture, whatever its id.
    column.kind = TycGridColumnKind::ImageCombo;
    column.width = 24;
    column.sortable = false;
    column.editable = false;
    const QIcon icon = TImagesStore::Icon(m_infoClass.GetInfoTypeImageIndex());
    column.displayText = [](const QVariant &) { return QString(); };
    column.items = {TycGridComboItem{QVariant(), QString(), icon}};
    return column;
}

TycGridColumn TInfoViewBaseForm::TextColumn(const QString &prefix, const QString &field, const QString &caption,
                                            bool visible, int width)
{
    TycGridColumn column;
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
    YC_ASSERT(infoClass == &m_infoClass);
    m_infoTypeID = infoTypeID;
}

void TInfoViewBaseForm::SetGridPopupMenu(QMenu *menu)
{
    TycGridView *grid = GetGridView();
    grid->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    disconnect(grid, &QWidget::customContextMenuRequested, this, nullptr);
    if (menu)
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint &pos) { menu->popup(grid->viewport()->mapToGlobal(pos)); });
}

void TInfoViewBaseForm::SetDetailsPopupMenu(QMenu *menu)
{
    if (TInfoAllFieldsFrame *frame = GetAllFieldsFrame())
        frame->SetPopupMenu(menu);
}

// --- what is shown ------------------------------------------------------------------------

void TInfoViewBaseForm::ShowFolder(int folderID)
{
    SaveViewState();
    m_folderID = folderID;
    m_showAll = m_showDeleted = m_isFindResult = false;
    Reload();
}

void TInfoViewBaseForm::ShowAll()
{
    SaveViewState();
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
    m_showAll = m_isFindResult = false;
    Reload();
}

void TInfoViewBaseForm::ShowFindResult(const QString &condition)
{
    SaveViewState();
    m_folderID = NoneID;
    m_findCondition = condition;
    m_isFindResult = true;
    m_showAll = m_showDeleted = false;
    Reload();
}

void TInfoViewBaseForm::Refresh()
{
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
    return ivkFolder;
}

int TInfoViewBaseForm::ExecuteFind(const QString &condition)
{
    YC_ASSERT(FindFolders() != nullptr);
    const QString folders = FindFolders()->GetFoldersCondition();
    const QString combined =
        condition.isEmpty() ? folders : QStringLiteral("(%1) AND (%2)").arg(folders, condition);
    ShowFindResult(combined);
    return m_dataSet ? m_dataSet->DataSet().RecordCount() : 0;
}

void TInfoViewBaseForm::ClearFind()
{
    ShowFindResult(QStringLiteral("1<>1"));
}

void TInfoViewBaseForm::Reload()
{
    YC_ASSERT(m_created);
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
    m_commentFrame->SetDataField(m_infoClass.GetContentFieldName());
    m_commentFrame->SetInfo(GetCurrentInfo());
    if (m_detailsFrame)
        m_detailsFrame->SetInfo(GetCurrentInfo());
    GetGridView()->SelectFocusedRow();
}

void TInfoViewBaseForm::LoadViewSetting()
{
    const auto kind = TViewSettingType(GetViewKind());
    m_viewSetting = TViewSettingSources::Open(m_infoTypeID, m_folderID, kind);
}

void TInfoViewBaseForm::ApplyViewSetting()
{
    ApplyGridLayout(m_viewSetting->GetGridViewSetting());
    if (FilterInfo())
        FilterInfo()->SetFilterXml(m_viewSetting->GetGridViewSetting().FilterInfo);
    TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    if (TInfoAllFieldsFrame *frame = GetAllFieldsFrame(); frame && general.AllowSetShowDetailsFieldRange)
        frame->SetFieldRange(general.ShowDetailsFieldRange);
    ApplyLayout();
}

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
    if (m_isFindResult) {
        m_dataSet = TInfoViewDataSet::CreateForFind(m_findCondition, m_infoClass, orderBy);
    } else {
        TInfoViewDataSet::TArgs args{m_folderID};
        args.showAll = m_showAll;
        args.showDeleted = m_showDeleted;
        args.orderBy = orderBy;
        args.includeSubFolders = m_viewSetting->GetGeneralViewSetting().ShowRecordsOfSubFolders;
        if (m_folderID != NoneID && args.includeSubFolders)
            args.subFolderIDs = TFolderUtils::GetSubFolderIDs(m_infoTypeID, m_folderID, false);
        m_dataSet = TInfoViewDataSet::Create(m_infoClass, args);
    }
    // The view opens on its first row in its own order.
    m_dataSet->TDomainDataSet::First();
    m_controller->SetDataSet(m_dataSet.get());
    if (FilterInfo() && !FilterInfo()->GetFilterCondition().isEmpty())
        m_dataSet->SetMainFilter(FilterInfo()->GetFilterCondition());
    m_dataSet->AddAfterScrollListener(
        TLiveDomainDataSet::TAfterScrollListener::Bind(this, &TInfoViewBaseForm::CursorMovedOf));
    m_dataSet->AddChangeListener(
        TInfoRecordNavigatorChange::Bind(this, &TInfoViewBaseForm::NotifyChangeListeners));
    GetGridView()->SetDataSet(&m_dataSet->DataSet(), m_infoClass.KeyFieldName());
    NotifyChangeListeners();
}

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
    CursorMoved();
}

void TInfoViewBaseForm::CursorMoved()
{
    NotifyPageListeners();
    if (m_detailsFrame)
        m_detailsFrame->SetInfo(GetCurrentInfo());
    if (m_commentFrame)
        m_commentFrame->SetInfo(GetCurrentInfo());
}

void TInfoViewBaseForm::ApplyFilterCondition(const QString &condition)
{
    if (m_dataSet)
        m_dataSet->SetMainFilter(condition);
}

// --- deleted folders -------------------------------------------------------------------------

void TInfoViewBaseForm::ObjectDeleted(TDomainObject *object)
{
    if (!object || m_folderID == NoneID || object->GetID() != m_folderID)
        return;
    // Nothing is kept for a folder that is gone, and New files into the
    // type's root folder from now on.
    DetachDataSet();
    m_viewSetting.reset();
    m_folderID = NoneID;
}

// --- view state ------------------------------------------------------------------------------

void TInfoViewBaseForm::SetFilterInfo(IInfoViewFilterInfo *filterInfo)
{
    m_filterInfo = filterInfo;
    m_filterInfoObject = dynamic_cast<QObject *>(filterInfo);
    m_filterInfoIsObject = m_filterInfoObject != nullptr;
}

void TInfoViewBaseForm::SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *info)
{
    m_findFolders = info;
    m_findFoldersObject = dynamic_cast<QObject *>(info);
    m_findFoldersIsObject = m_findFoldersObject != nullptr;
}

IInfoViewFilterInfo *TInfoViewBaseForm::FilterInfo() const
{
    return m_filterInfoIsObject && !m_filterInfoObject ? nullptr : m_filterInfo;
}

IFindInfoFoldersConditionInfo *TInfoViewBaseForm::FindFolders() const
{
    return m_findFoldersIsObject && !m_findFoldersObject ? nullptr : m_findFolders;
}

void TInfoViewBaseForm::SaveViewState()
{
    if (!m_dataSet || !m_viewSetting)
        return;
    SaveGridSettingToViewSetting();
    SaveLayoutToSetting();
    m_viewSetting->Save();
}

void TInfoViewBaseForm::SaveGridSettingToViewSetting()
{
    if (!m_viewSetting)
        return;
    TGridViewSetting &grid = m_viewSetting->GetGridViewSetting();
    ReadGridLayout(grid);
    if (FilterInfo())
        grid.FilterInfo = FilterInfo()->GetFilterXml();
}

void TInfoViewBaseForm::ApplyGridLayout(const TGridViewSetting &setting)
{
    TcxGridViewCustomizer customizer(*GetGridView());
    customizer.ApplyFrom(setting);
}

void TInfoViewBaseForm::ReadGridLayout(TGridViewSetting &setting) const
{
    TcxGridViewCustomizer customizer(*GetGridView());
    customizer.SaveTo(setting);
}

// --- pane layout ------------------------------------------------------------------------------

void TInfoViewBaseForm::ApplyLayout()
{
    if (!m_viewSetting)
        return;
    const TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    m_applyingLayout = true;
    setUpdatesEnabled(false);
    const bool details = general.ShowDetails;
    const bool comment = general.ShowComment;
    ui->pnlDetailsComment->setVisible(details || comment);
    if (details || comment) {
        const int total = std::max(ui->spltrList->height() - ui->spltrList->handleWidth(), 2);
        const int panes = int(std::lround(total * general.DetailsCommentHeightPercent / 100.0));
        ui->spltrList->setSizes({total - panes, panes});
        ui->pnlDetails->setVisible(details);
        ui->pnlComment->setVisible(comment);
    }
    if (details && comment) {
        // The comment pane sits on the far side of the details.
        ui->spltrDetails->insertWidget(general.ShowDetailsAtLeft ? 0 : 1, ui->pnlDetails);
        const int width = std::max(ui->spltrDetails->width() - ui->spltrDetails->handleWidth(), 2);
        const int commentWidth = int(std::lround(width * general.CommentWidthPercent / 100.0));
        ui->spltrDetails->setSizes(general.ShowDetailsAtLeft ? QList<int>{width - commentWidth, commentWidth}
                                                             : QList<int>{commentWidth, width - commentWidth});
    }
    setUpdatesEnabled(true);
    m_applyingLayout = false;
}

void TInfoViewBaseForm::SaveLayoutToSetting()
{
    if (!m_dataSet || !m_viewSetting || m_applyingLayout)
        return;
    TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    if (TInfoAllFieldsFrame *frame = GetAllFieldsFrame(); frame && general.AllowSetShowDetailsFieldRange)
        general.ShowDetailsFieldRange = frame->GetFieldRange();
    if (!ui->pnlDetailsComment->isVisible() || !isVisible())
        return;
    const QList<int> heights = ui->spltrList->sizes();
    const int totalHeight = heights.value(0) + heights.value(1);
    if (totalHeight > 0)
        general.DetailsCommentHeightPercent = heights.value(1) * 100.0 / totalHeight;
    if (ui->pnlDetails->isVisible() && ui->pnlComment->isVisible()) {
        const QList<int> widths = ui->spltrDetails->sizes();
        const int totalWidth = widths.value(0) + widths.value(1);
        const int commentWidth = widths.value(ui->spltrDetails->indexOf(ui->pnlComment));
        if (totalWidth > 0)
            general.CommentWidthPercent = commentWidth * 100.0 / totalWidth;
    }
}

void TInfoViewBaseForm::resizeEvent(QResizeEvent *event)
{
    TWorkPageBaseForm::resizeEvent(event);
    ApplyLayout();
}

bool TInfoViewBaseForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GetGridView() && event->type() == QEvent::KeyPress
        && RunGridKey(*static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::Resize) {
        if (watched == GetGridView()->viewport())
            FillStretchColumn();
        else if (watched == ui->spltrList || watched == ui->spltrDetails)
            ApplyLayout();
    }
    return TWorkPageBaseForm::eventFilter(watched, event);
}

// Enter and Delete on a row are the page's Open and Delete; a cell being
// edited has the keys to itself (they reach its editor, not the grid).
bool TInfoViewBaseForm::RunGridKey(const QKeyEvent &key)
{
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ExecuteOpen();
        return true;
    case Qt::Key_Delete:
        Delete();
        return true;
    default:
        return false;
    }
}

void TInfoViewBaseForm::FillStretchColumn()
{
    if (!m_viewSetting)
        return;
    TycGridView *grid = GetGridView();
    QString stretch = m_viewSetting->GetGridViewSetting().StretchColumnName;
    if (stretch.isEmpty())
        stretch = m_infoClass.GetDefaultStretchColumnName();
    const QString name = stretch.startsWith(grid->objectName()) ? stretch : grid->objectName() + stretch;
    const int column = grid->ColumnIndexByName(name);
    if (column < 0 || !grid->IsColumnVisible(column))
        return;
    int others = 0;
    for (int i = 0; i < grid->ColumnCount(); ++i)
        if (i != column && grid->IsColumnVisible(i))
            others += grid->ColumnWidth(i);
    // A narrow grid keeps the column's own width and scrolls instead.
    if (grid->viewport()->width() - others > grid->ColumnWidth(column))
        TcxGridViewCustomizer(*grid).FillColumnWidth(name);
}

void TInfoViewBaseForm::ToggleShowDetails()
{
    if (!m_viewSetting)
        return;
    SaveLayoutToSetting();
    TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    general.ShowDetails = !general.ShowDetails;
    ApplyLayout();
}

void TInfoViewBaseForm::ToggleShowComment()
{
    if (!m_viewSetting)
        return;
    SaveLayoutToSetting();
    TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    general.ShowComment = !general.ShowComment;
    ApplyLayout();
}

void TInfoViewBaseForm::SetShowDetailsAtLeft(bool atLeft)
{
    if (!m_viewSetting)
        return;
    SaveLayoutToSetting();
    m_viewSetting->GetGeneralViewSetting().ShowDetailsAtLeft = atLeft;
    ApplyLayout();
}

TInfoAllFieldsFrame *TInfoViewBaseForm::GetAllFieldsFrame() const
{
    return dynamic_cast<TInfoAllFieldsFrame *>(m_detailsFrame);
}

void TInfoViewBaseForm::SetDetailsFieldRange(int range)
{
    if (TInfoAllFieldsFrame *frame = GetAllFieldsFrame())
        frame->SetFieldRange(range);
}

QStringList TInfoViewBaseForm::GetDetailsFieldRanges() const
{
    QStringList captions;
    if (const TInfoAllFieldsFrame *frame = GetAllFieldsFrame())
        for (const auto &range : frame->GetFieldRanges())
            captions << range.first;
    return captions;
}

bool TInfoViewBaseForm::IsDetailsFieldRange(int range) const
{
    const TInfoAllFieldsFrame *frame = GetAllFieldsFrame();
    return frame ? frame->GetFieldRange() == range : range == 0;
}

// --- queries ----------------------------------------------------------------------------------

TDataSet *TInfoViewBaseForm::GetDataSet() const
{
    return m_dataSet ? &m_dataSet->DataSet() : nullptr;
}

TInfoObject *TInfoViewBaseForm::GetCurrentInfo() const
{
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
    if (!CanCopyToFolder() || !SaveGridEdit())
        return;
    TInfoObject *record = GetCurrentInfo();
    if (!record)
        return;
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
    TDataSetControlsOff controlsOff(m_dataSet->DataSet());
    m_dataSet->SetReadOnly(false);
    // The deleted view is read-only again afterwards, whatever happened.
    struct TReadOnlyAgain
    {
        TInfoViewDataSet *dataSet;
        ~TReadOnlyAgain() { dataSet->SetReadOnly(true); }
    } readOnlyAgain{m_dataSet.get()};
    auto source = TDataMapper::GetMapperSource(m_infoClass.ClassName());
    auto *mapper = dynamic_cast<TInfoObjectMapper *>(&source->GetMapper());
    YC_ASSERT(mapper != nullptr);
    const QList<int> ids = m_controller->GetSelectedIDs();
    TWaitCursorScope waitCursor;
    for (const int id : ids) {
        auto record = m_infoClass.Create(id);
        mapper->RestoreObject(record.get());
    }
    GetGridView()->SelectFocusedRow();
}

// --- the record clipboard ---------------------------------------------------------------------

void TInfoViewBaseForm::GetPageEditState(bool &canCut, bool &canCopy, bool &canPaste, bool &canDelete,
                                         bool &canSelectAll)
{
    if (!m_dataSet) {
        TWorkPageBaseForm::GetPageEditState(canCut, canCopy, canPaste, canDelete, canSelectAll);
        return;
    }
    const int selected = GetGridView()->SelectedRowCount();
    canCut = canCopy = selected > 0 && !m_showDeleted;
    canPaste = !m_showDeleted && TDomainClipboard::Instance().HasData(m_infoClass.ClassName());
    canDelete = selected > 0;
    canSelectAll = GetGridView()->selectionMode() == QAbstractItemView::ExtendedSelection
                   && !m_dataSet->IsEmpty();
}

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

// --- leaving ----------------------------------------------------------------------------------

bool TInfoViewBaseForm::CanLeave(QString &reason)
{
    reason.clear();
    if (!m_dataSet)
        return true;
    GetGridView()->FinishCellEdit();
    return m_dataSet->ValidateCurrent(reason);
}

void TInfoViewBaseForm::SaveState()
{
    if (!m_dataSet)
        return;
    GetGridView()->FinishCellEdit();
    m_dsInfo->UpdateRecord();
    m_dataSet->FlushPendingChanges();
}

void TInfoViewBaseForm::closeEvent(QCloseEvent *event)
{
    try {
        QString reason;
        if (!CanLeave(reason)) {
            event->ignore();
            return;
        }
        SaveState();
    } catch (const Exception &) {
        event->ignore();
        return;
    }
    TWorkPageBaseForm::closeEvent(event);
}

// --- mouse ------------------------------------------------------------------------------------

void TInfoViewBaseForm::GridCellDoubleClicked(int, int)
{
    ExecuteOpen();
}

void TInfoViewBaseForm::GridEmptyAreaDoubleClicked()
{
    if (CanNew())
        ExecuteNew();
}

void TInfoViewBaseForm::GridColumnPositionChanged(int)
{
    // The record-type icon column (in a banded grid: its band) always comes
    // back to the front.
    TycGridView *grid = GetGridView();
    const int icon = grid->ColumnIndexByName(grid->objectName() + QStringLiteral("Icon"));
    if (icon < 0)
        return;
    const int band = grid->ColumnBand(icon);
    const QSignalBlocker blocker(grid);
    if (band >= 0 && grid->BandPosition(band) != 0)
        grid->SetBandPosition(band, 0);
    if (grid->ColumnPosition(icon) != 0)
        grid->SetColumnPosition(icon, 0);
}

// --- sorting, locate and filter ----------------------------------------------------------------

void TInfoViewBaseForm::GridSortingChanged()
{
    if (!m_viewSetting || !m_dataSet)
        return;
    TGridViewSetting &setting = m_viewSetting->GetGridViewSetting();
    ReadGridLayout(setting);
    TGridUpdatesOff updatesOff(GetGridView());
    m_dataSet->SetSortText(OrderByOfSetting());
}

void TInfoViewBaseForm::SortByColumn(const QString &columnName)
{
    TycGridView *grid = GetGridView();
    const int column = grid->ColumnIndexByName(columnName);
    if (column < 0)
        return;
    const bool descending = HasSortDirection(2) && !HasSortDirection(1);
    grid->SetSortColumns({{column, descending ? sdDescending : sdAscending}});
}

void TInfoViewBaseForm::SortAllColumns(int direction)
{
    TycGridView *grid = GetGridView();
    std::vector<TycGridSortColumn> sort = grid->SortColumns();
    for (TycGridSortColumn &entry : sort)
        entry.direction = direction == 2 ? sdDescending : sdAscending;
    grid->SetSortColumns(sort);
}

QList<TInfoViewSortColumn> TInfoViewBaseForm::GetSortColumns() const
{
    QList<TInfoViewSortColumn> columns;
    TycGridView *grid = GetGridView();
    for (int column = 0; column < grid->ColumnCount(); ++column)
        if (!grid->Column(column).caption.isEmpty())
            columns.append({grid->Column(column).caption, grid->Column(column).name});
    return columns;
}

bool TInfoViewBaseForm::IsColumnVisible(const QString &columnName) const
{
    const int column = GetGridView()->ColumnIndexByName(columnName);
    return column >= 0 && GetGridView()->IsColumnVisible(column);
}

bool TInfoViewBaseForm::IsColumnSortable(const QString &columnName) const
{
    const int column = GetGridView()->ColumnIndexByName(columnName);
    return column >= 0 && GetGridView()->Column(column).sortable;
}

bool TInfoViewBaseForm::IsSortedColumn(const QString &columnName) const
{
    const int column = GetGridView()->ColumnIndexByName(columnName);
    return column >= 0 && GetGridView()->SortRankOf(column) >= 0;
}

int TInfoViewBaseForm::GetSortedColumnCount() const
{
    return GetGridView()->SortColumnCount();
}

bool TInfoViewBaseForm::HasSortDirection(int direction) const
{
    const TSortDirection wanted = direction == 2 ? sdDescending : sdAscending;
    for (const TycGridSortColumn &entry : GetGridView()->SortColumns())
        if (entry.direction == wanted)
            return true;
    return false;
}

void TInfoViewBaseForm::LocateOrFilter(TLocateOrFilterType kind, const QString &text)
{
    if (!m_dataSet)
        return;
    m_dataSet->LocateOrFilter(kind, text);
    SelectFoundRow();
}

void TInfoViewBaseForm::ClearLocateOrFilter()
{
    if (!m_dataSet)
        return;
    m_dataSet->ClearLocateOrFilter();
    SelectFoundRow();
}

void TInfoViewBaseForm::SelectFoundRow()
{
    // The grid keeps its selection through the rows' reset, while the
    // details pane follows the cursor: Open, Delete and the other commands
    // act on the selection, so it becomes the row the panes show.
    GetGridView()->SelectFocusedRow();
}

void TInfoViewBaseForm::ShowFieldsDialog()
{
    if (!m_viewSetting)
        return;
    TcxGridViewCustomizer customizer(*GetGridView());
    if (TCustomizeGridColumnsForm::Execute(m_viewSetting->GetGridViewSetting(), customizer, this))
        SaveViewState();
}

// The dialog edits its own copy of the stored layout, so that the view may
// reload (and replace its setting) each time the dialog applies.
void TInfoViewBaseForm::CustomizeViewDialog()
{
    SaveViewState();
    if (!m_viewSetting)
        return;
    std::unique_ptr<TViewSetting> setting = TViewSettingSources::Open(
        m_infoTypeID, m_folderID, m_viewSetting->GetViewSettingType());
    TcxGridViewCustomizer customizer(*GetGridView());
    TCustomizeInfoViewForm::Execute(*setting, customizer, m_infoClass, this, [this, &setting]() {
        setting->Save();
        Reload();
    });
}

void TInfoViewBaseForm::ToggleShowRecordsOfSubFolders()
{
    if (HasFindPane() || m_folderID == NoneID || !m_viewSetting)
        return;
    TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    general.ShowRecordsOfSubFolders = !general.ShowRecordsOfSubFolders;
    ShowFolder(m_folderID);
}

// --- field lists ------------------------------------------------------------------------------

bool TInfoViewBaseForm::IsPasswordField(const QString &fieldName) const
{
    const auto probe = m_infoClass.Create();
    const auto *secret = dynamic_cast<const TPasswordObject *>(probe.get());
    return secret && secret->EncryptedFieldNames().contains(fieldName);
}

bool TInfoViewBaseForm::IsFindableColumn(int column) const
{
    const TycGridColumn &definition = GetGridView()->Column(column);
    return definition.editable && !definition.fieldName.isEmpty() && !IsPasswordField(definition.fieldName);
}

TFieldNameDisplayNamePairDynArray TInfoViewBaseForm::GetImportableFields() const
{
    TFieldNameDisplayNamePairDynArray fields;
    TycGridView *grid = GetGridView();
    for (const int column : grid->ColumnOrder())
        if (IsImportableColumn(column))
            fields.append({grid->Column(column).fieldName, grid->Column(column).caption});
    return fields;
}

TExportableFieldInfoDynArray TInfoViewBaseForm::GetExportableFields(const TGridViewSetting &setting) const
{
    TExportableFieldInfoDynArray fields;
    TycGridView *grid = GetGridView();
    for (int i = 0; i < setting.ColumnCount(); ++i) {
        const int column = grid->ColumnIndexByName(setting.Column(i).ColumnName);
        if (column >= 0 && IsExportableColumn(column))
            fields.append({grid->Column(column).fieldName, grid->Column(column).caption, grid->Column(column).name});
    }
    return fields;
}

TFindFieldInfoDynArray TInfoViewBaseForm::GetFindFields(int kind) const
{
    YC_ASSERT(kind == 0 || kind == 1);
    TycConnectionBase &connection = THeDataGateway::Connection();
    const TDataSet &shape = connection.GetCachedDataSet(m_infoClass.TableName());
    TFindFieldInfoDynArray fields;
    // The field groups search text: a date search offers dates only.
    if (kind == 0)
        fields = TFindFieldGroupInfo::GetFieldInfos(connection, m_infoClass, false);
    TycGridView *grid = GetGridView();
    for (const int column : grid->ColumnOrder()) {
        if (!IsFindableColumn(column))
            continue;
        const TField *field = shape.FindField(grid->Column(column).fieldName);
        if (!field)
            continue;
        const bool text = field->IsText();
        const bool date = field->DataType() == TFieldType::DateTime;
        if ((kind == 0 && text) || (kind == 1 && date))
            fields.append({grid->Column(column).caption, {field->FieldName()}});
    }
    if (kind == 1) {
        fields.append({tr("Creation Time"), {QStringLiteral("C_CreationTime")}});
        fields.append({tr("Last Modification Time"), {QStringLiteral("C_LastModificationTime")}});
    }
    return fields;
}

void TInfoViewBaseForm::ShowFindPane(const std::function<QWidget *(QWidget *parent)> &create)
{
    if (!m_findPane) {
        m_findPane = create(ClientArea());
        auto *layout = static_cast<QVBoxLayout *>(ClientArea()->layout());
        layout->insertWidget(0, m_findPane);
        ApplyLayout();
    }
    if (m_dataSet || m_isFindResult)
        ClearFind();
    m_findPane->show();
}

// --- the record navigator ---------------------------------------------------------------------

int TInfoViewBaseForm::GetInfoType()
{
    return m_infoClass.GetInfoTypeID();
}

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
    return MoveFocus([](TycGridView &grid) {
        const int rows = grid.Model().rowCount();
        return rows > 0 && grid.SetFocusedRow(rows - 1);
    });
}

int TInfoViewBaseForm::Next(int)
{
    return MoveFocus([](TycGridView &grid) {
        const int row = grid.FocusedRow();
        return row >= 0 && row + 1 < grid.Model().rowCount() && grid.SetFocusedRow(row + 1);
    });
}

int TInfoViewBaseForm::Prior(int)
{
    return MoveFocus([](TycGridView &grid) {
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

void TInfoViewBaseForm::NotifyChangeListeners(IInfoRecordNavigator *)
{
    m_listeners.Call(this);
    NotifyPageListeners();
}

void TInfoViewBaseForm::NotifyPageListeners()
{
    // Listeners whose context went are dropped on the way.
    const auto listeners = m_pageListeners;
    m_pageListeners.clear();
    for (const auto &[context, listener] : listeners)
        if (context) {
            m_pageListeners.append({context, listener});
            listener();
        }
}
