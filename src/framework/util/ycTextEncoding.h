#pragma once
// The encodings a text file may be written in, and which one a file without
// a byte-order mark most likely is: imported address books, settings and
// word lists all get the same guess. Address books exported on another
// desktop arrive in that desktop's code page (GBK, Big5, Shift-JIS,
// Windows-1252) or in UTF-16 without a mark; read in ours they would turn
// into other letters unnoticed.

#include "ycException.h"

#include <QByteArray>
#include <QList>
#include <QString>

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
    // The program's one guess for text files: a byte-order mark decides;
    // then UTF-16 told by where its zero bytes fall; then valid UTF-8; then
    // the charset detector, when it is sure enough; otherwise the legacy
    // code page (TFileUtils::LegacyCodecName).
    static QString Guess(const QByteArray &bytes);
    // The bytes as text; a byte-order mark is dropped. Raises
    // ETextDecodeError for an encoding no converter knows.
    static QString Decode(const QByteArray &bytes, const QString &encoding);
    // As Decode, but bytes that are no text in the encoding (a mark of
    // UTF-8 before other bytes, half a UTF-16 pair) raise ETextDecodeError
    // instead of becoming replacement characters: a guess that reads only
    // part of a file is a wrong guess.
    static QString DecodeWhole(const QByteArray &bytes, const QString &encoding);
    // Decode in the guess.
    static QString DecodeGuessed(const QByteArray &bytes);
    static bool IsValidUtf8(const QByteArray &bytes);
    // The caption of a known encoding, else the name itself.
    static QString CaptionOf(const QString &encoding);

private:
    static QString DecodeWith(const QByteArray &bytes, const QString &encoding, bool whole);
};
