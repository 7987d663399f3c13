#pragma once
// The fixed list behind the Chinese surname manager.

namespace yc::surnames {

struct TSurnameEntry
{
    const char *surname;  // UTF-8, one or two characters
    const char *initials; // lower case, one letter per character; readings joined by ";"
};

constexpr int SurnameCount = 437;
extern const TSurnameEntry Surnames[SurnameCount];

} // namespace yc::surnames
