/*
 * Checks how region data is read from an ini file and how countries, states, cities, zip codes and
 * language IDs are looked up in it. A small fixture file pins the parsing and lookup rules,
 * including odd entries, while the shipped English file is checked for completeness. The last part
 * tests the step from a locale to a language ID, which the country lookup takes as its key.
 */
#include "OptionsTestSupport.h"
#include "ycLangID.h"
#include "ycRegionInfo.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// QV_TEST_DATA has to be a string literal, because it is joined to the path at compile time.
const QString Fixture = QStringLiteral(QV_TEST_DATA "/options/Regions.ini");
// The shipped file lies outside the test data, two folders up from it.
const QString Shipped = QStringLiteral(QV_TEST_DATA "/../../resources/Language/Eng/RegionInfo.ini");

TEST(RegionManager, ListsAreSplitExactlyAtCommas)
{
    const TRegionManager regions(Fixture);
    // Nothing is trimmed, dropped or merged: the leading space, the empty entry and the second
    // spelling of Freedonia all stay in the list.
    EXPECT_EQ(regions.GetCountries(), (QStringList{QStringLiteral("Freedonia"), QStringLiteral("Sylvania"),
                                                   QStringLiteral(" Grand Fenwick"), QString(),
                                                   QStringLiteral("freedonia")}));
    EXPECT_EQ(regions.GetStates(QStringLiteral("FREEDONIA")), (QStringList{QStringLiteral("North"), QStringLiteral("South")}));
    // The trailing city without its two values is no city.
    EXPECT_EQ(regions.GetCities(QStringLiteral("Freedonia"), QStringLiteral("north")),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    // Names equal but for case are both listed, although a lookup reaches only the first.
    EXPECT_EQ(regions.GetCities(QStringLiteral("Freedonia"), QStringLiteral("South")),
              (QStringList{QStringLiteral("Delta"), QStringLiteral("delta"), QStringLiteral(" Epsilon")}));
    // The stored name begins with a space, so the name without it is not found; lookups ignore
    // case but not spaces.
    EXPECT_EQ(regions.FindCountry(QStringLiteral("Grand Fenwick")), nullptr);
}

TEST(RegionManager, LookupsIgnoreCaseAndTheFirstOfEqualNamesCounts)
{
    const TRegionManager regions(Fixture);
    // "DELTA" matches both Delta and delta, and the zip code of the first, 333, is returned.
    EXPECT_EQ(regions.GetZipcode(QStringLiteral("freedonia"), QStringLiteral("SOUTH"), QStringLiteral("DELTA")),
              QStringLiteral("333"));
    EXPECT_EQ(regions.GetZipcode(QStringLiteral("Freedonia"), QStringLiteral("North"), QStringLiteral("Beta")),
              QStringLiteral("222"));
    // An unknown name at any level, be it city, country or state, gives an empty result and no
    // error.
    EXPECT_TRUE(regions.GetZipcode(QStringLiteral("Freedonia"), QStringLiteral("North"), QStringLiteral("Gamma")).isEmpty());
    EXPECT_TRUE(regions.GetZipcode(QStringLiteral("Atlantis"), QStringLiteral("North"), QStringLiteral("Beta")).isEmpty());
    EXPECT_TRUE(regions.GetCities(QStringLiteral("Freedonia"), QStringLiteral("East")).isEmpty());
    EXPECT_TRUE(regions.GetStates(QStringLiteral("Atlantis")).isEmpty());
    const TCountryInfo *country = regions.FindCountry(QStringLiteral("FREEDONIA"));
    ASSERT_NE(country, nullptr);
    // The result carries the file's spelling, not that of the search text.
    EXPECT_EQ(country->name, QStringLiteral("Freedonia"));
    EXPECT_EQ(country->code, QStringLiteral("FD"));
}

TEST(RegionManager, CountryByLanguage)
{
    const TRegionManager regions(Fixture);
    // 1033 is 0x0409, the ID that English (United States) gives in the locale cases below.
    EXPECT_EQ(regions.GetCountryByLangID(1033), QStringLiteral("Freedonia"));
    EXPECT_EQ(regions.GetCountryByLangID(0), QStringLiteral("Sylvania")); // "abc" reads 0
    EXPECT_TRUE(regions.GetCountryByLangID(9999).isEmpty());
}

TEST(RegionManager, WithoutAFileItIsEmpty)
{
    const TRegionManager regions(QDir::temp().filePath(QStringLiteral("no-such-region-file.ini")));
    EXPECT_TRUE(regions.GetCountries().isEmpty());
    EXPECT_TRUE(regions.GetCountryByLangID(1033).isEmpty());
    EXPECT_TRUE(regions.GetStates(QStringLiteral("United States")).isEmpty());
}

// The shipped English file: every country has its language, every listed
// state that has cities gives full groups, and the contact editor finds the
// default country of an English (United States) system.
TEST(RegionManager, ShippedEnglishFileIsComplete)
{
    const TRegionManager regions(Shipped);
    const QStringList countries = regions.GetCountries();
    EXPECT_GE(countries.size(), 12);
    for (const QString &name : countries) {
        const TCountryInfo *country = regions.FindCountry(name);
        // A fatal check, since the lines below dereference the pointer.
        ASSERT_NE(country, nullptr) << name.toStdString();
        EXPECT_NE(country->langID, 0) << name.toStdString();
        EXPECT_FALSE(country->code.isEmpty()) << name.toStdString();
        EXPECT_FALSE(regions.GetStates(name).isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(regions.GetStates(QStringLiteral("United States")).size(), 51);
    EXPECT_EQ(regions.GetCountryByLangID(TLangID::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates))),
              QStringLiteral("United States"));
    // German (Austria) needs an ID of its own here. Falling back to the main German one, 0x0407,
    // as Belgium does below, would not lead to Austria.
    EXPECT_EQ(regions.GetCountryByLangID(TLangID::FromLocale(QLocale(QLocale::German, QLocale::Austria))),
              QStringLiteral("Austria"));
    EXPECT_EQ(regions.GetZipcode(QStringLiteral("United States"), QStringLiteral("New York"), QStringLiteral("New York")),
              QStringLiteral("10001"));
    // Zip codes are texts, as this one with letters and a space shows.
    EXPECT_EQ(regions.GetZipcode(QStringLiteral("Canada"), QStringLiteral("Ontario"), QStringLiteral("Toronto")),
              QStringLiteral("M5H 2N2"));
    EXPECT_EQ(regions.GetZipcode(QStringLiteral("Australia"), QStringLiteral("Victoria"), QStringLiteral("Melbourne")),
              QStringLiteral("3000"));
}

// A language ID holds the language in its low ten bits and the regional variant above them. 0x0409
// and 0x0809 share language 0x09 and differ in the variant, 1 and 2.
struct LangCase
{
    QLocale::Language language;
    QLocale::Territory territory;
    int langID;
};

class LangID : public ::testing::TestWithParam<LangCase>
{
};

TEST_P(LangID, FromLocale)
{
    EXPECT_EQ(TLangID::FromLocale(QLocale(GetParam().language, GetParam().territory)), GetParam().langID);
}

// The C locale counts as English (United States). A language without any entry gives 0, which the
// caller must treat as no match; the fixture file above does have a country under 0.
INSTANTIATE_TEST_SUITE_P(Locales, LangID,
                         ::testing::Values(LangCase{QLocale::English, QLocale::UnitedStates, 0x0409},
                                           LangCase{QLocale::English, QLocale::UnitedKingdom, 0x0809},
                                           LangCase{QLocale::Chinese, QLocale::China, 0x0804},
                                           LangCase{QLocale::Chinese, QLocale::Taiwan, 0x0404},
                                           LangCase{QLocale::German, QLocale::Switzerland, 0x0807},
                                           // a territory the table lacks: the language's main one
                                           LangCase{QLocale::German, QLocale::Belgium, 0x0407},
                                           LangCase{QLocale::C, QLocale::AnyTerritory, 0x0409},
                                           LangCase{QLocale::Esperanto, QLocale::AnyTerritory, 0}));

} // namespace
