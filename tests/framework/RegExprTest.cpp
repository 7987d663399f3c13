/*
 * Checks a regular expression dialect from both sides: pairs of pattern and text with the expected
 * verdict, and patterns that must not compile. The pairs run through one parameterized test that
 * compiles for a whole-text match without case.
 */
#include "ycRegExpr.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase
{
    const char *expression;
    const char *text;
    bool matches;
};

class RegExprMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RegExprMatch, WholeTextWithoutCase)
{
    const MatchCase &c = GetParam();
    const QRegularExpression re = TRegExpr::CompileWhole(QString::fromUtf8(c.expression), true);
    EXPECT_EQ(TRegExpr::MatchesWhole(re, QString::fromUtf8(c.text)), c.matches) << c.expression << " / " << c.text;
}

// "[0-9] [0-9]?[0-9]?" takes one to three digits: "1234" has one too many, and "1 2" fails because
// the blank in the pattern matches nothing in the text.
INSTANTIATE_TEST_SUITE_P(Dialect, RegExprMatch, ::testing::Values(
    // Blanks outside brackets only separate: the edit masks rely on it.
    MatchCase{"[0-9] [0-9]?[0-9]?", "7", true},
    MatchCase{"[0-9] [0-9]?[0-9]?", "123", true},
    MatchCase{"[0-9] [0-9]?[0-9]?", "1234", false},
    MatchCase{"[0-9] [0-9]?[0-9]?", "1 2", false},
    MatchCase{"([0-9]?[0-9])|(100)", "100", true},
    MatchCase{"([0-9]?[0-9])|(100)", "101", false},
    MatchCase{"[ ,]", " ", true},
    MatchCase{"e-?mail", "E-Mail", true},
    MatchCase{"e-?mail", "e-mail address", false},
    MatchCase{"(home|work)\\s*phone", "Work  Phone", true},
    MatchCase{"a{2,3}", "aaa", true},
    MatchCase{"a{2,3}", "aaaa", false},
    // A quantifier after a quantifier repeats the repeated item, as written.
    MatchCase{"a*+", "aaa", true},
    MatchCase{"(ab)*?c", "ababc", true}));

TEST(RegExpr, RefusesWhatTheDialectLacks)
{
    for (const char *bad : {"(abc", "abc)", "[a-", "\\1", "(?i)x", "*a", "x\\", "a{2"}) {
        try {
            TRegExpr::CompileWhole(QString::fromUtf8(bad), true);
            // Reached when the compile did not throw; it records the failure and lets the loop try
            // the remaining patterns.
            ADD_FAILURE() << bad;
        } catch (const ERegExprError &e) {
            // The message has to quote the refused pattern.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(bad))) << e.Message().toStdString();
        }
    }
}

} // namespace
