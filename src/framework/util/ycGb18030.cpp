#include "ycGb18030.h"

#include <cstring>

namespace {

quint64 WordAt(const uchar *b)
{
    quint64 word;
    std::memcpy(&word, b, sizeof word);
    return word;
}

constexpr quint64 HighBits = 0x8080808080808080ull;

// Runs of ASCII go by eight bytes at a time.
bool IsAsciiWord(quint64 word)
{
    return (word & HighBits) == 0;
}

bool HoldsZeroByte(quint64 word)
{
    return ((word - 0x0101010101010101ull) & ~word & HighBits) != 0;
}

// So do runs of Chinese: eight bytes from 0x81 to 0xFE from the start of a
// character are four pairs.
bool IsPairsWord(quint64 word)
{
    return (word & HighBits) == HighBits && !HoldsZeroByte(~word) && !HoldsZeroByte(word ^ HighBits);
}

bool IsLead(uchar b)
{
    return b >= 0x81 && b <= 0xFE;
}

bool IsDigit(uchar b)
{
    return b >= 0x30 && b <= 0x39;
}

bool IsTwoByteTrail(uchar b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}

// The number of a four-byte sequence, counted from 0x81308130.
int FourByteIndex(const uchar *b)
{
    return (((b[0] - 0x81) * 10 + (b[1] - 0x30)) * 126 + (b[2] - 0x81)) * 10 + (b[3] - 0x30);
}

// Sequences from 0x81308130 to 0x8431A439 number the code points below
// U+10000 the shorter forms leave (surrogates left out); from 0x90308130 on
// they number U+10000 to U+10FFFF.
bool IsFourByteCharacter(const uchar *b)
{
    constexpr int LastBelow10000 = 39419;
    constexpr int From10000 = 189000; // 0x90308130
    const int index = FourByteIndex(b);
    return index <= LastBelow10000 || (index >= From10000 && index - From10000 <= 0xFFFFF);
}

// The bytes of a four-byte sequence the end cut short are its own so far.
bool IsFourBytePrefix(const uchar *b, qsizetype length)
{
    return (length < 2 || IsDigit(b[1])) && (length < 3 || IsLead(b[2]));
}

} // namespace

bool TGb18030::IsWhole(QByteArrayView bytes, bool moreFollow)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        if (b[i] < 0x80) {
            ++i;
            while (i + 8 <= size && IsAsciiWord(WordAt(b + i)))
                i += 8;
            continue;
        }
        while (i + 8 <= size && IsPairsWord(WordAt(b + i)))
            i += 8;
        if (i == size || b[i] < 0x80)
            continue;
        if (!IsLead(b[i]))
            return false;
        if (i + 1 < size && IsTwoByteTrail(b[i + 1])) {
            i += 2;
            continue;
        }
        if (i + 4 > size)
            return moreFollow && IsFourBytePrefix(b + i, size - i);
        if (!IsDigit(b[i + 1]) || !IsLead(b[i + 2]) || !IsDigit(b[i + 3]) || !IsFourByteCharacter(b + i))
            return false;
        i += 4;
    }
    return true;
}
