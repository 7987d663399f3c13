/*
 * Runs Format over tables of format strings and arguments, comparing either the finished text or
 * the error raised. Both parameterised suites share FormatCase: FormatPlaceholders compares the
 * result with the expected text, while HostileFormats passes only if an EConvertError carries the
 * format in its message. The remaining test covers argument lists that do not fit their format.
 */
#include "util/ycFormat.h"
#include "util/ycException.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct FormatCase
{
    const char *format;
    QVariantList args;
    // Read as UTF-8 like the format. HostileFormats does not look at it.
    const char *expected;
};

class FormatPlaceholders : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatPlaceholders, Formats)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(Format(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected));
}

// In the indexed case %1:d prints 2, the plain %d then takes argument 2 and prints 3, and %0:d
// goes back to print 1. A star takes its width from the list before the value, so 3, 7 gives a 7
// padded to three places.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatPlaceholders,
    ::testing::Values(
        FormatCase{"Do you want to delete \"%0:s\"?", {QStringLiteral("Ann")}, "Do you want to delete \"Ann\"?"},
        FormatCase{"%1:s before %0:s", {QStringLiteral("b"), QStringLiteral("a")}, "a before b"},
        // After an indexed placeholder the next one takes the following argument.
        FormatCase{"%1:d %d %0:d", {1, 2, 3}, "2 3 1"},
        FormatCase{"%d%%", {50}, "50%"},
        FormatCase{"[%5d][%-5d][%.3d]", {42, 42, 7}, "[   42][42   ][007]"},
        FormatCase{"%.2f|%f|%.0f", {3.14159, 2.5, 2.75}, "3.14|2.50|3"},
        FormatCase{"%x", {255}, "FF"},
        FormatCase{"%.3s", {QStringLiteral("abcdef")}, "abc"},
        FormatCase{"%n", {1234567.891}, "1,234,567.89"},
        FormatCase{"王%s", {QStringLiteral("小明")}, "王小明"},
        // The extremes of 64-bit integers, signed and unsigned.
        FormatCase{"%d|%d|%u", {std::numeric_limits<qlonglong>::min(), std::numeric_limits<qlonglong>::max(),
                                std::numeric_limits<qulonglong>::max()},
                   "-9223372036854775808|9223372036854775807|18446744073709551615"},
        FormatCase{"[%*d][%-*d]", {3, 7, 3, 7}, "[  7][7  ]"}));

TEST(Format, MismatchedArgumentsRaise)
{
    EXPECT_THROW(Format(QStringLiteral("%d"), {QStringLiteral("x")}), EConvertError);
    // The first %s uses up the only argument, so the second has none.
    EXPECT_THROW(Format(QStringLiteral("%s %s"), {QStringLiteral("x")}), EConvertError);
    EXPECT_THROW(Format(QStringLiteral("%q"), {1}), EConvertError);
    EXPECT_THROW(Format(QStringLiteral("trailing %"), {}), EConvertError);
}

// Message texts come from translation files: a format that asks for the
// impossible raises, naming itself, rather than overflowing or exhausting memory.
class HostileFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(HostileFormats, RaiseConvertErrorNamingTheFormat)
{
    const FormatCase &c = GetParam();
    const QString format = QString::fromUtf8(c.format);
    try {
        const QString result = Format(format, c.args);
        // Reports the length alone, since a result padded to such a width could be huge.
        ADD_FAILURE() << "formatted to " << result.size() << " characters";
    } catch (const EConvertError &error) {
        EXPECT_TRUE(error.Message().contains(format)) << error.Message().toStdString();
    }
}

// 2147483647 is the largest signed 32-bit integer, so adding one to it as an index or width would
// overflow, and the twenty-digit width exceeds even 64 bits. The same limits apply to a width
// taken from the list by a star. The last two formats end before their conversion letter.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileFormats,
    ::testing::Values(FormatCase{"%2147483648:d", {1}, ""},
                      FormatCase{"%2147483647:d", {1}, ""},
                      FormatCase{"%99999999999999999999d", {1}, ""},
                      FormatCase{"%2147483647d", {1}, ""},
                      FormatCase{"%-2147483647s", {QStringLiteral("x")}, ""},
                      FormatCase{"%.2147483647f", {1.5}, ""},
                      FormatCase{"%.2147483647d", {1}, ""},
                      FormatCase{"%.2147483647e", {1.5}, ""},
                      FormatCase{"%*d", {2147483647, 1}, ""},
                      FormatCase{"%*d", {std::numeric_limits<qulonglong>::max(), 1}, ""},
                      FormatCase{"%.*f", {QStringLiteral("9"), 1.5}, ""},
                      FormatCase{"%-", {}, ""},
                      FormatCase{"%1:", {1, 2}, ""}));

} // namespace
