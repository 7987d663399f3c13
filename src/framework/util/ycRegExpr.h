#pragma once
// The expressions of import rules and edit masks, in the dialect users write
// them in: the usual classes, alternation, groups and repetition, with
// blanks outside brackets only separating items ("[0-9] [0-9]?" is two
// digits at most). They run as PCRE through QRegularExpression.

#include "ycException.h"

#include <QRegularExpression>
#include <QString>

class ERegExprError : public Exception
{
public:
    using Exception::Exception;
};

class TRegExpr
{
public:
    // The PCRE form of `expression`; raises ERegExprError for what the
    // dialect does not allow.
    static QString ToPcre(const QString &expression);
    // Compiled for matching a whole text, without regard to case when asked;
    // raises ERegExprError naming the expression when it does not compile.
    // Its backtracking is bounded: a text it cannot match within the bound
    // is a text it does not match.
    static QRegularExpression CompileWhole(const QString &expression, bool caseInsensitive);
    static bool MatchesWhole(const QRegularExpression &compiled, const QString &text);
};
