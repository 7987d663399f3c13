/*
 * Pins the small rules behind diary icons, password records and desktop notes: how text becomes a
 * kind and back, how a title follows its URL, and how note transparency and size are computed. The
 * helper classes are called directly with literal values, so no data file is opened. The note
 * settings are the one part with state, and they are also sent through their XML form and back.
 */
#include "ycDiaryUtils.h"
#include "ycPasswordUtils.h"
#include "ycStickyNoteSettings.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

// --- diary icon kinds --------------------------------------------------------

struct IconKindCase
{
    const char *text;
    // 0 stands for no recognised text, and is itself a valid kind with an empty caption.
    int kind;
};

class ParseIconKindTest : public ::testing::TestWithParam<IconKindCase>
{
};

TEST_P(ParseIconKindTest, NamesTheKind)
{
    EXPECT_EQ(TDiaryUtils::ParseIconKind(QString::fromUtf8(GetParam().text)), GetParam().kind) << GetParam().text;
}

// A whole caption matches in any case. Otherwise a text containing "Cloudy" gives 1, or 2 if it
// also contains "Partly" with a capital P: "Cloudy, Partly" is 2, "partly Cloudy sky" is 1. Other
// kinds need the whole caption, so "fine weather" is 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIconKindTest,
    ::testing::Values(IconKindCase{"Partly Cloudy", 2}, IconKindCase{"partly cloudy", 2},
                      IconKindCase{"Cloudy, Partly", 2}, IconKindCase{"Cloudy", 1}, IconKindCase{"CLOUDY", 1},
                      IconKindCase{"Mostly Cloudy", 1}, IconKindCase{"partly Cloudy sky", 1},
                      IconKindCase{"Fine", 3}, IconKindCase{"Rain", 4}, IconKindCase{"Snow", 5},
                      IconKindCase{"Happy", 6}, IconKindCase{"sad", 7}, IconKindCase{"Doubt", 8},
                      IconKindCase{"Sigh", 9}, IconKindCase{"Good Idea", 10}, IconKindCase{"Love", 11},
                      IconKindCase{"fine weather", 0}, IconKindCase{"Sunny", 0}, IconKindCase{"", 0}));

TEST(DiaryIconKindTest, TwelveKindsWithCaptionsAndImages)
{
    const QList<TChoiceItem> items = TDiaryUtils::IconKindItems();
    // Fatal, because the fixed indexes up to 11 below would otherwise run past the list.
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items[0].caption, QString());
    EXPECT_EQ(items[2].caption, QStringLiteral("Partly Cloudy"));
    EXPECT_EQ(items[11].caption, QStringLiteral("Love"));
    for (int kind = 0; kind < items.size(); kind++) {
        // Position, value and image index must agree, so reordering the items would change the
        // meaning of a kind.
        EXPECT_EQ(items[kind].value, kind);
        EXPECT_EQ(items[kind].imageIndex, kind);
        EXPECT_EQ(TDiaryUtils::GetIconKindText(kind), items[kind].caption);
    }
    EXPECT_FALSE(IsValidDiaryIconKind(-1));
    EXPECT_FALSE(IsValidDiaryIconKind(12));
    // The valid kinds are 0 to 11; a number outside raises an assertion exception instead of
    // giving an empty text.
    EXPECT_THROW(TDiaryUtils::GetIconKindText(12), EAssertionFailed);
}

// --- password helpers ---------------------------------------------------------------

TEST(PasswordUtilsTest, MaskingAndAuthenticationKinds)
{
    EXPECT_EQ(TPasswordUtils::GetMaskedText(QString()), QString());
    // One star for each character, not each byte: the word has 8 characters, though its umlaut
    // takes two bytes in UTF-8.
    EXPECT_EQ(TPasswordUtils::GetMaskedText(QStringLiteral("pässwort")), QStringLiteral("********"));

    EXPECT_EQ(TPasswordUtils::ParseAuthenticationType(QStringLiteral("require authentication")), 1);
    // This second wording counts only in exactly this case, unlike the caption above.
    EXPECT_EQ(TPasswordUtils::ParseAuthenticationType(QStringLiteral("SMTP Login")), 1);
    EXPECT_EQ(TPasswordUtils::ParseAuthenticationType(QStringLiteral("smtp login")), 0);
    // This text contains the caption of kind 1, so a mere substring search would give the wrong
    // kind.
    EXPECT_EQ(TPasswordUtils::ParseAuthenticationType(QStringLiteral("Not Require Authentication")), 0);

    EXPECT_EQ(TPasswordUtils::GetAuthenticationTypeText(0), QStringLiteral("Not Require Authentication"));
    EXPECT_EQ(TPasswordUtils::GetAuthenticationTypeText(1), QStringLiteral("Require Authentication"));
    EXPECT_THROW(TPasswordUtils::GetAuthenticationTypeText(2), EAssertionFailed);
    EXPECT_EQ(TPasswordUtils::AuthenticationTypeItems().size(), 2);
}

TEST(PasswordUtilsTest, TitleFollowsTheURLOnlyWhileItIsTheURL)
{
    // Typed letter by letter, an empty title follows the whole URL ...
    QString title, url;
    for (const QString &typed : {QStringLiteral("h"), QStringLiteral("ht"), QStringLiteral("http://a.org")}) {
        // The call needs the URL from before the change, so url is updated only afterwards. The
        // empty title equals the empty URL and becomes "h", then "h" equals "h" and becomes "ht",
        // and so on.
        title = TPasswordUtils::TitleAfterURLChange(title, url, typed);
        url = typed;
    }
    EXPECT_EQ(title, QStringLiteral("http://a.org"));
    // The title still counts as the URL when only the case differs, so it is replaced.
    EXPECT_EQ(TPasswordUtils::TitleAfterURLChange(QStringLiteral("HTTP://A.ORG"), url, QStringLiteral("http://b.org")),
              QStringLiteral("http://b.org"));
    // ... and a title of the user's own stays.
    EXPECT_EQ(TPasswordUtils::TitleAfterURLChange(QStringLiteral("My bank"), url, QStringLiteral("http://b.org")),
              QStringLiteral("My bank"));
}

// --- desktop-note settings ----------------------------------------------------------

class TransparencyTest : public ::testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P(TransparencyTest, IsClampedToStepsOfTen)
{
    TStickyNoteSettings settings;
    settings.SetFormTransparency(GetParam().first);
    EXPECT_EQ(settings.GetFormTransparency(), GetParam().second);
    // Reading a stored value that was never clamped clamps it too.
    TStickyNoteSettings read;
    read.LoadFromXML(QStringLiteral("<TStickyNoteSettings FormTransparency=\"%1\"/>").arg(GetParam().first));
    EXPECT_EQ(read.GetFormTransparency(), GetParam().second);
}

// Values are rounded down to a ten and kept within 0 to 90: 37 gives 30, 9 gives 0, 95 gives 90
// and -5 gives 0.
INSTANTIATE_TEST_SUITE_P(Values, TransparencyTest,
                         ::testing::Values(std::pair{95, 90}, std::pair{37, 30}, std::pair{-5, 0}, std::pair{0, 0},
                                           std::pair{90, 90}, std::pair{9, 0}));

TEST(StickyNoteSettingsTest, DefaultsAlphaAndXml)
{
    TStickyNoteSettings settings;
    // Loading an empty text does not apply the defaults: the note is opaque and has no gradient
    // until SetDefaults runs.
    settings.LoadFromXML(QString());
    EXPECT_FALSE(settings.GetFormUseGradientBackground());
    EXPECT_FALSE(settings.IsTransparent());
    EXPECT_EQ(settings.GetAlphaBlendValue(), 255);

    settings.SetDefaults();
    EXPECT_TRUE(settings.GetFormUseGradientBackground());
    EXPECT_EQ(settings.GetFormTransparency(), 30);
    // The alpha is the opaque share of 255, rounded: 70% is 178.5, giving 179, and 90%
    // transparency leaves 25.5, giving 26.
    EXPECT_EQ(settings.GetAlphaBlendValue(), 179);
    EXPECT_TRUE(settings.IsTransparent());
    settings.SetFormTransparency(90);
    EXPECT_EQ(settings.GetAlphaBlendValue(), 26);

    TStickyNoteSettings copy;
    copy.LoadFromXML(settings.SaveToXML());
    EXPECT_EQ(copy.SaveToXML(), settings.SaveToXML());
    // Checked separately, since two equal XML texts could both lack the value.
    EXPECT_EQ(copy.GetFormTransparency(), 90);
}

TEST(StickyNoteSettingsTest, TransparencyTexts)
{
    const auto items = TStickyNoteUtils::TransparencyItems();
    // One item for each step of ten from 0 to 90.
    ASSERT_EQ(items.size(), 10);
    EXPECT_EQ(items.first(), qMakePair(QStringLiteral("Opaque"), 0));
    EXPECT_EQ(items.last(), qMakePair(QStringLiteral("90% Transparency"), 90));
    // A value below the range gets the text of 0.
    EXPECT_EQ(TStickyNoteUtils::GetTransparencyText(-10), QStringLiteral("Opaque"));
}

TEST(StickyNoteAutoSizeTest, WidestLineAndAllLinesPlusMargin)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    const QFontMetrics metrics(font);
    EXPECT_EQ(TStickyNoteUtils::CalcAutoSize(QString(), font), QSize(20, 20));
    // A dot plus the margin is narrower than 20, so the minimum applies.
    EXPECT_EQ(TStickyNoteUtils::CalcAutoSize(QStringLiteral("."), font).width(), 20); // the minimum

    // Mixes both line endings: "\r\n" must count as one break and add nothing to the width of its
    // line.
    const QString text = QStringLiteral("short\nthe widest line of all\r\nmid");
    const QSize size = TStickyNoteUtils::CalcAutoSize(text, font);
    // The 8 pixels are the margin for the whole width, not for each side. Measuring with the same
    // font keeps the check independent of the font installed.
    EXPECT_EQ(size.width(), metrics.horizontalAdvance(QStringLiteral("the widest line of all")) + 8);
    EXPECT_EQ(size.height(), 3 * metrics.lineSpacing() + 8);
    // A long line is never wrapped.
    const QString longLine(300, QLatin1Char('m'));
    EXPECT_EQ(TStickyNoteUtils::CalcAutoSize(longLine, font).height(), metrics.lineSpacing() + 8);
}

} // namespace
