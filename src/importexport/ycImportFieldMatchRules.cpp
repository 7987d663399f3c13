#include "ycImportFieldMatchRules.h"

#include "ycAppInfo.h"
#include "ycCommaText.h"
#include "ycDataSchema.h"
#include "util/ycTextFile.h"
#include "util/ycFormat.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "ycLocal.h"
#include "util/ycRegExpr.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString RegExprSection = QStringLiteral("RegExprRule");
const QString GeneralSection = QStringLiteral("GeneralRule");

bool SameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsMessengerField(const QString &fieldName)
{
    static const QStringList names = {QStringLiteral("C_IM"), QStringLiteral("C_IM2"), QStringLiteral("C_IM3"), QStringLiteral("C_IM4")};
    return names.contains(fieldName, Qt::CaseInsensitive);
}

// Keys of blanks only mean nothing; the rest keep their file order.
QList<QPair<QString, QString>> ReadItems(const TycIniFile &ini, const QString &section)
{
    QList<QPair<QString, QString>> items;
    for (const QString &line : ini.ReadSectionValues(section)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? line : line.left(eq)).trimmed();
        if (!key.isEmpty())
            items.append({key, eq < 0 ? QString() : line.mid(eq + 1)});
    }
    return items;
}

// The line (from 1) of each key of the first section of that name, read as
// the INI reader reads the file, so that a rule refused is told by its line
// even where its key is repeated.
QList<int> KeyLines(const QString &fileName, const QString &section)
{
    QList<int> keyLines;
    const std::vector<TTextLine> lines = TTextFile::Read(fileName).Lines();
    bool inSection = false;
    for (int i = 0; i < int(lines.size()); ++i) {
        const QString line = lines[size_t(i)].Text.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.contains(QLatin1Char(']'))) {
            if (inSection)
                break;
            inSection = SameText(line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed(), section);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inSection && !line.startsWith(QLatin1Char(';')) && eq > 0)
            keyLines.append(i + 1);
    }
    return keyLines;
}

bool IsControlOrLineBreak(QChar c)
{
    return c.unicode() < 32 || c.unicode() == 0x85 || c.category() == QChar::Separator_Line
        || c.category() == QChar::Separator_Paragraph;
}

// A key the rule file could not hold on one line as a key: such a field is
// not learned rather than written so that it breaks the file.
bool IsWritableKey(const QString &key)
{
    if (key.isEmpty() || key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';')) || key.contains(QLatin1Char('=')))
        return false;
    return std::none_of(key.begin(), key.end(), &IsControlOrLineBreak);
}

// Whether the rule file, read again, gives back these headers from this
// comma text; one that would come back otherwise (a lone surrogate, which
// no encoding writes) is not learned, since it would never be proposed
// again.
bool ReadsBackEqual(const QString &commaText, const QStringList &headers)
{
    if (QString::fromUtf8(commaText.toUtf8()) != commaText)
        return false;
    QStringList read;
    for (const QString &header : TCommaText::Split(commaText))
        read.append(RuleHeaderOf(header));
    return read == headers;
}

QString RuleFileName(const QString &folder, const QString &className)
{
    const QString bare = className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
    return folder + bare + QStringLiteral(".ini");
}

} // namespace

QString RuleHeaderOf(const QString &header)
{
    QString text = header;
    for (QChar &c : text)
        if (IsControlOrLineBreak(c))
            c = QLatin1Char(' ');
    text = text.simplified();
    if (text.size() <= MaxRuleHeaderLength)
        return text;
    // Never half of a character outside the basic plane.
    const qsizetype kept = text.at(MaxRuleHeaderLength).isLowSurrogate() ? MaxRuleHeaderLength - 1 : MaxRuleHeaderLength;
    return text.left(kept).trimmed();
}

QString RuleKeyOf(const TFieldNameDisplayNamePair &pair)
{
    if (IsMessengerField(pair.FieldName))
        return pair.DisplayName;
    if (TycDataSchema *schema = TycDataSchema::Instance(false))
        return schema->RemoveColumnPrefix(pair.FieldName);
    return pair.FieldName.startsWith(QLatin1String("C_"), Qt::CaseInsensitive) ? pair.FieldName.mid(2) : pair.FieldName;
}

bool TImportFieldBaseMatchRule::Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const
{
    return SameText(RuleHeaderOf(header), pair.DisplayName);
}

bool TRegExprRuleItem::Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const
{
    return SameText(Key, RuleKeyOf(pair)) && TRegExpr::MatchesWhole(Compiled, RuleHeaderOf(header));
}

bool TGeneralRuleItem::Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const
{
    return SameText(Key, RuleKeyOf(pair)) && Headers.contains(RuleHeaderOf(header), Qt::CaseInsensitive);
}

TImportFieldFileDefinedMatchRule::TImportFieldFileDefinedMatchRule(const QString &fileName)
    : m_ini(fileName, false)
{
    LoadRegExprItems();
    LoadGeneralItems();
}

// A rule that does not compile is left out and reported: one bad line of a
// hand-edited or damaged file must not refuse every import of the type.
void TImportFieldFileDefinedMatchRule::LoadRegExprItems()
{
    const auto items = ReadItems(m_ini, RegExprSection);
    QList<int> lines;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto &[key, expression] = items.at(i);
        try {
            m_regExprItems.push_back({key, expression, TRegExpr::CompileWhole(expression, true)});
        } catch (const ERegExprError &e) {
            if (lines.isEmpty())
                lines = KeyLines(m_ini.FileName(), RegExprSection);
            m_problems.append(FormatArgs(QStringLiteral("Import rule file \"%s\", line %d, key \"%s\": %s"), m_ini.FileName(),
                                         lines.value(i), key, e.Message()));
        }
    }
}

void TImportFieldFileDefinedMatchRule::LoadGeneralItems()
{
    for (const auto &[key, commaText] : ReadItems(m_ini, GeneralSection)) {
        QStringList headers;
        for (const QString &header : TCommaText::Split(commaText))
            headers.append(RuleHeaderOf(header));
        m_generalItems.push_back({key, commaText, headers});
    }
}

bool TImportFieldFileDefinedMatchRule::Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const
{
    for (const TRegExprRuleItem &item : m_regExprItems)
        if (item.Matches(header, pair))
            return true;
    for (const TGeneralRuleItem &item : m_generalItems)
        if (item.Matches(header, pair))
            return true;
    return false;
}

// Headers are learned as they are matched: " Mobile" learned as it stood
// would never match again, and a line break written into the file would
// end the line, or start a section of the header's making.
void TImportFieldFileDefinedMatchRule::LearnMatch(const QString &header, const TFieldNameDisplayNamePair &pair)
{
    const QString trimmed = RuleHeaderOf(header);
    if (pair.FieldName.isEmpty() || trimmed.isEmpty() || SameText(trimmed, pair.DisplayName))
        return;
    const QString key = RuleKeyOf(pair);
    if (!IsWritableKey(key))
        return;
    auto item = std::find_if(m_generalItems.begin(), m_generalItems.end(),
                             [&](const TGeneralRuleItem &i) { return SameText(i.Key, key); });
    if (item == m_generalItems.end()) {
        m_generalItems.push_back({key, QString(), {}});
        item = std::prev(m_generalItems.end());
    }
    if (item->Headers.contains(trimmed, Qt::CaseInsensitive))
        return;
    QStringList headers = item->Headers;
    headers.append(trimmed);
    const QString commaText = TCommaText::Join(headers);
    if (!ReadsBackEqual(commaText, headers))
        return;
    // The file keeps the encoding it was read in: a header it cannot hold
    // is told on saving, and the rest is learned.
    if (const QString why = m_ini.WhyNotWritable(GeneralSection, item->Key, commaText); !why.isEmpty()) {
        m_unlearned.append(FormatArgs(QStringLiteral("\"%s\": %s"), trimmed, why));
        return;
    }
    item->Headers = headers;
    item->CommaText = commaText;
    m_ini.WriteString(GeneralSection, item->Key, item->CommaText);
}

// Nothing learned, nothing written: the file keeps its bytes.
void TImportFieldFileDefinedMatchRule::Save()
{
    if (m_ini.IsModified()) {
        QDir().mkpath(QFileInfo(m_ini.FileName()).absolutePath());
        m_ini.UpdateFile();
    }
    if (m_unlearned.isEmpty())
        return;
    const QString unlearned = m_unlearned.join(QLatin1Char('\n'));
    m_unlearned.clear();
    throw Exception(FormatArgs(QStringLiteral("These headers were not learned into the import rule file %s:\n%s"),
                               QDir::toNativeSeparators(m_ini.FileName()), unlearned));
}

void TImportFieldFileDefinedMatchRule::SaveToFile(const QString &fileName)
{
    TycIniFile copy(fileName, false);
    for (const QString &section : {RegExprSection, GeneralSection}) {
        copy.EraseSection(section);
        for (const auto &[key, value] : ReadItems(m_ini, section))
            copy.WriteString(section, key, value);
    }
    copy.UpdateFile();
}

bool TImportFieldCompositeMatchRule::Matches(const QString &header, const TFieldNameDisplayNamePair &pair) const
{
    for (const auto &rule : m_rules)
        if (rule->Matches(header, pair))
            return true;
    return false;
}

TImportFieldMatchRuleManager::TImportFieldMatchRuleManager(int infoTypeID)
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(infoClass != nullptr);
    Build(infoClass->ClassName());
}

std::unique_ptr<TImportFieldMatchRuleManager> TImportFieldMatchRuleManager::ForClassName(const QString &className)
{
    std::unique_ptr<TImportFieldMatchRuleManager> manager(new TImportFieldMatchRuleManager());
    manager->Build(className);
    return manager;
}

void TImportFieldMatchRuleManager::Build(const QString &className)
{
    m_rule.Add(std::make_shared<TImportFieldBaseMatchRule>());
    m_custom = std::make_shared<TImportFieldFileDefinedMatchRule>(RuleFileName(TAppInfo::GetCustomImportRulePath(), className));
    AddFileRule(m_custom);
    for (const QString &folder : {TAppInfo::GetDefaultImportRulePath(), TLocal::GetDefaultImportRulePath()}) {
        const QString fileName = RuleFileName(folder, className);
        if (QFileInfo::exists(fileName))
            AddFileRule(std::make_shared<TImportFieldFileDefinedMatchRule>(fileName));
    }
}

void TImportFieldMatchRuleManager::AddFileRule(const std::shared_ptr<TImportFieldFileDefinedMatchRule> &rule)
{
    m_rule.Add(rule);
    m_problems.append(rule->Problems());
}

TImportTableDataFieldMapping::TImportTableDataFieldMapping(const QStringList &headers, const IImportFieldMatchRule &rule,
                                                           const TFieldNameDisplayNamePairDynArray &fields)
    : m_headers(headers)
{
    for (const QString &header : headers) {
        QString target;
        for (const TFieldNameDisplayNamePair &pair : fields) {
            if (rule.Matches(header, pair)) {
                target = pair.FieldName;
                break;
            }
        }
        m_targets.append(target);
    }
    ProposeHonorifics(fields);
}

// Address books that export a "Title" beside the name parts (Outlook:
// Title, First Name, Middle Name, Last Name, Suffix) mean the honorific,
// "Dr." or "Ms.", not the text a contact is listed by.
void TImportTableDataFieldMapping::ProposeHonorifics(const TFieldNameDisplayNamePairDynArray &fields)
{
    const bool hasSalutation = std::any_of(fields.begin(), fields.end(), [](const TFieldNameDisplayNamePair &pair) {
        return SameText(pair.FieldName, QStringLiteral("C_Salutation"));
    });
    if (!hasSalutation)
        return;
    for (int column = 0; column < m_headers.size(); ++column)
        if (SameText(RuleHeaderOf(m_headers.at(column)), QStringLiteral("Title"))
            && (IsNamePartHeader(column - 1) || IsNamePartHeader(column + 1)))
            m_targets[column] = QStringLiteral("C_Salutation");
}

bool TImportTableDataFieldMapping::IsNamePartHeader(int column) const
{
    static const QStringList nameParts = {QStringLiteral("First Name"), QStringLiteral("Middle Name"),
                                          QStringLiteral("Last Name"), QStringLiteral("Suffix")};
    return column >= 0 && column < m_headers.size() && nameParts.contains(RuleHeaderOf(m_headers.at(column)), Qt::CaseInsensitive);
}

int TImportTableDataFieldMapping::IndexOfHeader(const QString &header) const
{
    for (int i = 0; i < m_headers.size(); ++i)
        if (SameText(m_headers.at(i), header))
            return i;
    return -1;
}

QString TImportTableDataFieldMapping::GetTargetField(const QString &header) const
{
    const int index = IndexOfHeader(header);
    return index < 0 ? QString() : m_targets.at(index);
}

void TImportTableDataFieldMapping::SetTargetField(const QString &header, const QString &fieldName)
{
    const int index = IndexOfHeader(header);
    if (index >= 0)
        m_targets[index] = fieldName;
}
