/*
 * Writes dates in the system locale's short format and hands typed text to TycDateTextReader,
 * which takes its field order from that same format.
 */
#include "ycDateEditTypes.h"

#include "ycDateTextReader.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

QString TycDateText::ShortFormat()
{
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The lookarounds match exactly two y's: "M/d/yy" becomes "M/d/yyyy", while a format with
    // "yyyy" stays as it is.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QString TycDateText::Format(TDateTime date)
{
    if (date == EmptyEditDate)
        return QString();
    return QLocale::system().toString(DateTimeToQDate(date), ShortFormat());
}

bool TycDateText::TryParse(const QString &text, TDateTime &date)
{
    const QDate parsed = TycDateTextReader(QLocale::system(), DateTimeToQDate(Today())).Read(text);
    // On failure date keeps its old value; year 99 fails and year 100 passes, as LibraryMinDate
    // has it.
    if (!parsed.isValid() || parsed.year() < 100)
        return false;
    date = QDateToDateTime(parsed);
    return true;
}

QString TycDateText::Example()
{
    return Format(QDateToDateTime(QDate(DateTimeToQDate(Today()).year(), 12, 31)));
}

TDateTime TycDateText::LibraryMinDate()
{
    return EncodeDate(100, 1, 1);
}

TDateTime TycDateText::LibraryMaxDate()
{
    return EncodeDate(9999, 12, 31);
}
