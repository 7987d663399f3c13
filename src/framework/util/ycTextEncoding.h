#pragma once
// The encodings a text file may be written in, and which one a file without
// a byte-order mark most likely is: imported address books, settings, rule
// files and word lists all get the same guess. Address books exported on
// another desktop arrive in that desktop's code page (GBK, Big5, Shift-JIS,
// Windows-1252, ISO-8859-5...) or in UTF-16 without a mark; read in ours
// they would turn into other letters unnoticed.

#include "ycException.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <optional>

struct TTextEncodingInfo
{
    QString Name; // the converter's name
    QString Caption;
};

// Text that cannot be read in the encoding asked for; names that encoding.
class ETextDecodeError : public Exception
{
public:
    ETextDecodeError(const QString &message, const QString &encoding) : Exception(message), m_encoding(encoding) {}
    const QString &Encoding() const { return m_encoding; }

private:
    QString m_encoding;
};

// The guess for one file.
struct TTextGuess
{
    QString Encoding;
    // Whether no other reading a detector or the desktop's code page
    // proposed is text too and gives other letters; a file that is not sure
    // must get no letters it did not hold, which might mean others in the
    // encoding it is really in.
    bool Sure = true;
    // That other reading's encoding, where there is one.
    QString Rival;
};

class TTextEncoding
{
public:
    // The encodings the import wizard offers, in the order it lists them.
    static const QList<TTextEncodingInfo> &Known();
    // The program's one guess for text files, in this order: a byte-order
    // mark; valid UTF-8; UTF-16 told by its zero bytes; UTF-8 with a few
    // stray bytes; then the legacy code pages. There the detector decides
    // where it reads the file into text (uchardet's answer, or a sibling
    // code page of it whose reading fits better); the desktop's code page
    // (TFileUtils::LegacyCodecName) breaks a tie between uchardet and a
    // confident ICU, and reads the files uchardet has no answer for. A
    // reading that is plainly no text is never the answer while another
    // is; with none, the desktop's code page is, so that a file nothing
    // reads whole fails DecodeWhole and the user is asked.
    static TTextGuess GuessReading(const QByteArray &bytes);
    static QString Guess(const QByteArray &bytes) { return GuessReading(bytes).Encoding; }
    // The encoding named by the byte-order mark the bytes start with; empty
    // without one.
    static QString ByteOrderMarkEncoding(const QByteArray &bytes);
    // The bytes as text; a byte-order mark is dropped, and so is a last odd
    // byte of UTF-16 (the guess allows one). Bytes that are no text in the
    // encoding become replacement characters. Raises ETextDecodeError for
    // an encoding no converter knows.
    static QString Decode(const QByteArray &bytes, const QString &encoding);
    // As Decode, but bytes that are no text in the encoding (a mark of
    // UTF-8 before other bytes, half a UTF-16 pair) raise ETextDecodeError
    // instead of becoming replacement characters: a guess that reads only
    // part of a file is a wrong guess.
    static QString DecodeWhole(const QByteArray &bytes, const QString &encoding);
    // Decode in the guess.
    static QString DecodeGuessed(const QByteArray &bytes);
    // The text in the encoding, after a byte-order mark when asked; none
    // when a character has no bytes in it. Raises ETextDecodeError for an
    // encoding no converter knows.
    static std::optional<QByteArray> Encode(const QString &text, const QString &encoding, bool byteOrderMark);
    static bool IsValidUtf8(const QByteArray &bytes);
    // The DOS code page text files are kept in on a desktop of the locale
    // ("OEM" text): IBM850 in Western Europe, IBM866 for Cyrillic, IBM852
    // in Central Europe..., IBM437 in the US and where the locale has none.
    static QString OemCodePageOf(const QLocale &locale);
    // The caption of a known encoding, else the name itself.
    static QString CaptionOf(const QString &encoding);

private:
    static QString DecodeWith(const QByteArray &bytes, const QString &encoding, bool whole);
};
