/*
 * Lets pictures enter a rich text editor as encoded bytes held by its own TycRichTextDocument.
 * Picture files go in with their bytes unchanged, a bare image is first encoded as PNG, and other
 * content takes QTextEdit's usual path. Both picture routes end in InsertPictureBytes, where
 * AddPicture stores the bytes and returns the name to insert.
 */
#include "ycRichViewEdit.h"

#include "ycException.h"
#include "ycMsgBox.h"
#include "ycRichTextCommands.h"
#include "ycRichTextDocument.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QUrl>

TycRichViewEdit::TycRichViewEdit(QWidget *parent)
    : QTextEdit(parent)
    , m_document(new TycRichTextDocument(this))
{
    setDocument(m_document);
    setAcceptRichText(true);
}

void TycRichViewEdit::InsertPictureBytes(const QByteArray &bytes)
{
    // AddPicture throws on bytes that do not decode, before anything is inserted into the text.
    TycRichTextCommands::InsertImage(*this, m_document->AddPicture(bytes));
}

bool TycRichViewEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasImage() || QTextEdit::canInsertFromMimeData(source);
}

// Dropped picture files come in by their bytes, as "Picture..." would take
// them; anything else dropped as a file is left to the text rules.
bool TycRichViewEdit::InsertDroppedFiles(const QMimeData *source)
{
    if (!source->hasUrls() || source->hasImage())
        return false;
    // Every file is read and test-decoded before the first is inserted. One that is not local, too
    // large, unreadable or no picture turns the whole set down, so nothing is left half inserted.
    QList<QByteArray> pictures;
    for (const QUrl &url : source->urls()) {
        QFile file(url.toLocalFile());
        if (!url.isLocalFile() || QFileInfo(file).size() > TycRichTextDocument::MaxPictureBytes
            || !file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = file.readAll();
        if (TycRichTextDocument::DecodePicture(bytes).isNull())
            return false;
        pictures.append(bytes);
    }
    // The edit block joins the insertions into a single undo step.
    textCursor().beginEditBlock();
    for (const QByteArray &bytes : pictures)
        InsertPictureBytes(bytes);
    textCursor().endEditBlock();
    return !pictures.isEmpty();
}

void TycRichViewEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    if (InsertDroppedFiles(source))
        return;
    if (!source->hasImage()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage image = qvariant_cast<QImage>(source->imageData());
    // Image data arrives as pixels without a file, so it is encoded here to get bytes that the
    // document can store.
    if (image.isNull() || !image.save(&buffer, "PNG")) {
        TMsgBoxUtils::ShowWarning(QStringLiteral("Invalid image format."), this);
        return;
    }
    try {
        InsertPictureBytes(bytes);
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowWarning(error.Message(), this);
    }
}

void TycRichViewEdit::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    emit Exited();
}
