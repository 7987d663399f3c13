#pragma once
// The emoticons a note can show: painted once, looked up by index. A stored
// document names them by index, so the order of the table never changes.

#include <QImage>

class TycImageList;

class TycRichEmoticons
{
public:
    TycRichEmoticons() = delete;

    static int Count();
    static int PaletteColumns() { return 8; }
    static QImage Image(int index); // null for an index out of range
    static const TycImageList &ImageList();
};
