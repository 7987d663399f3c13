#pragma once
// The document of the rich-text editor. It shows only pictures it holds
// itself and the emoticons: QTextDocument's own resource loading would read
// any local file an <img src> names, and a note must never pull a file off
// the disk just by being shown.

#include "util/ycPictureBudget.h"
#include "ycRichDocContainer.h"

#include <QHash>
#include <QImage>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <functional>

class TycRichTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    // A picture file larger than this is not read at all; the pixels a
    // picture may claim are bounded by the program's picture budget.
    static constexpr qint64 MaxPictureBytes = 64LL * 1024 * 1024;

    explicit TycRichTextDocument(QObject *parent = nullptr);

    // Replaces the content with a stored blob, its formats bounded before the
    // layout sees them; the undo stack is cleared and
    // the document is not modified afterwards. Newer and damaged blobs leave
    // the document empty; the status says which.
    TycRichDocStatus LoadBlob(const QByteArray &blob);
    // The container of the HTML, the pictures the text still shows and the
    // table-cell borders.
    QByteArray SaveBlob() const;
    // Inserts pasted, dropped or read-in text at the cursor as one undo
    // step, its formats bounded before the layout sees them.
    void InsertFragment(QTextCursor &cursor, const QTextDocumentFragment &fragment);
    // Puts text in at the cursor through `insert`, within what the note's
    // layout may cost: see the source.
    void InsertWithinBudget(QTextCursor &cursor, const std::function<void()> &insert);

    // Takes a picture file's bytes; returns the name to insert as an image.
    // Raises Exception when the bytes are no picture or over the budget.
    QString AddPicture(const QByteArray &bytes);
    // The same for pictures that come within HTML, as data: URIs: the name,
    // or nothing when they are refused, and then the picture shows as the
    // placeholder, as a damaged picture of a stored note does.
    QString TakePicture(const QByteArray &bytes);
    bool HasPicture(const QString &name) const { return m_pictures.contains(name); }
    const QHash<QString, TycRichPicture> &Pictures() const { return m_pictures; }

    static QString EmoticonName(int index);
    static QImage Placeholder();
    // Decodes picture bytes within the budget; a null image when they are
    // not a picture or over it.
    static QImage DecodePicture(const QByteArray &bytes);
    static QByteArray PictureFormat(const QByteArray &bytes);
    // The names of this program's pictures that HTML written by Qt shows.
    static QStringList ReferencedImages(const QString &html);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QString Keep(const QByteArray &bytes, const QImage &image);
    QImage ImageFor(const QString &name);
    // toHtml(), but keeping the U+FFFC characters of the text; the names
    // of the pictures it shows, in order, go to pictures.
    QString HtmlToStore(QStringList &pictures) const;

    QHash<QString, TycRichPicture> m_pictures;
    QHash<QString, QImage> m_decoded;
};
