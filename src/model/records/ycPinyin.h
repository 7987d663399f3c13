#pragma once
// Upper-case pinyin of text, read through the GBK (code page 936) code of each
// character: the readings, symbol rows and Greek letters are tables by GBK code.

#include <QString>
#include <QStringEncoder>

// GBK codes of single characters. Qt offers GBK only when it was built with
// ICU; without it initials cannot be made, and that is an error, not an empty
// result.
class TGbkEncoder
{
public:
    // Raises Exception when no GBK encoder is available.
    TGbkEncoder();

    // Called once at start-up, so that a Qt without GBK is reported when the
    // program starts rather than at the first Chinese name.
    static void CheckAvailable();

    // The character's code: 0x00..0x80 for a single byte, lead * 256 + trail for
    // a double-byte code, -1 when GBK has no code for it.
    int CodeOf(char32_t character);

private:
    QStringEncoder m_encoder;
};

enum TPinyinFlag {
    pfWholeSyllables = 1,  // the syllable instead of its initial
    pfMarkUnknown = 2,     // a double-byte character without a reading gives "?"
    pfKeepSingleBytes = 4, // keep every single-byte character, not only letters and digits
};

// Text to upper-case pinyin: characters are counted as code points, so a
// character outside the Basic Multilingual Plane (never in GBK) is one
// character without a reading. Negative flags give an empty text.
QString ConvertToPinyin(const QString &text, int flags);
