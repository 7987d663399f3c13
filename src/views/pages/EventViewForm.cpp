/*
 * Shows events in a grid whose date, time and days-left cells are worked out here from the start
 * and end values of the row. The grid's cell handler leads to CellData, which picks the computed
 * columns, and on to CellText, which writes them. Opening or deleting a row that stands for an
 * occurrence of a series first asks, through two callbacks shared by all event forms, whether that
 * occurrence or the whole series is meant. Without such an occurrence or callback, the base form
 * does the work.
 */
#include "EventViewForm.h"

#include "editors/EditInfoBaseForm.h"
#include "EventItems.h"
#include "EventRecord.h"
#include "EventTaskUtils.h"
#include "panes/EventTaskAllFieldsFrames.h"
#include "lists/EventViewDataSet.h"
#include "lists/EventTaskViewEventHandlers.h"
#include "util/ycDateUtils.h"
#include "widgets/ycGraphics.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"

#include <QLocale>
#include <algorithm>

namespace {

const QString kPrefix = QStringLiteral("grdListMainView");

// Several columns share one field, as the date, time and days-left columns all read C_StartTime.
// The name therefore tells them apart, and CellText depends on it.
TycGridColumn TimeColumn(const QString &name, const QString &field, const QString &caption, bool visible,
                         bool sortable)
{
    TycGridColumn column;
    column.name = kPrefix + name;
    column.caption = caption;
    column.fieldName = field;
    column.visible = visible;
    column.sortable = sortable;
    column.editable = false;
    column.width = 90;
    return column;
}

std::vector<TycGridComboItem> PriorityComboItems()
{
    TEventTaskListItems items;
    TEventTaskUtils::FillPriorityItems(items);
    std::vector<TycGridComboItem> result;
    for (const TEventTaskListItem &item : items)
        result.push_back({item.value, item.text, QIcon()});
    return result;
}

QString ShortDate(TDateTime value)
{
    return QLocale().toString(DateTimeToQDate(value), QLocale::ShortFormat);
}

bool IsMidnight(TDateTime value)
{
    // NullDate is ruled out first, so a missing time never passes for midnight.
    return value != NullDate && TDateUtils::TimeOf(value) == 0;
}

// The question is a static inside the function, so it is built on first use and is one object for
// all event forms. It stays empty until SetOccurrenceQuestions is called.
TEventViewForm::TOccurrenceQuestion &AskOpen()
{
    static TEventViewForm::TOccurrenceQuestion question;
    return question;
}

TEventViewForm::TOccurrenceQuestion &AskDelete()
{
    static TEventViewForm::TOccurrenceQuestion question;
    return question;
}

} // namespace

void TEventViewForm::SetOccurrenceQuestions(TOccurrenceQuestion askOpen, TOccurrenceQuestion askDelete)
{
    AskOpen() = std::move(askOpen);
    AskDelete() = std::move(askDelete);
}

bool TEventViewForm::HasOccurrenceQuestions()
{
    return AskOpen() && AskDelete();
}

TEventViewForm::TEventViewForm(QWidget *parent) : TInfoViewBaseForm(TEvent::StaticInfoClass(), parent)
{
    setObjectName(QStringLiteral("TEventViewForm"));
    TycGridColumn icon = IconColumn();
    icon.sortable = false;
    TycGridColumn priority = TextColumn(kPrefix, QStringLiteral("C_Priority"), tr("Importance"), false, 80);
    priority.kind = TycGridColumnKind::ImageCombo;
    priority.items = PriorityComboItems();
    TycGridColumn date = TimeColumn(QStringLiteral("StartDate"), QStringLiteral("C_StartTime"), tr("Date"), true, true);
    date.kind = TycGridColumnKind::Date;
    TycGridColumn color = TextColumn(kPrefix, QStringLiteral("C_Color"), QString(), false);
    // The user never sees this column; it only brings the colour into the grid, where the row
    // colour handler below is given its name.
    color.hidden = true;
    AddColumns(GetGridView(),
               {icon, priority, date,
                TimeColumn(QStringLiteral("StartTime"), QStringLiteral("C_StartTime"), tr("Time"), true, false),
                TimeColumn(QStringLiteral("DaysLeft"), QStringLiteral("C_StartTime"), tr("Days Left"), true, false),
                TextColumn(kPrefix, QStringLiteral("C_Content"), tr("Content"), true, 200),
                TextColumn(kPrefix, QStringLiteral("C_Place"), tr("Place"), true, 120),
                TimeColumn(QStringLiteral("EndDate"), QStringLiteral("C_EndTime"), tr("End Date"), false, true),
                TimeColumn(QStringLiteral("EndTime"), QStringLiteral("C_EndTime"), tr("End Time"), false, true),
                color});
    FormCreate();
    TycGridView *grid = GetGridView();
    {
        // The first sort is set with signals blocked, so it does not look like a user's choice to
        // the grid's listeners.
        const QSignalBlocker blocker(grid);
        grid->SetSortColumns({{grid->ColumnIndexByName(kPrefix + QStringLiteral("StartDate")), sdAscending}});
    }
    grid->Model().SetCellHandler([this](int row, int column, int role) { return CellData(row, column, role); });
    // Created last because it is given the grid and the name of a column that must already be
    // there.
    m_rowColours = std::make_unique<TEventViewEventHandler>(*grid, kPrefix + QStringLiteral("C_Color"));
}

TEventViewForm::~TEventViewForm() = default;

void TEventViewForm::AfterDetailsFrameCreated()
{
    // The frame receives a function, not a moment, so each call reads the data set's current list
    // moment. NullDate is the answer when the data set is of another kind.
    if (auto *frame = dynamic_cast<TEventAllFieldsFrame *>(DetailsFrame()))
        frame->SetReferenceTime([this]() {
            const auto *dataSet = dynamic_cast<const TEventViewDataSet *>(GetInfoDataSet());
            return dataSet ? dataSet->ListMoment() : NullDate;
        });
}

QVariant TEventViewForm::CellData(int row, int column, int role) const
{
    // Only the display text is computed; other roles and columns return an empty value.
    if (role != Qt::DisplayRole)
        return {};
    const QString name = GetGridView()->Column(column).name;
    if (name.endsWith(QLatin1String("StartDate")) || name.endsWith(QLatin1String("StartTime"))
        || name.endsWith(QLatin1String("DaysLeft")) || name.endsWith(QLatin1String("EndDate"))
        || name.endsWith(QLatin1String("EndTime")))
        return CellText(row, column);
    return {};
}

QString TEventViewForm::CellText(int row, int column) const
{
    TycGridView *grid = GetGridView();
    const TycGridModel &model = grid->Model();
    // Both times are looked up by column name for each cell, so they are found wherever the
    // columns stand. The end date column must exist even while it is not shown.
    const QVariant startValue = model.ValueAt(row, grid->ColumnIndexByName(kPrefix + QStringLiteral("StartDate")));
    const QVariant endValue = model.ValueAt(row, grid->ColumnIndexByName(kPrefix + QStringLiteral("EndDate")));
    // Without a start nothing can be worked out, so all computed cells of the row stay blank.
    if (startValue.isNull())
        return {};
    // The rows already show a series at its occurrence.
    const struct
    {
        TDateTime start, end;
    } times{startValue.toDouble(), endValue.isNull() ? NullDate : endValue.toDouble()};
    const auto *dataSet = dynamic_cast<const TEventViewDataSet *>(GetInfoDataSet());
    // Days left is counted from the moment the list was made for, and from the present only when
    // there is no event data set.
    const TDateTime listMoment = dataSet ? dataSet->ListMoment() : Now();
    // An event is all day when it starts at midnight and either has no end or ends at midnight. A
    // start of 45000 with an end of 45002 is all day; an end of 45002.5 makes it a timed event.
    const bool allDay = IsMidnight(times.start) && (times.end == NullDate || IsMidnight(times.end));
    const QString name = grid->Column(column).name.mid(kPrefix.size());
    if (name == QLatin1String("StartDate"))
        return ShortDate(times.start);
    if (name == QLatin1String("StartTime"))
        return allDay ? tr("All Day") : EventShortTimeText(times.start);
    if (name == QLatin1String("DaysLeft"))
        return EventDaysLeftText(times.start, listMoment);
    // From here on only the end columns remain, and without an end they stay blank.
    if (times.end == NullDate)
        return {};
    // For an all-day event from 45000 to 45002 this is max(45001, 45000), so day 45001 shows. With
    // start and end both 45000 it is max(44999, 45000), which keeps 45000. A timed event keeps its
    // real end.
    if (name == QLatin1String("EndDate")) {
        // An exclusive midnight end shows the day before; an older record
        // ending on its start day never shows an end before its start.
        const TDateTime end = allDay ? std::max(times.end - 1, TDateUtils::DateOf(times.start)) : times.end;
        return ShortDate(end);
    }
    return allDay ? tr("All Day") : EventShortTimeText(times.end);
}

TFindFieldInfoDynArray TEventViewForm::GetFindFields(int kind) const
{
    TFindFieldInfoDynArray fields = TInfoViewBaseForm::GetFindFields(kind);
    if (kind == 1) {
        fields.append({tr("Start Time"), {QStringLiteral("C_StartTime")}});
        fields.append({tr("End Time"), {QStringLiteral("C_EndTime")}});
    }
    return fields;
}

TFieldNameDisplayNamePairDynArray TEventViewForm::GetImportableFields() const
{
    TFieldNameDisplayNamePairDynArray fields = TInfoViewBaseForm::GetImportableFields();
    // Start and end are each offered as a date part and a time part. The four names are the same
    // in GetExportableFields, so rename them in both places or import and export no longer agree.
    fields.append({QStringLiteral("StartTime_Date"), tr("Start Date")});
    fields.append({QStringLiteral("StartTime_Time"), tr("Start Time")});
    fields.append({QStringLiteral("EndTime_Date"), tr("End Date")});
    fields.append({QStringLiteral("EndTime_Time"), tr("End Time")});
    return fields;
}

TExportableFieldInfoDynArray TEventViewForm::GetExportableFields(const TGridViewSetting &setting) const
{
    TExportableFieldInfoDynArray fields = TInfoViewBaseForm::GetExportableFields(setting);
    // The third value names the grid column that belongs to the field, so it must follow any
    // renaming of the columns in the constructor.
    fields.append({QStringLiteral("StartTime_Date"), tr("Start Date"), kPrefix + QStringLiteral("StartDate")});
    fields.append({QStringLiteral("StartTime_Time"), tr("Start Time"), kPrefix + QStringLiteral("StartTime")});
    fields.append({QStringLiteral("EndTime_Date"), tr("End Date"), kPrefix + QStringLiteral("EndDate")});
    fields.append({QStringLiteral("EndTime_Time"), tr("End Time"), kPrefix + QStringLiteral("EndTime")});
    return fields;
}

TDateTime TEventViewForm::CurrentOccurrence(QString &displayName, bool &changed) const
{
    // Set before any return, so the caller gets a defined value even when NullDate comes back. The
    // display name is left alone in that case.
    changed = false;
    const auto *dataSet = dynamic_cast<const TEventViewDataSet *>(GetInfoDataSet());
    TEventViewDataSet::TShownOccurrence shown;
    // NullDate means there is no single occurrence to ask about: no event data set, no occurrence
    // shown for the current record, or one marked as ended.
    if (!dataSet || !dataSet->ShownOccurrence(dataSet->CurrentID(), shown) || shown.ended)
        return NullDate;
    displayName = TEvent::Create(dataSet->CurrentID(), false)->GetDisplayName();
    changed = shown.changed;
    // This is the scheduled time, not the time shown. ExecuteDelete uses it to find both the
    // change and the occurrence, and ExecuteOpen passes it on as the key.
    return shown.scheduledTime;
}

void TEventViewForm::ExecuteOpen()
{
    QString name;
    bool changed = false;
    // CurrentOccurrence runs only if opening is possible, because it loads the current record to
    // get its name.
    const TDateTime occurrence = CanOpen() ? CurrentOccurrence(name, changed) : NullDate;
    if (occurrence == NullDate || !AskOpen()) {
        TInfoViewBaseForm::ExecuteOpen();
        return;
    }
    bool thisOccurrence = true;
    // False means the question was cancelled, and then nothing is opened. Otherwise thisOccurrence
    // holds the answer, with the single occurrence as the preset.
    if (!AskOpen()(name, thisOccurrence, this))
        return;
    if (!thisOccurrence) {
        TInfoViewBaseForm::ExecuteOpen();
        return;
    }
    // The scheduled time goes along as the key beside the record ID, which singles out one
    // occurrence of the series.
    TEditInfoBaseForm::OpenInfoWithKey(TEvent::StaticInfoClass(), GetFolderID(), QVariant(occurrence),
                                       GetInfoDataSet()->CurrentID());
}

void TEventViewForm::ExecuteDelete()
{
    QString name;
    bool changed = false;
    // In the view of deleted records the question is skipped, so the base form handles the whole
    // record there.
    const TDateTime occurrence = CanDelete() && !IsDeletedView() ? CurrentOccurrence(name, changed) : NullDate;
    if (occurrence == NullDate || !AskDelete()) {
        TInfoViewBaseForm::ExecuteDelete();
        return;
    }
    bool thisOccurrence = true;
    if (!AskDelete()(name, thisOccurrence, this))
        return;
    // Choosing the series takes the ordinary delete of the base form; only the single occurrence
    // is handled below.
    if (!thisOccurrence) {
        TInfoViewBaseForm::ExecuteDelete();
        return;
    }
    TEvent::TPtr event = TEvent::Create(GetInfoDataSet()->CurrentID());
    // Dropping only the change would bring the occurrence back: the
    // scheduled occurrence goes as well.
    if (changed || event->FindSpecialItem(occurrence))
        event->RemoveSpecialItem(occurrence);
    event->DeleteOccurrence(occurrence);
    // Saved once, after both steps, so the removed change and the deleted occurrence are stored
    // together.
    event->Save();
}
