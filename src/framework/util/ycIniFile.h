#pragma once
// The program's INI files, read and written the way the Windows profile
// functions do: section and key names compare without regard to case, values
// are kept exactly as written (not trimmed, unquoted or split), and the order
// of sections, keys, comments and blank lines, and the line breaks, survive a
// rewrite.
//
// Reading decodes in the encoding TTextEncoding::Guess gives the file.
// Writing keeps that encoding and the byte-order mark, so the lines a save
// does not change keep their bytes (a text the encoding cannot hold is
// written in UTF-8; a new file is UTF-8); it goes aside and is renamed over
// the file, so a failed save never leaves half a file.

#include "ycFileUtils.h"

#include <QString>
#include <QStringList>
#include <vector>

class TycIniFile
{
public:
    // A missing file reads as empty. With autoSave every write is saved at
    // once (profile semantics); without it UpdateFile saves.
    explicit TycIniFile(QString fileName, bool autoSave = true);

    const QString &FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    void WriteString(const QString &section, const QString &key, const QString &value);
    // Decimal or "$"/"0x" hexadecimal; anything else gives the default.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    void WriteInteger(const QString &section, const QString &key, int value);
    // Any non-zero integer is True; written as "1"/"0".
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    void WriteBool(const QString &section, const QString &key, bool value);
    // Invariant "." decimal point.
    double ReadFloat(const QString &section, const QString &key, double defaultValue) const;
    void WriteFloat(const QString &section, const QString &key, double value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const; // its key names
    QStringList ReadSectionValues(const QString &section) const; // "key=value"
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

    // Saves now; raises Exception when the file cannot be written.
    void UpdateFile();
    // Reads the file again, dropping unsaved changes.
    void Reload();
    bool IsModified() const { return m_modified; }

private:
    struct Line
    {
        QString text; // the whole line as written, for lines that are no key
        QString key; // empty for comments, blanks and other lines
        QString value;
    };
    struct Section
    {
        QString header; // the whole "[name]" line; empty for lines before any section
        QString name;
        std::vector<Line> lines;
    };

    void Parse(const QString &text);
    QString Serialize() const;
    const Section *FindSection(const QString &name) const;
    Section *FindSection(const QString &name);
    static const Line *FindKey(const Section &section, const QString &key);
    Section &AddSection(const QString &name);
    void Changed();

    QString m_fileName;
    TTextFileFormat m_format;
    QString m_lineBreak;
    bool m_autoSave;
    bool m_modified = false;
    std::vector<Section> m_sections; // the first one holds the lines before any header
};
