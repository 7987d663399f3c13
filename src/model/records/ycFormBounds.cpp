/*
 * Turns a window placement into one line of text and back, and moves a rectangle until it fits on
 * a screen. FromText checks and limits the numbers but knows nothing of screens; fitting the
 * result to a real one is left to KeepVisible.
 */
#include "ycFormBounds.h"

#include <QStringList>
#include <algorithm>

namespace {

// X11 keeps window coordinates in 16 signed bits and sizes in 16 unsigned
// bits, so nothing a real screen shows lies outside this. Clamping to it
// also keeps left + width inside an int, which QRect's right edge needs.
constexpr int kMaxCoordinate = 32767;
constexpr int kMaxExtent = 32767;

} // namespace

QString TFormBounds::ToText() const
{
    return QStringList{QString::number(state), QString::number(rect.left()), QString::number(rect.top()),
                       QString::number(rect.width()), QString::number(rect.height())}
        .join(QLatin1Char(','));
}

std::optional<TFormBounds> TFormBounds::FromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 5)
        return std::nullopt;
    int values[5] = {};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (values[3] < 0 || values[4] < 0)
        return std::nullopt;
    TFormBounds bounds;
    // Any state but 2 reads as normal: "1,0,0,800,600" is accepted with state 0.
    bounds.state = values[0] == fbsMaximized ? fbsMaximized : fbsNormal;
    bounds.rect = QRect(std::clamp(values[1], -kMaxCoordinate, kMaxCoordinate),
                        std::clamp(values[2], -kMaxCoordinate, kMaxCoordinate), std::min(values[3], kMaxExtent),
                        std::min(values[4], kMaxExtent));
    return bounds;
}

QRect TFormBounds::KeepVisible(const QRect &bounds, const QRect &screen)
{
    if (!screen.isValid())
        return bounds;
    const int width = std::min(bounds.width(), screen.width());
    const int height = std::min(bounds.height(), screen.height());
    // Width was cut to the screen's first, so the upper limit never falls below the lower one,
    // which std::clamp requires. On a screen from 0 to 1920, a window 800 wide at 1800 moves to
    // 1120.
    const int left = std::clamp(bounds.left(), screen.left(), screen.left() + screen.width() - width);
    const int top = std::clamp(bounds.top(), screen.top(), screen.top() + screen.height() - height);
    return QRect(left, top, width, height);
}

QRect TFormBounds::KeepVisible(const QRect &bounds, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return bounds;
    const QRect *best = &screens.first();
    qint64 bestArea = 0;
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(bounds);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        // Strictly greater, so of two equal overlaps the earlier screen wins, and without overlap
        // the first one stays.
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    return KeepVisible(bounds, *best);
}
