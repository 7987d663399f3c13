/*
 * Relates contacts to a record: a folder tree and a text filter choose the contacts in one grid,
 * and commands copy rows into a second grid or remove them there. The second grid works on a
 * detached data set, so choices stay in the dialog until accept rebuilds the record's links from
 * it. Picking a folder replaces the first data set, while filter and sort order carry over. An
 * extender for each grid supplies its selection and sorting and is replaced along with the data
 * set. alMainUpdate then decides which commands are enabled.
 */
#include "SelectContactsForm.h"

#include "ycActionButtonLink.h"
#include "Contact.h"
#include "domain/HeDataMapperBase.h"
#include "lists/InfoViewDataSet.h"
#include "ui_SelectContactsForm.h"
#include "grid/ycCxGridTableViewExtender.h"
#include "db/ycDataSetSortInfo.h"
#include "ycFolder.h"
#include "images/ycFolderTreeNodes.h"
#include "grid/ycGridView.h"
#include "ycInfoBase.h"
#include "ycOptions.h"
#include "ycUIUtils.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace {

const QString ContactTable = QStringLiteral("T_Contact");

std::vector<TycGridColumn> ContactColumns(const QString &viewName)
{
    const struct
    {
        const char *field;
        const char *caption;
        int width;
    } columns[] = {{"C_Title", "Title", 120}, {"C_Company", "Company", 120}, {"C_WorkPosition", "Job Title", 90}};
    std::vector<TycGridColumn> result;
    for (const auto &entry : columns) {
        TycGridColumn column;
        column.fieldName = QLatin1String(entry.field);
        // The grid's name goes in front, so the columns of the two grids have different names:
        // C_Title becomes grdContactsMainViewC_Title in the first.
        column.name = viewName + column.fieldName;
        column.caption = QLatin1String(entry.caption);
        column.width = entry.width;
        column.editable = false;
        result.push_back(column);
    }
    return result;
}

QString OrderByOf(const TycCxGridTableViewExtender &extender)
{
    TDataSetSortInfo sort;
    extender.GetSortInfo(sort);
    return sort.GetOrderByClause();
}

// Keeps a data set's cursor, filter and state, and its grid still, for a
// walk over the selected rows.
class TStateWalk
{
public:
    explicit TStateWalk(TDomainDataSet &dataSet) : m_dataSet(dataSet), m_controlsOff(dataSet.DataSet())
    {
        m_dataSet.PushState();
    }
    // This body runs before the members are destroyed, so cursor and filter are back before
    // m_controlsOff lets the grid follow the data set again.
    ~TStateWalk() { m_dataSet.PopState(); }
    TStateWalk(const TStateWalk &) = delete;
    TStateWalk &operator=(const TStateWalk &) = delete;

private:
    TDomainDataSet &m_dataSet;
    TDataSetControlsOff m_controlsOff;
};

} // namespace

TSelectContactsForm::TSelectContactsForm(TInfoObject &info, QWidget *owner)
    : TycBaseForm(owner, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                             | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::SelectContactsForm>()), m_info(info)
{
    ui->setupUi(this);
    ui->spltrMain->setStretchFactor(0, 2);
    ui->spltrMain->setStretchFactor(1, 5);
    ui->spltrMain->setStretchFactor(2, 0);
    ui->spltrMain->setStretchFactor(3, 3);
    ui->spltrMain->setSizes({200, 430, 90, 360});
    TActionButtonLink::Link(ui->btnExpandAll, ui->actFullExpand);
    TActionButtonLink::Link(ui->btnFilter, ui->actFilter);
    TActionButtonLink::Link(ui->btnCancelFilter, ui->actCancelFilter);
    TActionButtonLink::Link(ui->btnSelect, ui->actSelect);
    TActionButtonLink::Link(ui->btnUnSelect, ui->actUnSelect);
    connect(ui->actFullExpand, &QAction::triggered, ui->tvFolders, &QTreeWidget::expandAll);
    connect(ui->actFilter, &QAction::triggered, this, &TSelectContactsForm::actFilterExecute);
    connect(ui->actCancelFilter, &QAction::triggered, this, &TSelectContactsForm::actCancelFilterExecute);
    connect(ui->actSelect, &QAction::triggered, this, &TSelectContactsForm::actSelectExecute);
    connect(ui->actUnSelect, &QAction::triggered, this, &TSelectContactsForm::actUnSelectExecute);
    connect(ui->edtTextConditionText, &QLineEdit::textChanged, this, &TSelectContactsForm::alMainUpdate);
    ui->edtTextConditionText->installEventFilter(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &TSelectContactsForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TSelectContactsForm::reject);

    // The order matters: the next two steps build on the grids prepared here, and FillFolders
    // already loads the first contacts, which ends in alMainUpdate. The last call covers a tree
    // without folders.
    SetUpGrids();
    LoadSelectedContacts();
    FillFolders();
    FillFindCombos();
    alMainUpdate();
}

TSelectContactsForm::~TSelectContactsForm()
{
    // The grids read their rows up to the end.
    ui->grdContactsMainView->SetDataSet(nullptr);
    ui->grdSelectedContactsMainView->SetDataSet(nullptr);
}

bool TSelectContactsForm::Execute(TInfoObject &info, QWidget *owner)
{
    TSelectContactsForm form(info, GetDialogOwnerForm(owner));
    return form.ShowModal() == QDialog::Accepted;
}

void TSelectContactsForm::SetUpGrids()
{
    QColor listColor;
    const QFont listFont = TOptions::Instance().GetRecordListFont(&listColor);
    const auto setUp = [&listFont, &listColor](TycGridView *grid, QMenu *popup, QAction *command) {
        for (const TycGridColumn &column : ContactColumns(grid->objectName()))
            grid->AddColumn(column);
        grid->SetTextFont(listFont, listColor);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        popup->addAction(command);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // The lambda runs long after setUp has returned, so it takes both pointers by value. A
        // scroll area reports the position of a menu request relative to its viewport, hence the
        // mapping through it.
        connect(grid, &QWidget::customContextMenuRequested, popup,
                [grid, popup](const QPoint &pos) { popup->popup(grid->viewport()->mapToGlobal(pos)); });
    };
    auto *pmContacts = new QMenu(this);
    pmContacts->setObjectName(QStringLiteral("pmContacts"));
    auto *pmSelectedContacts = new QMenu(this);
    pmSelectedContacts->setObjectName(QStringLiteral("pmSelectedContacts"));
    setUp(ui->grdContactsMainView, pmContacts, ui->actSelect);
    setUp(ui->grdSelectedContactsMainView, pmSelectedContacts, ui->actUnSelect);
    ui->tvFolders->setFont(TOptions::Instance().GetFolderFont());

    TycGridView *contacts = ui->grdContactsMainView;
    connect(contacts, &TycGridView::sortingChanged, this, &TSelectContactsForm::ContactsSortingChanged);
    connect(contacts, &TycGridView::selectedRowsChanged, this, &TSelectContactsForm::alMainUpdate);
    connect(contacts, &TycGridView::cellDoubleClicked, this, [this]() {
        // actSelectExecute is called directly here, which bypasses the action's own enabled state,
        // so that is tested first.
        if (ui->actSelect->isEnabled())
            actSelectExecute();
    });
    TycGridView *selected = ui->grdSelectedContactsMainView;
    connect(selected, &TycGridView::sortingChanged, this, &TSelectContactsForm::SelectedContactsSortingChanged);
    connect(selected, &TycGridView::selectedRowsChanged, this, &TSelectContactsForm::alMainUpdate);
    m_contactsExtender = std::make_unique<TycCxGridTableViewExtender>(*contacts, nullptr);
}

void TSelectContactsForm::LoadSelectedContacts()
{
    // An empty id list gives FindIn nothing to look for; the condition 1<>1, which is never true,
    // then fetches the table's fields without rows.
    const QList<int> ids = m_info.GetContacts().GetIDs();
    // A detached copy: rows appended or deleted here never reach the file.
    IDataSetSourcePtr rows = ids.isEmpty()
                                 ? THeDataGateway::FindWhere(ContactTable, QStringLiteral("1<>1"), ckDetached)
                                 : THeDataGateway::FindIn(ContactTable, QStringLiteral("C_ID"), ids, ckDetached);
    m_selectedContacts = std::make_unique<TDomainDataSet>(rows, TContact::StaticClassName());
    m_selectedContactsExtender =
        std::make_unique<TycCxGridTableViewExtender>(*ui->grdSelectedContactsMainView, m_selectedContacts.get());
    // Sorts before the grid is attached, so the rows show in order from the start. It needs the
    // extender made just above.
    SelectedContactsSortingChanged();
    ui->grdSelectedContactsMainView->SetDataSet(&m_selectedContacts->DataSet());
}

void TSelectContactsForm::FillFolders()
{
    TTreeWidgetFolderNodes nodes(ui->tvFolders);
    TFolderUtils::FillFolderTree(TContact::StaticInfoClass().GetInfoTypeID(), nodes, true, false);
    ui->tvFolders->expandAll();
    // Connected after the fill, so filling does not load contacts; choosing the first node below
    // is what loads them.
    connect(ui->tvFolders, &QTreeWidget::currentItemChanged, this, &TSelectContactsForm::tvFoldersChange);
    if (ui->tvFolders->topLevelItemCount() > 0)
        ui->tvFolders->setCurrentItem(ui->tvFolders->topLevelItem(0));
}

void TSelectContactsForm::FillFindCombos()
{
    m_fieldGroups = TFindFieldGroupInfo::GetFieldInfos(THeDataGateway::Connection(), TContact::StaticInfoClass(), false);
    for (const TFindFieldInfo &group : m_fieldGroups)
        ui->cbFieldGroupKind->addItem(group.Caption);
    ui->cbFieldGroupKind->setCurrentIndex(0);
    TFindUtils::FillTextConditionKinds(m_conditionKinds);
    // Removed before the combo is filled, so that combo rows and list positions match.
    // actFilterExecute uses the row numbers as positions in m_conditionKinds and m_fieldGroups.
    m_conditionKinds.removeIf([](const TFindListItem &item) { return item.Value == ftckAny; });
    for (const TFindListItem &kind : m_conditionKinds)
        ui->cbTextConditionKind->addItem(kind.Caption);
    ui->cbTextConditionKind->setCurrentIndex(0);
}

void TSelectContactsForm::tvFoldersChange()
{
    const QTreeWidgetItem *node = ui->tvFolders->currentItem();
    if (!node)
        return;
    TycGridView *grid = ui->grdContactsMainView;
    const bool updates = grid->updatesEnabled();
    grid->setUpdatesEnabled(false);
    // The filter lives in the data set, so it has to be read before the reset below to carry over
    // to the next folder.
    const QString filter = m_contacts ? m_contacts->GetExtraFilter() : QString();
    grid->SetDataSet(nullptr);
    // The old extender is bound to m_contacts; replacing it first leaves no extender on a data set
    // that is gone. The unbound one still supplies the sort order for the new query.
    m_contactsExtender = std::make_unique<TycCxGridTableViewExtender>(*grid, nullptr);
    m_contacts.reset();
    const int data = TTreeWidgetFolderNodes::DataOf(node);
    TInfoViewDataSetClass::TArgs args;
    // The all node gives NoneID with showAll true; a folder with id 12 gives 12 with showAll
    // false.
    args.folderID = TFolderUtils::IsAllNode(data) ? NoneID : data;
    args.showAll = TFolderUtils::IsAllNode(data);
    args.orderBy = OrderByOf(*m_contactsExtender);
    m_contacts = TInfoViewDataSet::Create(TContact::StaticInfoClass(), args);
    m_contacts->SetExtraFilter(filter);
    m_contactsExtender = std::make_unique<TycCxGridTableViewExtender>(*grid, m_contacts.get());
    grid->SetDataSet(&m_contacts->DataSet());
    grid->setUpdatesEnabled(updates);
    alMainUpdate();
}

void TSelectContactsForm::actFilterExecute()
{
    const QString text = ui->edtTextConditionText->text().trimmed();
    const int group = ui->cbFieldGroupKind->currentIndex();
    const int kind = ui->cbTextConditionKind->currentIndex();
    // currentIndex is -1 in an empty combo, which is no valid position for the lookups below.
    if (!m_contacts || text.isEmpty() || group < 0 || kind < 0)
        return;
    const TFindTextCondition condition(THeDataGateway::Connection(), text,
                                       TFindUtils::GetTextConditionKind(m_conditionKinds, kind),
                                       m_fieldGroups.at(group).FieldNames);
    m_contacts->SetExtraFilter(condition.GetSQL());
    alMainUpdate();
}

void TSelectContactsForm::actCancelFilterExecute()
{
    ui->edtTextConditionText->clear();
    if (m_contacts)
        m_contacts->SetExtraFilter(QString());
    // If there was text, clearing it already ran alMainUpdate through textChanged, but with the
    // old filter still set. This call sees the filter gone and disables the cancel command.
    alMainUpdate();
}

void TSelectContactsForm::AppendSelectedContact(const TDomainObject &contact)
{
    TDataSet &rows = m_selectedContacts->DataSet();
    const TDataSet &source = contact.DataSet();
    rows.Append();
    // Copies by field name, so the field order of the two data sets may differ, but the source has
    // to have each field of the selected rows.
    for (const auto &field : rows.Fields())
        field->SetValue(source.FieldByName(field->FieldName()).Value());
    rows.Post();
}

void TSelectContactsForm::actSelectExecute()
{
    if (!m_contacts)
        return;
    const QStringList keys = m_contactsExtender->GetSelectedKeys();
    {
        TStateWalk contacts(*m_contacts);
        TStateWalk selected(*m_selectedContacts);
        for (const QString &key : keys) {
            // The id alone does not tell a record from a contact: a record of another type may
            // have id 5 too and can still take contact 5, so the class name is compared as well.
            const int id = key.toInt();
            // A record is never related to itself.
            const bool self = m_info.ClassName() == TContact::StaticClassName() && id == m_info.GetID();
            // The order of the tests counts: the last Locate leaves m_contacts on the row that
            // CursorObject then reads. With keys 7 and 8, and 7 already selected, only 8 is
            // appended; a key that is not found is skipped.
            if (self || m_selectedContacts->Locate(id) || !m_contacts->Locate(id))
                continue;
            AppendSelectedContact(m_contacts->CursorObject());
        }
    }
    alMainUpdate();
}

void TSelectContactsForm::actUnSelectExecute()
{
    // Taken before clearSelection, which would leave no keys to read.
    const QStringList keys = m_selectedContactsExtender->GetSelectedKeys();
    // The grid replays the held row removals afterwards; a selection over
    // rows already gone would be read back from the shrunken rows.
    ui->grdSelectedContactsMainView->clearSelection();
    {
        TStateWalk selected(*m_selectedContacts);
        for (const QString &key : keys)
            if (m_selectedContacts->Locate(key.toInt()))
                m_selectedContacts->DataSet().Delete();
    }
    alMainUpdate();
}

void TSelectContactsForm::alMainUpdate()
{
    // m_contacts is null until a folder is picked and again while tvFoldersChange swaps it, and
    // signals from the grids or the text box can lead here at such times.
    ui->actSelect->setEnabled(m_contacts && m_contactsExtender->HasSelection());
    ui->actUnSelect->setEnabled(m_selectedContactsExtender && m_selectedContactsExtender->HasSelection());
    ui->actFilter->setEnabled(!ui->edtTextConditionText->text().trimmed().isEmpty());
    ui->actCancelFilter->setEnabled(m_contacts && !m_contacts->GetExtraFilter().isEmpty());
}

void TSelectContactsForm::ContactsSortingChanged()
{
    if (m_contacts)
        m_contacts->SetSortText(OrderByOf(*m_contactsExtender));
}

void TSelectContactsForm::SelectedContactsSortingChanged()
{
    if (m_selectedContacts)
        m_selectedContacts->DataSet().SetSort(TDataSetSortInfo::StripOrderBy(OrderByOf(*m_selectedContactsExtender)));
}

bool TSelectContactsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->edtTextConditionText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (ui->actFilter->isEnabled())
                ui->actFilter->trigger();
            // Swallowed even when the filter command is disabled; passed on, the key could reach
            // the dialog, where QDialog presses the default button.
            return true;
        }
    }
    return TycBaseForm::eventFilter(watched, event);
}

void TSelectContactsForm::accept()
{
    TInfoContacts &links = m_info.GetContacts();
    // The links are rebuilt from the rows instead of compared: with links {3, 5}, 3 removed and 8
    // added, they end as {5, 8}. This changes m_info in memory; accept itself saves nothing.
    links.Clear();
    TDataSet &rows = m_selectedContacts->DataSet();
    const TDataSetControlsOff controlsOff(rows);
    for (m_selectedContacts->First(); !m_selectedContacts->IsEOF(); m_selectedContacts->Next())
        links.Add(m_selectedContacts->CursorObject().GetID(), m_selectedContacts->CursorObject().GetDisplayName());
    TycBaseForm::accept();
}
