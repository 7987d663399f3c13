/*
 * Paints the picture for an index by looking up its drawing function and running it on a scaled,
 * antialiased painter, and keeps the icons built from such pictures for reuse.
 */
#include "ImagesStore.h"

#include "ImagesStoreGlyphs.h"

#include <QHash>
#include <QPainter>

namespace {
constexpr qreal kGrid = 24.0;
}

bool TImagesStore::HasImage(int index)
{
    return ImageDrawerAt(index) != nullptr;
}

QPixmap TImagesStore::Image(int index, int size, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    const TImageDrawer drawer = ImageDrawerAt(index);
    if (!drawer)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawings use a 24-unit grid; at size 16 the factor is 2/3, so a point at 12 lands at 8.
    painter.scale(size / kGrid, size / kGrid);
    drawer(painter);
    return pixmap;
}

QIcon TImagesStore::Icon(int index)
{
    if (!HasImage(index))
        return QIcon();
    static QHash<int, QIcon> cache;
    auto it = cache.find(index);
    if (it != cache.end())
        return *it;
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(Image(index, size));
    return *cache.insert(index, icon);
}
