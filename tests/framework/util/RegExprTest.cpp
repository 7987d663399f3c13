#include "util/ycRegExpr.h"

#include <QFile>
#include <algorithm>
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
    MatchCase{"x{2,}", "xxx", true},
    MatchCase{"a{2}{3}", "aaaaaa", true},
    MatchCase{"a{2}{3}", "aaaa", false},
    MatchCase{"(a|bc) ? * +", "abca", true}));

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

// A run of quantifiers nests the repeated item once per quantifier; the
// translation reads the run in one go and refuses it where PCRE could not
// nest it, with the expression named, whatever the quantifiers are spelt,
// and refuses what PCRE would take long to compile.
struct TNestingCase
{
    const char *name;
    const char *head;
    const char *unit;
    int repeat;
    const char *tail;
    int depth; // how deep the groups of the translation nest; -1: refused
    // Groups left open are closed at the end, those closed but not opened
    // are opened at the start.
};

void PrintTo(const TNestingCase &c, std::ostream *os)
{
    *os << c.name;
}

int NestingDepth(const QString &pattern)
{
    int depth = 0;
    int deepest = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('\\'))
            ++i;
        else if (pattern.at(i) == QLatin1Char('('))
            deepest = std::max(deepest, ++depth);
        else if (pattern.at(i) == QLatin1Char(')'))
            --depth;
    }
    return deepest;
}

class RegExprNesting : public ::testing::TestWithParam<TNestingCase> {};

TEST_P(RegExprNesting, StackedQuantifiersNestBoundedOrAreRefused)
{
    const TNestingCase &c = GetParam();
    QString expression = QString::fromLatin1(c.head) + QString::fromLatin1(c.unit).repeated(c.repeat) + QString::fromLatin1(c.tail);
    const qsizetype open = expression.count(QLatin1Char('(')) - expression.count(QLatin1Char(')'));
    expression = QString(std::max<qsizetype>(0, -open), QLatin1Char('(')) + expression + QString(std::max<qsizetype>(0, open), QLatin1Char(')'));
    if (c.depth < 0) {
        try {
            TRegExpr::CompileWhole(expression, true);
            ADD_FAILURE() << "accepted";
        } catch (const ERegExprError &e) {
            EXPECT_TRUE(e.Message().contains(expression.left(40))) << e.Message().left(200).toStdString();
        }
        return;
    }
    const QString pattern = TRegExpr::ToPcre(expression);
    EXPECT_EQ(NestingDepth(pattern), c.depth);
    EXPECT_TRUE(TRegExpr::CompileWhole(expression, true).isValid());
}

INSTANTIATE_TEST_SUITE_P(Runs, RegExprNesting, ::testing::Values(
    TNestingCase{"issue_run", "date", "*+", 3000, "", -1},
    TNestingCase{"braces", "a", "{1}", 300, "", -1},
    TNestingCase{"blanks_between", "a", " ? ", 300, "", -1},
    TNestingCase{"after_a_group", "(ab)", "*", 600, "x", -1},
    TNestingCase{"deep_groups", "", "(", 300, "a", -1},
    TNestingCase{"groups_and_runs", "a", ")*+", 110, "", -1},
    TNestingCase{"groups_and_runs_within_bounds", "a", ")*+", 60, "", 120},
    TNestingCase{"within_bounds", "a", "*+", 50, "", 99},
    TNestingCase{"at_the_bound", "a", "*", 201, "", 200},
    TNestingCase{"past_the_bound", "a", "*", 202, "", -1},
    TNestingCase{"within_bounds_in_groups", "((a", "+", 100, ")?)", 101},
    TNestingCase{"runs_side_by_side", "", "a*+?", 200, "", 2},
    // Side by side, the runs cost PCRE's compiling more than their length.
    TNestingCase{"too_many_runs_side_by_side", "", "a*+?", 2000, "", -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RegExpr, StackedQuantifiersRepeatTheRepeatedItem)
{
    EXPECT_EQ(TRegExpr::ToPcre(QStringLiteral("a*+?")), QStringLiteral("(?:(?:a*)+)?"));
    EXPECT_EQ(TRegExpr::ToPcre(QStringLiteral("x(a|b) {2} * y")), QStringLiteral("x(?:(a|b){2})*y"));
}

} // namespace
