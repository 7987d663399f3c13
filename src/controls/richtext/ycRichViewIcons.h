#pragma once
// Toolbar pictures of the rich-text frame, drawn rather than loaded so the
// frame looks the same whatever icon theme the desktop has.

#include <QColor>
#include <QIcon>

class TycRichViewIcons
{
public:
    TycRichViewIcons() = delete;

    // A null icon for actions shown by caption only.
    static QIcon ForAction(const QString &actionName);
    // "A" over a bar of the colour (the font and back colour buttons).
    static QIcon ColorIcon(const QColor &color, bool background);
};
