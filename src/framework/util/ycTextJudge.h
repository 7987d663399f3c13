#pragma once
// Whether a reading of a file is text a person wrote. A wrong code page
// turns another's letters into a mix of scripts within a word, signs
// between letters, case changing within a word, words of accented letters
// alone; UTF-16 in the wrong byte order into marks on nothing and
// unassigned code points. Real text has such words too (brand names inside
// Chinese or Cyrillic words, "КамАЗ", a Polish "Żółć", an emoticon), but
// few of them: a wrong code page makes many. The guess uses the verdict to
// veto readings, never to choose between readings a detector tells apart.

#include <QString>

struct TTextVerdict
{
    // More odd words than one in this many is another code page's text.
    static constexpr qsizetype OddShare = 5;

    qsizetype NoText = 0; // code points no writer puts in a text
    qsizetype OddWords = 0; // words with letters where no writer puts them
    qsizetype Words = 0; // words holding a letter outside ASCII, and odd ones
    // Spacing accents, fractions and box lines touching a word: what the
    // letters of a sibling code page look like in this one. Not a veto; the
    // fewer, the likelier of two readings that both pass.
    qsizetype StrayMarks = 0;
    bool Plausible() const { return NoText == 0 && OddWords * OddShare <= Words; }
};

class TTextJudge
{
public:
    TTextJudge() = delete;
    // A NUL read from an 8-bit file is a stray byte among text; in UTF-16 it
    // is a pair of zeros no text holds. The walk stops where the text can no
    // longer pass, its counts then partial: only a plausible verdict's
    // stray marks are a count of the whole text.
    static TTextVerdict Judge(const QString &text, bool nulIsText);
    // Chinese text in GBK keeps to GB2312's characters all but a few times;
    // Big5, Shift-JIS or Korean read as GBK are mostly made of GBK's rare
    // ones. The count of rare characters when they are that many, else 0.
    static qsizetype RareChinese(const QString &text);
};
