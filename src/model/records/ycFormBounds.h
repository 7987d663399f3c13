#pragma once
// A window's saved placement: its state and its normal (not maximized)
// rectangle, stored as "state,left,top,width,height". Width and height are
// the rectangle's own, so saving and restoring never changes the size.

#include <QList>
#include <QRect>
#include <QString>
#include <optional>

struct TFormBounds
{
    enum State { fbsNormal = 0, fbsMaximized = 2 };

    int state = fbsNormal;
    QRect rect; // the normal rectangle

    bool operator==(const TFormBounds &) const = default;

    QString ToText() const;
    // Nothing unless the text holds exactly five integers and a size that is
    // not negative. A hand-edited or damaged file's far-out position or size
    // is clamped to what a screen can show.
    static std::optional<TFormBounds> FromText(const QString &text);

    // The rectangle moved (and, when larger, shrunk) into the screen's
    // available area, so a window saved on a screen that is gone comes back
    // where it can be seen.
    static QRect KeepVisible(const QRect &bounds, const QRect &screen);
    // The same on the screen it overlaps most, or the first one when it
    // overlaps none. No screens: the rectangle unchanged.
    static QRect KeepVisible(const QRect &bounds, const QList<QRect> &screens);
};
