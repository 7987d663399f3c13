#pragma once
// The stored form of a rich-text column: the document's HTML and the
// pictures it shows, with their original bytes (a camera JPEG is never
// re-encoded), plus the table-cell borders Qt's HTML loses. QtCore only, so
// tools that build data files can write it without a user interface.
//
// A blob without the magic is plain text from before the container (the
// sample file holds such columns), decoded by the program's text rule.

#include <QByteArray>
#include <QList>
#include <QString>

struct TycRichPicture
{
    QString Name;      // the name the HTML's <img src> uses
    QByteArray Format; // "jpeg", "png", ... as found in the bytes
    QByteArray Data;   // the picture file's bytes, as given
};

enum class TycRichDocStatus {
    Empty,     // a null or empty column
    Document,  // a container of this program's version or an older one
    PlainText, // no magic: the blob is text
    Newer,     // a container written by a newer version
    Damaged,   // the magic, but the rest does not read
};

struct TycRichDocContent
{
    TycRichDocStatus Status = TycRichDocStatus::Empty;
    QString Html;      // Document
    QString PlainText; // PlainText
    QList<TycRichPicture> Pictures;
    QByteArray CellBorders; // as the document writes them; opaque here
    quint16 Version = 0;
    quint16 Flags = 0;
};

class TycRichDocContainer
{
public:
    TycRichDocContainer() = delete;

    static constexpr quint16 CurrentVersion = 1;
    // The HTML marks the blocks after tables (ycRichFrameBlocks.h). A reader
    // that knows no flag reads the HTML as ever.
    static constexpr quint16 FrameBlocksMarked = 1;

    // Whether the blob starts with the container's magic.
    static bool HasMagic(const QByteArray &blob);
    static QByteArray Write(const QString &html, const QList<TycRichPicture> &pictures,
                            const QByteArray &cellBorders = QByteArray(), quint16 flags = 0);
    // The name a picture's bytes go by in the HTML; equal bytes share it.
    static QString PictureName(const QByteArray &bytes);
    // Never raises: a blob that does not read is Damaged, and every length
    // is checked against what is left before anything is allocated.
    static TycRichDocContent Read(const QByteArray &blob);
};
