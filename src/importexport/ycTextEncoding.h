#pragma once
// The encodings an imported text file may be written in, and which one a
// file without a byte-order mark most likely is. Address books exported on
// another desktop arrive in that desktop's code page (GBK, Big5, Shift-JIS,
// Windows-1252); read in ours they would turn into other letters unnoticed.

#include <QByteArray>
#include <QList>
#include <QString>

struct TTextEncodingInfo
{
    QString Name; // the converter's name
    QString Caption;
};

class TTextEncoding
{
public:
    // The encodings the import wizard offers, in the order it lists them.
    static const QList<TTextEncodingInfo> &Known();
    // A byte-order mark decides; then valid UTF-8; then the charset
    // detector, when it is sure enough; otherwise the legacy code page.
    static QString Guess(const QByteArray &bytes);
    // The bytes as text; a byte-order mark is dropped. Raises Exception for
    // an encoding no converter knows.
    static QString Decode(const QByteArray &bytes, const QString &encoding);
    // The caption of a known encoding, else the name itself.
    static QString CaptionOf(const QString &encoding);
};
