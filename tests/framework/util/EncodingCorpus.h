#pragma once
// Address books as people keep them, in each language the import wizard
// reads and every code page people keep that language in: natural text
// (tests/data/encodings/corpus), whole or cut to four lines, encoded the
// way an editor of that desktop writes it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TCorpusLanguage
{
    const char *file; // under tests/data/encodings/corpus, without ".txt"
    const char *locale; // the desktop of that language
    QStringList encodings;
};

const std::vector<TCorpusLanguage> &CorpusLanguages();

// The language's text whole, or its first four lines.
QString CorpusText(const TCorpusLanguage &language, bool whole);

// The text in the encoding as a desktop writes it (Vietnamese code pages
// hold a letter's tone as a mark after it). Fails the test when the
// encoding cannot hold the text.
QByteArray EncodedAsKept(const QString &text, const QString &encoding);

// The locale variables as a desktop in that locale sets them (LC_ALL
// overriding the rest), for the life of the scope.
class TLocaleScope
{
public:
    explicit TLocaleScope(const QString &locale);
    ~TLocaleScope();
    TLocaleScope(const TLocaleScope &) = delete;
    TLocaleScope &operator=(const TLocaleScope &) = delete;

private:
    QByteArray m_saved;
    bool m_wasSet;
};
