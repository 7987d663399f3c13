#pragma once
// Reads a Gregorian date as people type it in a locale: the locale's short,
// medium and long forms, with the month as a number, an abbreviation or a
// full name (in either place the text puts it), ISO "1990-03-15", and the
// locale's word for today. Numbers alone are read in the order of the
// locale's short format, never in another: "3/4/1990" is March 4 in en_US
// and 3 April in en_GB. A text that begins with a year of three or four
// digits is read year, month, day in every locale.
//
// English month and weekday names, "today" and the ordinals "15th" are read
// in every locale, after the locale's own words; beside an English month
// name the numbers are in the English orders, day before year. A two-digit
// year is one of the hundred years from 80 years before today; a year of
// three digits is a typo and not read. On a Thai desktop a year above 2400,
// or one with the Buddhist era's name, is of the Buddhist era. A day that
// does not exist ("31 Feb 1990") is not read, nor is a weekday that is not
// the date's. The time to read grows with the text's length, no faster.

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>

class TycDateTextReader
{
public:
    // today: what the word for today names and where the window of
    // two-digit years lies.
    TycDateTextReader(const QLocale &locale, QDate today);

    // An invalid date when the text names no day.
    QDate Read(const QString &text) const;
    int FullYear(int twoDigitYear) const;

    enum class TField { Year, Month, Day };
    // A Label follows the number it names ("15日"), a LeadingLabel comes
    // before it ("tháng 3").
    // An EnglishMonth is an English name the locale does not have.
    enum class TKind { Number, Month, EnglishMonth, Weekday, Label, LeadingLabel, Today, Era, Filler };
    enum TEra { Christian, Buddhist };
    struct TWord
    {
        TKind kind;
        int value; // month 1..12, weekday 1..7, the TField a label names, or the TEra
    };
    struct TToken
    {
        TKind kind;
        int value;
        int digits = 0;  // of a number
        int field = -1;  // the TField a label put on a number
    };
    struct TParts;

private:
    void AddLocaleWords(const QLocale &locale);
    void AddEraWords(const QLocale &locale);
    void AddEnglishWords();
    void AddFormatWords(const QString &format);
    void AddLiteral(const QString &literal, std::optional<TField> labelled);
    void AddWord(const QString &name, TWord word);
    void AddLabel(const QString &name, TField field);
    QString PhraseKey(const QString &folded);
    QString JoinPhrases(const QString &folded) const;
    qsizetype PhraseAt(QStringView text, qsizetype at) const;
    static void LabelFollowingNumbers(QList<TToken> &tokens);

    std::optional<QList<TToken>> Tokens(const QString &folded) const;
    bool SplitWords(QStringView run, bool afterDigits, QList<TToken> &tokens) const;
    bool TakeLabel(QStringView rest, TToken &number, qsizetype &at) const;
    bool TakeLongestWord(QStringView rest, QList<TToken> &tokens, qsizetype &at) const;
    std::optional<TWord> WholeWord(QStringView word) const;
    std::optional<TWord> MonthByPrefix(QStringView word) const;
    bool Collect(const TToken &token, TParts &parts) const;
    static bool SetPart(TParts &parts, TField field, int value, int digits);
    bool PlaceLooseNumbers(TParts &parts) const;
    int ChristianYear(const TParts &parts) const;
    QDate MakeDate(const TParts &parts) const;

    QDate m_today;
    bool m_thai;
    std::array<TField, 3> m_order;
    QHash<QString, TWord> m_words;
    QHash<QString, TField> m_labels;
    // The full month names, the locale's and then English, for a typed
    // beginning of one ("Sept", "Janu").
    std::array<QStringList, 2> m_fullMonths;
    qsizetype m_longestWord = 0;
    // Names of several words, folded, longest first.
    QStringList m_phrases;
};
