/*
 * Holds the fixed list that pairs a Qt language and territory with a Windows language identifier,
 * and hands it out as a read-only view. TLangID::FromLocale walks the rows from the top, returns
 * the first one where both match and otherwise falls back to the language's first row, so the
 * order inside a language is part of the data. Portuguese in Angola, which has no row, gets 0x0416
 * because Brazil stands above Portugal. Rows of different languages may stand in any order. No row
 * may hold 0, which FromLocale takes as nothing found.
 */
#include "ycLangIDTable.h"

namespace {

using L = QLocale;

// clang-format off
const TLangIDEntry Table[] = {
    {L::English,    L::UnitedStates,   0x0409}, {L::English,    L::UnitedKingdom,  0x0809},
    {L::English,    L::Australia,      0x0C09}, {L::English,    L::Canada,         0x1009},
    {L::English,    L::NewZealand,     0x1409}, {L::English,    L::Ireland,        0x1809},
    {L::English,    L::SouthAfrica,    0x1C09}, {L::English,    L::Jamaica,        0x2009},
    {L::English,    L::Belize,         0x2809}, {L::English,    L::TrinidadAndTobago, 0x2C09},
    {L::English,    L::Zimbabwe,       0x3009}, {L::English,    L::Philippines,    0x3409},
    {L::English,    L::India,          0x4009}, {L::English,    L::Malaysia,       0x4409},
    {L::English,    L::Singapore,      0x4809},
    {L::Chinese,    L::China,          0x0804}, {L::Chinese,    L::Taiwan,         0x0404},
    {L::Chinese,    L::HongKong,       0x0C04}, {L::Chinese,    L::Singapore,      0x1004},
    {L::Chinese,    L::Macau,          0x1404},
    {L::German,     L::Germany,        0x0407}, {L::German,     L::Switzerland,    0x0807},
    {L::German,     L::Austria,        0x0C07}, {L::German,     L::Luxembourg,     0x1007},
    {L::German,     L::Liechtenstein,  0x1407},
    {L::French,     L::France,         0x040C}, {L::French,     L::Belgium,        0x080C},
    {L::French,     L::Canada,         0x0C0C}, {L::French,     L::Switzerland,    0x100C},
    {L::French,     L::Luxembourg,     0x140C}, {L::French,     L::Monaco,         0x180C},
    {L::Spanish,    L::Spain,          0x0C0A}, {L::Spanish,    L::Mexico,         0x080A},
    {L::Spanish,    L::Guatemala,      0x100A}, {L::Spanish,    L::CostaRica,      0x140A},
    {L::Spanish,    L::Panama,         0x180A}, {L::Spanish,    L::DominicanRepublic, 0x1C0A},
    {L::Spanish,    L::Venezuela,      0x200A}, {L::Spanish,    L::Colombia,       0x240A},
    {L::Spanish,    L::Peru,           0x280A}, {L::Spanish,    L::Argentina,      0x2C0A},
    {L::Spanish,    L::Ecuador,        0x300A}, {L::Spanish,    L::Chile,          0x340A},
    {L::Spanish,    L::Uruguay,        0x380A}, {L::Spanish,    L::Paraguay,       0x3C0A},
    {L::Spanish,    L::Bolivia,        0x400A}, {L::Spanish,    L::UnitedStates,   0x540A},
    {L::Italian,    L::Italy,          0x0410}, {L::Italian,    L::Switzerland,    0x0810},
    {L::Dutch,      L::Netherlands,    0x0413}, {L::Dutch,      L::Belgium,        0x0813},
    {L::Portuguese, L::Brazil,         0x0416}, {L::Portuguese, L::Portugal,       0x0816},
    {L::Swedish,    L::Sweden,         0x041D}, {L::Swedish,    L::Finland,        0x081D},
    {L::NorwegianBokmal, L::Norway,    0x0414}, {L::NorwegianNynorsk, L::Norway,   0x0814},
    {L::Arabic,     L::SaudiArabia,    0x0401}, {L::Arabic,     L::Egypt,          0x0C01},
    {L::Arabic,     L::UnitedArabEmirates, 0x3801},
    {L::Malay,      L::Malaysia,       0x043E},
    {L::Japanese,   L::Japan,          0x0411}, {L::Korean,     L::SouthKorea,     0x0412},
    {L::Danish,     L::Denmark,        0x0406}, {L::Finnish,    L::Finland,        0x040B},
    {L::Icelandic,  L::Iceland,        0x040F}, {L::Polish,     L::Poland,         0x0415},
    {L::Czech,      L::CzechRepublic,  0x0405}, {L::Slovak,     L::Slovakia,       0x041B},
    {L::Hungarian,  L::Hungary,        0x040E}, {L::Romanian,   L::Romania,        0x0418},
    {L::Bulgarian,  L::Bulgaria,       0x0402}, {L::Croatian,   L::Croatia,        0x041A},
    {L::Slovenian,  L::Slovenia,       0x0424}, {L::Estonian,   L::Estonia,        0x0425},
    {L::Latvian,    L::Latvia,         0x0426}, {L::Lithuanian, L::Lithuania,      0x0427},
    {L::Greek,      L::Greece,         0x0408}, {L::Turkish,    L::Turkey,         0x041F},
    {L::Russian,    L::Russia,         0x0419}, {L::Ukrainian,  L::Ukraine,        0x0422},
    {L::Hebrew,     L::Israel,         0x040D}, {L::Persian,    L::Iran,           0x0429},
    {L::Hindi,      L::India,          0x0439}, {L::Thai,       L::Thailand,       0x041E},
    {L::Vietnamese, L::Vietnam,        0x042A}, {L::Indonesian, L::Indonesia,      0x0421},
    {L::Catalan,    L::Spain,          0x0403}, {L::Basque,     L::Spain,          0x042D},
    {L::Galician,   L::Spain,          0x0456}, {L::Afrikaans,  L::SouthAfrica,    0x0436},
    {L::Filipino,   L::Philippines,    0x0464}, {L::Swahili,    L::Kenya,          0x0441},
};
// clang-format on

} // namespace

// An identifier is a sublanguage shifted left by 10 bits plus a primary language: 0x0C07 for
// Austria is 3 * 0x400 + 0x07, and the other German rows end in 07 too. The low part does not
// always tell languages apart, as Bokmal (0x0414) and Nynorsk (0x0814) share 0x14, so look-ups
// compare the Qt language instead. A new territory goes below its language's main one. A second
// row with the same language and territory would never be reached.
std::span<const TLangIDEntry> LangIDTable()
{
    // The span takes its length from the array, so a new row needs no count to be changed. It
    // copies nothing and stays valid, because Table lives as long as the program.
    return Table;
}
