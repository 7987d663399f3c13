/*
 * Turns one field value into the text an export shows. The constructor picks the rows of the two
 * static tables that belong to the exported table, and FormatValue consults them by field name,
 * falling back to general rules when no row fits. The order of its checks matters, since the first
 * one that applies decides the text.
 */
#include "ycExportFieldFormatter.h"

#include "EventTaskUtils.h"
#include "ycContactTypes.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "ycDiaryUtils.h"
#include "util/ycGeneralUtils.h"
#include "ycPasswordUtils.h"

// Ties an integer field of a table to the function that gives the text for its number.
struct TExportFieldFormatter::TEnumText
{
    const char *table;
    const char *field;
    QString (*text)(int);
};

struct TExportFieldFormatter::TDateText
{
    const char *table;
    const char *field;
    TDateUtils::TDateTextKind kind;
};

namespace {

using TEnumText = TExportFieldFormatter::TEnumText;
using TDateText = TExportFieldFormatter::TDateText;

const TEnumText EnumTexts[] = {
    {"T_Contact", "C_Gender", &TContactTypesUtils::GetGenderText},
    {"T_Event", "C_Priority", &TEventTaskUtils::GetPriorityName},
    {"T_Task", "C_Priority", &TEventTaskUtils::GetPriorityName},
    {"T_Task", "C_State", &TEventTaskUtils::GetStateName},
    {"T_Diary", "C_IconKind", &TDiaryUtils::GetIconKindText},
    {"T_EmailAccount", "C_OutgoingAuthenticationType", &TPasswordUtils::GetAuthenticationTypeText},
};

// Without these rows DefaultDateText would decide, and the time field of an event starting at
// midnight would show a date.
const TDateText DateTexts[] = {
    {"T_Event", "StartTime_Date", TDateUtils::TDateTextKind::Date},
    {"T_Event", "StartTime_Time", TDateUtils::TDateTextKind::Time},
    {"T_Event", "EndTime_Date", TDateUtils::TDateTextKind::Date},
    {"T_Event", "EndTime_Time", TDateUtils::TDateTextKind::Time},
};

bool Same(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A value at 00:00 shows its date alone, one at 14:30 shows date and time; a true midnight
// therefore reads like a value without a time.
QString DefaultDateText(TDateTime value)
{
    const bool midnight = TDateUtils::SameTime(value, 0);
    return TDateUtils::DateTimeToText(value, midnight ? TDateUtils::TDateTextKind::Date : TDateUtils::TDateTextKind::DateTime);
}

} // namespace

// The table's own rows are picked once: the rest would be passed over for
// every value of every record.
TExportFieldFormatter::TExportFieldFormatter(QString tableName) : m_tableName(std::move(tableName))
{
    // The kept pointers lead into static arrays, so they stay valid and need no release.
    for (const TEnumText &row : EnumTexts)
        if (Same(m_tableName, row.table))
            m_enumTexts.push_back(&row);
    for (const TDateText &row : DateTexts)
        if (Same(m_tableName, row.table))
            m_dateTexts.push_back(&row);
}

TExportFieldFormatter::~TExportFieldFormatter() = default;

QString TExportFieldFormatter::FormatValue(const QString &fieldName, const QVariant &value, TFieldType type) const
{
    // Comes first because a null boolean would otherwise convert to false and be shown as an
    // answer.
    if (value.isNull())
        return QString();
    // Text passes unchanged whatever the field's declared type, so a string in a date field is not
    // converted to a number.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (type == TFieldType::Boolean || value.typeId() == QMetaType::Bool)
        return TycUtils::BoolToYesNo(value.toBool());
    if (type == TFieldType::DateTime) {
        const TDateTime date = value.toDouble();
        // An unset date gives an empty text, even in fields that have a row of their own.
        if (date == NullDate)
            return QString();
        for (const TDateText *row : m_dateTexts)
            if (Same(fieldName, row->field))
                return TDateUtils::DateTimeToText(date, row->kind);
        return DefaultDateText(date);
    }
    if ((type == TFieldType::Integer || type == TFieldType::Largeint) && !m_enumTexts.empty()) {
        bool ok = false;
        const int number = value.toInt(&ok);
        // In T_Task, C_State 2 becomes GetStateName(2), while an integer field without a row keeps
        // its digits. A number that does not fit an int leaves ok false and also falls through to
        // the plain text below.
        for (const TEnumText *row : m_enumTexts)
            if (ok && Same(fieldName, row->field))
                return row->text(number);
    }
    return value.toString();
}
