/*
 * Supplies the encoding tests with sample texts and a locale to read them in. The table names a
 * text file, a desktop locale and the encodings for each language; CorpusText loads the file and
 * EncodedAsKept turns it into bytes. TLocaleScope changes the environment of the whole process, so
 * scopes must end in reverse order of their creation.
 */
#include "EncodingCorpus.h"

#include "TestData.h"
#include "util/ycTextEncoding.h"

#include <gtest/gtest.h>

const std::vector<TCorpusLanguage> &CorpusLanguages()
{
    static const std::vector<TCorpusLanguage> languages = {
        {"zh-Hans", "zh_CN", {"GB18030"}},
        {"zh-Hant", "zh_TW", {"Big5"}},
        {"ja", "ja_JP", {"Shift_JIS", "EUC-JP"}},
        {"ko", "ko_KR", {"EUC-KR"}},
        // A syllable outside EUC-KR: only Windows' code page holds it.
        {"ko-uhc", "ko_KR", {"windows-949"}},
        {"ru", "ru_RU", {"windows-1251", "KOI8-R", "ISO-8859-5", "IBM866"}},
        {"uk", "uk_UA", {"windows-1251", "KOI8-U"}},
        {"bg", "bg_BG", {"windows-1251", "ISO-8859-5"}},
        {"pl", "pl_PL", {"windows-1250", "ISO-8859-2"}},
        {"cs", "cs_CZ", {"windows-1250", "ISO-8859-2"}},
        {"hu", "hu_HU", {"windows-1250", "ISO-8859-2"}},
        {"de", "de_DE", {"windows-1252", "ISO-8859-15"}},
        {"fr", "fr_FR", {"windows-1252", "ISO-8859-15"}},
        {"es", "es_ES", {"windows-1252", "ISO-8859-15"}},
        {"tr", "tr_TR", {"windows-1254", "ISO-8859-9"}},
        {"el", "el_GR", {"windows-1253", "ISO-8859-7"}},
        {"he", "he_IL", {"windows-1255", "ISO-8859-8"}},
        {"ar", "ar_EG", {"windows-1256", "ISO-8859-6"}},
        {"vi", "vi_VN", {"windows-1258"}},
        {"lt", "lt_LT", {"windows-1257", "ISO-8859-13"}},
        {"lv", "lv_LV", {"windows-1257", "ISO-8859-13"}},
        {"et", "et_EE", {"windows-1257", "ISO-8859-15"}},
        {"th", "th_TH", {"windows-874"}},
    };
    return languages;
}

QString CorpusText(const TCorpusLanguage &language, bool whole)
{
    const QString text = QString::fromUtf8(
        ReadTestData(QStringLiteral("encodings/corpus/%1.txt").arg(QString::fromLatin1(language.file))));
    // The newline belongs to the cut text only: section() drops the one after the fourth line, and
    // the whole text stays as stored.
    return whole ? text : text.section(QLatin1Char('\n'), 0, 3) + QLatin1Char('\n');
}

QByteArray EncodedAsKept(const QString &text, const QString &encoding)
{
    const std::optional<QByteArray> bytes = TTextEncoding::Encode(text, encoding, false);
    EXPECT_TRUE(bytes) << encoding.toStdString() << " cannot hold the text";
    // The failed expectation does not stop the test, so a placeholder keeps the caller going.
    return bytes.value_or(QByteArray("?"));
}

TLocaleScope::TLocaleScope(const QString &locale) : m_saved(qgetenv("LC_ALL")), m_wasSet(qEnvironmentVariableIsSet("LC_ALL"))
{
    qputenv("LC_ALL", locale == QLatin1String("C") ? QByteArray("C") : (locale + QStringLiteral(".UTF-8")).toLatin1());
}

TLocaleScope::~TLocaleScope()
{
    // An unset variable and an empty one both read as empty bytes, so the flag decides between
    // restoring and removing.
    if (m_wasSet)
        qputenv("LC_ALL", m_saved);
    else
        qunsetenv("LC_ALL");
}
