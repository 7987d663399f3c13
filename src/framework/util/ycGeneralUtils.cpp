#include "ycGeneralUtils.h"

#include "ycDateTime.h"
#include "ycException.h"
#include "ycFormat.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString YesText = QStringLiteral("Yes");
const QString NoText = QStringLiteral("No");
const QString TrueText = QStringLiteral("True");

QString TwoDigits(int value)
{
    return value == 0 ? QStringLiteral("0") : FormatArgs(QStringLiteral("%.2d"), value);
}

bool IsDateType(const QVariant &v)
{
    const int type = v.metaType().id();
    return type == QMetaType::QDateTime || type == QMetaType::QDate || type == QMetaType::QTime;
}

bool IsFloatType(const QVariant &v)
{
    const int type = v.metaType().id();
    return type == QMetaType::Double || type == QMetaType::Float;
}

TDateTime ToDateTime(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return QDateToDateTime(v.toDate());
    case QMetaType::QTime:
        return QTimeToDateTime(v.toTime());
    default:
        return QDateTimeToDateTime(v.toDateTime());
    }
}

bool SameDateTime(TDateTime a, TDateTime b)
{
    if (a == NullDate || b == NullDate)
        return a == b;
    return std::abs(a - b) < OneMillisecond;
}

qint64 CheckedSize(QIODevice &device)
{
    const qint64 size = device.size();
    YC_ASSERT(size < (qint64(1) << 31));
    return size;
}

} // namespace

QString TycUtils::FormatVersion(int major, int minor, int release, int build)
{
    if (release == 0)
        return FormatArgs(QStringLiteral("%d.%s (Build %d)"), major, TwoDigits(minor), build);
    return FormatArgs(QStringLiteral("%d.%s.%s (Build %d)"), major, TwoDigits(minor), TwoDigits(release), build);
}

QVariant TycUtils::IfThen(bool condition, const QVariant &a, const QVariant &b)
{
    return condition ? a : b;
}

bool TycUtils::SameStreams(QIODevice &a, QIODevice &b)
{
    const qint64 size = CheckedSize(a);
    if (size != CheckedSize(b))
        return false;
    if (size == 0)
        return true;
    if (!a.seek(0) || !b.seek(0))
        throw Exception(QStringLiteral("Cannot read the streams to compare."));
    return a.readAll() == b.readAll();
}

bool TycUtils::SameVariant(const QVariant &a, const QVariant &b)
{
    if (IsDateType(a) && IsDateType(b))
        return SameDateTime(ToDateTime(a), ToDateTime(b));
    if (IsFloatType(a) && IsFloatType(b))
        return a.toDouble() == b.toDouble();
    return a == b;
}

bool TycUtils::TryStrToGUID(const QString &text, QUuid &guid)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    if (!pattern.match(text).hasMatch())
        return false;
    guid = QUuid::fromString(text);
    return true;
}

bool TycUtils::IsStrInArray(const QString &text, const QStringList &values, bool ignoreCase)
{
    return values.contains(text, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

QString TycUtils::BoolToYesNo(bool value)
{
    return value ? YesText : NoText;
}

bool TycUtils::YesNoToBool(const QString &text)
{
    static const QStringList trueWords{YesText, TrueText, QStringLiteral("Y"), QStringLiteral("T")};
    if (IsStrInArray(text, trueWords, true))
        return true;
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return ok && number != 0;
}
