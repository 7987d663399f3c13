#pragma once
// What a find or filter looks for, as a tree of conditions that renders
// itself as the text of an SQL WHERE clause in the dialect of a connection.
// Text conditions match one text against several columns, date conditions
// compare several date columns with one whole day, and a composite joins
// conditions with AND or OR.

#include "db/ycDB.h"
#include "util/ycDateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TInfoClass;

enum TFindTextConditionKind : quint8 { ftckAny = 0, ftckContains = 1, ftckStartsWith = 2, ftckEqualTo = 3 };
enum TFindDateConditionKind : quint8 {
    fdckAny = 0,
    fdckEarlierThan = 1,
    fdckEarlierThanOrEqualTo = 2,
    fdckLaterThan = 3,
    fdckLaterThanOrEqualTo = 4,
    fdckEqualTo = 5,
};
enum TFindConditionOperator : quint8 { fcoAnd = 0, fcoOr = 1 };

class TFindConditionBase
{
public:
    virtual ~TFindConditionBase() = default;
    virtual QString GetSQL() const = 0;
};

// A ready SQL text.
class TSimpleFindCondition : public TFindConditionBase
{
public:
    explicit TSimpleFindCondition(QString sql) : m_sql(std::move(sql)) {}
    QString GetSQL() const override { return m_sql; }

private:
    QString m_sql;
};

class TFindTextCondition : public TFindConditionBase
{
public:
    // Asserts at least one column.
    TFindTextCondition(const TycConnectionBase &dialect, const QString &text, TFindTextConditionKind kind,
                       const QStringList &columns);
    QString GetSQL() const override;

private:
    QString ColumnSQL(const QString &column) const;

    const TycConnectionBase &m_dialect;
    QString m_text;
    TFindTextConditionKind m_kind;
    QStringList m_columns;
};

class TFindDateCondition : public TFindConditionBase
{
public:
    // Asserts at least one column and a date without time.
    TFindDateCondition(const TycConnectionBase &dialect, TDateTime date, TFindDateConditionKind kind,
                       const QStringList &columns);
    QString GetSQL() const override;

private:
    QString ColumnSQL(const QString &column, TFindDateConditionKind kind) const;

    const TycConnectionBase &m_dialect;
    TDateTime m_date;
    TFindDateConditionKind m_kind;
    QStringList m_columns;
};

class TFindConditionComposite : public TFindConditionBase
{
public:
    TFindConditionComposite(const TycConnectionBase &dialect, TFindConditionOperator op);
    QString GetSQL() const override;

    void Add(std::unique_ptr<TFindConditionBase> condition);
    void AddSQL(const QString &sql);
    void AddText(const QStringList &columns, TFindTextConditionKind kind, const QString &text);
    void AddDate(const QStringList &columns, TFindDateConditionKind kind, TDateTime date);
    int GetCount() const { return int(m_conditions.size()); }
    TFindConditionBase *GetCondition(int index) const;

private:
    const TycConnectionBase &m_dialect;
    TFindConditionOperator m_operator;
    std::vector<std::unique_ptr<TFindConditionBase>> m_conditions;
};

// One entry of the fields a find can search: a caption and its columns.
struct TFindFieldInfo
{
    QString Caption;
    QStringList FieldNames;
};
using TFindFieldInfoDynArray = QList<TFindFieldInfo>;

// An item of a pick list: its caption and the value it stands for.
struct TFindListItem
{
    QString Caption;
    int Value;
};
using TFindListItems = QList<TFindListItem>;

class TFindUtils
{
public:
    // "(a) AND (b)" or "(a) OR (b)".
    static QString Combine(TFindConditionOperator op, const QString &a, const QString &b);

    static void FillTextConditionKinds(TFindListItems &items);
    static void FillDateConditionKinds(TFindListItems &items);
    static int IndexOfTextConditionKind(const TFindListItems &items, TFindTextConditionKind kind);
    static int IndexOfDateConditionKind(const TFindListItems &items, TFindDateConditionKind kind);
    static TFindTextConditionKind GetTextConditionKind(const TFindListItems &items, int index);
    static TFindDateConditionKind GetDateConditionKind(const TFindListItems &items, int index);
    static int GetFieldInfoIndex(const TFindListItems &items, int index);
    static QString GetTextConditionKindCaption(TFindTextConditionKind kind);
    static QString GetDateConditionKindCaption(TFindDateConditionKind kind);

    static void FillFieldInfos(const TFindFieldInfoDynArray &infos, TFindListItems &items);
    static void AddFieldInfo(TFindFieldInfoDynArray &infos, const QString &caption, const QString &column);
};

class TFindFieldGroupInfo
{
public:
    // Empty with the flag set; else "[Any]" with the text and memo columns
    // of the class's table, and for contacts their seven field groups.
    static TFindFieldInfoDynArray GetFieldInfos(TycConnectionBase &connection, const TInfoClass &infoClass,
                                                bool none);
    static void AppendFieldInfos(TFindFieldInfoDynArray &infos, const TFindFieldInfoDynArray &more);
};

class TContactFieldGroupInfo
{
public:
    static constexpr int GroupCount = 7;
    static TFindFieldInfoDynArray GetFieldInfos(bool none);
    static QString GetGroupCaption(int group);
    static QStringList GetGroupColumns(int group);
};
