/*
 * Turns search criteria into the text of an SQL condition. A composite owns its children and, when
 * asked for SQL, collects their texts and joins them with one operator; text and date conditions
 * write one comparison per column and join these with OR. Quoting, wildcards and date literals
 * come from the connection, which the conditions hold by reference, so it must outlive them. The
 * pick list functions pair captions with values, either a condition kind or a position in a field
 * list, and later turn a chosen list position back into that value.
 */
#include "ycFindCondition.h"

#include "ycInfoClass.h"
#include "util/ycException.h"
#include "util/ycFormat.h"

#include <QCoreApplication>
#include <cmath>

// --- text ---------------------------------------------------------------------------------

TFindTextCondition::TFindTextCondition(const TycConnectionBase &dialect, const QString &text,
                                       TFindTextConditionKind kind, const QStringList &columns)
    : m_dialect(dialect), m_text(text), m_kind(kind), m_columns(columns)
{
    // Without columns GetSQL would return an empty text, which a composite with several conditions
    // would bracket as "()", and that is not valid SQL.
    YC_ASSERT(!m_columns.isEmpty());
}

QString TFindTextCondition::ColumnSQL(const QString &column) const
{
    // Wildcards typed by the user match themselves; "Equal to" compares
    // without LIKE and so needs no escaping.
    const QString any = m_dialect.GetAnyCharsWildcard();
    // Escaping comes before the wildcards are added, so that only the added ones act as such. With
    // % as wildcard, "Contains" on abc matches %abc% and "Starts with" matches abc%.
    const QString escaped = m_dialect.EscapeLikePattern(m_text, 1);
    switch (m_kind) {
    case ftckContains:
        return column + QStringLiteral(" LIKE ") + m_dialect.StrToSQL(any + escaped + any)
            + m_dialect.GetLikeEscapeClause();
    case ftckStartsWith:
        return column + QStringLiteral(" LIKE ") + m_dialect.StrToSQL(escaped + any) + m_dialect.GetLikeEscapeClause();
    case ftckEqualTo:
        return column + QStringLiteral(" = ") + m_dialect.StrToSQL(m_text);
    // ftckAny ends here too: it restricts nothing and has no SQL, so callers must leave such a
    // condition out.
    default:
        RaiseAssertion(__FILE__, __LINE__, "text condition kind");
    }
}

QString TFindTextCondition::GetSQL() const
{
    // A match in one column is enough. The joined text has no outer brackets; a composite adds
    // them where they matter.
    QStringList parts;
    for (const QString &column : m_columns)
        parts << ColumnSQL(column);
    return parts.join(QStringLiteral(" OR "));
}

// --- date ---------------------------------------------------------------------------------

TFindDateCondition::TFindDateCondition(const TycConnectionBase &dialect, TDateTime date, TFindDateConditionKind kind,
                                       const QStringList &columns)
    : m_dialect(dialect), m_date(date), m_kind(kind), m_columns(columns)
{
    YC_ASSERT(!m_columns.isEmpty());
    // The comparisons use the date and the date plus one as bounds, which enclose one calendar day
    // only if the date starts at midnight.
    YC_ASSERT(std::trunc(date) == date);
}

// The kind is a parameter, not read from m_kind, because "Equal to" calls this method again with
// two other kinds.
QString TFindDateCondition::ColumnSQL(const QString &column, TFindDateConditionKind kind) const
{
    const QString day = m_dialect.DateTimeToSQL(m_date);
    // Column values may carry a time, so the end of the day is expressed as "before the next day".
    // For 10 March, "Earlier than or equal to" becomes < 11 March and still finds 10 March 18:30,
    // while "Later than" becomes >= 11 March and skips it.
    const QString nextDay = m_dialect.DateTimeToSQL(m_date + 1);
    switch (kind) {
    case fdckEarlierThan: return column + QStringLiteral(" < ") + day;
    case fdckEarlierThanOrEqualTo: return column + QStringLiteral(" < ") + nextDay;
    case fdckLaterThan: return column + QStringLiteral(" >= ") + nextDay;
    case fdckLaterThanOrEqualTo: return column + QStringLiteral(" >= ") + day;
    case fdckEqualTo:
        // Gives (column >= day) AND (column < next day), which matches whatever the time of day.
        return TFindUtils::Combine(fcoAnd, ColumnSQL(column, fdckLaterThanOrEqualTo),
                                   ColumnSQL(column, fdckEarlierThanOrEqualTo));
    default: RaiseAssertion(__FILE__, __LINE__, "date condition kind");
    }
}

QString TFindDateCondition::GetSQL() const
{
    QStringList parts;
    for (const QString &column : m_columns)
        parts << ColumnSQL(column, m_kind);
    return parts.join(QStringLiteral(" OR "));
}

// --- composite --------------------------------------------------------------------------

TFindConditionComposite::TFindConditionComposite(const TycConnectionBase &dialect, TFindConditionOperator op)
    : m_dialect(dialect), m_operator(op)
{
}

QString TFindConditionComposite::GetSQL() const
{
    // No conditions means no restriction: the result is empty, and the caller must not put a WHERE
    // in front of it.
    if (m_conditions.empty())
        return {};
    QString op;
    switch (m_operator) {
    case fcoAnd: op = QStringLiteral(" AND "); break;
    case fcoOr: op = QStringLiteral(" OR "); break;
    default: RaiseAssertion(__FILE__, __LINE__, "condition operator");
    }
    QString sql = m_conditions.front()->GetSQL();
    // Children may contain OR, which binds weaker than AND. "A OR B" joined with "C" by AND must
    // read (A OR B) AND (C); a single condition needs no brackets.
    if (m_conditions.size() > 1)
        sql = u'(' + sql + u')';
    for (std::size_t i = 1; i < m_conditions.size(); ++i)
        sql += op + u'(' + m_conditions[i]->GetSQL() + u')';
    return sql;
}

void TFindConditionComposite::Add(std::unique_ptr<TFindConditionBase> condition)
{
    // GetSQL calls each child without a null check, so null is stopped here.
    YC_ASSERT(condition != nullptr);
    m_conditions.push_back(std::move(condition));
}

// The text goes into the clause unchanged, so the caller has to quote and escape its values for
// the dialect.
void TFindConditionComposite::AddSQL(const QString &sql)
{
    Add(std::make_unique<TSimpleFindCondition>(sql));
}

void TFindConditionComposite::AddText(const QStringList &columns, TFindTextConditionKind kind, const QString &text)
{
    Add(std::make_unique<TFindTextCondition>(m_dialect, text, kind, columns));
}

void TFindConditionComposite::AddDate(const QStringList &columns, TFindDateConditionKind kind, TDateTime date)
{
    Add(std::make_unique<TFindDateCondition>(m_dialect, date, kind, columns));
}

// The composite keeps ownership. The pointer stays valid when more conditions are added, since
// only the owning pointers move, and ends with the composite.
TFindConditionBase *TFindConditionComposite::GetCondition(int index) const
{
    CheckListIndex(index, qsizetype(m_conditions.size()));
    return m_conditions[std::size_t(index)].get();
}

// --- TFindUtils ---------------------------------------------------------------------------

QString TFindUtils::Combine(TFindConditionOperator op, const QString &a, const QString &b)
{
    switch (op) {
    case fcoAnd: return FormatArgs(QStringLiteral("(%s) AND (%s)"), a, b);
    case fcoOr: return FormatArgs(QStringLiteral("(%s) OR (%s)"), a, b);
    }
    RaiseAssertion(__FILE__, __LINE__, "condition operator");
}

namespace {

// Indexed by the enum value, so the order must follow TFindTextConditionKind. The macro only marks
// the texts for translation; the lookup happens when a caption is asked for, under the same
// context name.
const char *const TextKindCaptions[] = {
    QT_TRANSLATE_NOOP("TFindUtils", "[Any]"), QT_TRANSLATE_NOOP("TFindUtils", "Contains"),
    QT_TRANSLATE_NOOP("TFindUtils", "Starts with"), QT_TRANSLATE_NOOP("TFindUtils", "Equal to")};

// Same rule as above, with TFindDateConditionKind giving the order.
const char *const DateKindCaptions[] = {
    QT_TRANSLATE_NOOP("TFindUtils", "[Any]"),
    QT_TRANSLATE_NOOP("TFindUtils", "Earlier than"),
    QT_TRANSLATE_NOOP("TFindUtils", "Earlier than or equal to"),
    QT_TRANSLATE_NOOP("TFindUtils", "Later than"),
    QT_TRANSLATE_NOOP("TFindUtils", "Later than or equal to"),
    QT_TRANSLATE_NOOP("TFindUtils", "Equal to")};

int IndexOfValue(const TFindListItems &items, int value)
{
    for (int i = 0; i < items.size(); ++i)
        if (items[i].Value == value)
            return i;
    // Callers must be ready for -1, which means that no item has the value.
    return -1;
}

int ValueAt(const TFindListItems &items, int index)
{
    CheckListIndex(index, items.size());
    return items[index].Value;
}

} // namespace

QString TFindUtils::GetTextConditionKindCaption(TFindTextConditionKind kind)
{
    // The enum is unsigned, so the upper bound is the only one to check before indexing the
    // captions.
    YC_ASSERT(kind <= ftckEqualTo);
    return QCoreApplication::translate("TFindUtils", TextKindCaptions[kind]);
}

QString TFindUtils::GetDateConditionKindCaption(TFindDateConditionKind kind)
{
    YC_ASSERT(kind <= fdckEqualTo);
    return QCoreApplication::translate("TFindUtils", DateKindCaptions[kind]);
}

void TFindUtils::FillTextConditionKinds(TFindListItems &items)
{
    items.clear();
    // Each item stores its kind as value, so lookups still work if a caller removes or reorders
    // items: without "[Any]", index 0 gives ftckContains.
    for (int kind = ftckAny; kind <= ftckEqualTo; ++kind)
        items.append({GetTextConditionKindCaption(TFindTextConditionKind(kind)), kind});
}

void TFindUtils::FillDateConditionKinds(TFindListItems &items)
{
    items.clear();
    for (int kind = fdckAny; kind <= fdckEqualTo; ++kind)
        items.append({GetDateConditionKindCaption(TFindDateConditionKind(kind)), kind});
}

int TFindUtils::IndexOfTextConditionKind(const TFindListItems &items, TFindTextConditionKind kind)
{
    return IndexOfValue(items, kind);
}

int TFindUtils::IndexOfDateConditionKind(const TFindListItems &items, TFindDateConditionKind kind)
{
    return IndexOfValue(items, kind);
}

TFindTextConditionKind TFindUtils::GetTextConditionKind(const TFindListItems &items, int index)
{
    // The cast does not check the value, so the list must be one filled with text condition kinds.
    return TFindTextConditionKind(ValueAt(items, index));
}

TFindDateConditionKind TFindUtils::GetDateConditionKind(const TFindListItems &items, int index)
{
    return TFindDateConditionKind(ValueAt(items, index));
}

int TFindUtils::GetFieldInfoIndex(const TFindListItems &items, int index)
{
    return ValueAt(items, index);
}

void TFindUtils::FillFieldInfos(const TFindFieldInfoDynArray &infos, TFindListItems &items)
{
    items.clear();
    // The value is the position in infos, so infos must keep its order for as long as the list is
    // used with GetFieldInfoIndex.
    for (int i = 0; i < infos.size(); ++i)
        items.append({infos[i].Caption, i});
}

void TFindUtils::AddFieldInfo(TFindFieldInfoDynArray &infos, const QString &caption, const QString &column)
{
    infos.append({caption, {column}});
}

// --- field groups ----------------------------------------------------------------------------

TFindFieldInfoDynArray TFindFieldGroupInfo::GetFieldInfos(TycConnectionBase &connection, const TInfoClass &infoClass,
                                                          bool none)
{
    if (none)
        return {};
    TFindFieldInfoDynArray infos;
    // The first entry searches the text columns together. Splitting an empty column list without
    // SkipEmptyParts would give one column with an empty name.
    infos.append({TFindUtils::GetTextConditionKindCaption(ftckAny),
                  connection.GetColumnList(infoClass.TableName(), clkText).split(u',', Qt::SkipEmptyParts)});
    if (infoClass.ClassName() == QLatin1String("TContact"))
        AppendFieldInfos(infos, TContactFieldGroupInfo::GetFieldInfos(false));
    return infos;
}

void TFindFieldGroupInfo::AppendFieldInfos(TFindFieldInfoDynArray &infos, const TFindFieldInfoDynArray &more)
{
    infos.append(more);
}
