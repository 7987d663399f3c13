// Loading and saving a large note in the rich-text editor against Qt's own
// HTML reading and writing of the same document: the container, the picture
// bookkeeping and the editor's refresh should cost little on top.
#include "BenchRatioReporter.h"
#include "richtext/ycDBRichViewEditFrame.h"
#include "ycJpegImage.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichTextDocument.h"
#include "richtext/ycRichViewEdit.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QTextCursor>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPictures = 50;
constexpr qsizetype kHtmlBytes = 2 * 1024 * 1024;
constexpr double kLayoutWidth = 800;

QByteArray Photo(int seed)
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv(seed * 7 % 360, 80, 230));
    for (int i = 0; i < 12; ++i)
        painter.fillRect(QRect((seed * 31 + i * 47) % 300, (i * 53) % 220, 40, 30), QColor::fromHsv(i * 29 % 360, 200, 180));
    painter.end();
    return TJpegImage::Encode(image, 85);
}

// A note of formatted paragraphs with the pictures spread through it, until
// its HTML reaches the size.
struct TBigNote
{
    QByteArray blob;
    QString html;
    QList<TycRichPicture> pictures;
    QFont defaultFont;

    TBigNote()
    {
        // Written by an editor, as notes are, so the HTML carries the
        // editor's default font.
        TycDBRichViewEditFrame frame;
        TycRichTextDocument &document = *frame.Document();
        defaultFont = document.defaultFont();
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat plain;
        int paragraph = 0;
        while (document.toHtml().size() < kHtmlBytes) {
            for (int i = 0; i < 200; ++i, ++paragraph) {
                cursor.insertText(QStringLiteral("Paragraph %1 of the long note. ").arg(paragraph), bold);
                cursor.insertText(QStringLiteral("Some ordinary words about the day, the weather and the plans "
                                                 "for tomorrow, long enough to wrap over a line or two. "),
                                  plain);
                if (paragraph % 60 == 0 && document.Pictures().size() < kPictures) {
                    QTextImageFormat image;
                    image.setName(document.AddPicture(Photo(paragraph)));
                    cursor.insertImage(image);
                }
                cursor.insertBlock();
            }
        }
        while (document.Pictures().size() < kPictures) {
            QTextImageFormat image;
            image.setName(document.AddPicture(Photo(int(document.Pictures().size()) + 1000)));
            cursor.insertImage(image);
        }
        blob = document.SaveBlob();
        const TycRichDocContent content = TycRichDocContainer::Read(blob);
        html = content.Html;
        pictures = content.Pictures;
    }
};

std::unique_ptr<TBigNote> g_note;

const TBigNote &Note()
{
    if (!g_note)
        g_note = std::make_unique<TBigNote>();
    return *g_note;
}

// The editor lays the note out at its own width; Qt's document gets the same.
double EditorWidth(TycDBRichViewEditFrame &frame)
{
    frame.resize(int(kLayoutWidth) + 40, 600);
    frame.show();
    QApplication::processEvents();
    return frame.Editor()->document()->textWidth();
}

void BM_QtSetHtmlWithPictureBytes(benchmark::State &state)
{
    const TBigNote &note = Note();
    TycDBRichViewEditFrame frame;
    const double width = EditorWidth(frame);
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(note.defaultFont);
        for (const TycRichPicture &picture : note.pictures)
            document.addResource(QTextDocument::ImageResource, QUrl(picture.Name), picture.Data);
        document.setHtml(note.html);
        document.setTextWidth(width);
        benchmark::DoNotOptimize(document.size());
    }
}

void BM_EditorLoadNote(benchmark::State &state)
{
    const TBigNote &note = Note();
    TycDBRichViewEditFrame frame;
    EditorWidth(frame);
    for (auto _ : state) {
        frame.LoadBlob(note.blob);
        benchmark::DoNotOptimize(frame.Editor()->document()->size());
    }
}

void BM_QtToHtml(benchmark::State &state)
{
    QTextDocument document;
    document.setDefaultFont(Note().defaultFont);
    for (const TycRichPicture &picture : Note().pictures)
        document.addResource(QTextDocument::ImageResource, QUrl(picture.Name), picture.Data);
    document.setHtml(Note().html);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toHtml());
}

void BM_EditorSaveNote(benchmark::State &state)
{
    TycDBRichViewEditFrame frame;
    frame.LoadBlob(Note().blob);
    for (auto _ : state)
        benchmark::DoNotOptimize(frame.SaveBlob());
}

} // namespace

BENCHMARK(BM_QtSetHtmlWithPictureBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLoadNote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtToHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorSaveNote)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    TBenchRatioReporter reporter;
    RunSelectedBenchmarks(argc, argv, reporter);
    std::printf("Note of %.1f MB HTML and %lld pictures\n", Note().html.toUtf8().size() / 1048576.0,
                static_cast<long long>(Note().pictures.size()));
    if (const double ratio = reporter.Ratio("BM_EditorLoadNote", "BM_QtSetHtmlWithPictureBytes"); ratio > 0)
        std::printf("Loading into the editor: %.2f x Qt's setHtml with the pictures as bytes (at most 1.25)\n", ratio);
    if (const double ratio = reporter.Ratio("BM_EditorSaveNote", "BM_QtToHtml"); ratio > 0)
        std::printf("Saving the note: %.2f x Qt's toHtml alone (at most 1.3)\n", ratio);
    benchmark::Shutdown();
    g_note.reset();
    return 0;
}
