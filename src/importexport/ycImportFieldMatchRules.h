#pragma once
// Which field a source column goes to: a header equal to a field's caption
// matches at once; otherwise the rule files of the record type match it by
// expression or by a list of known headers. What the user maps by hand is
// learned into the type's custom rule file.

#include "ycImportExportFields.h"
#include "util/ycIniFile.h"

#include <QRegularExpression>
#include <QStringList>
#include <memory>
#include <vector>

// A header as the rules see it: line breaks and other control characters
// are blanks, and runs of blanks are one, so a header holding a line break
// is learned on one line and matched again. A header longer than
// MaxRuleHeaderLength characters is seen, matched and learned as its first
// ones: an expression's backtracking may cost its whole step bound for each
// character it is given, and a CSV file's header row can be of any length.
// Headers as address books write them, Chinese ones too, are a tenth of it.
constexpr qsizetype MaxRuleHeaderLength = 256;
QString RuleHeaderOf(const QString &header);

// The key a field is filed under in the rule files: the messenger fields by
// their captions (renaming them renames their rules), the rest by column
// name without "C_".
QString RuleKeyOf(const TFieldNameDisplayNamePair &pair);

class IImportFieldMatchRule
{
public:
    virtual ~IImportFieldMatchRule() = default;
    virtual bool Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const = 0;
};

class IImportFieldMatchRuleStorage
{
public:
    virtual ~IImportFieldMatchRuleStorage() = default;
    virtual void LearnMatch(const QString &header, const TFieldNameDisplayNamePair &pair) = 0;
    // Raises Exception when the file cannot be written, or after writing
    // the rest, naming the headers it could not take.
    virtual void Save() = 0;
    virtual void SaveToFile(const QString &fileName) = 0;
};

class TImportFieldBaseMatchRule : public IImportFieldMatchRule
{
public:
    bool Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const override;
};

struct TRegExprRuleItem
{
    QString Key;
    QString Expression;
    QRegularExpression Compiled;
    bool Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const;
};

struct TGeneralRuleItem
{
    QString Key;
    QString CommaText;
    QStringList Headers;
    bool Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const;
};

class TImportFieldFileDefinedMatchRule : public IImportFieldMatchRule, public IImportFieldMatchRuleStorage
{
public:
    // An expression that does not compile is skipped; Problems names its
    // file, key and expression.
    explicit TImportFieldFileDefinedMatchRule(const QString &fileName);

    bool Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const override;
    void LearnMatch(const QString &header, const TFieldNameDisplayNamePair &pair) override;
    void Save() override;
    void SaveToFile(const QString &fileName) override;

    const std::vector<TGeneralRuleItem> &GeneralItems() const { return m_generalItems; }
    const QStringList &Problems() const { return m_problems; }

private:
    void LoadRegExprItems();
    void LoadGeneralItems();

    TycIniFile m_ini;
    QStringList m_problems;
    QStringList m_unlearned; // headers the file could not take, with the reason
    std::vector<TRegExprRuleItem> m_regExprItems;
    std::vector<TGeneralRuleItem> m_generalItems;
};

class TImportFieldCompositeMatchRule : public IImportFieldMatchRule
{
public:
    void Add(std::shared_ptr<IImportFieldMatchRule> rule) { m_rules.push_back(std::move(rule)); }
    bool Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const override;

private:
    std::vector<std::shared_ptr<IImportFieldMatchRule>> m_rules;
};

// The chain of one record type: the caption rule, the custom file, then the
// default and language files where they exist.
class TImportFieldMatchRuleManager
{
public:
    explicit TImportFieldMatchRuleManager(int infoTypeID);
    // For a record class name directly (tests, and types known by class).
    static std::unique_ptr<TImportFieldMatchRuleManager> ForClassName(const QString &className);

    const IImportFieldMatchRule &Rule() const { return m_rule; }
    IImportFieldMatchRuleStorage &Storage() { return *m_custom; }
    // The rules of every file that were left out, one text each.
    const QStringList &Problems() const { return m_problems; }

private:
    TImportFieldMatchRuleManager() = default;
    void Build(const QString &className);
    void AddFileRule(const std::shared_ptr<TImportFieldFileDefinedMatchRule> &rule);

    TImportFieldCompositeMatchRule m_rule;
    QStringList m_problems;
    std::shared_ptr<TImportFieldFileDefinedMatchRule> m_custom;
};

class IImportFieldMapping
{
public:
    virtual ~IImportFieldMapping() = default;
    virtual int GetMappingType() const = 0;
    virtual QString GetTargetField(const QString &header) const = 0;
    virtual void SetTargetField(const QString &header, const QString &fieldName) = 0;
};

// Kept per column position: two columns with one header are two mappings.
class TImportTableDataFieldMapping : public IImportFieldMapping
{
public:
    TImportTableDataFieldMapping(const QStringList &headers, const IImportFieldMatchRule &rule,
                                 const TFieldNameDisplayNamePairDynArray &fields);

    int GetMappingType() const override { return 0; }
    // The first of equal headers (without regard to case); "" when unknown.
    QString GetTargetField(const QString &header) const override;
    void SetTargetField(const QString &header, const QString &fieldName) override;

    int GetColumnCount() const { return int(m_headers.size()); }
    QString GetHeader(int column) const { return m_headers.at(column); }
    QString GetTargetFieldAt(int column) const { return m_targets.at(column); }
    void SetTargetFieldAt(int column, const QString &fieldName) { m_targets[column] = fieldName; }

private:
    int IndexOfHeader(const QString &header) const;
    void ProposeHonorifics(const TFieldNameDisplayNamePairDynArray &fields);
    bool IsNamePartHeader(int column) const;

    QStringList m_headers;
    QStringList m_targets;
};
