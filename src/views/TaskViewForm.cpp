/*
 * Lists tasks with their own columns, sorted by due date at first, and colours each row by its
 * state. The constructor adds the columns, lets the base build the page, then sets the sort order
 * and finally installs CellData as the grid's cell handler. CellData reads the row's values back
 * from the grid model by column name, so columns the user never sees still have to be present.
 */
#include "TaskViewForm.h"

#include "EventTaskUtils.h"
#include "EventViewForm.h"
#include "TaskRecord.h"
#include "ycGridModel.h"
#include "ycGridView.h"

#include <QColor>
#include <QFont>

namespace {

const QString kPrefix = QStringLiteral("grdListMainView");
// The C_State value whose rows are struck out and greyed.
constexpr int kCompleted = 2;

// The fill function is a parameter, so the priority and state columns share this conversion. The
// items get an empty icon and show text only.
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

// Carries a field into the grid model without offering it as a column. CellData needs C_Color and
// C_WholeDayFlag this way.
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
    // Copying takes over the image-combo kind, so everything that differs, the items included, has
    // to be set again below.
    TycGridColumn state = priority;
    state.name = kPrefix + QStringLiteral("C_State");
    state.caption = tr("State");
    state.fieldName = QStringLiteral("C_State");
    state.items = ComboItems(&TEventTaskUtils::FillStateItems);
    state.width = 100;
    AddColumns(GetGridView(),
               {IconColumn(), priority, TextColumn(kPrefix, QStringLiteral("C_Content"), tr("Content"), true, 200),
                DateColumn(QStringLiteral("C_EndTime"), tr("Due Date"), true),
                DateColumn(QStringLiteral("C_StartTime"), tr("Start Date"), true), state,
                TextColumn(kPrefix, QStringLiteral("C_CompletionPercent"), tr("% Complete"), true, 80),
                DateColumn(QStringLiteral("C_CompletionTime"), tr("Date Completed"), false),
                HiddenColumn(QStringLiteral("C_Color")), HiddenColumn(QStringLiteral("C_WholeDayFlag"))});
    FormCreate();
    TycGridView *grid = GetGridView();
    {
        // Signals are blocked so that setting the initial order is not taken for the user sorting
        // the grid.
        const QSignalBlocker blocker(grid);
        grid->SetSortColumns({{grid->ColumnIndexByName(kPrefix + QStringLiteral("C_EndTime")), sdAscending}});
    }
    grid->Model().SetCellHandler([this](int row, int column, int role) { return CellData(row, column, role); });
}

bool TTaskViewForm::IsOverdue(TDateTime due, bool wholeDay, TDateTime now)
{
    if (due == NullDate)
        return false;
    // A whole-day task has until the end of its due day: due 10 May, it is overdue from 11 May
    // 00:00. A task due at 15:00 is not overdue at exactly 15:00, only after it.
    return wholeDay ? now >= due + 1 : now > due;
}

QVariant TTaskViewForm::CellData(int row, int column, int role) const
{
    if (role != Qt::FontRole && role != Qt::ForegroundRole && role != Qt::BackgroundRole)
        return {};
    TycGridView *grid = GetGridView();
    const TycGridModel &model = grid->Model();
    const auto value = [&](const char *field) {
        // The name is built just as the column helpers build it, so a changed prefix or field name
        // must change in both places.
        return model.ValueAt(row, grid->ColumnIndexByName(kPrefix + QLatin1String(field)));
    };
    // Answered before the state is read, so the background does not depend on completion.
    if (role == Qt::BackgroundRole)
        return EventTaskRowBackground(value("C_Color"));
    const bool completed = value("C_State").toInt() == kCompleted;
    if (role == Qt::FontRole) {
        if (!completed)
            return {};
        QFont font = grid->font();
        font.setStrikeOut(true);
        return font;
    }
    // Tested before the due date, so a task finished late turns grey and not red.
    if (completed)
        return QColor(128, 128, 128);
    const QVariant due = value("C_EndTime");
    // An empty field is ruled out first, because a null variant would convert to 0.0 and be
    // compared like a date.
    if (!due.isNull() && IsOverdue(due.toDouble(), value("C_WholeDayFlag").toBool(), Now()))
        return QColor(255, 0, 0);
    return {};
}
