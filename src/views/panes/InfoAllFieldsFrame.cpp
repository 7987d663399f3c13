/*
 * Shows a record's fields as caption and value rows in a two-column tree and keeps them in step
 * with the record. Descendants add their categories and fields first; SetInfo then attaches the
 * frame to the record's data set. A change there leads to RefreshInfo, or only sets a stale mark
 * while the frame is hidden, which showEvent settles later. RefreshInfo writes the texts and then
 * hides the rows outside the chosen field range.
 */
#include "InfoAllFieldsFrame.h"

#include "db/ycDataSet.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "ycInfoBase.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"

#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

TInfoAllFieldsFrame::TInfoAllFieldsFrame(QWidget *parent)
    : TInfoDetailsFrame(parent), m_grid(new QTreeView(this)), m_model(new QStandardItemModel(0, 2, this))
{
    setObjectName(QStringLiteral("TInfoAllFieldsFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_grid->setObjectName(QStringLiteral("grdAllFields"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setRootIsDecorated(false);
    m_grid->setItemsExpandable(false);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setAlternatingRowColors(false);
    m_grid->setUniformRowHeights(true);
    m_grid->header()->hide();
    m_grid->header()->setStretchLastSection(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is looked up at the click, so it may be set after construction or not at all.
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (m_popupMenu)
            m_popupMenu->popup(m_grid->viewport()->mapToGlobal(pos));
    });
    layout->addWidget(m_grid);
    m_grid->setFont(TOptions::Instance().GetRecordDetailsFont());
    TOptionsNotificationMgr::Instance().AddListener(this, [this](TOptionsChangeKinds kinds) { OptionsChanged(kinds); });
}

TInfoAllFieldsFrame::~TInfoAllFieldsFrame()
{
    // Both listeners hold this frame, so they must go before it does. If the data set died first,
    // m_followed is already null and there is nothing to unregister.
    Follow(nullptr);
    TOptionsNotificationMgr::Instance().RemoveListener(this);
}

void TInfoAllFieldsFrame::OptionsChanged(int kinds)
{
    if (kinds & ockFonts)
        m_grid->setFont(TOptions::Instance().GetRecordDetailsFont());
}

// Starts a group: fields added from now on become children of this row until the next category.
// Fields added before the first category stay at the top level.
void TInfoAllFieldsFrame::AddCategory(const QString &name, const QString &caption)
{
    auto *item = new QStandardItem(caption);
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    item->setBackground(palette().button());
    m_model->appendRow({item, new QStandardItem});
    // The row must be in the model before it can be spanned, as its number comes from there.
    m_grid->setFirstColumnSpanned(item->row(), QModelIndex(), true);
    m_category = item;
    m_rows.push_back(TRow{true, name, caption, {}, {}, item});
}

void TInfoAllFieldsFrame::AddField(const QString &fieldName, const QString &caption, TDisplayText displayText)
{
    AddNamedField(QStringLiteral("grdAllFields") + fieldName, fieldName, caption, std::move(displayText));
}

void TInfoAllFieldsFrame::AddNamedField(const QString &name, const QString &fieldName, const QString &caption,
                                        TDisplayText displayText)
{
    auto *captionItem = new QStandardItem(caption);
    auto *valueItem = new QStandardItem;
    if (m_category)
        m_category->appendRow({captionItem, valueItem});
    else
        m_model->appendRow({captionItem, valueItem});
    // Only the caption item is kept; FillValues finds the value item beside it by position.
    m_rows.push_back(TRow{false, name, caption, fieldName, std::move(displayText), captionItem});
    // The user cannot open a category by hand, since the items are not expandable, so the tree is
    // opened again after each addition.
    m_grid->expandAll();
    m_grid->resizeColumnToContents(0);
}

void TInfoAllFieldsFrame::SetInfo(TInfoObject *record)
{
    m_record = record;
    // The listener moves before the refresh. With a null record the texts become empty, while the
    // rows keep the visibility they had.
    Follow(record ? &record->DataSet() : nullptr);
    RefreshInfo();
}

// Texts are written for hidden rows too, so a later change of range needs only RefreshRows.
void TInfoAllFieldsFrame::RefreshInfo()
{
    m_stale = false;
    FillValues();
    RefreshRows();
}

void TInfoAllFieldsFrame::Follow(TDataSet *dataSet)
{
    if (dataSet == m_followed)
        return;
    // The token belongs to the old data set, so it is handed back before m_followed and the token
    // are overwritten.
    if (m_followed)
        m_followed->RemoveChangeListener(m_listenerToken);
    m_followed = dataSet;
    if (m_followed)
        m_listenerToken = m_followed->AddChangeListener([this](const TDataChange &change) { DataSetChanged(change); });
}

// Runs for each notice of the followed data set. Destruction clears both pointers, so that neither
// Follow nor FieldOf touches the dead objects afterwards.
void TInfoAllFieldsFrame::DataSetChanged(const TDataChange &change)
{
    switch (change.kind) {
    case TDataChangeKind::Destroyed:
        // The record goes with its rows.
        m_followed = nullptr;
        m_record = nullptr;
        return;
    // These two kinds cause no refresh and leave the stale mark as it is.
    case TDataChangeKind::UpdateData:
    case TDataChangeKind::ReadOnlyChanged:
        return;
    default:
        break;
    }
    // A hidden frame puts the work off; many changes then cost one refresh when it is shown.
    if (isVisible())
        RefreshInfo();
    else
        m_stale = true;
}

void TInfoAllFieldsFrame::showEvent(QShowEvent *event)
{
    TInfoDetailsFrame::showEvent(event);
    if (m_stale)
        RefreshInfo();
}

// Gives nullptr for a category, without a record or when the record has no current row. Callers
// treat that as an empty value.
TField *TInfoAllFieldsFrame::FieldOf(const TRow &row) const
{
    if (!m_record || row.fieldName.isEmpty() || !m_record->HasCurrentRecord())
        return nullptr;
    return m_record->DataSet().FindField(row.fieldName);
}

QString TInfoAllFieldsFrame::DefaultText(const TField &field)
{
    if (field.IsNull())
        return {};
    switch (field.DataType()) {
    case TFieldType::DateTime:
        return TDateUtils::IsNullDate(field.AsDateTime()) ? QString()
                                                           : TDateUtils::FormatDateShortTime(field.AsDateTime());
    case TFieldType::Boolean: return field.AsBoolean() ? tr("Yes") : tr("No");
    case TFieldType::Blob: return {};
    default: return field.AsString();
    }
}

QString TInfoAllFieldsFrame::ValueText(const TRow &row) const
{
    const TField *field = FieldOf(row);
    if (!field)
        return {};
    // A display function also receives null fields, so it has to check IsNull itself before
    // reading the value.
    return row.displayText ? row.displayText(*field) : DefaultText(*field);
}

void TInfoAllFieldsFrame::FillValues()
{
    for (const TRow &row : m_rows) {
        if (row.category)
            continue;
        QStandardItem *parent = row.item->parent();
        // A row number counts within its parent: a field in a category is found through that
        // category, a top-level field, whose parent is null, through the model.
        QStandardItem *value = parent ? parent->child(row.item->row(), 1) : m_model->item(row.item->row(), 1);
        const QString text = ValueText(row);
        if (value->text() != text)
            value->setText(text);
    }
}

void TInfoAllFieldsFrame::SetFieldRange(int range)
{
    if (range == m_fieldRange)
        return;
    m_fieldRange = range;
    // The range decides only which rows are visible, so the texts need no refill.
    RefreshRows();
}

TFieldRangeList TInfoAllFieldsFrame::GetFieldRanges() const
{
    return {{tr("All Fields"), 0}, {tr("Filled Fields"), 1}, {tr("Empty Fields"), 2}};
}

// Judges the stored value, not the shown text, and counts a missing field as empty. Only ranges 0
// to 2 are known here: a descendant with ranges of its own must answer for them before calling
// this, or the assertion fails.
bool TInfoAllFieldsFrame::IsFieldInRange(const TRow &, const TField *field) const
{
    YC_ASSERT(m_fieldRange >= 0 && m_fieldRange <= 2);
    const bool empty = !field || field->IsNull() || field->AsString().isEmpty();
    switch (m_fieldRange) {
    case 1: return !empty;
    case 2: return empty;
    default: return true;
    }
}

void TInfoAllFieldsFrame::RefreshRows()
{
    if (!m_record)
        return;
    m_grid->setUpdatesEnabled(false);
    // From the last row up, so that each category knows whether a row below
    // it stayed visible.
    bool anyBelowVisible = false;
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) {
        const QModelIndex index = row->item->index();
        bool visible;
        // With range 1 and the rows A, a1 (filled), B, b1 (empty), the walk hides b1, then B,
        // shows a1, then A. The flag is reset at each category so that the next one up is judged
        // by its own fields alone.
        if (row->category) {
            visible = anyBelowVisible;
            anyBelowVisible = false;
        } else {
            visible = IsFieldInRange(*row, FieldOf(*row));
            anyBelowVisible = anyBelowVisible || visible;
        }
        m_grid->setRowHidden(index.row(), index.parent(), !visible);
    }
    m_grid->setUpdatesEnabled(true);
}

void TInfoAllFieldsFrame::SetPopupMenu(QMenu *menu)
{
    m_popupMenu = menu;
}

// The pointer leads into m_rows, so adding another row may leave it dangling.
const TInfoAllFieldsFrame::TRow *TInfoAllFieldsFrame::FindRow(const QString &name) const
{
    for (const TRow &row : m_rows)
        if (row.name == name)
            return &row;
    return nullptr;
}

bool TInfoAllFieldsFrame::IsRowVisible(const QString &name) const
{
    const TRow *row = FindRow(name);
    if (!row)
        return false;
    const QModelIndex index = row->item->index();
    return !m_grid->isRowHidden(index.row(), index.parent());
}

// Works the text out from the record at the call instead of reading the grid, so it is current
// even for a hidden row or a stale frame.
QString TInfoAllFieldsFrame::RowText(const QString &name) const
{
    const TRow *row = FindRow(name);
    return row ? ValueText(*row) : QString();
}

void TInfoAllFieldsFrame::SetRowCaption(const QString &name, const QString &caption)
{
    // Does not stop at the first match: all rows of that name get the caption, and an unknown name
    // changes nothing.
    for (TRow &row : m_rows)
        if (row.name == name) {
            row.caption = caption;
            row.item->setText(caption);
        }
}

// Each call builds a whole frame just to test its type and destroys it on return, so registered
// factories must cope with a null parent.
TInfoDetailsFrame::TFactory TInfoAllFieldsFrame::AllFieldsFrameClassOf(const TInfoClass &infoClass)
{
    const TFactory factory = DetailsFrameClassOf(infoClass);
    if (!factory)
        return {};
    // The class is known by what it makes.
    std::unique_ptr<TInfoDetailsFrame> probe(factory(nullptr));
    return dynamic_cast<TInfoAllFieldsFrame *>(probe.get()) ? factory : TFactory();
}
