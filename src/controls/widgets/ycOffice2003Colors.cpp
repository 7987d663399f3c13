/*
 * Finds the four colours that belong to the current theme. The name given by the installed query
 * becomes a number, the number a scheme, and the scheme a row of the table, whose values are
 * converted to QColor. The query is the only state kept between calls, and it is owned here until
 * it is replaced. Without a query or an active theme, or when the call fails or the name is
 * unknown, the path ends in the classic row.
 */
#include "ycOffice2003Colors.h"

#include "util/ycException.h"
#include "ycGraphics.h"

namespace {

// Colour values as 0xBBGGRR, one row per scheme in TycOffice2003ColorScheme order.
constexpr TColor kSchemeColors[4][4] = {
    //  gradient start  gradient stop  pane light  pane dark
    {0xD68759,         0x933803,      0xFADAC4,   0xF5BFA0}, // blue
    {0xBDA4A5,         0x957475,      0xF7F3F3,   0xE6D8D8}, // silver
    {0x82C0AF,         0x447A63,      0xE4F1F2,   0xAADADA}, // olive
    {0x808080,         0x808080,      0xF4F5F6,   0xCAD2D6}, // classic
};

std::unique_ptr<IVisualStyleQuery> &VisualStyleQuery()
{
    static std::unique_ptr<IVisualStyleQuery> query;
    return query;
}

} // namespace

void TycOffice2003Colors::SetVisualStyleQuery(std::unique_ptr<IVisualStyleQuery> query)
{
    VisualStyleQuery() = std::move(query);
}

int TycOffice2003Colors::GetThemeColorName()
{
    const auto &query = VisualStyleQuery();
    if (!query || !query->IsThemeActive())
        return 0;
    QString name;
    if (!query->GetCurrentThemeColorName(name))
        return 0;
    if (name == QLatin1String("NormalColor"))
        return 1;
    if (name == QLatin1String("HomeStead"))
        return 2;
    if (name == QLatin1String("Metallic"))
        return 3;
    return 0;
}

TycOffice2003ColorScheme TycOffice2003Colors::GetOffice2003ColorScheme()
{
    // The theme numbers are not scheme values and cannot simply be cast: "Metallic" is 3, while
    // ocsSilver is 1.
    switch (GetThemeColorName()) {
    case 1: return ocsBlue;
    case 2: return ocsOlive;
    case 3: return ocsSilver;
    default: return ocsClassic;
    }
}

TycOffice2003ColorSet TycOffice2003Colors::ColorsOfScheme(TycOffice2003ColorScheme scheme)
{
    // The scheme serves as the row index of a table with four rows, so it must lie between 0 and
    // 3.
    YC_ASSERT(scheme >= ocsBlue && scheme <= ocsClassic);
    TycOffice2003ColorSet colors;
    for (int i = 0; i < 4; ++i)
        colors[i] = TColorToQColor(kSchemeColors[scheme][i]);
    return colors;
}

// Looked up anew on every call, so a theme change shows at the next paint.
TycOffice2003ColorSet TycOffice2003Colors::GetColors()
{
    return ColorsOfScheme(GetOffice2003ColorScheme());
}

// These four accessors each make a full lookup for one colour. Code that needs several can take
// them from a single GetColors result, which also keeps them in one scheme.
QColor TycOffice2003Colors::GradientStartColor() { return GetColors()[0]; }
QColor TycOffice2003Colors::GradientStopColor() { return GetColors()[1]; }
QColor TycOffice2003Colors::PaneLightColor() { return GetColors()[2]; }
QColor TycOffice2003Colors::PaneDarkColor() { return GetColors()[3]; }
