#include "util/ycRegExpr.h"

#include <QFile>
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
    MatchCase{"(ab)*?c", "ababc", true},
    MatchCase{"( a )( b )", "ab", true},
    MatchCase{"[\\d,]{1,}", "1,2", true},
    MatchCase{"x{2,}", "xxx", true}));

TEST(RegExpr, RefusesWhatTheDialectLacks)
{
    for (const char *bad : {"(abc", "abc)", "[a-", "\\1", "(?i)x", "*a", "x\\", "a{2"}) {
        try {
            TRegExpr::CompileWhole(QString::fromUtf8(bad), true);
            ADD_FAILURE() << bad;
        } catch (const ERegExprError &e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(bad))) << e.Message().toStdString();
        }
    }
}

// PCRE's own syntax must not slip through the dialect: a lookahead behind a
// blank, a verb after a bare "(", anything inside braces or brackets.
TEST(RegExpr, RefusesPcreSyntaxOfTheFixture)
{
    QFile fixture(QStringLiteral(QV_TEST_DATA "/import/hostile/pcre-syntax.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expressions = QString::fromUtf8(fixture.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(expressions.size(), 3);
    for (const QString &expression : expressions)
        EXPECT_THROW(TRegExpr::ToPcre(expression), ERegExprError) << expression.toStdString();
}

} // namespace
