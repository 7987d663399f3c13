#include "ycImportInfoHelper.h"

#include "CalendarStore.h"
#include "EventTaskCodes.h"
#include "db/ycDataSet.h"
#include "util/ycDateUtils.h"
#include "ycDiaryUtils.h"
#include "domain/ycDomainBase.h"
#include "ycContactColumns.h"
#include "ycContactNames.h"
#include "ycPasswordUtils.h"

#include <QHash>
#include <cmath>

namespace {

QHash<QString, ImportHelperClassMap::TFactory> &Factories()
{
    static QHash<QString, ImportHelperClassMap::TFactory> factories;
    return factories;
}

bool IsSet(const TField &field)
{
    return !field.IsNull() && field.Value().toDouble() != NullDate;
}

// A date its calendar cannot show becomes empty rather than wrong.
void ClearOutOfCalendar(TDomainObject &record, const QString &column, int calendarID)
{
    TField &field = record.FieldByName(column);
    if (!IsSet(field))
        return;
    IycCalendarStore *store = GetCalendarStore();
    if (!store)
        return;
    if (!store->CalendarExists(calendarID))
        calendarID = store->GetDefaultCalendarID();
    const TDateTime value = field.Value().toDouble();
    if (value < store->GetMinDate(calendarID) || value >= store->GetMaxDate(calendarID) + 1)
        record.SetDateTime(column, NullDate);
}

void DropTimeOfDay(TDomainObject &record, const QString &column)
{
    if (IsSet(record.FieldByName(column)))
        record.SetDateTime(column, TDateUtils::DateOf(record.GetDateTime(column)));
}

void KeepEndAfterStart(TDomainObject &record)
{
    const TField &start = record.FieldByName(QStringLiteral("C_StartTime"));
    const TField &end = record.FieldByName(QStringLiteral("C_EndTime"));
    if (IsSet(start) && IsSet(end) && end.Value().toDouble() < start.Value().toDouble())
        record.SetDateTime(QStringLiteral("C_EndTime"), start.Value().toDouble());
}

void ReplaceInvalid(TDomainObject &record, const QString &column, bool (*valid)(quint8), int replacement)
{
    const int value = record.GetInteger(column);
    if (value < 0 || value > 255 || !valid(quint8(value)))
        record.SetInteger(column, replacement);
}

bool IsDateField(const QString &fieldName)
{
    return fieldName.endsWith(QLatin1String("_Date"), Qt::CaseInsensitive);
}

bool SameColumn(const TField &column, const char *name)
{
    return column.FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

int CalendarOf(TDomainObject &record, const QString &column)
{
    return record.GetInteger(column);
}

QStringList NamePartsOf(const TDomainObject &record)
{
    using C = TContactColumns;
    return {record.FieldByName(C::FirstName).AsString(), record.FieldByName(C::MiddleName).AsString(),
            record.FieldByName(C::LastName).AsString()};
}

// The file put one of its own parts where the split put another piece (花子
// as the given name where the split of 佐藤 花子 made it the family name):
// the names are the other way round, and the piece goes to the part the
// split gave the file's piece. Else it takes the first part still empty.
void PlaceDisplacedPiece(QStringList &merged, const QString &piece, const QStringList &held, const QStringList &split)
{
    for (int part = 0; part < merged.size(); ++part) {
        if (merged.at(part).isEmpty() && !split.at(part).isEmpty() && held.contains(split.at(part))) {
            merged[part] = piece;
            return;
        }
    }
    for (QString &part : merged) {
        if (part.isEmpty()) {
            part = piece;
            return;
        }
    }
}

// Splitting a full name (when names are entered as full names) fills the
// parts a file lacks with the pieces of the name its own parts are not, each
// in the part the split gave it: the split knows from the surnames and the
// name order which piece is the family name (Carlos Ruiz with the given name
// alone keeps Ruiz as the family name, not as a middle name). The parts the
// file holds stay as written, and a file with both first and last names has
// said there is no middle one ("Prof." is none). The order is then found
// anew from the parts the contact ends with.
QStringList MergedNameParts(const QStringList &held, const QStringList &split)
{
    if (!held.at(0).isEmpty() && !held.at(2).isEmpty())
        return held;
    QStringList merged = held;
    QStringList displaced;
    for (int part = 0; part < merged.size(); ++part) {
        const QString &piece = split.at(part);
        if (piece.isEmpty() || held.contains(piece))
            continue;
        if (merged.at(part).isEmpty())
            merged[part] = piece;
        else
            displaced << piece;
    }
    for (const QString &piece : displaced)
        PlaceDisplacedPiece(merged, piece, held, split);
    return merged;
}

void KeepNameParts(TDomainObject &record, const QStringList &held)
{
    if (held.join(QString()).isEmpty() || NamePartsOf(record) == held)
        return;
    const QStringList parts = MergedNameParts(held, NamePartsOf(record));
    using C = TContactColumns;
    TContactNameFieldsOf fields(record);
    TContactFullNameMgr names(fields, TContactNameOptions::Current());
    {
        // Written back without the rules, which would compose the full name anew.
        TDomainObjectUpdateLock lock(record);
        record.FieldByName(C::FirstName).SetAsString(parts.at(0));
        record.FieldByName(C::MiddleName).SetAsString(parts.at(1));
        record.FieldByName(C::LastName).SetAsString(parts.at(2));
        names.DetectFullNameOrder();
    }
    names.MakeFullNameAbbr();
}

void AssignText(TDomainObject &record, const QString &column, const QVariant &value)
{
    if (!value.toString().isEmpty())
        record.FieldByName(column).SetValue(value);
}

} // namespace

void TImportInfoHelper::AssignValue(TField &column, const QString &, const QVariant &value)
{
    if (column.IsText() && value.toString().isEmpty() && !column.Value().toString().isEmpty())
        return;
    column.SetValue(value);
}

// --- contacts ---------------------------------------------------------------------------------

void TImportContactHelper::BeforeImport(TDomainObject &record)
{
    m_fullName.clear();
    m_title.clear();
    for (const char *column : {"C_HomeCountry", "C_BusinessCountry"})
        record.FieldByName(QLatin1String(column)).Clear();
}

// The full name and the title go in after the parts that compose them:
// parts written after them composed them anew in the default order (李娜
// with the parts 娜 and 李 became 娜 李). Written last, their order is found
// from their own text; where no order gives it, they stay as written, in
// the order "Other".
void TImportContactHelper::AssignNames(TDomainObject &record)
{
    const QStringList parts = NamePartsOf(record);
    AssignText(record, TContactColumns::FullName, m_fullName);
    KeepNameParts(record, parts);
    AssignText(record, TContactColumns::Title, m_title);
}

void TImportContactHelper::AfterImport(TDomainObject &record)
{
    AssignNames(record);
    const int gender = record.GetInteger(QStringLiteral("C_Gender"));
    if (gender < 0 || gender > 2)
        record.SetInteger(QStringLiteral("C_Gender"), 2);
    for (const char *column : {"C_Birthday", "C_Anniversary"})
        DropTimeOfDay(record, QLatin1String(column));
    ClearOutOfCalendar(record, QStringLiteral("C_Birthday"), CalendarOf(record, QStringLiteral("C_BirthdayCalendarID")));
    ClearOutOfCalendar(record, QStringLiteral("C_Anniversary"), CalendarOf(record, QStringLiteral("C_AnniversaryCalendarID")));
}

void TImportContactHelper::AssignValue(TField &column, const QString &fieldName, const QVariant &value)
{
    for (auto [name, deferred] : {std::pair{"C_FullName", &m_fullName}, std::pair{"C_Title", &m_title}}) {
        if (SameColumn(column, name)) {
            if (!value.toString().isEmpty())
                *deferred = value;
            return;
        }
    }
    const bool street = SameColumn(column, "C_HomeStreet") || SameColumn(column, "C_BusinessStreet");
    const QString before = column.Value().toString();
    const QString text = value.toString();
    if (street && !before.isEmpty() && !text.isEmpty()) {
        column.SetValue(before + QLatin1Char('\n') + text);
        return;
    }
    TImportInfoHelper::AssignValue(column, fieldName, value);
}

// --- events and tasks ---------------------------------------------------------------------------

void TImportEventHelper::AfterImport(TDomainObject &record)
{
    const int calendarID = CalendarOf(record, QStringLiteral("C_CalendarID"));
    for (const char *column : {"C_StartTime", "C_EndTime"})
        ClearOutOfCalendar(record, QLatin1String(column), calendarID);
    KeepEndAfterStart(record);
    ReplaceInvalid(record, QStringLiteral("C_Priority"), &IsValidPriority, 1);
}

QString TImportEventHelper::TargetColumnOf(const QString &fieldName) const
{
    if (fieldName.startsWith(QLatin1String("StartTime_"), Qt::CaseInsensitive))
        return QStringLiteral("C_StartTime");
    if (fieldName.startsWith(QLatin1String("EndTime_"), Qt::CaseInsensitive))
        return QStringLiteral("C_EndTime");
    return fieldName;
}

void TImportEventHelper::AssignValue(TField &column, const QString &fieldName, const QVariant &value)
{
    const bool date = IsDateField(fieldName);
    if (!date && !fieldName.endsWith(QLatin1String("_Time"), Qt::CaseInsensitive)) {
        TImportInfoHelper::AssignValue(column, fieldName, value);
        return;
    }
    const TDateTime part = value.toDouble();
    if (!IsSet(column)) {
        column.SetValue(date ? TDateUtils::DateOf(part) : TDateUtils::TimeOf(part));
        return;
    }
    const TDateTime current = column.Value().toDouble();
    column.SetValue(date ? TDateUtils::CombineDateTime(part, current) : TDateUtils::CombineDateTime(current, part));
}

void TImportTaskHelper::AfterImport(TDomainObject &record)
{
    for (const char *column : {"C_StartTime", "C_EndTime"})
        DropTimeOfDay(record, QLatin1String(column));
    TImportEventHelper::AfterImport(record);
    ReplaceInvalid(record, QStringLiteral("C_State"), &IsValidTaskState, 0);
}

// --- diary and e-mail accounts ------------------------------------------------------------------

void TImportDiaryHelper::AfterImport(TDomainObject &record)
{
    DropTimeOfDay(record, QStringLiteral("C_Date"));
    if (!IsValidDiaryIconKind(record.GetInteger(QStringLiteral("C_IconKind"))))
        record.SetInteger(QStringLiteral("C_IconKind"), 0);
}

void TImportEmailAccountHelper::AfterImport(TDomainObject &record)
{
    if (!IsValidAuthenticationType(record.GetInteger(QStringLiteral("C_OutgoingAuthenticationType"))))
        record.SetInteger(QStringLiteral("C_OutgoingAuthenticationType"), 0);
}

// --- the map ------------------------------------------------------------------------------------

void ImportHelperClassMap::Register(const QString &className, TFactory factory)
{
    Factories().insert(className, std::move(factory));
}

std::unique_ptr<TImportInfoHelper> ImportHelperClassMap::CreateFor(const QString &className)
{
    const auto found = Factories().constFind(className);
    if (found == Factories().constEnd())
        return std::make_unique<TImportInfoHelper>();
    return found.value()();
}

void ImportHelperClassMap::RegisterDefaults()
{
    Register(QStringLiteral("TContact"), [] { return std::make_unique<TImportContactHelper>(); });
    Register(QStringLiteral("TEvent"), [] { return std::make_unique<TImportEventHelper>(); });
    Register(QStringLiteral("TTask"), [] { return std::make_unique<TImportTaskHelper>(); });
    Register(QStringLiteral("TDiary"), [] { return std::make_unique<TImportDiaryHelper>(); });
    Register(QStringLiteral("TEmailAccount"), [] { return std::make_unique<TImportEmailAccountHelper>(); });
}
