#pragma once
// General value helpers.

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

class TycUtils
{
public:
    TycUtils() = delete;

    // "1.05 (Build 123)", or with a release "2.0.03 (Build 7)": minor and
    // release in two digits, except that 0 is written "0".
    static QString FormatVersion(int major, int minor, int release, int build);
    static QVariant IfThen(bool condition, const QVariant &a, const QVariant &b);
    // Equal sizes and, when not empty, equal bytes; both devices are read
    // from their start. Each must be below 2 GB.
    static bool SameStreams(QIODevice &a, QIODevice &b);
    // Dates to the millisecond (null date equal only to itself), floating
    // point values exactly, anything else by QVariant equality.
    static bool SameVariant(const QVariant &a, const QVariant &b);
    // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" only; False for anything else.
    static bool TryStrToGUID(const QString &text, QUuid &guid);
    static bool IsStrInArray(const QString &text, const QStringList &values, bool ignoreCase);
    static QString BoolToYesNo(bool value);
    // True for "Yes", "True", "Y", "T" (any case) and non-zero integers.
    static bool YesNoToBool(const QString &text);
};
