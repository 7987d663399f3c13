#pragma once
// The line breaks text files come with: a file written on one system and
// edited on another mixes them, and an old Mac program writes CR alone.
// Each reader of text files is tried on the same text in every kind.

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

struct TLineBreakKind
{
    const char *name;
    QStringList breaks; // used in turn, line after line
};

inline void PrintTo(const TLineBreakKind &kind, std::ostream *os)
{
    *os << kind.name;
}

inline std::vector<TLineBreakKind> LineBreakKinds()
{
    return {
        {"cr_only", {QStringLiteral("\r")}},
        {"crlf_with_lone_cr", {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\r\n")}},
        {"mixed", {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")}},
    };
}

// The text with each of its LF line breaks made the kind's next one.
inline QString WithLineBreaks(const QString &text, const TLineBreakKind &kind)
{
    QString result;
    qsizetype line = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            result += kind.breaks.at(line++ % kind.breaks.size());
        else
            result += c;
    }
    return result;
}
