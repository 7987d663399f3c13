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
    return whole ? text : text.section(QLatin1Char('\n'), 0, 3) + QLatin1Char('\n');
}

namespace {

bool IsVietnameseTone(QChar c)
{
    return c == QChar(0x300) || c == QChar(0x301) || c == QChar(0x303) || c == QChar(0x309) || c == QChar(0x323);
}

// A letter the code page lacks whole: its base letter with the accents it
// holds, then the tone as a combining mark.
QString WithToneMarks(QChar letter)
{
    const QString parts = QString(letter).normalized(QString::NormalizationForm_D);
    QString base, tones;
    for (const QChar c : parts)
        (IsVietnameseTone(c) ? tones : base) += c;
    return base.normalized(QString::NormalizationForm_C) + tones;
}

} // namespace

QByteArray EncodedAsKept(const QString &text, const QString &encoding)
{
    QByteArray bytes;
    for (const QChar c : text.normalized(QString::NormalizationForm_C)) {
        std::optional<QByteArray> encoded = TTextEncoding::Encode(QString(c), encoding, false);
        if (!encoded)
            encoded = TTextEncoding::Encode(WithToneMarks(c), encoding, false);
        EXPECT_TRUE(encoded) << encoding.toStdString() << " has no U+" << std::hex << int(c.unicode());
        bytes += encoded.value_or(QByteArray("?"));
    }
    return bytes;
}

TLocaleScope::TLocaleScope(const QString &locale) : m_saved(qgetenv("LC_ALL")), m_wasSet(qEnvironmentVariableIsSet("LC_ALL"))
{
    qputenv("LC_ALL", locale == QLatin1String("C") ? QByteArray("C") : (locale + QStringLiteral(".UTF-8")).toLatin1());
}

TLocaleScope::~TLocaleScope()
{
    if (m_wasSet)
        qputenv("LC_ALL", m_saved);
    else
        qunsetenv("LC_ALL");
}
