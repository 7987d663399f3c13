#pragma once
// What the style sheets of a body or a paste may cost Qt: each selector of
// each rule, tried on every element the census says it is tried on, with
// the rule's declarations applied wherever it matches. Rules are kept in
// their order while they fit what is left of the budget; a rule that does
// not fit is left out, the rules after it still have their chance.

#include "ycRichStyleCensus.h"

#include <QByteArray>

class TycRichStyleBudget
{
public:
    explicit TycRichStyleBudget(const TycRichStyleCensus &census);

    // The sheet as it stands in the HTML becomes the sheet as Qt reads it
    // (references decoded), with the rules that fit and its numbers bounded.
    QByteArray Bound(QByteArrayView raw, qsizetype &steps);
    // What the sheets kept so far cost, in TycRichHtmlBounds' units.
    qsizetype Spent() const { return m_spent; }

private:
    qsizetype RuleCost(QByteArrayView selectors, qsizetype declarations, bool everyElement, qsizetype &steps) const;
    qsizetype SelectorCost(QByteArrayView selector, qsizetype declarations, bool everyElement, qsizetype &steps) const;
    qsizetype ClassCost(QByteArrayView selector, QByteArrayView compound) const;
    qsizetype BlockCost(QByteArrayView prelude, QByteArrayView block, qsizetype &steps) const;
    qsizetype AtRuleCost(QByteArrayView block, qsizetype &steps) const;

    const TycRichStyleCensus &m_census;
    qsizetype m_spent = 0;
    qsizetype m_chars = 0;
};
