#include "ycRichViewEdit.h"

#include "util/ycException.h"
#include "util/ycMsgBox.h"
#include "ycRichHtmlTree.h"
#include "ycRichTextCommands.h"
#include "ycRichTextDocument.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

// The pictures a copied selection shows, as a container without text.
const QString kPicturesMime = QStringLiteral("application/x-quorvane-rich-pictures");

} // namespace

TycRichViewEdit::TycRichViewEdit(QWidget *parent)
    : QTextEdit(parent)
    , m_document(new TycRichTextDocument(this))
{
    setDocument(m_document);
    setAcceptRichText(true);
}

void TycRichViewEdit::InsertPictureBytes(const QByteArray &bytes)
{
    TycRichTextCommands::InsertImage(*this, m_document->AddPicture(bytes));
}

// Qt lays a text out at the viewport's width as soon as it is read, again
// when the scroll bar a long text needs narrows the viewport, and again for
// every table format set after the HTML was read; a hidden editor lays it
// out at whatever width it was made with. A long table costs its whole
// layout each time. So the text is built with no page to lay out on, and
// laid out once where it shows, with the scroll bar already in place: a text
// taller than the editor keeps that width, and only a shorter one is laid
// out again as the bar goes.
void TycRichViewEdit::Reload(const std::function<void()> &load)
{
    // Emptied first, so the old text is not laid out again as the bar comes.
    m_document->clear();
    HoldScrollBar();
    m_document->setPageSize(QSizeF(0, 0));
    try {
        load();
    } catch (...) {
        LayOutWhereShown();
        throw;
    }
    LayOutWhereShown();
}

void TycRichViewEdit::HoldScrollBar()
{
    if (!m_scrollBarHeld)
        m_scrollBarPolicy = verticalScrollBarPolicy();
    m_scrollBarHeld = true;
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// A hidden editor waits for its first show, which knows the width.
void TycRichViewEdit::LayOutWhereShown()
{
    if (!isVisible())
        return;
    if (m_document->pageSize().isNull())
        m_document->setPageSize(QSizeF(viewport()->width(), -1));
    if (m_scrollBarHeld) {
        m_scrollBarHeld = false;
        setVerticalScrollBarPolicy(m_scrollBarPolicy);
    }
}

void TycRichViewEdit::showEvent(QShowEvent *event)
{
    // The viewport may have kept its width while hidden and so never
    // resized: the bar is placed now, before the page is given.
    if (m_scrollBarHeld)
        HoldScrollBar();
    QTextEdit::showEvent(event);
    LayOutWhereShown();
}

QMimeData *TycRichViewEdit::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    const QString html = textCursor().selection().toHtml();
    QList<TycRichPicture> pictures;
    for (const QString &name : TycRichTextDocument::ReferencedImages(html)) {
        const auto picture = m_document->Pictures().constFind(name);
        if (picture != m_document->Pictures().constEnd())
            pictures.append(*picture);
    }
    if (!pictures.isEmpty())
        data->setData(kPicturesMime, TycRichDocContainer::Write(QString(), pictures));
    return data;
}

// Pictures from another note (or another instance of the program) are
// taken like any pasted picture: checked, and named by their bytes.
void TycRichViewEdit::TakePictures(const QMimeData *source)
{
    const TycRichDocContent content = TycRichDocContainer::Read(source->data(kPicturesMime));
    for (const TycRichPicture &picture : content.Pictures) {
        try {
            m_document->AddPicture(picture.Data);
        } catch (const Exception &) {
            // shown as the placeholder, like a damaged picture of a stored note
        }
    }
}

// Pasted or dropped HTML gets the bounds a stored note body gets before Qt
// lays it out; plain text is read as QTextEdit reads it.
void TycRichViewEdit::InsertBoundedMimeData(const QMimeData *source)
{
    static const QString richText = QStringLiteral("application/x-qrichtext");
    if (!source->hasFormat(richText) && !source->hasHtml()) {
        QTextCursor cursor = textCursor();
        m_document->InsertWithinBudget(cursor, [this, source, &cursor] {
            QTextEdit::insertFromMimeData(source);
            cursor = textCursor();
        });
        setTextCursor(cursor);
        return;
    }
    // Qt's own rich text is always UTF-8 and marked as such.
    const QString html = source->hasFormat(richText)
        ? QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") + QString::fromUtf8(source->data(richText))
        : source->html();
    QTextCursor cursor = textCursor();
    TycHtmlContext context = TycRichHtmlTree::ContextAt(cursor);
    context.takePicture = [this](const QByteArray &bytes) { return m_document->TakePicture(bytes); };
    const QTextDocumentFragment fragment =
        QTextDocumentFragment::fromHtml(TycRichHtmlTree::Bound(html, context), document());
    if (!fragment.isEmpty())
        m_document->InsertWithinBudget(cursor, [this, &cursor, &fragment] { m_document->InsertFragment(cursor, fragment); });
    setTextCursor(cursor);
    ensureCursorVisible();
}

// Plain text pasted right after a picture takes the cursor's format, which
// is the picture's: the text would become pictures and be lost on a save.
// Typing drops the picture's object type; pasting must as well.
void TycRichViewEdit::LeavePictureFormat()
{
    QTextCursor cursor = textCursor();
    QTextCharFormat format = cursor.charFormat();
    if (cursor.hasSelection() || !format.isImageFormat())
        return;
    format.clearProperty(QTextFormat::ObjectType);
    cursor.setCharFormat(format);
    setTextCursor(cursor);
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
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    for (const QByteArray &bytes : pictures)
        InsertPictureBytes(bytes);
    cursor.endEditBlock();
    return !pictures.isEmpty();
}

void TycRichViewEdit::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    if (InsertDroppedFiles(source))
        return;
    if (source->hasFormat(kPicturesMime))
        TakePictures(source);
    if (!source->hasImage() || source->hasFormat(kPicturesMime)) {
        LeavePictureFormat();
        InsertBoundedMimeData(source);
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage image = qvariant_cast<QImage>(source->imageData());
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
