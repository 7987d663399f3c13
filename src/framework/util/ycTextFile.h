#pragma once
// A text file the program edits line by line (settings, import rules, word
// lists), kept as it was read: each line's bytes beside its text. A line
// the program leaves alone is written back byte for byte, whatever its
// bytes were read as, so a guess that read the file wrong, or bytes that
// are no text in it, are never written over; a changed or new line is
// written in the file's encoding with its line break. A change the file
// cannot take (a letter its encoding lacks, one its reading cannot vouch
// for, a replacement character standing for bytes it lost) is refused:
// nothing is written and the error says why.

#include "ycFileUtils.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct TTextLine
{
    TTextLine() = default;
    // A line the program writes.
    explicit TTextLine(QString text) : Text(std::move(text)) {}

    QString Text; // without its line break
    bool FromFile() const { return m_fromFile; }
    // Read and not changed since: written back as its bytes.
    bool Unchanged() const { return m_fromFile && Text == m_readText; }

private:
    friend class TTextFile;
    bool m_fromFile = false;
    QString m_readText;
    QByteArray m_bytes; // without the line break
    QString m_end; // the line break as read: "\n", "\r\n", "\r", or none on a last line
    QByteArray m_endBytes;
};

class TTextFile
{
public:
    // A new file: UTF-8 without a mark, LF line breaks.
    TTextFile() = default;
    // Raises Exception when the file cannot be read.
    static TTextFile Read(const QString &fileName);
    static TTextFile FromBytes(const QByteArray &bytes);
    // The text between line breaks, each of LF, CR LF and a lone CR being
    // one break, as every text file is split into lines; a text ending in a
    // break ends with an empty piece.
    static QStringList SplitText(const QString &text);

    const TTextFileFormat &Format() const { return m_format; }
    // What a changed or new line ends with: the break most lines were read with.
    const QString &LineBreak() const { return m_lineBreak; }
    std::vector<TTextLine> &Lines() { return m_lines; }
    const std::vector<TTextLine> &Lines() const { return m_lines; }
    // The text the lines make, line breaks included.
    QString Text() const;

    // Why a changed line holding the text could not be written; empty when
    // it can.
    QString WhyNotWritable(const QString &text) const;
    // The file's bytes with the lines as they are now; raises Exception
    // naming why when a changed line cannot be written.
    QByteArray ToBytes() const;
    // Written aside and renamed over the file. Raises Exception, writing
    // nothing, when a changed line cannot be written, when the file would
    // read back as other text (another guess for its new bytes), or when it
    // cannot be written.
    void Write(const QString &fileName) const;

private:
    struct TLinePiece
    {
        QByteArrayView bytes; // without the line break
        QByteArrayView end; // the line break; empty on a last line without one
        QString endText;
    };

    void Split(QByteArrayView body);
    std::vector<TLinePiece> LinePieces(QByteArrayView body) const;
    void ChooseLineBreak(const std::vector<TLinePiece> &pieces);
    std::optional<QStringList> WholeLineTexts(QByteArrayView body, size_t pieces) const;
    QString LineText(QByteArrayView bytes);
    void AddLine(const TLinePiece &piece, QString text);
    QString EndOf(size_t index) const;
    QByteArray Encoded(const QString &text) const;

    TTextFileFormat m_format;
    QString m_lineBreak = QStringLiteral("\n");
    std::vector<TTextLine> m_lines;
    // The bytes after the last whole code unit of a file cut short: no
    // text, written back after the lines, where they were read.
    QByteArray m_tail;
    // The characters outside ASCII the file held: a file whose reading is
    // not sure may take these again, since they keep their bytes.
    QSet<char32_t> m_held;
};
