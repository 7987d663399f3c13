/*
 * Pins down the results of small helpers that turn versions, yes/no words, GUIDs, variants and
 * streams into text or verdicts, then the version info built from the program's constants. The
 * tests share no state and can run in any order. Most feed literals to a static helper and compare
 * the result; the version test also uses the formatter checked first to build its expected text.
 */
#include "util/ycGeneralUtils.h"
#include "util/ycException.h"
#include "util/ycVersionInfo.h"
#include "ycVersionConsts.h"

#include <QBuffer>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(ycUtils, FormatVersion)
{
    // A zero release is left out and the minor is padded to two digits, so 1, 5, 0 gives 1.05.
    // With a release present the padding moves to it: 2, 0, 3 gives 2.0.03.
    EXPECT_EQ(TycUtils::FormatVersion(1, 5, 0, 123), QStringLiteral("1.05 (Build 123)"));
    EXPECT_EQ(TycUtils::FormatVersion(2, 0, 3, 7), QStringLiteral("2.0.03 (Build 7)"));
    EXPECT_EQ(TycUtils::FormatVersion(3, 12, 45, 0), QStringLiteral("3.12.45 (Build 0)"));
}

struct YesNoCase
{
    const char *text;
    bool expected;
};

class YesNoToBool : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(YesNoToBool, Reads)
{
    EXPECT_EQ(TycUtils::YesNoToBool(QString::fromUtf8(GetParam().text)), GetParam().expected)
        << GetParam().text;
}

// The whole word has to match: "yes" and "y" are true, but "yess" is false, as is empty text.
INSTANTIATE_TEST_SUITE_P(Table, YesNoToBool,
                         ::testing::Values(YesNoCase{"y", true}, YesNoCase{"-1", true}, YesNoCase{"TRUE", true},
                                           YesNoCase{"yes", true}, YesNoCase{"t", true}, YesNoCase{"no", false},
                                           YesNoCase{"0", false}, YesNoCase{"", false}, YesNoCase{"yess", false},
                                           YesNoCase{"F", false}));

TEST(ycUtils, BoolToYesNoRoundTrips)
{
    EXPECT_EQ(TycUtils::BoolToYesNo(true), QStringLiteral("Yes"));
    EXPECT_EQ(TycUtils::BoolToYesNo(false), QStringLiteral("No"));
    EXPECT_FALSE(TycUtils::YesNoToBool(TycUtils::BoolToYesNo(false)));
}

TEST(ycUtils, TryStrToGUIDNeedsTheBracedForm)
{
    QUuid guid;
    EXPECT_TRUE(TycUtils::TryStrToGUID(QStringLiteral("{DE88C160-FF2C-11D1-BB6F-00C04FAE22DA}"), guid));
    // QUuid compares values, not spelling, so the lower-case form equals the upper-case input.
    EXPECT_EQ(guid, QUuid(QStringLiteral("{de88c160-ff2c-11d1-bb6f-00c04fae22da}")));
    EXPECT_FALSE(TycUtils::TryStrToGUID(QStringLiteral("DE88C160-FF2C-11D1-BB6F-00C04FAE22DA"), guid));
    // The braces are right here, but the last digit, Z, is not hexadecimal.
    EXPECT_FALSE(TycUtils::TryStrToGUID(QStringLiteral("{DE88C160-FF2C-11D1-BB6F-00C04FAE22DZ}"), guid));
    EXPECT_FALSE(TycUtils::TryStrToGUID(QString(), guid));
}

TEST(ycUtils, SameVariant)
{
    const QDateTime t(QDate(2024, 5, 1), QTime(10, 0, 0, 0));
    EXPECT_TRUE(TycUtils::SameVariant(t, t.addMSecs(0)));
    EXPECT_FALSE(TycUtils::SameVariant(t, t.addMSecs(2)));
    EXPECT_TRUE(TycUtils::SameVariant(0.1 + 0.2, 0.1 + 0.2));
    // In doubles 0.1 + 0.2 is about 0.30000000000000004, so even a difference that small counts as
    // a change.
    EXPECT_FALSE(TycUtils::SameVariant(0.1 + 0.2, 0.3));
    EXPECT_TRUE(TycUtils::SameVariant(QStringLiteral("a"), QStringLiteral("a")));
    // The last argument makes the search ignore case, so "B" finds "b".
    EXPECT_TRUE(TycUtils::IsStrInArray(QStringLiteral("B"), {QStringLiteral("a"), QStringLiteral("b")}, true));
    EXPECT_FALSE(TycUtils::IsStrInArray(QStringLiteral("B"), {QStringLiteral("a"), QStringLiteral("b")}, false));
}

TEST(ycUtils, SameStreams)
{
    // The arrays have equal length and differ only in the third byte, so neither size nor a common
    // start can tell them apart. QBuffer works on the array it is pointed at, so these must
    // outlive the buffers.
    QByteArray a("abc"), b("abc"), c("abd");
    QBuffer ba(&a), bb(&b), bc(&c);
    ba.open(QIODevice::ReadOnly);
    bb.open(QIODevice::ReadOnly);
    bc.open(QIODevice::ReadOnly);
    bb.seek(2); // compared from the start whatever the position
    EXPECT_TRUE(TycUtils::SameStreams(ba, bb));
    EXPECT_FALSE(TycUtils::SameStreams(ba, bc));
}

TEST(VersionInfo, RunningProgramFromBuildConstants)
{
    const TycVersionInfo info;
    ASSERT_TRUE(info.HasVersionInfo());
    EXPECT_EQ(info.ProductName(), QStringLiteral("Quorvane"));
    EXPECT_EQ(info.GetVersionText(), TycUtils::FormatVersion(yc::version::Major, yc::version::Minor,
                                                             yc::version::Release, yc::version::Build));
    // A path that does not exist still yields the running program's product name, not empty text.
    EXPECT_EQ(TycVersionInfo::GetProductName(QStringLiteral("/no/such/file")), QStringLiteral("Quorvane"));
    EXPECT_FALSE(TycVersionInfo(QStringLiteral(QV_TEST_DATA "/services/Profile.ini")).HasVersionInfo());
}

} // namespace
