/*
 * Converts imported values by the type the source delivers: text is parsed, while other types are
 * accepted only where the conversion names or can handle them. The caller picks the method from
 * the target field's type, and the result goes into value only when the method returns true.
 * Integer columns have a second route for text that is no number: a table keyed by table and
 * column name leads to the parser for that column's words. The object's only state is the table
 * name, which that lookup needs.
 */
#include "ycImportOriginalDataParser.h"

#include "EventTaskUtils.h"
#include "ycContactTypes.h"
#include "util/ycDateTime.h"
#include "util/ycDateUtils.h"
#include "ycDiaryUtils.h"
#include "util/ycGeneralUtils.h"
#include "ycPasswordUtils.h"

#include <QLocale>
#include <functional>

namespace {

struct TEnumConverter
{
    const char *table;
    const char *column;
    int (*parse)(const QString &);
};

const TEnumConverter EnumConverters[] = {
    {"T_Contact", "C_Gender", &TContactTypesUtils::ParseGender},
    {"T_Event", "C_Priority", &TEventTaskUtils::ParsePriority},
    {"T_Task", "C_Priority", &TEventTaskUtils::ParsePriority},
    {"T_Task", "C_State", &TEventTaskUtils::ParseState},
    {"T_Diary", "C_IconKind", &TDiaryUtils::ParseIconKind},
    {"T_EmailAccount", "C_OutgoingAuthenticationType", &TPasswordUtils::ParseAuthenticationType},
};

// Both names must match, ignoring case: C_Priority alone would be ambiguous, as it is listed for
// T_Event and for T_Task.
const TEnumConverter *FindConverter(const QString &table, const QString &column)
{
    for (const TEnumConverter &c : EnumConverters) {
        if (table.compare(QLatin1String(c.table), Qt::CaseInsensitive) == 0
            && column.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

bool IsText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// Integer types of up to 32 bits, and Bool, which converts to 0 or 1. LongLong is left out, so
// ToInteger refuses a 64-bit value instead of cutting it down; ToInt64 admits it by a test of its
// own.
bool IsOrdinal(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

} // namespace

// Never refuses: a source without a text form gives an empty string and still counts as converted.
bool TImportOriginalDataParser::ToString(const QString &, const QVariant &source, QVariant &value) const
{
    value = source.toString();
    return true;
}

bool TImportOriginalDataParser::ToDateTime(const QString &, const QVariant &source, QVariant &value) const
{
    if (IsText(source)) {
        TDateTime parsed = 0;
        if (!TDateUtils::TryTextToDateTime(source.toString(), parsed))
            return false;
        value = parsed;
        return true;
    }
    if (source.typeId() == QMetaType::QDateTime) {
        value = QDateTimeToDateTime(source.toDateTime());
        return true;
    }
    if (source.typeId() == QMetaType::QDate) {
        value = QDateToDateTime(source.toDate());
        return true;
    }
    return false;
}

// A number such as 0 or 1 is refused unless it arrives as text; text is accepted whatever it says,
// with YesNoToBool deciding.
bool TImportOriginalDataParser::ToBoolean(const QString &, const QVariant &source, QVariant &value) const
{
    if (IsText(source)) {
        value = TycUtils::YesNoToBool(source.toString());
        return true;
    }
    if (source.typeId() != QMetaType::Bool)
        return false;
    value = source.toBool();
    return true;
}

bool TImportOriginalDataParser::ToInteger(const QString &column, const QVariant &source, QVariant &value) const
{
    if (!IsText(source)) {
        if (!IsOrdinal(source))
            return false;
        value = source.toInt();
        return true;
    }
    // Digits win over words: " 2 " for T_Task's C_Priority is stored as 2 without a lookup, and
    // only text that fails as a number reaches the table. In a column the table does not list,
    // such text is refused.
    bool ok = false;
    const int number = source.toString().trimmed().toInt(&ok);
    if (ok) {
        value = number;
        return true;
    }
    const TEnumConverter *converter = FindConverter(m_tableName, column);
    if (!converter)
        return false;
    value = converter->parse(source.toString().trimmed());
    return true;
}

bool TImportOriginalDataParser::ToInt64(const QString &, const QVariant &source, QVariant &value) const
{
    if (IsText(source)) {
        bool ok = false;
        const qlonglong number = source.toString().trimmed().toLongLong(&ok);
        if (ok)
            value = number;
        return ok;
    }
    if (source.typeId() != QMetaType::LongLong && !IsOrdinal(source))
        return false;
    value = source.toLongLong();
    return true;
}

bool TImportOriginalDataParser::ToFloat(const QString &, const QVariant &source, QVariant &value) const
{
    if (IsText(source)) {
        bool ok = false;
        const QString text = source.toString().trimmed();
        // The system locale goes first, so "1,5" reads as 1.5 where the comma is the decimal sign.
        // The C locale is tried only after that fails; text valid in both keeps its local meaning.
        double number = QLocale::system().toDouble(text, &ok);
        if (!ok)
            number = QLocale::c().toDouble(text, &ok);
        if (ok)
            value = number;
        return ok;
    }
    bool ok = false;
    const double number = source.toDouble(&ok);
    if (ok)
        value = number;
    return ok;
}
