#pragma once
// Text, character and number helpers. Positions are 1-based and 0 means
// "not found", as everywhere in the program's text handling. The date and
// calendar helpers live in ycDateUtils.h (included here).

#include "ycDateUtils.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TStrUtils
{
public:
    TStrUtils() = delete;

    // Cuts at every separator, keeping empty parts. With maxCount > 0 at
    // most maxCount parts; the last one holds the rest. An empty separator
    // never matches.
    static QStringList Split(const QString &text, const QString &separator, int maxCount = 0);
    // Cuts at the earliest occurrence of any separator; empty parts are
    // dropped unless keepEmpty. maxCount counts the parts kept.
    static QStringList SplitByAny(const QString &text, const QStringList &separators,
                                  bool keepEmpty = false, int maxCount = 0);
    // Split, then each part (blanks around it ignored) as an integer or the default.
    static QList<int> SplitIntegers(const QString &text, const QString &separator, int defaultValue);

    // The smallest position of any substring and which one it was (the
    // first in the list on a tie); 0 and index -1 when none occurs.
    static int PosOfAny(const QStringList &substrings, const QString &text, int &index);
    // Position of the last occurrence; occurrences may overlap.
    static int LastPos(const QString &substring, const QString &text);
    static int LastPosOfAny(const QStringList &substrings, const QString &text);

    static QString JoinStrings(const QStringList &list, const QString &separator);
    static QString JoinIntegers(const QList<int> &values, const QString &separator);
    static QString FirstLine(const QString &text);
    static QString AddFullStop(const QString &text);
    // "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st", "22nd".
    static QString OrdinalText(int n);

    enum TCaseKind { ckLower = 0, ckUpper = 1, ckFirstUpper = 2 };
    static QString ChangeCase(const QString &text, int kind);
    // True when any character lies outside 32 .. 126 (any non-ASCII text).
    static bool HasNonPrintableChars(const QString &text);

    // Two upper-case hex digits per byte, the low nibble first (0x1F gives
    // "F1"). Text goes through UTF-8.
    static QString StrToHex(const QByteArray &bytes);
    static QString StrToHex(const QString &text);
    // The inverse: an odd length gives empty bytes; a character that is not
    // an upper-case hex digit raises EConvertError.
    static QByteArray HexToBytes(const QString &hex);
    static QString HexToStr(const QString &hex);
};

class TCharUtils
{
public:
    TCharUtils() = delete;
    static bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
    static bool IsLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
    static bool IsPrintable(QChar c) { return c.unicode() >= 32 && c.unicode() <= 126; }
};

// Comparisons that treat values within epsilon of each other as equal. An
// epsilon of 0 picks one from the magnitude of the values (1E-12 relative).
class TMathUtils
{
public:
    TMathUtils() = delete;
    static bool SameValue(double a, double b, double epsilon = 0);
    static bool IsGreater(double a, double b, double epsilon = 0);
    static bool IsGreaterOrEqual(double a, double b, double epsilon = 0);
    static bool IsLess(double a, double b, double epsilon = 0);
    static bool IsLessOrEqual(double a, double b, double epsilon = 0);
    static bool IsLessExtended(long double a, long double b, long double epsilon = 0);
};
