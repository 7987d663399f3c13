#include "ycIniFile.h"

#include "ycException.h"
#include "ycFileUtils.h"

#include <QFileInfo>
#include <utility>
#include <QLocale>

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "[name]" gives name; anything after the closing bracket is ignored, as the
// profile functions do.
bool ParseHeader(const QString &line, QString &name)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const int close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool ParseKey(const QString &line, QString &key, QString &value)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return false;
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1);
    return !key.isEmpty();
}

} // namespace

TycIniFile::TycIniFile(QString fileName, bool autoSave)
    : m_fileName(std::move(fileName)), m_autoSave(autoSave)
{
    Reload();
}

void TycIniFile::Reload()
{
    m_sections.clear();
    m_sections.push_back(Section{});
    m_modified = false;
    m_file = QFileInfo::exists(m_fileName) ? TTextFile::Read(m_fileName) : TTextFile();
    Parse(std::move(m_file.Lines()));
    m_file.Lines().clear();
}

void TycIniFile::Parse(std::vector<TTextLine> lines)
{
    for (TTextLine &line : lines) {
        QString name, key, value;
        if (ParseHeader(line.Text, name))
            m_sections.push_back(Section{std::move(line), name, {}});
        else if (ParseKey(line.Text, key, value))
            m_sections.back().lines.push_back(Line{std::move(line), key, value});
        else
            m_sections.back().lines.push_back(Line{std::move(line), {}, {}});
    }
}

std::vector<TTextLine> TycIniFile::Serialize() const
{
    std::vector<TTextLine> lines;
    for (const Section &section : m_sections) {
        if (!section.header.Text.isEmpty())
            lines.push_back(section.header);
        for (const Line &line : section.lines)
            lines.push_back(line.line);
    }
    return lines;
}

const TycIniFile::Section *TycIniFile::FindSection(const QString &name) const
{
    // Skips the head part: it has no name and no header line.
    for (size_t i = 1; i < m_sections.size(); ++i) {
        if (SameName(m_sections[i].name, name))
            return &m_sections[i];
    }
    return nullptr;
}

TycIniFile::Section *TycIniFile::FindSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).FindSection(name));
}

const TycIniFile::Line *TycIniFile::FindKey(const Section &section, const QString &key)
{
    for (const Line &line : section.lines) {
        if (!line.key.isEmpty() && SameName(line.key, key))
            return &line;
    }
    return nullptr;
}

TycIniFile::Section &TycIniFile::AddSection(const QString &name)
{
    // Keep sections apart with a blank line, as hand-written files are.
    Section &last = m_sections.back();
    if (m_sections.size() > 1 && (last.lines.empty() || !last.lines.back().line.Text.trimmed().isEmpty()))
        last.lines.push_back(Line{});
    m_sections.push_back(Section{TTextLine(QLatin1Char('[') + name + QLatin1Char(']')), name, {}});
    return m_sections.back();
}

void TycIniFile::Update(const std::function<void()> &change)
{
    const std::vector<Section> before = m_sections;
    const bool modified = std::exchange(m_modified, false);
    const bool autoSave = std::exchange(m_autoSave, false);
    try {
        change();
        m_autoSave = autoSave;
        const bool changed = std::exchange(m_modified, m_modified || modified);
        if (m_autoSave && changed)
            UpdateFile();
    } catch (...) {
        m_sections = before;
        m_modified = modified;
        m_autoSave = autoSave;
        throw;
    }
}

QString TycIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *s = FindSection(section);
    const Line *line = s ? FindKey(*s, key) : nullptr;
    return line ? line->value : defaultValue;
}

void TycIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    Update([&] { SetString(section, key, value); });
}

// A value the file cannot take is refused before it is kept, so that it
// does not fail every later save of the file too.
void TycIniFile::SetString(const QString &section, const QString &key, const QString &value)
{
    Section *s = FindSection(section);
    auto *line = s ? const_cast<Line *>(FindKey(*s, key)) : nullptr;
    if (line && line->value == value)
        return;
    if (const QString why = WhyNotWritable(section, key, value); !why.isEmpty())
        throw Exception(TFileUtils::CannotWriteText(m_fileName, why));
    if (!s)
        s = &AddSection(section);
    if (!line) {
        // New keys go after the section's last key, before trailing blank lines.
        auto pos = s->lines.end();
        while (pos != s->lines.begin() && (pos - 1)->key.isEmpty() && (pos - 1)->line.Text.trimmed().isEmpty())
            --pos;
        line = &*s->lines.insert(pos, Line{TTextLine(), key, QString()});
    }
    line->value = value;
    line->line.Text = line->key + QLatin1Char('=') + value;
    m_modified = true;
}

int TycIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = ReadString(section, key, QString()).trimmed();
    bool ok = false;
    int value = 0;
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toInt(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

void TycIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TycIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TycIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TycIniFile::ReadFloat(const QString &section, const QString &key, double defaultValue) const
{
    bool ok = false;
    const double value = QLocale::c().toDouble(ReadString(section, key, QString()).trimmed(), &ok);
    return ok ? value : defaultValue;
}

void TycIniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest));
}

bool TycIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool TycIniFile::ValueExists(const QString &section, const QString &key) const
{
    const Section *s = FindSection(section);
    return s && FindKey(*s, key);
}

QStringList TycIniFile::ReadSections() const
{
    QStringList names;
    for (size_t i = 1; i < m_sections.size(); ++i)
        names << m_sections[i].name;
    return names;
}

QStringList TycIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *s = FindSection(section)) {
        for (const Line &line : s->lines) {
            if (!line.key.isEmpty())
                keys << line.key;
        }
    }
    return keys;
}

QStringList TycIniFile::ReadSectionValues(const QString &section) const
{
    QStringList values;
    if (const Section *s = FindSection(section)) {
        for (const Line &line : s->lines) {
            if (!line.key.isEmpty())
                values << line.key + QLatin1Char('=') + line.value;
        }
    }
    return values;
}

void TycIniFile::EraseSection(const QString &section)
{
    Update([&] {
        for (size_t i = m_sections.size(); i-- > 1;) {
            if (SameName(m_sections[i].name, section)) {
                m_sections.erase(m_sections.begin() + i);
                m_modified = true;
            }
        }
    });
}

void TycIniFile::DeleteKey(const QString &section, const QString &key)
{
    Section *s = FindSection(section);
    if (!s)
        return;
    Update([&] {
        if (std::erase_if(s->lines, [&](const Line &line) { return !line.key.isEmpty() && SameName(line.key, key); }))
            m_modified = true;
    });
}

QString TycIniFile::WhyNotWritable(const QString &section, const QString &key, const QString &value) const
{
    const Section *s = FindSection(section);
    const Line *line = s ? FindKey(*s, key) : nullptr;
    const QString why = m_file.WhyNotWritable((line ? line->key : key) + QLatin1Char('=') + value);
    return why.isEmpty() && !s ? m_file.WhyNotWritable(QLatin1Char('[') + section + QLatin1Char(']')) : why;
}

void TycIniFile::UpdateFile()
{
    TTextFile file = m_file;
    file.Lines() = Serialize();
    file.Write(m_fileName);
    m_modified = false;
}
