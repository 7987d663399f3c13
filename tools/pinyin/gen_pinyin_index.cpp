// Writes the table that gives the Mandarin reading of every double-byte GBK
// code: src/model/records/ycPinyinGbkIndex.cpp. The program never computes
// readings at run time; it looks them up in that checked-in file, so this tool
// is run by hand only when the syllable list, the folds or the pinned readings
// below change (or to move to a newer ICU), and never by the build or the
// tests. Build and run it from the top of the source tree, then review the
// diff and commit the table:
//     g++ -std=c++20 -O2 tools/pinyin/gen_pinyin_index.cpp -licui18n -licuuc -o /tmp/gen_pinyin_index
//     /tmp/gen_pinyin_index > src/model/records/ycPinyinGbkIndex.cpp
// It needs libicu-dev. Each code is decoded with ICU's "GBK" converter (the one
// QStringEncoder("GBK") uses), read with the "Han-Latin" transliterator, and
// the reading is reduced to plain letters: tone marks dropped, ü written v.
// Codes that are not Chinese characters, and characters ICU has no reading
// for, get 0. A summary goes to standard error; any reading the syllable list
// cannot hold stops the tool without output.

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Numbered from 1 in the order given; the numbers are stored in the table, so
// entries are only ever appended. 1-393 are the syllables in alphabetical
// order, 394 is an unused empty entry, 395-405 the later additions.
const char *const Syllables[] = {
    "a", "ai", "an", "ang", "ao", "ba", "bai", "ban", "bang", "bao",
    "bei", "ben", "beng", "bi", "bian", "biao", "bie", "bin", "bing", "bo",
    "bu", "ca", "cai", "can", "cang", "cao", "ce", "ceng", "cha", "chai",
    "chan", "chang", "chao", "che", "chen", "cheng", "chi", "chong", "chou", "chu",
    "chuan", "chuang", "chui", "chun", "chuo", "ci", "cong", "cou", "cu", "cuan",
    "cui", "cun", "cuo", "da", "dai", "dan", "dang", "dao", "de", "deng",
    "di", "dian", "diao", "die", "ding", "diu", "dong", "dou", "du", "duan",
    "dui", "dun", "duo", "e", "en", "er", "fa", "fan", "fang", "fei",
    "fen", "feng", "fo", "fou", "fu", "ga", "gai", "gan", "gang", "gao",
    "ge", "gei", "gen", "geng", "gong", "gou", "gu", "gua", "guai", "guan",
    "guang", "gui", "gun", "guo", "ha", "hai", "han", "hang", "hao", "he",
    "hei", "hen", "heng", "hong", "hou", "hu", "hua", "huai", "huan", "huang",
    "hui", "hun", "huo", "ji", "jia", "jian", "jiang", "jiao", "jie", "jin",
    "jing", "jiong", "jiu", "ju", "juan", "jue", "jun", "ka", "kai", "kan",
    "kang", "kao", "ke", "ken", "keng", "kong", "kou", "ku", "kua", "kuai",
    "kuan", "kuang", "kui", "kun", "kuo", "la", "lai", "lan", "lang", "lao",
    "le", "lei", "leng", "li", "lia", "lian", "liang", "liao", "lie", "lin",
    "ling", "liu", "long", "lou", "lu", "luan", "lun", "luo", "lve", "ma",
    "mai", "man", "mang", "mao", "me", "mei", "men", "meng", "mi", "mian",
    "miao", "mie", "min", "ming", "miu", "mo", "mou", "mu", "na", "nai",
    "nan", "nang", "nao", "ne", "nei", "nen", "neng", "ni", "nian", "niang",
    "niao", "nie", "nin", "ning", "niu", "nong", "nu", "nuan", "nuo", "nve",
    "o", "ou", "pa", "pai", "pan", "pang", "pao", "pei", "pen", "peng",
    "pi", "pian", "piao", "pie", "pin", "ping", "po", "pou", "pu", "qi",
    "qia", "qian", "qiang", "qiao", "qie", "qin", "qing", "qiong", "qiu", "qu",
    "quan", "que", "qun", "ran", "rang", "rao", "re", "ren", "reng", "ri",
    "rong", "rou", "ru", "ruan", "rui", "run", "ruo", "sa", "sai", "san",
    "sang", "sao", "se", "sen", "seng", "sha", "shai", "shan", "shang", "shao",
    "she", "shen", "sheng", "shi", "shou", "shu", "shua", "shuai", "shuan", "shuang",
    "shui", "shun", "shuo", "si", "song", "sou", "su", "suan", "sui", "sun",
    "suo", "ta", "tai", "tan", "tang", "tao", "te", "teng", "ti", "tian",
    "tiao", "tie", "ting", "tong", "tou", "tu", "tuan", "tui", "tun", "tuo",
    "wa", "wai", "wan", "wang", "wei", "wen", "weng", "wo", "wu", "xi",
    "xia", "xian", "xiang", "xiao", "xie", "xin", "xing", "xiong", "xiu", "xu",
    "xuan", "xue", "xun", "ya", "yan", "yang", "yao", "ye", "yi", "yin",
    "ying", "yong", "you", "yu", "yuan", "yue", "yun", "za", "zai", "zan",
    "zang", "zao", "ze", "zei", "zen", "zeng", "zha", "zhai", "zhan", "zhang",
    "zhao", "zhe", "zhen", "zheng", "zhi", "zhong", "zhou", "zhu", "zhua", "zhuai",
    "zhuan", "zhuang", "zhui", "zhun", "zhuo", "zi", "zong", "zou", "zu", "zuan",
    "zui", "zun", "zuo",
    "",
    "ei", "m", "n", "dia", "cen", "nou", "jv", "qv", "xv", "lv",
    "nv",
};

// Rare readings the list has no syllable for, folded onto a listed syllable
// with the same first letter, so that initials still come out right.
const struct
{
    const char *reading;
    const char *listed;
} Folds[] = {
    {"yo", "you"},    {"chua", "cha"},  {"chuai", "chai"}, {"den", "de"},
    {"eng", "en"},     {"fiao", "fu"},   {"hm", "hen"},     {"kei", "ke"},
    {"lo", "luo"},     {"nun", "nen"},   {"rua", "ruo"},    {"shei", "shui"},
};

// Characters whose stored reading is fixed here rather than left to ICU's
// choice: names and searches rely on these, and users type the others by
// their usual Mainland reading where ICU gives an old or regional one.
const struct
{
    const char *character; // UTF-8
    const char *reading;
} Pinned[] = {
    {"长", "zhang"}, // as in the surname 长孙 and 校长, not chang
    {"乐", "le"},
    {"炔", "que"},   // 乙炔; gui only in a rare surname
    {"豉", "chi"},   // 豆豉
    {"蹒", "pan"},   // 蹒跚
    {"芎", "xiong"}, // 川芎
};

constexpr int LeadFirst = 0x81, LeadLast = 0xFE, TrailFirst = 0x40, TrailLast = 0xFE;
// Rows with their own tables in the converter; their index entries are never read.
constexpr int SymbolLeads[] = {0xA2, 0xA3, 0xA6};

[[noreturn]] void Fail(const std::string &message)
{
    std::fprintf(stderr, "gen_pinyin_index: %s\n", message.c_str());
    std::exit(1);
}

void Check(UErrorCode status, const char *what)
{
    if (U_FAILURE(status))
        Fail(std::string(what) + ": " + u_errorName(status));
}

// ICU's reading ("zhǎng", "lǜ") as table letters ("zhang", "lv"); empty when it is
// anything but one syllable of Latin letters.
std::string PlainSyllable(const icu::UnicodeString &reading, const icu::Normalizer2 &nfd)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString decomposed = nfd.normalize(reading, status);
    Check(status, "NFD");
    std::string out;
    for (int i = 0; i < decomposed.length(); ++i) {
        const char16_t c = decomposed[i];
        if (c == 0x0308 && !out.empty() && out.back() == 'u')
            out.back() = 'v';
        else if (c >= 0x0300 && c <= 0x036F)
            continue; // tone mark
        else if (c >= 'a' && c <= 'z')
            out += char(c);
        else if (c >= 'A' && c <= 'Z')
            out += char(c - 'A' + 'a');
        else
            return {};
    }
    return out;
}

class Reader
{
public:
    Reader()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_gbk = ucnv_open("GBK", &status);
        Check(status, "opening the GBK converter");
        m_hanLatin.reset(icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        Check(status, "creating the Han-Latin transliterator");
        m_nfd = icu::Normalizer2::getNFDInstance(status);
        Check(status, "NFD instance");
        for (int i = 0; i < int(std::size(Syllables)); ++i)
            if (*Syllables[i])
                m_numbers[Syllables[i]] = i + 1;
        for (const auto &fold : Folds)
            m_numbers[fold.reading] = Number(fold.listed);
        for (const auto &pin : Pinned)
            m_pinned[icu::UnicodeString::fromUTF8(pin.character)] = Number(pin.reading);
    }
    ~Reader() { ucnv_close(m_gbk); }

    // 0 for a code that is no Chinese character or has no reading.
    int SyllableOf(int lead, int trail)
    {
        const icu::UnicodeString character = Decode(lead, trail);
        if (character.isEmpty())
            return 0;
        if (const auto pin = m_pinned.find(character); pin != m_pinned.end())
            return pin->second;
        icu::UnicodeString reading = character;
        m_hanLatin->transliterate(reading);
        if (reading == character)
            return 0;
        const std::string syllable = PlainSyllable(reading, *m_nfd);
        if (syllable.empty())
            return 0;
        const auto found = m_numbers.find(syllable);
        if (found == m_numbers.end())
            m_unlisted[syllable]++;
        return found == m_numbers.end() ? 0 : found->second;
    }

    const std::map<std::string, int> &Unlisted() const { return m_unlisted; }

private:
    int Number(const char *syllable) const
    {
        const auto found = m_numbers.find(syllable);
        if (found == m_numbers.end())
            Fail(std::string("not in the syllable list: ") + syllable);
        return found->second;
    }

    icu::UnicodeString Decode(int lead, int trail)
    {
        const char bytes[2] = {char(lead), char(trail)};
        char16_t units[4];
        UErrorCode status = U_ZERO_ERROR;
        ucnv_reset(m_gbk);
        const int32_t count = ucnv_toUChars(m_gbk, units, 4, bytes, 2, &status);
        if (U_FAILURE(status) || count != 1 || units[0] == 0xFFFD || units[0] == 0x1A)
            return {};
        return icu::UnicodeString(units[0]);
    }

    UConverter *m_gbk = nullptr;
    std::unique_ptr<icu::Transliterator> m_hanLatin;
    const icu::Normalizer2 *m_nfd = nullptr;
    std::map<std::string, int> m_numbers;
    std::map<icu::UnicodeString, int> m_pinned;
    std::map<std::string, int> m_unlisted;
};

bool IsSymbolLead(int lead)
{
    for (int symbolLead : SymbolLeads)
        if (lead == symbolLead)
            return true;
    return false;
}

void WriteSyllables()
{
    std::printf("const char *const Syllables[SyllableCount] = {\n");
    const int count = int(std::size(Syllables));
    for (int first = 0; first < count; first += 10) {
        std::printf("    /* %3d */", first + 1);
        for (int i = first; i < first + 10 && i < count; ++i)
            std::printf(" \"%s\",", Syllables[i]);
        std::printf("\n");
    }
    std::printf("};\n\n");
}

int WriteIndex(Reader &reader)
{
    int withReading = 0;
    std::printf("const quint16 GbkIndex[GbkLeadCount * GbkTrailCount] = {\n");
    for (int lead = LeadFirst; lead <= LeadLast; ++lead) {
        std::printf("    // lead 0x%02X\n", lead);
        for (int first = TrailFirst; first <= TrailLast; first += 16) {
            std::printf("    /* %02X */", first);
            for (int trail = first; trail < first + 16 && trail <= TrailLast; ++trail) {
                const int number = IsSymbolLead(lead) ? 0 : reader.SyllableOf(lead, trail);
                withReading += number != 0;
                std::printf(" %3d,", number);
            }
            std::printf("\n");
        }
    }
    std::printf("};\n\n");
    return withReading;
}

} // namespace

int main()
{
    if (std::size(Syllables) != 405)
        Fail("the syllable list must hold 405 entries");
    Reader reader;
    std::printf("// Generated by tools/pinyin/gen_pinyin_index.cpp from ICU %s; do not edit by hand.\n",
                U_ICU_VERSION);
    std::printf("#include \"ycPinyinTables.h\"\n\nnamespace yc::pinyin {\n\n");
    WriteSyllables();
    const int withReading = WriteIndex(reader);
    std::printf("} // namespace yc::pinyin\n");
    for (const auto &[syllable, count] : reader.Unlisted())
        std::fprintf(stderr, "unlisted reading %s (%d codes)\n", syllable.c_str(), count);
    if (!reader.Unlisted().empty())
        Fail("add the readings above to the syllable list or to the folds");
    std::fprintf(stderr, "gen_pinyin_index: %d codes carry a reading\n", withReading);
    return 0;
}
