// The guess against uchardet alone, on address books in every language the
// import wizard reads, in every code page people keep them in, whole and
// cut to four lines, on the desktop of each language and in the C locale:
// the guess must read at least as many of them right as the detector it
// wraps, in every locale, and a desktop must read every file of its own
// language right.

#include "EncodingCorpus.h"
#include "util/ycCharsetDetectors.h"
#include "util/ycFileUtils.h"
#include "util/ycTextEncoding.h"

#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

namespace {

struct TSampleFile
{
    QString name; // language, encoding and length
    QString text;
    QByteArray bytes;
    bool whole;
    const char *locale; // of the desktop of its language
};

std::vector<TSampleFile> Samples()
{
    std::vector<TSampleFile> samples;
    for (const TCorpusLanguage &language : CorpusLanguages())
        for (const QString &encoding : language.encodings)
            for (const bool whole : {true, false}) {
                const QString text = CorpusText(language, whole);
                const QString name = QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(language.file), encoding,
                                                                     whole ? QStringLiteral("whole") : QStringLiteral("short"));
                samples.push_back({name, text, EncodedAsKept(text, encoding), whole, language.locale});
            }
    return samples;
}

// Vietnamese is read as letters and tone marks: the same text.
bool ReadsAs(const QByteArray &bytes, const QString &encoding, const QString &text)
{
    try {
        return !encoding.isEmpty()
            && TTextEncoding::Decode(bytes, encoding).normalized(QString::NormalizationForm_C)
            == text.normalized(QString::NormalizationForm_C);
    } catch (const ETextDecodeError &) {
        return false;
    }
}

struct TTally
{
    int guess = 0;
    int uchardet = 0;
    int samples = 0;
    QStringList wrong; // what the guess read wrong, with uchardet's answer beside
};

class CorpusGuess : public ::testing::TestWithParam<const char *> {};

TEST_P(CorpusGuess, ReadsAsManyRightAsUchardetAlone)
{
    const TLocaleScope locale(QString::fromLatin1(GetParam()));
    TTally tallies[2]; // short, whole
    QStringList ownWrong;
    for (const TSampleFile &sample : Samples()) {
        TTally &tally = tallies[sample.whole];
        const QString guess = TTextEncoding::Guess(sample.bytes);
        const QString uchardet = TCharsetDetectors::UchardetName(sample.bytes);
        const bool right = sample.text.normalized(QString::NormalizationForm_C)
            == TFileUtils::DecodeText(sample.bytes).normalized(QString::NormalizationForm_C);
        ++tally.samples;
        tally.guess += right;
        tally.uchardet += ReadsAs(sample.bytes, uchardet, sample.text);
        if (!right)
            tally.wrong << QStringLiteral("%1 read as %2 (uchardet: %3)").arg(sample.name, guess, uchardet);
        if (!right && QLatin1String(sample.locale) == QLatin1String(GetParam()))
            ownWrong << tally.wrong.last();
    }
    EXPECT_EQ(ownWrong.join(QLatin1Char('\n')).toStdString(), "");
    for (const bool whole : {true, false}) {
        const TTally &tally = tallies[whole];
        std::cout << GetParam() << (whole ? " whole: " : " short: ") << tally.guess << " of " << tally.samples
                  << " right, uchardet alone " << tally.uchardet << "\n";
        EXPECT_GE(tally.guess, tally.uchardet) << (whole ? "whole" : "short") << ":\n"
                                               << tally.wrong.join(QLatin1Char('\n')).toStdString();
    }
}

std::vector<const char *> Locales()
{
    std::vector<const char *> locales = {"C"};
    QSet<QString> seen;
    for (const TCorpusLanguage &language : CorpusLanguages())
        if (!seen.contains(QString::fromLatin1(language.locale))) {
            seen.insert(QString::fromLatin1(language.locale));
            locales.push_back(language.locale);
        }
    return locales;
}

INSTANTIATE_TEST_SUITE_P(Desktops, CorpusGuess, ::testing::ValuesIn(Locales()),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
