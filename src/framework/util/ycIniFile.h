#pragma once
// The program's INI files, read and written the way the Windows profile
// functions do: section and key names compare without regard to case, values
// are kept exactly as written (not trimmed, unquoted or split), and the order
// of sections, keys, comments and blank lines, and the line breaks, survive a
// rewrite.
//
// Reading decodes in the encoding TTextEncoding::Guess gives the file.
// Writing keeps the lines a save does not change byte for byte, and writes
// the changed ones in that encoding with the file's line break (a new file
// is UTF-8): a value the file cannot take is refused with the reason (see
// TTextFile), never written in another encoding. It goes aside and is
// renamed over the file, so a failed save never leaves half a file.

#include "ycTextFile.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TycIniFile
{
public:
    // A missing file reads as empty. With autoSave every write is saved at
    // once (profile semantics); without it UpdateFile saves.
    explicit TycIniFile(QString fileName, bool autoSave = true);

    const QString &FileName() const { return m_fileName; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Raises Exception, keeping nothing, when the file cannot take the value
    // (WhyNotWritable), or with autoSave when it cannot be saved.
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

    // The changes the function makes are one change of the file: kept, and
    // with autoSave saved in one write, only when every one of them
    // succeeds. Whatever fails, the file and what was read of it are left
    // as they were and the error is raised again. Every write above is one
    // such change of its own.
    void Update(const std::function<void()> &change);

    // Why writing the value would be refused on saving; empty when it
    // would not.
    QString WhyNotWritable(const QString &section, const QString &key, const QString &value) const;
    // Saves now; raises Exception when the file cannot be written, or cannot
    // take a changed line (nothing is written then).
    void UpdateFile();
    // Reads the file again, dropping unsaved changes.
    void Reload();
    bool IsModified() const { return m_modified; }

private:
    struct Line
    {
        TTextLine line; // the whole line, with the bytes it was read from
        QString key; // empty for comments, blanks and other lines
        QString value;
    };
    struct Section
    {
        TTextLine header; // the "[name]" line; no text for the lines before any section
        QString name;
        std::vector<Line> lines;
    };

    void Parse(std::vector<TTextLine> lines);
    std::vector<TTextLine> Serialize() const;
    const Section *FindSection(const QString &name) const;
    Section *FindSection(const QString &name);
    static const Line *FindKey(const Section &section, const QString &key);
    Section &AddSection(const QString &name);
    void SetString(const QString &section, const QString &key, const QString &value);

    QString m_fileName;
    TTextFile m_file; // the format it was read in; the lines live in the sections
    bool m_autoSave;
    bool m_modified = false;
    std::vector<Section> m_sections; // the first one holds the lines before any header
};
