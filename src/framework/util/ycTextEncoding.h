#pragma once
// The encodings a text file may be written in, and which one a file without
// a byte-order mark most likely is: imported address books, settings, rule
// files and word lists all get the same guess. Address books exported on
// another desktop arrive in that desktop's code page (GBK, Big5, Shift-JIS,
// Windows-1252) or in UTF-16 without a mark; read in ours they would turn
// into other letters unnoticed.

#include "ycException.h"

#include <QByteArray>
#include <QList>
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

class TTextEncoding
{
public:
    // The encodings the import wizard offers, in the order it lists them.
    static const QList<TTextEncodingInfo> &Known();
    // The program's one guess for text files. Each candidate is judged by
    // whether it reads the whole sample into text of a plausible script: a
    // byte-order mark decides; valid UTF-8 without zero bytes is UTF-8;
    // UTF-16 needs zero bytes in number (a stray NUL is no evidence);
    // then the legacy code page (TFileUtils::LegacyCodecName) when it
    // reads the file plausibly, unless a charset detector is far surer;
    // else the detector's answer when it reads plausibly. With no such
    // candidate the legacy code page is the answer, so that a file no
    // candidate reads whole fails DecodeWhole and the user is asked.
    static QString Guess(const QByteArray &bytes);
    // The encoding named by the byte-order mark the bytes start with; empty
    // without one.
    static QString ByteOrderMarkEncoding(const QByteArray &bytes);
    // The bytes as text; a byte-order mark is dropped, and so is a last odd
    // byte of UTF-16 (the guess allows one). Raises ETextDecodeError for an
    // encoding no converter knows.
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
    // The caption of a known encoding, else the name itself.
    static QString CaptionOf(const QString &encoding);

private:
    static QString DecodeWith(const QByteArray &bytes, const QString &encoding, bool whole);
};
