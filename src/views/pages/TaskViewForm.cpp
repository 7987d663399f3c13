/*
 * Sets up the task grid: its columns, its starting sort and the handler that colours its rows. The
 * small helpers build columns whose names are kPrefix plus the field name, and the constructor
 * later finds columns by those same names. Columns are added first, then FormCreate runs, and only
 * then are the sort and the row handler attached, since both refer to columns that must already
 * exist.
 */
#include "TaskViewForm.h"

#include "EventTaskUtils.h"
#include "lists/EventTaskViewEventHandlers.h"
#include "TaskRecord.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"

#include <QRegularExpression>


namespace {

const QString kPrefix = QStringLiteral("grdListMainView");

// Takes the fill function as a pointer, so that priorities and states share one conversion into
// combo items without icons.
std::vector<TycGridComboItem> ComboItems(void (*fill)(TEventTaskListItems &))
{
    TEventTaskListItems items;
    fill(items);
    std::vector<TycGridComboItem> result;
    for (const TEventTaskListItem &item : items)
        result.push_back({item.value, item.text, QIcon()});
    return result;
}

TycGridColumn DateColumn(const QString &field, const QString &caption, bool visible)
{
    TycGridColumn column;
    column.name = kPrefix + field;
    column.caption = caption;
    column.fieldName = field;
    column.kind = TycGridColumnKind::Date;
    column.visible = visible;
    column.width = 90;
    return column;
}

// Such a column carries a field's value into the grid for code to read. It has no caption, which
// also keeps it out of GetSortColumns, as that skips columns with empty captions.
TycGridColumn HiddenColumn(const QString &field)
{
    TycGridColumn column;
    column.name = kPrefix + field;
    column.fieldName = field;
    column.visible = false;
    column.hidden = true;
    return column;
}

} // namespace

TTaskViewForm::TTaskViewForm(QWidget *parent) : TInfoViewBaseForm(TTask::StaticInfoClass(), parent)
{
    setObjectName(QStringLiteral("TTaskViewForm"));
    TycGridColumn priority;
    priority.name = kPrefix + QStringLiteral("C_Priority");
    priority.caption = tr("Priority");
    priority.fieldName = QStringLiteral("C_Priority");
    priority.kind = TycGridColumnKind::ImageCombo;
    priority.items = ComboItems(&TEventTaskUtils::FillPriorityItems);
    priority.width = 70;
    priority.alignment = Qt::AlignCenter;
    // The copy takes over the combo kind and the centring. It has to be made before postOnChange
    // is set on priority below, or a picked state would be saved at once as well.
    TycGridColumn state = priority;
    state.name = kPrefix + QStringLiteral("C_State");
    state.caption = tr("State");
    state.fieldName = QStringLiteral("C_State");
    state.items = ComboItems(&TEventTaskUtils::FillStateItems);
    state.width = 100;
    // A priority is saved the moment it is picked; the other cells wait
    // until the row is left.
    priority.postOnChange = true;
    TycGridColumn percent = TextColumn(kPrefix, QStringLiteral("C_CompletionPercent"), tr("% Complete"), true, 80);
    // Matched as a whole, the pattern takes one or two digits or exactly 100: 7, 07 and 99 pass,
    // 101 and -5 do not.
    percent.editMask = QRegularExpression(QStringLiteral("([0-9]?[0-9])|(100)"));
    AddColumns(GetGridView(),
               {IconColumn(), priority, TextColumn(kPrefix, QStringLiteral("C_Content"), tr("Content"), true, 200),
                DateColumn(QStringLiteral("C_EndTime"), tr("Due Date"), true),
                DateColumn(QStringLiteral("C_StartTime"), tr("Start Date"), true), state,
                percent,
                DateColumn(QStringLiteral("C_CompletionTime"), tr("Date Completed"), false),
                HiddenColumn(QStringLiteral("C_Color")), HiddenColumn(QStringLiteral("C_WholeDayFlag"))});
    FormCreate();
    TycGridView *grid = GetGridView();
    {
        // The grid's signals are blocked while the due date becomes the starting sort, so slots
        // connected to it don't take this for a sort made by the user. The blocker ends with the
        // braces.
        const QSignalBlocker blocker(grid);
        grid->SetSortColumns({{grid->ColumnIndexByName(kPrefix + QStringLiteral("C_EndTime")), sdAscending}});
    }
    // The handler gets column names, not indexes. Two of them belong to the hidden columns above,
    // which must stay in the grid for this.
    m_rowColours = std::make_unique<TTaskViewEventHandler>(
        *grid, kPrefix + QStringLiteral("C_WholeDayFlag"), kPrefix + QStringLiteral("C_Color"),
        kPrefix + QStringLiteral("C_EndTime"), kPrefix + QStringLiteral("C_State"));
}

// Defaulted here and not in the header, where TTaskViewEventHandler is only declared: unique_ptr
// needs the complete type to delete it.
TTaskViewForm::~TTaskViewForm() = default;
