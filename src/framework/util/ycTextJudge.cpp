#include "ycTextJudge.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <memory>

namespace {

// Controls a text file holds: tab, line and page breaks, and the end mark
// of old DOS files.
bool IsTextControl(UChar32 c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x1A;
}

// Code points no writer puts in a text. The currency sign ¤ is where
// Latin-1 has the euro of ISO-8859-15; nobody types it.
bool IsNoText(UChar32 c)
{
    if (c < 0x20)
        return !IsTextControl(c);
    if ((c >= 0x7F && c <= 0x9F) || c == 0xA4 || c == 0xFFFD || u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT))
        return true;
    const int8_t type = u_charType(c);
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
    return std::find(std::begin(signs), std::end(signs), c) != std::end(signs);
}

// Signs that touch a word only where they are a sibling page's letters:
// ¦ ¨ ´ ¸ ¼ ½ ¾ of Latin-1 are Š š Ž ž Œ œ Ÿ in ISO-8859-15, the spacing
// accents and © ® ¶ of windows-1250 letters of ISO-8859-2 (Š Ž ś), box
// lines of KOI8-R Ukrainian letters of KOI8-U.
bool IsStrayMark(UChar32 c, int8_t type)
{
    if (type == U_MODIFIER_SYMBOL || (c >= 0x2500 && c <= 0x259F))
        return true;
    static const char16_t marks[] = {0xA6, 0xA9, 0xAC, 0xAE, 0xB1, 0xB6, 0xB9, 0xBC, 0xBD, 0xBE};
    return std::find(std::begin(marks), std::end(marks), c) != std::end(marks);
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
    void AddOther(UChar32 c, int8_t type);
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

void TJudgeWalk::Add(UChar32 c)
{
    if (c == 0 ? !m_nulIsText : IsNoText(c)) {
        ++verdict.NoText;
        EndWord();
        m_strayMarkBefore = false;
        return;
    }
    const int8_t type = u_charType(c);
    if (IsLetter(type)) {
        verdict.StrayMarks += m_strayMarkBefore;
        AddLetter(c, type);
    } else {
        AddOther(c, type);
    }
    m_strayMarkBefore = IsStrayMark(c, type);
}

void TJudgeWalk::AddOther(UChar32 c, int8_t type)
{
    const bool strayMark = IsStrayMark(c, type);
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

void TJudgeWalk::EndWord()
{
    // Few Western words are made of accented letters alone.
    m_word.odd |= m_word.letters >= 3 && m_word.accentedLatin == m_word.letters;
    verdict.OddWords += m_word.odd;
    verdict.Words += m_word.odd || m_word.outsideAscii;
    m_word = TWord();
}

void TJudgeWalk::AddLetter(UChar32 c, int8_t type)
{
    TWord &word = m_word;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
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

TTextVerdict TTextJudge::Judge(const QString &text, bool nulIsText)
{
    TJudgeWalk walk(nulIsText);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            walk.Add(QChar::surrogateToUcs4(c, text.at(++i)));
        else
            walk.Add(c.unicode());
    }
    walk.End();
    return walk.verdict;
}

qsizetype TTextJudge::RareChinese(const QString &text)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, TConverterCloser> gb2312(ucnv_open("ibm-1383", &status));
    if (U_FAILURE(status))
        return 0;
    ucnv_setFromUCallBack(gb2312.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    qsizetype han = 0, rare = 0;
    char bytes[8];
    for (qsizetype i = 0; i < text.size(); ++i) {
        UErrorCode scriptStatus = U_ZERO_ERROR;
        if (uscript_getScript(text.at(i).unicode(), &scriptStatus) != USCRIPT_HAN)
            continue;
        ++han;
        status = U_ZERO_ERROR;
        ucnv_fromUChars(gb2312.get(), bytes, sizeof bytes, reinterpret_cast<const UChar *>(text.constData() + i), 1,
                        &status);
        if (U_FAILURE(status))
            ++rare;
        ucnv_reset(gb2312.get());
    }
    return rare * 8 > han ? rare : 0;
}
