#pragma once
// Whether bytes are GB18030 throughout, told from the shape of its
// characters as ICU's converter reads them. Chinese address books are kept
// in it (GBK is its two-byte part), and the guess asks this of every byte
// of a sample, where a converter is the slow part.

#include <QByteArrayView>

class TGb18030
{
public:
    TGb18030() = delete;
    // ASCII; two bytes 0x81-0xFE then 0x40-0x7E or 0x80-0xFE; four bytes
    // 0x81-0xFE, 0x30-0x39, 0x81-0xFE, 0x30-0x39 that number a code point
    // below U+10000 or from U+10000 on. When more bytes follow, the last
    // character may be cut short.
    static bool IsWhole(QByteArrayView bytes, bool moreFollow);
};
