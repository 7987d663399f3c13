// The symbol rows of GBK that the pinyin converter reads by hand-kept tables.
#include "ycPinyinTables.h"

namespace yc::pinyin {

// Runs: small roman numerals (A1-AA), full-stop numbers (B1-C4), parenthesised
// numbers (C5-D8), circled numbers (D9-E2), parenthesised ideographic numbers
// (E5-EE), capital roman numerals (F1-FC).
const char *const RowA2[RowA2Count] = {
    /* A1 */ "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "", "", "", "", "",
    /* B1 */ "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
    /* C1 */ "17", "18", "19", "20", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
    /* D1 */ "13", "14", "15", "16", "17", "18", "19", "20", "1", "2", "3", "4", "5", "6", "7", "8",
    /* E1 */ "9", "10", "", "", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "",
    /* F1 */ "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "", "",
};

// Alpha to omega; eta and omega read like epsilon and omicron.
const char *const Greek[GreekCount] = {
    "a", "b", "g", "d", "e", "z", "e", "th", "i", "k", "l", "m",
    "n", "x", "o", "p", "r", "s", "t", "u", "ph", "kh", "ps", "o",
};

} // namespace yc::pinyin
