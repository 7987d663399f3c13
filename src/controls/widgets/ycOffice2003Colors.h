#pragma once
// The Office 2003 colour sets of caption panels, splitters and filter panes.
// On Windows the set follows the visual style's colour name; this platform has
// no visual-style library, so unless a query is installed every lookup finds
// no theme and gives the classic set.

#include <QColor>
#include <QString>
#include <array>
#include <memory>

enum TycOffice2003ColorScheme { ocsBlue = 0, ocsSilver = 1, ocsOlive = 2, ocsClassic = 3 };

// Gradient start, gradient stop, pane light, pane dark.
using TycOffice2003ColorSet = std::array<QColor, 4>;

// What the colour sets need of a visual-style library.
class IVisualStyleQuery
{
public:
    virtual ~IVisualStyleQuery() = default;
    virtual bool IsThemeActive() const = 0;
    // False when the call fails; otherwise the current theme's colour name.
    virtual bool GetCurrentThemeColorName(QString &colorName) const = 0;
};

class TycOffice2003Colors
{
public:
    TycOffice2003Colors() = delete;

    static TycOffice2003ColorSet GetColors();
    static QColor GradientStartColor();
    static QColor GradientStopColor();
    static QColor PaneLightColor();
    static QColor PaneDarkColor();

    // 0 no theme, 1 "NormalColor", 2 "HomeStead", 3 "Metallic"; other names 0.
    static int GetThemeColorName();
    static TycOffice2003ColorScheme GetOffice2003ColorScheme();
    static TycOffice2003ColorSet ColorsOfScheme(TycOffice2003ColorScheme scheme);

    // Replaces the visual-style query; nullptr means no library (the default).
    static void SetVisualStyleQuery(std::unique_ptr<IVisualStyleQuery> query);
};
