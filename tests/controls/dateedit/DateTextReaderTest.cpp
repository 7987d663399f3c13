// Reading typed dates against what the libraries themselves write: every
// text Qt and ICU write for a date in a locale reads back as that date. Then
// the rules of their own: the window of two-digit years, and texts that name
// no day or a day that does not exist.
#include "dateedit/ycDateTextReader.h"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QDate Today(2009, 7, 1);

// Dates whose day and month differ, a leap day, both ends of the window of
// two-digit years seen from Today.
const QDate Dates[] = {QDate(1948, 2, 29), QDate(1990, 3, 15), QDate(1999, 5, 1),
                       QDate(2001, 9, 11), QDate(2008, 12, 31), QDate(2028, 1, 5)};

// What ICU writes for the day in the locale's calendar (the Gregorian one
// unless the locale names another).
QString IcuText(const icu::Locale &locale, icu::DateFormat::EStyle style, QDate date)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(style, locale));
    icu::GregorianCalendar gregorian(*icu::TimeZone::getGMT(), status);
    EXPECT_TRUE(format && U_SUCCESS(status));
    if (!format || U_FAILURE(status))
        return {};
    gregorian.clear();
    gregorian.set(date.year(), date.month() - 1, date.day());
    format->setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    format->format(gregorian.getTime(status), text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

class WrittenTextsReadBack : public ::testing::TestWithParam<const char *>
{
};

TEST_P(WrittenTextsReadBack, InTheirLocale)
{
    const QString name = QString::fromLatin1(GetParam());
    const QLocale locale(name);
    const TycDateTextReader reader(locale, Today);
    // ICU has no C locale; its POSIX stand-in writes numbers the American
    // way, which Qt's C locale does not, so only its named months count.
    const bool c = locale.language() == QLocale::C;
    // The date boxes are Gregorian; ICU writes Thai, Persian and Saudi dates
    // in another calendar unless told.
    const std::string icuName = (c ? std::string("en_US_POSIX") : std::string(GetParam())) + "@calendar=gregorian";
    const icu::Locale icuLocale(icuName.c_str());
    for (const QDate date : Dates) {
        QStringList texts = {locale.toString(date, QLocale::ShortFormat), locale.toString(date, QLocale::LongFormat)};
        for (const auto style : {icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::DateFormat::kLong,
                                 icu::DateFormat::kFull})
            if (!c || style != icu::DateFormat::kShort)
                texts << IcuText(icuLocale, style, date);
        for (const QString &text : texts)
            EXPECT_EQ(reader.Read(text), date) << name.toStdString() << ": " << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, WrittenTextsReadBack,
                         ::testing::Values("C", "en_US", "en_GB", "de_DE", "zh_CN", "zh_TW", "fr_FR", "es_ES",
                                           "it_IT", "pt_BR", "ru_RU", "pl_PL", "tr_TR", "ja_JP", "ko_KR",
                                           "hi_IN", "bn_BD", "he_IL", "ar_EG", "ar_SA", "ar_IQ", "fa_IR", "vi_VN", "th_TH",
                                           "id_ID", "ms_MY", "uk_UA", "cs_CZ", "el_GR", "hu_HU", "ro_RO", "nl_NL",
                                           "sv_SE", "fi_FI", "da_DK", "nb_NO", "cy_GB", "ta_IN", "te_IN", "mr_IN",
                                           "ur_PK", "sw_KE", "az_AZ", "sq_AL", "sr_RS", "hr_HR", "bg_BG", "lt_LT",
                                           "lv_LV", "et_EE", "ka_GE", "hy_AM", "kk_KZ", "my_MM", "km_KH",
                                           "lo_LA", "si_LK", "ne_NP", "am_ET", "zu_ZA", "af_ZA", "fil_PH", "gl_ES",
                                           "eu_ES", "ca_ES", "gu_IN", "kn_IN", "ml_IN", "pa_IN", "ps_AF", "uz_UZ"),
                         [](const auto &info) { return std::string(info.param); });

// People on a Thai desktop write years of the Buddhist era, as ICU does in
// the Thai calendar (its short form has a two-digit year, which is read as
// any other). The era's name, or else a year above 2400, says which era.
TEST(DateTextReader, ThaiBuddhistEraYearsReadAsTheirDay)
{
    const TycDateTextReader reader(QLocale(QLocale::Thai, QLocale::Thailand), Today);
    const icu::Locale thai("th_TH@calendar=buddhist");
    for (const QDate date : Dates) {
        for (const auto style : {icu::DateFormat::kMedium, icu::DateFormat::kLong, icu::DateFormat::kFull}) {
            const QString text = IcuText(thai, style, date);
            EXPECT_EQ(reader.Read(text), date) << text.toStdString();
        }
    }
    for (const auto &[text, date] :
         {std::pair{"15 มี.ค. พ.ศ. 2024", QDate(1481, 3, 15)}, {"15 มี.ค. ค.ศ. 2567", QDate(2567, 3, 15)},
          {"15/3/2567", QDate(2024, 3, 15)}, {"15/3/2400", QDate(2400, 3, 15)}})
        EXPECT_EQ(reader.Read(QString::fromUtf8(text)), date) << text;
    EXPECT_FALSE(reader.Read(QString::fromUtf8("15 มี.ค. พ.ศ. ค.ศ. 2567")).isValid()) << "two eras";
}

// A two-digit year is one of the hundred years from 80 years before today.
TEST(DateTextReader, TwoDigitYearsFallInTheWindowAroundToday)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    for (const auto &[today, text, year] :
         {std::tuple{Today, "1/5/28", 2028}, {Today, "1/5/29", 1929}, {QDate(2025, 6, 1), "1/5/44", 2044},
          {QDate(2025, 6, 1), "1/5/45", 1945}, {QDate(2025, 6, 1), "1/5/00", 2000}})
        EXPECT_EQ(TycDateTextReader(us, today).Read(QString::fromLatin1(text)), QDate(year, 1, 5)) << text;
}

struct TRefusedCase
{
    const char *name;
    const char *locale;
    const char *text;
};

class TextsNamingNoDay : public ::testing::TestWithParam<TRefusedCase>
{
};

TEST_P(TextsNamingNoDay, AreNotRead)
{
    const TycDateTextReader reader(QLocale(QString::fromLatin1(GetParam().locale)), Today);
    EXPECT_FALSE(reader.Read(QString::fromUtf8(GetParam().text)).isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextsNamingNoDay,
    ::testing::Values(TRefusedCase{"NoDayOfThatMonth", "en_US", "2/30/2000"},
                      TRefusedCase{"NotALeapYear", "en_GB", "29/02/1900"},
                      TRefusedCase{"NoYear", "en_US", "Mar 15"},
                      TRefusedCase{"OneNumberTooMany", "en_US", "3/15/1990 10"},
                      TRefusedCase{"TwoMonths", "en_US", "March 3 Mar 1990"},
                      TRefusedCase{"AnotherWeekday", "en_US", "Friday, March 15, 1990"},
                      TRefusedCase{"AnAmbiguousBeginning", "fr_FR", "15 jui 1990"},
                      TRefusedCase{"AnUnknownWord", "de_DE", "15. Märchen 1990"},
                      TRefusedCase{"TodayAndMore", "en_US", "today 1990"},
                      TRefusedCase{"ALabelOnNoNumber", "zh_CN", "年1990 3 15"},
                      TRefusedCase{"AYearOfFiveDigits", "en_US", "3/15/19900"},
                      TRefusedCase{"AnotherLocalesLabels", "en_US", "1990年3月15日"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
