#include "ycRichTextDocument.h"

#include "util/ycException.h"
#include "ycJpegImage.h"
#include "util/ycPictureBudget.h"
#include "ycRichEmoticons.h"
#include "ycRichDocumentCost.h"
#include "ycRichFrameBlocks.h"
#include "ycRichHtmlBounds.h"
#include "ycRichHtmlTree.h"
#include "ycRichTableBorders.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace {

const QString kPictureScheme = QStringLiteral("qvpic");
const QString kEmoticonScheme = QStringLiteral("qvface");

QImage DecodeOther(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return TPictureBudget::Read(reader, QString());
}

struct TImages
{
    qsizetype count = 0; // every <img
    QStringList pictures; // the names of this program's pictures among them
};

// Qt writes each image as <img src="name"; one pass over the HTML finds
// them all.
TImages ImagesIn(const QString &html)
{
    static const QString picture = QStringLiteral("src=\"") + kPictureScheme + QLatin1Char(':');
    TImages images;
    // Finding each '<' and looking at what follows beats a search for the
    // whole tag: HTML is full of the spaces such a search skips by.
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0; at = html.indexOf(QLatin1Char('<'), at)) {
        ++at;
        if (!QStringView(html).sliced(at).startsWith(u"img "))
            continue;
        ++images.count;
        at += 4;
        if (!QStringView(html).sliced(at).startsWith(picture))
            continue;
        const qsizetype start = at + 5;
        const qsizetype end = html.indexOf(QLatin1Char('"'), start);
        if (end < 0)
            break;
        images.pictures.append(html.mid(start, end - start));
        at = end;
    }
    return images;
}

// Every U+FFFC of the text, pictures and strays alike. A search per
// character found beats counting every character: a note holds few.
qsizetype ObjectCharacters(const QTextDocument &document)
{
    const QString text = document.toRawText();
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(QChar::ObjectReplacementCharacter); at >= 0;
         at = text.indexOf(QChar::ObjectReplacementCharacter, at + 1))
        ++count;
    return count;
}

// While Qt writes the HTML, a noncharacter and an F stand in for U+FFFC
// (U+FDD0 and U+FDD1 mark Qt's frames); the noncharacter itself, should the
// text hold it, is written twice. Any text can so be written.
constexpr char16_t kStandIn = 0xFDD2;

struct TMark
{
    int position;
    bool object; // a U+FFFC, else a stand-in of the text
    QTextCharFormat format;
};

// U+FFFC that stand for no picture (text the user typed, pasted or inserted
// from a file), and the stand-ins of the text, last first.
QList<TMark> MarksToWrite(const QTextDocument &document)
{
    QList<TMark> marks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                continue;
            const QString text = fragment.text();
            for (qsizetype at = 0; at < text.size(); ++at) {
                const QChar c = text.at(at);
                if (c == QChar::ObjectReplacementCharacter || c == QChar(kStandIn))
                    marks.append(TMark{fragment.position() + int(at), c != QChar(kStandIn), fragment.charFormat()});
            }
        }
    }
    std::reverse(marks.begin(), marks.end());
    return marks;
}

bool HasStrayObjectCharacter(const QList<TMark> &marks)
{
    return std::any_of(marks.begin(), marks.end(), [](const TMark &mark) { return mark.object; });
}

// The stand-ins back: U+FFFC as a character reference the reader turns
// into U+FFFC again.
QString ResolveStandIns(const QString &html)
{
    QString out;
    out.reserve(html.size());
    for (qsizetype at = 0; at < html.size(); ++at) {
        const QChar c = html.at(at);
        if (c != QChar(kStandIn) || at + 1 >= html.size()) {
            out += c;
            continue;
        }
        const QChar next = html.at(at + 1);
        if (next == QChar(kStandIn) || next == u'F')
            ++at;
        if (next == u'F')
            out += QStringLiteral("&#xfffc;");
        else
            out += c;
    }
    return out;
}

// What Qt's HTML writer cannot write of a block that draws a horizontal
// rule: it writes <hr /> alone and drops the text the block holds (typed on
// the rule's line, or inline text its reader put there after an <hr> and a
// space), and in a list it opens an item it never closes ("<li<hr />"),
// which reads back as neither item nor rule.
bool IsRulerToMend(const QTextBlock &block)
{
    return (block.length() > 1 || block.textList())
           && block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

bool HasRulerToMend(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (IsRulerToMend(block))
            return true;
    return false;
}

// A rule leaves its list, and its text goes into a block of its own after
// the rule, as a browser shows it.
void MendRulers(QTextDocument &document)
{
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!IsRulerToMend(block))
            continue;
        if (QTextList *list = block.textList())
            list->remove(block);
        if (block.length() == 1)
            continue;
        QTextBlockFormat text = block.blockFormat();
        text.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        cursor.setPosition(block.position());
        cursor.insertBlock(text, block.charFormat());
        block = cursor.block();
    }
}

// Qt's HTML writer drops every text fragment holding U+FFFC, taking the
// characters around it along, and it cannot write some rules; the copy it
// writes holds stand-ins instead, and its rules mended.
QString HtmlOfMendedCopy(const QTextDocument &document, const QList<TMark> &marks)
{
    const std::unique_ptr<QTextDocument> copy(document.clone());
    QTextCursor cursor(copy.get());
    cursor.beginEditBlock();
    for (const TMark &mark : marks) {
        cursor.setPosition(mark.position);
        if (mark.object) {
            cursor.setPosition(mark.position + 1, QTextCursor::KeepAnchor);
            cursor.insertText(QString(QChar(kStandIn)) + u'F', mark.format);
        } else {
            cursor.insertText(QString(QChar(kStandIn)), mark.format);
        }
    }
    MendRulers(*copy);
    cursor.endEditBlock();
    return ResolveStandIns(copy->toHtml());
}

} // namespace

TycRichTextDocument::TycRichTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

QString TycRichTextDocument::EmoticonName(int index)
{
    return kEmoticonScheme + QLatin1Char(':') + QString::number(index);
}

QImage TycRichTextDocument::Placeholder()
{
    static const QImage image = [] {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter painter(&img);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        painter.drawRect(0, 0, 31, 31);
        painter.setPen(QPen(QColor(0xC0, 0x30, 0x30), 2));
        painter.drawLine(9, 9, 22, 22);
        painter.drawLine(22, 9, 9, 22);
        return img;
    }();
    return image;
}

QByteArray TycRichTextDocument::PictureFormat(const QByteArray &bytes)
{
    if (TJpegImage::IsJpeg(bytes))
        return QByteArrayLiteral("jpeg");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

QImage TycRichTextDocument::DecodePicture(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > MaxPictureBytes)
        return QImage();
    // The readers check the size the header claims against the picture
    // budget before decoding anything.
    try {
        return TJpegImage::IsJpeg(bytes) ? TJpegImage::Decode(bytes) : DecodeOther(bytes);
    } catch (const Exception &) {
        return QImage(); // shown as the placeholder; the rest of the note still loads
    }
}

QString TycRichTextDocument::AddPicture(const QByteArray &bytes)
{
    const QImage image = DecodePicture(bytes);
    if (image.isNull())
        throw Exception(QStringLiteral("Invalid image format."));
    return Keep(bytes, image);
}

QString TycRichTextDocument::TakePicture(const QByteArray &bytes)
{
    const QImage image = DecodePicture(bytes);
    return image.isNull() ? QString() : Keep(bytes, image);
}

QString TycRichTextDocument::Keep(const QByteArray &bytes, const QImage &image)
{
    const QString name = TycRichDocContainer::PictureName(bytes);
    if (!m_pictures.contains(name)) {
        m_pictures.insert(name, TycRichPicture{name, PictureFormat(bytes), bytes});
        m_decoded.insert(name, image);
    }
    return name;
}

TycRichDocStatus TycRichTextDocument::LoadBlob(const QByteArray &blob)
{
    const TycRichDocContent content = TycRichDocContainer::Read(blob);
    m_pictures.clear();
    m_decoded.clear();
    for (const TycRichPicture &picture : content.Pictures)
        m_pictures.insert(picture.Name, picture);
    if (content.Status == TycRichDocStatus::Document) {
        QTextCursor edit(this);
        edit.beginEditBlock();
        TycHtmlContext context;
        context.takePicture = [this](const QByteArray &bytes) { return TakePicture(bytes); };
        setHtml(TycRichHtmlTree::Bound(content.Html, context));
        TycRichHtmlBounds::BoundFormats(*this);
        MendRulers(*this);
        edit.endEditBlock();
        // Both find the tables in the frame tree, which Qt builds as the edit ends.
        if (content.Flags & TycRichDocContainer::FrameBlocksMarked)
            TycRichFrameBlocks::Restore(*this);
        TycRichTableBorders::Apply(*this, content.CellBorders);
    } else {
        setPlainText(content.PlainText);
    }
    clearUndoRedoStacks();
    setModified(false);
    return content.Status;
}

void TycRichTextDocument::InsertFragment(QTextCursor &cursor, const QTextDocumentFragment &fragment)
{
    cursor.beginEditBlock();
    cursor.insertFragment(fragment);
    TycRichHtmlBounds::BoundFormats(*this);
    MendRulers(*this);
    cursor.endEditBlock();
}

// Text in a cell within cells is laid out more often than a table's cells
// lay theirs out, and no bound on a paste's HTML can make that cheaper: 100
// KB of text pasted eight tables deep took Qt 12 s to lay out, while the
// note read back had its tables bounded. So such text goes in with the
// layout held; when the note's tables then cost more than their budget,
// the note is bounded as reading it back bounds it (tables past the budget
// become lines, every text kept), and Qt lays out only that. The paste is
// then no longer undone step by step.
void TycRichTextDocument::InsertWithinBudget(QTextCursor &cursor, const std::function<void()> &insert)
{
    if (TycRichHtmlTree::TablesAt(cursor).weight <= 2) {
        insert();
        return;
    }
    const QSizeF page = pageSize();
    setPageSize(QSizeF(0, 0));
    try {
        insert();
        if (TycRichDocumentCost::Of(*this) > TycRichHtmlBounds::MaxTableCost) {
            const int position = cursor.position();
            LoadBlob(SaveBlob());
            setModified(true);
            cursor = QTextCursor(this);
            cursor.setPosition(std::min(position, characterCount() - 1));
        }
    } catch (...) {
        setPageSize(page);
        throw;
    }
    setPageSize(page);
}

// The pictures the text still shows, read off the HTML just written: a
// walk over every fragment of a long note costs as much as a fifth of
// writing its HTML.
QStringList TycRichTextDocument::ReferencedImages(const QString &html)
{
    return ImagesIn(html).pictures;
}

QString TycRichTextDocument::HtmlToStore(QStringList &pictures) const
{
    // Counted before the HTML is written, which then grows into the room
    // the raw text had: pages touched for the first time cost more than
    // the copy.
    const qsizetype objects = ObjectCharacters(*this);
    const TycRichFrameBlocks marks(*this);
    QString html = toHtml();
    TImages images = ImagesIn(html);
    // Every U+FFFC but the stray ones is written as a picture.
    const bool rulers = HasRulerToMend(*this);
    if (objects != images.count || rulers) {
        const QList<TMark> marks = MarksToWrite(*this);
        if (rulers || HasStrayObjectCharacter(marks)) {
            html = HtmlOfMendedCopy(*this, marks);
            images = ImagesIn(html);
        }
    }
    pictures = images.pictures;
    return html;
}

QByteArray TycRichTextDocument::SaveBlob() const
{
    QStringList names;
    const QString html = HtmlToStore(names);
    QList<TycRichPicture> pictures;
    QSet<QString> seen;
    for (const QString &name : std::as_const(names)) {
        const auto picture = m_pictures.constFind(name);
        if (picture != m_pictures.constEnd() && !seen.contains(name)) {
            seen.insert(name);
            pictures.append(*picture);
        }
    }
    return TycRichDocContainer::Write(html, pictures, TycRichTableBorders::Save(*this),
                                      TycRichDocContainer::FrameBlocksMarked);
}

QImage TycRichTextDocument::ImageFor(const QString &name)
{
    const auto cached = m_decoded.constFind(name);
    if (cached != m_decoded.constEnd())
        return *cached;
    QImage image;
    const auto picture = m_pictures.constFind(name);
    if (picture != m_pictures.constEnd())
        image = DecodePicture(picture->Data);
    if (image.isNull())
        image = Placeholder();
    m_decoded.insert(name, image);
    return image;
}

QVariant TycRichTextDocument::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource)
        return QVariant(); // style sheets and frames are never fetched
    const QString text = name.toString();
    if (name.scheme() == kEmoticonScheme) {
        bool ok = false;
        const QImage face = TycRichEmoticons::Image(name.path().toInt(&ok));
        return ok && !face.isNull() ? face : Placeholder();
    }
    if (name.scheme() == kPictureScheme)
        return ImageFor(text);
    return Placeholder();
}
