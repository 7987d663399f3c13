#include "ycTextJudge.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <vector>

#include <QByteArray>

namespace {

// Controls a text file holds: tab, line and page breaks, and the end mark
// of old DOS files.
bool IsTextControl(UChar32 c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x1A;
}

// The general category and script of a code point. Most of a file is
// ASCII or Latin-1, whose are looked up.
struct TCharClass
{
    int8_t type;
    UScriptCode script;
};

std::array<TCharClass, 0x100> ClassesOfLatin1()
{
    std::array<TCharClass, 0x100> latin1{};
    for (UChar32 c = 0; c < 0x100; ++c) {
        UErrorCode status = U_ZERO_ERROR;
        latin1[c] = {u_charType(c), uscript_getScript(c, &status)};
    }
    return latin1;
}

const std::array<TCharClass, 0x100> Latin1Classes = ClassesOfLatin1();

int8_t TypeOf(UChar32 c)
{
    return c < 0x100 ? Latin1Classes[c].type : u_charType(c);
}

UScriptCode ScriptOf(UChar32 c)
{
    UErrorCode status = U_ZERO_ERROR;
    return c < 0x100 ? Latin1Classes[c].script : uscript_getScript(c, &status);
}

// Code points no writer puts in a text. The currency sign ¤ is where
// Latin-1 has the euro of ISO-8859-15; nobody types it. Noncharacters
// start at U+FDD0.
bool IsNoText(UChar32 c, int8_t type)
{
    if (c < 0x20)
        return !IsTextControl(c);
    if ((c >= 0x7F && c <= 0x9F) || c == 0xA4 || c == 0xFFFD
        || (c >= 0xFDD0 && u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT)))
        return true;
    return type == U_UNASSIGNED || type == U_PRIVATE_USE_CHAR || type == U_SURROGATE;
}

bool IsLetter(int8_t type)
{
    return type >= U_UPPERCASE_LETTER && type <= U_OTHER_LETTER;
}

bool IsMark(int8_t type)
{
    return type >= U_NON_SPACING_MARK && type <= U_COMBINING_SPACING_MARK;
}

// The signs a code page of the West puts where another code page has
// letters, and the symbols and box lines of the others (KOI8-R's where
// KOI8-U has Ukrainian letters): between two letters they are another
// code page's word. The typographic apostrophe is at home there. Thai
// digits are no part of a Thai word: windows-874 reads other pages' letters
// as them.
bool IsSignOfAnotherPage(UChar32 c, int8_t type)
{
    if (c >= 0x0E50 && c <= 0x0E59)
        return true;
    static const char16_t signs[] = {0x2018, 0x201C, 0x201D, 0x2020, 0x2021, 0x2022, 0x2030, 0x2039, 0x203A, 0x201A, 0x201E};
    if ((c >= 0xA1 && c <= 0xBF && c != 0xB7) || c == 0xD7 || c == 0xF7)
        return true;
    if (c >= 0x80 && (type == U_MATH_SYMBOL || type == U_CURRENCY_SYMBOL || type == U_MODIFIER_SYMBOL
                      || type == U_OTHER_SYMBOL || type == U_OTHER_NUMBER))
        return true;
    return c >= 0x2018 && c <= 0x203A && std::find(std::begin(signs), std::end(signs), c) != std::end(signs);
}

// Signs that touch a word only where they are a sibling page's letters:
// ¦ ¨ ´ ¸ ¼ ½ ¾ of Latin-1 are Š š Ž ž Œ œ Ÿ in ISO-8859-15, the spacing
// accents and © ® ¶ of windows-1250 letters of ISO-8859-2 (Š Ž ś), box
// lines of KOI8-R Ukrainian letters of KOI8-U.
bool IsStrayMark(UChar32 c, int8_t type)
{
    if (type == U_MODIFIER_SYMBOL || (c >= 0x2500 && c <= 0x259F))
        return true;
    static constexpr char16_t marks[] = {0xA6, 0xA9, 0xAC, 0xAE, 0xB1, 0xB6, 0xB9, 0xBC, 0xBD, 0xBE};
    // One bit for each, counted from the first: a lookup, where Latin-1
    // letters are.
    static constexpr quint32 bits = [] {
        quint32 set = 0;
        for (const char16_t mark : marks)
            set |= 1u << (mark - marks[0]);
        return set;
    }();
    return c >= marks[0] && c <= std::end(marks)[-1] && (bits >> (c - marks[0]) & 1) != 0;
}

bool IsEastAsian(UScriptCode script)
{
    return script == USCRIPT_HAN || script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA
        || script == USCRIPT_KATAKANA_OR_HIRAGANA || script == USCRIPT_HANGUL || script == USCRIPT_BOPOMOFO;
}

// Latin letters with accents; fullwidth Latin (ＡＢＣ in Japanese text) is
// no accented letter.
bool IsAccentedLatin(UChar32 c)
{
    return (c >= 0xC0 && c <= 0x24F) || (c >= 0x1E00 && c <= 0x1EFF);
}

bool IsKana(UScriptCode script)
{
    return script == USCRIPT_HIRAGANA || script == USCRIPT_KATAKANA || script == USCRIPT_KATAKANA_OR_HIRAGANA;
}

// Scripts one word may mix: Chinese, Japanese and Korean words mix their
// own scripts and Latin ("E-mail地址", "QQ号"); Hangul and kana never meet.
bool ShareWords(UScriptCode a, UScriptCode b)
{
    if (a == b)
        return true;
    if (IsEastAsian(a) && IsEastAsian(b))
        return !((a == USCRIPT_HANGUL && IsKana(b)) || (b == USCRIPT_HANGUL && IsKana(a)));
    return (IsEastAsian(a) && b == USCRIPT_LATIN) || (IsEastAsian(b) && a == USCRIPT_LATIN);
}

bool HasOwnScript(UScriptCode script)
{
    return script != USCRIPT_COMMON && script != USCRIPT_INHERITED && script != USCRIPT_UNKNOWN;
}

// Walks a text code point by code point, word by word.
class TJudgeWalk
{
public:
    explicit TJudgeWalk(bool nulIsText) : m_nulIsText(nulIsText) {}

    void Add(UChar32 c);
    void End() { EndWord(); }

    TTextVerdict verdict;

private:
    void AddLetter(UChar32 c, int8_t type);
    void CheckScript(UScriptCode script);
    void AddOther(UChar32 c, int8_t type, bool strayMark);
    void EndWord();

    struct TWord
    {
        bool open = false;
        bool odd = false;
        bool outsideAscii = false; // holds a letter outside ASCII
        bool lastIsLetter = false;
        bool signAfterLetter = false;
        UScriptCode script = USCRIPT_COMMON; // of its last letter that has a script of its own
        int8_t lastCase = U_OTHER_LETTER;
        bool lastOutsideAscii = false;
        qsizetype letters = 0;
        qsizetype accentedLatin = 0;
    };

    bool m_nulIsText;
    TWord m_word;
    bool m_strayMarkBefore = false; // the last code point was a stray mark
};

inline void TJudgeWalk::Add(UChar32 c)
{
    const int8_t type = TypeOf(c);
    if (c == 0 ? !m_nulIsText : IsNoText(c, type)) {
        ++verdict.NoText;
        EndWord();
        m_strayMarkBefore = false;
        return;
    }
    const bool strayMark = IsStrayMark(c, type);
    if (IsLetter(type)) {
        verdict.StrayMarks += m_strayMarkBefore;
        AddLetter(c, type);
    } else {
        AddOther(c, type, strayMark);
    }
    m_strayMarkBefore = strayMark;
}

inline void TJudgeWalk::AddOther(UChar32 c, int8_t type, bool strayMark)
{
    if (strayMark && m_word.lastIsLetter)
        ++verdict.StrayMarks;
    if (IsMark(type)) {
        if (!m_word.open) {
            ++verdict.OddWords; // a mark with no letter to sit on
            ++verdict.Words;
        }
    } else if (m_word.lastIsLetter && IsSignOfAnotherPage(c, type)) {
        m_word.signAfterLetter = true;
        m_word.lastIsLetter = false;
    } else {
        EndWord();
    }
}

inline void TJudgeWalk::EndWord()
{
    if (!m_word.open)
        return;
    // Few Western words are made of accented letters alone.
    m_word.odd |= m_word.letters >= 3 && m_word.accentedLatin == m_word.letters;
    verdict.OddWords += m_word.odd;
    verdict.Words += m_word.odd || m_word.outsideAscii;
    m_word = TWord();
}

inline void TJudgeWalk::AddLetter(UChar32 c, int8_t type)
{
    TWord &word = m_word;
    const UScriptCode script = ScriptOf(c);
    // Chinese and Japanese put no space between words: their quotes and
    // signs sit between letters.
    if (word.signAfterLetter && !IsEastAsian(word.script) && !IsEastAsian(script))
        word.odd = true;
    CheckScript(script);
    const bool outsideAscii = c >= 0x80;
    const bool upper = type == U_UPPERCASE_LETTER || type == U_TITLECASE_LETTER;
    // "McDonald" is a name; a capital after a small letter outside ASCII
    // is another code page's letters.
    if (word.open && upper && word.lastCase == U_LOWERCASE_LETTER && (outsideAscii || word.lastOutsideAscii))
        word.odd = true;
    word.open = true;
    word.lastIsLetter = true;
    word.signAfterLetter = false;
    word.lastCase = type;
    word.lastOutsideAscii = outsideAscii;
    word.outsideAscii |= outsideAscii;
    ++word.letters;
    word.accentedLatin += IsAccentedLatin(c);
}

void TJudgeWalk::CheckScript(UScriptCode script)
{
    if (!HasOwnScript(script))
        return;
    if (m_word.open && HasOwnScript(m_word.script) && !ShareWords(m_word.script, script))
        m_word.odd = true;
    m_word.script = script;
}

struct TConverterCloser
{
    void operator()(UConverter *converter) const { ucnv_close(converter); }
};

} // namespace

namespace {

// Whether the text cannot pass whatever follows: every word the verdict
// counts holds a code point outside ASCII, so the words to come are no more
// than the word open now and one for each such code point left.
bool CannotPass(const TTextVerdict &verdict, qsizetype outsideAsciiLeft)
{
    return verdict.NoText > 0 || verdict.OddWords * TTextVerdict::OddShare > verdict.Words + 1 + outsideAsciiLeft;
}

} // namespace

TTextVerdict TTextJudge::Judge(const QString &text, bool nulIsText)
{
    // How often the walk looks whether the text can still pass.
    constexpr qsizetype Stretch = 256;
    TJudgeWalk walk(nulIsText);
    qsizetype outsideAsciiLeft =
        std::count_if(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; });
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i % Stretch == 0 && CannotPass(walk.verdict, outsideAsciiLeft))
            return walk.verdict;
        const QChar c = text.at(i);
        outsideAsciiLeft -= c.unicode() >= 0x80;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            --outsideAsciiLeft;
            walk.Add(QChar::surrogateToUcs4(c, text.at(++i)));
        } else {
            walk.Add(c.unicode());
        }
    }
    walk.End();
    return walk.verdict;
}

namespace {

// The characters of GB2312, one bit per code point below U+10000: rows
// 0xA1 to 0xF7 hold them all (its two levels of Chinese from 0xB0), at the
// same bytes as in GB18030, whose converter the guess has loaded already.
const std::bitset<0x10000> &Gb2312Characters()
{
    static const std::bitset<0x10000> held = [] {
        std::bitset<0x10000> set;
        QByteArray pairs;
        for (int lead = 0xA1; lead <= 0xF7; ++lead)
            for (int trail = 0xA1; trail <= 0xFE; ++trail)
                pairs.append(char(lead)).append(char(trail));
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<UConverter, TConverterCloser> gb18030(ucnv_open("GB18030", &status));
        std::vector<UChar> text(pairs.size());
        const int32_t length = ucnv_toUChars(gb18030.get(), text.data(), int32_t(text.size()), pairs.constData(),
                                             int32_t(pairs.size()), &status);
        for (int32_t i = 0; U_SUCCESS(status) && i < length; ++i)
            set.set(text[i]);
        // GB2312's 0xA1F0 is the numeral 〇; GB18030 reads it as the circle ○.
        return set.set(0x3007);
    }();
    return held;
}

} // namespace

qsizetype TTextJudge::RareChinese(const QString &text)
{
    const std::bitset<0x10000> &gb2312 = Gb2312Characters();
    qsizetype han = 0, rare = 0;
    for (const QChar c : text) {
        // Nothing below the CJK radicals is Han.
        if (c.unicode() < 0x2E80 || ScriptOf(c.unicode()) != USCRIPT_HAN)
            continue;
        ++han;
        rare += !gb2312.test(c.unicode());
    }
    return rare * 8 > han ? rare : 0;
}
