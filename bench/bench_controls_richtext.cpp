// Loading and saving a large note in the rich-text editor against Qt's own
// HTML reading and writing of the same document: the container, the picture
// bookkeeping and the editor's refresh should cost little on top. Then
// Qt's layout of tables nested 1 to 8 deep, which the weights of the
// table bounds follow, and the notes under 100 KB that cost Qt most, each
// opened, laid out at 700 px, saved and reopened, as a document and in an
// editor shown at the note editor's size, and pasted into an editor (goal:
// 2 s of CPU).
#include "BenchRatioReporter.h"
#include "richtext/ycDBRichViewEditFrame.h"
#include "ycJpegImage.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichHtmlBounds.h"
#include "richtext/ycRichTextDocument.h"
#include "richtext/ycRichViewEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QMimeData>
#include <QTextFrame>
#include <QTextTable>
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QTextCursor>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>

namespace {

// Both a cap and a floor for the note's pictures: the paragraph loop stops adding at this count,
// and a second loop tops the list up if the text reached its size first.
constexpr int kPictures = 50;
// Compared with the length of toHtml, which counts UTF-16 units; the generated text is ASCII, so
// that equals bytes.
constexpr qsizetype kHtmlBytes = 2 * 1024 * 1024;
constexpr double kLayoutWidth = 800;

// The seed sets the background hue and shifts the rectangles sideways: seed 60 gives hue 420 % 360
// = 60 and puts the first rectangle at x = 1860 % 300 = 60. The hue repeats every 360 seeds and
// the shift every 300, so seeds 1800 apart draw the same picture.
QByteArray Photo(int seed)
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv(seed * 7 % 360, 80, 230));
    for (int i = 0; i < 12; ++i)
        painter.fillRect(QRect((seed * 31 + i * 47) % 300, (i * 53) % 220, 40, 30), QColor::fromHsv(i * 29 % 360, 200, 180));
    // The painter has to finish with the image before the encoder reads it.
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
        // The document belongs to the local frame, so everything the benchmarks need later is
        // taken out into the members before the constructor ends.
        TycRichTextDocument &document = *frame.Document();
        defaultFont = document.defaultFont();
        QTextCursor cursor(&document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        QTextCharFormat plain;
        int paragraph = 0;
        // toHtml writes out the whole document, so the size is tested only once per 200
        // paragraphs; the note ends past the target by up to one such batch.
        while (document.toHtml().size() < kHtmlBytes) {
            for (int i = 0; i < 200; ++i, ++paragraph) {
                cursor.insertText(QStringLiteral("Paragraph %1 of the long note. ").arg(paragraph), bold);
                cursor.insertText(QStringLiteral("Some ordinary words about the day, the weather and the plans "
                                                 "for tomorrow, long enough to wrap over a line or two. "),
                                  plain);
                // Paragraphs 0, 60, 120 and so on get a picture, until the cap is reached.
                if (paragraph % 60 == 0 && document.Pictures().size() < kPictures) {
                    QTextImageFormat image;
                    // The text holds only the name that AddPicture returns; the JPEG bytes stay
                    // with the document's pictures.
                    image.setName(document.AddPicture(Photo(paragraph)));
                    cursor.insertImage(image);
                }
                cursor.insertBlock();
            }
        }
        // The seeds start at 1000 plus the current count, so each picture that joins the list also
        // changes the seed of the next. The loop ends only when the list has reached kPictures.
        while (document.Pictures().size() < kPictures) {
            QTextImageFormat image;
            image.setName(document.AddPicture(Photo(int(document.Pictures().size()) + 1000)));
            cursor.insertImage(image);
        }
        blob = document.SaveBlob();
        // The HTML and the pictures are read back from the saved blob, so Qt's runs and the
        // editor's runs work on the same content.
        const TycRichDocContent content = TycRichDocContainer::Read(blob);
        html = content.Html;
        pictures = content.Pictures;
    }
};

// Held by pointer so that main can free it while the QApplication still exists; the note holds a
// QFont, which should not outlive the application.
std::unique_ptr<TBigNote> g_note;

// Builds the note at the first call and shares it afterwards. The first call must come after the
// QApplication is made, since building needs a widget. The benchmarks call it before their timed
// loops, so the building is not measured.
const TBigNote &Note()
{
    if (!g_note)
        g_note = std::make_unique<TBigNote>();
    return *g_note;
}

// The editor lays the note out at its own width; Qt's document gets the same.
double EditorWidth(TycDBRichViewEditFrame &frame)
{
    // The extra 40 pixels leave room for what surrounds the text. The width returned is the one
    // the editor really got, which need not be exactly kLayoutWidth.
    frame.resize(int(kLayoutWidth) + 40, 600);
    frame.show();
    // The resize and the show take effect through events; without handling them here the text
    // width could still be the one from before the layout.
    QApplication::processEvents();
    return frame.Editor()->document()->textWidth();
}

// The yardstick for BM_EditorLoadNote: main prints the ratio of the two. Each iteration fills a
// new document, lays it out at the editor's width and throws it away.
void BM_QtSetHtmlWithPictureBytes(benchmark::State &state)
{
    const TBigNote &note = Note();
    TycDBRichViewEditFrame frame;
    const double width = EditorWidth(frame);
    for (auto _ : state) {
        QTextDocument document;
        document.setDefaultFont(note.defaultFont);
        // The pictures go in before the HTML, under the names it refers to, so the layout finds
        // them. They are handed over as encoded bytes.
        for (const TycRichPicture &picture : note.pictures)
            document.addResource(QTextDocument::ImageResource, QUrl(picture.Name), picture.Data);
        document.setHtml(note.html);
        document.setTextWidth(width);
        // Asking for the size makes Qt finish the layout, which it otherwise does lazily; without
        // this the loop would time only part of the work.
        benchmark::DoNotOptimize(document.size());
    }
}

// One shown frame takes every load, so from the second iteration on the time includes replacing
// the note of the iteration before.
void BM_EditorLoadNote(benchmark::State &state)
{
    const TBigNote &note = Note();
    TycDBRichViewEditFrame frame;
    // Called for its effect only: the frame is sized and shown before the timing starts, so that
    // loads are laid out at the same width as in Qt's run.
    EditorWidth(frame);
    for (auto _ : state) {
        frame.LoadBlob(note.blob);
        benchmark::DoNotOptimize(frame.Editor()->document()->size());
    }
}

// The yardstick for BM_EditorSaveNote. The document is filled once outside the loop, so only the
// writing of the HTML is timed.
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

// The frame is never shown and the note is not changed between saves, so each iteration writes the
// same content.
void BM_EditorSaveNote(benchmark::State &state)
{
    TycDBRichViewEditFrame frame;
    frame.LoadBlob(Note().blob);
    for (auto _ : state)
        benchmark::DoNotOptimize(frame.SaveBlob());
}

// --- Qt's layout of nested tables, by depth

QString Nested(int depth, const QString &inner)
{
    // Depth 0 gives the inner HTML unchanged; depth 2 gives two opening runs, the inner HTML and
    // two closing runs.
    return QStringLiteral("<table><tr><td>").repeated(depth) + inner + QStringLiteral("</td></tr></table>").repeated(depth);
}

// The innermost table: 10 x 10 cells of a few words.
QString Grid()
{
    const QString row = QStringLiteral("<tr>") + QStringLiteral("<td>some words here</td>").repeated(10) + QStringLiteral("</tr>");
    return QStringLiteral("<table>") + row.repeated(10) + QStringLiteral("</table>");
}

void BM_QtNestedTableLayout(benchmark::State &state)
{
    // The grid is itself a table, so one wrapper fewer is added: range 1 is the bare grid, range 8
    // the grid inside seven tables. The time of each iteration includes reading the HTML as well
    // as laying it out.
    const QString html = Nested(int(state.range(0)) - 1, Grid());
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(html);
        document.setTextWidth(kLayoutWidth);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    }
}

// CPU time of the whole process, all threads together. Time spent waiting, as in Settle's event
// loops, does not count, so benchmarks that must wait can still be timed with it.
double CpuSeconds()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// --- what a cell, a block and a character cost, one table deep

constexpr int kCalibrationCells = 2000;

// The number of cells stays at 2000 whatever the columns: 10 columns give 200 rows, 100 columns
// give 20. The columns must divide kCalibrationCells evenly, because PrintCalibration divides by
// that constant.
QString CalibrationTable(const QString &attributes, const QString &cell, int columns = 10)
{
    const QString row = QStringLiteral("<tr>") + (QStringLiteral("<td>") + cell + QStringLiteral("</td>")).repeated(columns) +
        QStringLiteral("</tr>");
    return QStringLiteral("<table ") + attributes + u'>' + row.repeated(kCalibrationCells / columns) + QStringLiteral("</table>");
}

const QString kCollapsed = QStringLiteral("border=\"1\" style=\"border-collapse:collapse\"");

// The keys serve as benchmark names and as the keys PrintCalibration looks up, so a renamed table
// must be renamed there too. "cells" is the base the others are compared with: one block of one
// character in each cell, against ten blocks in "blocks" and 300 characters in "chars".
const std::map<std::string, QString> &CalibrationTables()
{
    static const std::map<std::string, QString> tables = {
        {"cells", CalibrationTable({}, QStringLiteral("q"))},
        {"collapsed_cells", CalibrationTable(kCollapsed, QStringLiteral("q"))},
        // A hundred columns, as wide as a table may be: each cell costs most.
        {"collapsed_wide_cells", CalibrationTable(kCollapsed, QStringLiteral("q"), 100)},
        {"blocks", CalibrationTable({}, QStringLiteral("<p>q</p>").repeated(10))},
        {"chars", CalibrationTable({}, QStringLiteral("words ").repeated(50))},
    };
    return tables;
}

std::map<std::string, double> g_layoutSeconds; // the fastest layout of each calibration table

// Laid out only: what Qt's reader costs grows with the HTML.
void BM_QtTableLayout(benchmark::State &state, const std::string &name)
{
    QTextDocument document;
    document.setHtml(CalibrationTables().at(name));
    double width = kLayoutWidth;
    for (auto _ : state) {
        const double start = CpuSeconds();
        // The width alternates, 799 first and then 800, so that every iteration asks for a layout
        // at a width other than the last one.
        width = width == kLayoutWidth ? kLayoutWidth - 1 : kLayoutWidth;
        document.setTextWidth(width);
        benchmark::DoNotOptimize(document.documentLayout()->documentSize());
        const double seconds = CpuSeconds() - start;
        const auto known = g_layoutSeconds.find(name);
        // The smallest time seen is kept, across repeated calls of this function as well, because
        // other load on the machine can only make a run longer.
        g_layoutSeconds[name] = known == g_layoutSeconds.end() ? seconds : std::min(known->second, seconds);
        state.SetIterationTime(seconds);
    }
}

// Has to run before the benchmarks are started. Each lambda keeps its own copy of the name, since
// it is called long after the loop variable is gone.
void RegisterCalibration()
{
    for (const auto &[name, html] : CalibrationTables()) {
        benchmark::RegisterBenchmark(("BM_QtTableLayout/" + name).c_str(),
                                     [name = name](benchmark::State &state) { BM_QtTableLayout(state, name); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

// In TycRichHtmlBounds' units, tenths of a microsecond; what a cell holds
// is laid out twice a layout of its table.
void PrintCalibration()
{
    // Seconds for a whole table become units per cell: 0.01 s is 100,000 tenths of a microsecond,
    // or 50 units for each of 2000 cells. A table that was not run gives 0.
    const auto units = [](const std::string &name) {
        const auto seconds = g_layoutSeconds.find(name);
        return seconds == g_layoutSeconds.end() ? 0.0 : seconds->second * 1e7 / kCalibrationCells;
    };
    const double cell = units("cells");
    // Without the base measurement there is nothing to subtract from the others, so a run that
    // left it out prints no calibration.
    if (cell <= 0)
        return;
    std::printf("A cell laid out: %.0f units (CellCost %lld); with collapsed borders %.0f, %.0f a hundred columns wide "
                "(CollapsedCellCost %lld)\n",
                cell, static_cast<long long>(TycRichHtmlBounds::CellCost), units("collapsed_cells"),
                units("collapsed_wide_cells"), static_cast<long long>(TycRichHtmlBounds::CollapsedCellCost));
    // Only the surplus over a plain cell is counted: ten blocks are 9 more than one, 300
    // characters are 299 more than one. The halving takes out the double layout of a cell's
    // content. With 50 units for a plain cell and 410 for a cell of ten blocks, a block costs 360
    // / 9 / 2 = 20.
    std::printf("A block laid out: %.0f units (BlockCost %lld); a character %.1f (CharCost %lld)\n",
                (units("blocks") - cell) / 9 / 2, static_cast<long long>(TycRichHtmlBounds::BlockCost),
                (units("chars") - cell) / 299 / 2, static_cast<long long>(TycRichHtmlBounds::CharCost));
}

// --- the costliest notes, from open to reopen

QString AllSelectors(int count)
{
    // A count of 3 gives "*,*,*": one rule whose selectors all match every element.
    QStringList selectors;
    for (int i = 0; i < count; ++i)
        selectors << QStringLiteral("*");
    return selectors.join(u',');
}

QString RowSpans(int depth)
{
    if (depth == 0)
        return QStringLiteral("q");
    // Each level is a table of three rows whose first cell spans them all and holds the next
    // level, with a "q" beside it in each row. The recursion ends in a plain "q", so depth 7 is
    // seven tables deep.
    return QStringLiteral("<table><tr><td rowspan=\"3\">") + RowSpans(depth - 1) +
        QStringLiteral("</td><td>q</td></tr><tr><td>q</td></tr><tr><td>q</td></tr></table>");
}

// Cells written as bare start tags, four bytes each, until the note is 100 KB.
QString BareCells(const QString &attributes, int columns)
{
    const QString row = QStringLiteral("<tr>") + QStringLiteral("<td>").repeated(columns);
    const QString start = QStringLiteral("<table ") + attributes + u'>';
    // The division rounds down, so the note never passes 100 KB. With no attributes and 100
    // columns the start takes 8 bytes and a row 404, which gives 102392 / 404 = 253 rows.
    return start + row.repeated((100 * 1024 - start.size()) / row.size());
}

// As many class selectors as a class of an element around `paragraphs`
// paragraphs names: every try splits the whole class.
QString NamedClasses(int names, int paragraphs)
{
    // For two names the style lists ".a0,.a1" and the div carries the class "a0 a1", so every
    // selector matches, each at a different place in the class.
    QStringList selectors;
    QStringList words;
    for (int i = 0; i < names; ++i) {
        selectors << QStringLiteral(".a%1").arg(i);
        words << QStringLiteral("a%1").arg(i);
    }
    return QStringLiteral("<style>") + selectors.join(u',') + QStringLiteral("{color:red}</style><div class=\"") +
        words.join(u' ') + QStringLiteral("\">") + QStringLiteral("<p>x</p>").repeated(paragraphs) + QStringLiteral("</div>");
}

// The notes, and notes of 100 KB that spend a budget in full.
const std::map<std::string, std::function<QString()>> &WorstNotes()
{
    // The map holds functions rather than strings, so a note's HTML is built only when a benchmark
    // for it runs. The keys become part of the benchmark names and of the lines main prints.
    static const std::map<std::string, std::function<QString()>> notes = {
        {"referenced_braces", [] { return QStringLiteral("<style>") + AllSelectors(4001) + QStringLiteral("&#123;color:red&#125;</style>") + QStringLiteral("<p>x</p>").repeated(1000); }},
        {"many_selectors", [] { return QStringLiteral("<style>") + AllSelectors(1999) + QStringLiteral("{color:red}</style>") + QStringLiteral("<i>x</i>").repeated(11000); }},
        {"wide_eight_deep", [] { return Nested(7, QStringLiteral("<table><tr>") + (QStringLiteral("<td>") + QStringLiteral("word ").repeated(120) + QStringLiteral("</td>")).repeated(100) + QStringLiteral("</tr></table>")); }},
        {"nested_row_spans", [] { return RowSpans(7); }},
        {"style_budget_spent", [] { return QStringLiteral("<style>") + QStringLiteral("* {color:red}\n").repeated(60) + QStringLiteral("</style>") + QStringLiteral("<b><i>x</i></b>").repeated(6600); }},
        {"text_eight_deep", [] { return Nested(8, QStringLiteral("many words in a cell ").repeated(4800)); }},
        {"collapsed_empty_cells", [] { return QStringLiteral("<table border=\"1\" style=\"border-collapse:collapse\">") + (QStringLiteral("<tr>") + QStringLiteral("<td></td>").repeated(10) + QStringLiteral("</tr>")).repeated(1000) + QStringLiteral("</table>"); }},
        {"collapsed_bare_cells", [] { return BareCells(kCollapsed, 10); }},
        {"collapsed_bare_wide_cells", [] { return BareCells(kCollapsed, 100); }},
        {"bare_wide_cells", [] { return BareCells({}, 100); }},
        {"long_list", [] { return QStringLiteral("<ol>") + QStringLiteral("<li>x").repeated(100 * 1024 / 5) + QStringLiteral("</ol>"); }},
        {"pictures_in_a_paragraph", [] { return QStringLiteral("<p>") + QStringLiteral("<img>").repeated(100 * 1024 / 5) + QStringLiteral("</p>"); }},
        {"wrapped_list_items", [] { return QStringLiteral("<ol><div>") + QStringLiteral("<li>x").repeated(19000) + QStringLiteral("</div></ol>"); }},
        {"bold_wrapped_list_items", [] { return QStringLiteral("<ul><b>") + QStringLiteral("<li>x").repeated(15000) + QStringLiteral("</b></ul>"); }},
        {"blockquote_wrapped_list_items", [] { return QStringLiteral("<ol><blockquote>") + QStringLiteral("<li>x").repeated(15000) + QStringLiteral("</blockquote></ol>"); }},
        {"long_class_against_class_selectors", [] { return QStringLiteral("<style>") + QStringLiteral(".q,").repeated(19999) + QStringLiteral(".q{color:red}</style><p class=\"") + QStringLiteral("a ").repeated(18000) + QStringLiteral("\">x</p>"); }},
        {"named_classes_against_class_selectors", [] { return NamedClasses(9000, 10); }},
        {"pictures_in_a_list_item", [] { return QStringLiteral("<ol><li>") + QStringLiteral("<img>").repeated(100 * 1024 / 5) + QStringLiteral("</li></ol>"); }},
        {"widened_rows", [] { return QStringLiteral("<table border=\"1\" style=\"border-collapse:collapse\"><tr>") + QStringLiteral("<td>a</td>").repeated(100) + QStringLiteral("</tr>") + QStringLiteral("<tr><td>b</td></tr>").repeated(5000) + QStringLiteral("</table>"); }},
    };
    return notes;
}

// Filled by BM_NoteOpenLayOutSaveReopen and read by main, which prints each note's time and the
// largest of them.
std::map<std::string, double> g_worstSeconds;

// The machine's other work only ever adds CPU time: each note keeps its
// least disturbed run.
void Keep(std::map<std::string, double> &seconds, const std::string &name, double run)
{
    // Runs of 0.9, 0.7 and 0.8 s leave 0.7; the first run is stored as it is.
    const auto known = seconds.find(name);
    seconds[name] = known == seconds.end() ? run : std::min(known->second, run);
}

// As a note's document: opened, laid out at 700 px, saved, opened again
// and laid out again.
void BM_NoteOpenLayOutSaveReopen(benchmark::State &state, const std::string &name)
{
    // The note is wrapped in a container without pictures, outside the timing.
    const QByteArray stored = TycRichDocContainer::Write(WorstNotes().at(name)(), {});
    for (auto _ : state) {
        const double start = CpuSeconds();
        QByteArray saved;
        {
            // The block ends the first document before the second is opened, so only the saved
            // bytes pass between them, and the time of destroying the first is counted.
            TycRichTextDocument document;
            document.LoadBlob(stored);
            document.setTextWidth(700);
            benchmark::DoNotOptimize(document.documentLayout()->documentSize());
            saved = document.SaveBlob();
        }
        TycRichTextDocument reopened;
        reopened.LoadBlob(saved);
        reopened.setTextWidth(700);
        benchmark::DoNotOptimize(reopened.documentLayout()->documentSize());
        const double seconds = CpuSeconds() - start;
        Keep(g_worstSeconds, name, seconds);
        state.SetIterationTime(seconds);
    }
    // The size of the stored container, which need not equal that of the HTML inside.
    state.counters["KB"] = double(stored.size()) / 1024;
}

// --- the same notes as a person meets them: in an editor on the screen

// The note editor window's size; its editing frame gets what the title,
// the links and the toolbars leave.
const QSize kEditorWindow(600, 520);

// Lets the editor finish what it does on its own: the rest of Qt's lazy
// layout, the scroll bar it then shows and any layout that brings.
void Settle(TycDBRichViewEditFrame &frame)
{
    // One pass is not enough: a finished layout can bring up a scroll bar, which narrows the text
    // and calls for another layout.
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        benchmark::DoNotOptimize(frame.Editor()->document()->documentLayout()->documentSize());
        QEventLoop wait;
        // The local event loop runs for 20 ms so that the editor's own timers can fire. The three
        // rounds take at least 60 ms on the clock, but idle waiting adds next to nothing to
        // CpuSeconds.
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

// A window of its own for each opening, the note loaded before it shows,
// as the note editor opens a note.
QByteArray OpenInWindow(const QByteArray &stored)
{
    QWidget window;
    // The window owns the frame and the layout and destroys them when the function returns, so
    // closing the window is part of the time its caller measures.
    auto *frame = new TycDBRichViewEditFrame(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(frame);
    window.resize(kEditorWindow);
    frame->LoadBlob(stored);
    window.show();
    Settle(*frame);
    // The saved bytes are the result, so that a second call can open what the first one saved.
    return frame->SaveBlob();
}

// Shared by the window, pane and paste benchmarks; each puts its own word before the note's name,
// which keeps their results for one note apart.
std::map<std::string, double> g_editorSeconds;

void BM_EditorOpenLayOutSaveReopen(benchmark::State &state, const std::string &name)
{
    const QByteArray stored = TycRichDocContainer::Write(WorstNotes().at(name)(), {});
    for (auto _ : state) {
        const double start = CpuSeconds();
        // The inner call opens the stored note, the outer one opens what the inner call saved. The
        // outer call saves too, so the time covers two openings and two saves.
        OpenInWindow(OpenInWindow(stored));
        const double seconds = CpuSeconds() - start;
        Keep(g_editorSeconds, "window " + name, seconds);
        state.SetIterationTime(seconds);
    }
}

// One frame on the screen that shows note after note, as a page's comment
// pane and an editor stepping through records do.
void BM_PaneOpenLayOutSaveReopen(benchmark::State &state, const std::string &name)
{
    const QByteArray stored = TycRichDocContainer::Write(WorstNotes().at(name)(), {});
    QWidget window;
    auto *frame = new TycDBRichViewEditFrame(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(frame);
    window.resize(kEditorWindow);
    window.show();
    // The first showing of the empty frame is finished here, so its cost does not fall into the
    // first measured load.
    Settle(*frame);
    for (auto _ : state) {
        // Puts the pane back to a small note before the clock starts. Otherwise the first timed
        // load of a later iteration would also pay for clearing away the costly note left by the
        // one before.
        frame->LoadBlob(TycRichDocContainer::Write(QStringLiteral("<p>the note before</p>"), {}));
        Settle(*frame);
        const double start = CpuSeconds();
        frame->LoadBlob(stored);
        Settle(*frame);
        const QByteArray saved = frame->SaveBlob();
        // This load replaces the costly note itself, so the time includes disposing of it, as
        // happens when a pane moves on.
        frame->LoadBlob(saved);
        Settle(*frame);
        const double seconds = CpuSeconds() - start;
        Keep(g_editorSeconds, "pane " + name, seconds);
        state.SetIterationTime(seconds);
    }
}

// 100 KB of plain text pasted into the innermost cell of tables eight deep,
// laid out to the end.
void BM_EditorPasteTextEightDeep(benchmark::State &state)
{
    QString text;
    // Whole lines are added until the text has at least 100 * 1024 characters, so it ends slightly
    // above that.
    for (int line = 0; text.size() < 100 * 1024; ++line)
        text += QStringLiteral("Line %1 of a long plain text pasted into a cell\n").arg(line);
    for (auto _ : state) {
        // Making the window, loading the tables and filling the clipboard are kept out of the
        // reported time, which here comes from the library's own clock and not from
        // SetIterationTime.
        state.PauseTiming();
        QWidget window;
        auto *frame = new TycDBRichViewEditFrame(&window);
        (new QVBoxLayout(&window))->addWidget(frame);
        window.resize(kEditorWindow);
        window.show();
        frame->LoadBlob(TycRichDocContainer::Write(Nested(8, QStringLiteral("cell")), {}));
        Settle(*frame);
        const QTextFrame *innermost = frame->Editor()->document()->rootFrame();
        // Follows the first child frame down from the root until a frame has no children, which is
        // the innermost table. The cast below needs the loaded note to hold at least one table,
        // since the root frame is not one.
        while (!innermost->childFrames().isEmpty())
            innermost = innermost->childFrames().first();
        frame->Editor()->setTextCursor(qobject_cast<const QTextTable *>(innermost)->cellAt(0, 0).lastCursorPosition());
        auto *data = new QMimeData;
        data->setText(text);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
        state.ResumeTiming();
        const double start = CpuSeconds();
        frame->Editor()->paste();
        Settle(*frame);
        Keep(g_editorSeconds, "paste text eight deep", CpuSeconds() - start);
    }
}

// Each note pasted into an empty editor on the screen, laid out to the end.
void BM_EditorPasteNote(benchmark::State &state, const std::string &name)
{
    // The raw HTML goes to the clipboard, not a stored container, so this measures the paste path
    // and not LoadBlob.
    const QString html = WorstNotes().at(name)();
    for (auto _ : state) {
        state.PauseTiming();
        QWidget window;
        auto *frame = new TycDBRichViewEditFrame(&window);
        (new QVBoxLayout(&window))->addWidget(frame);
        window.resize(kEditorWindow);
        window.show();
        Settle(*frame);
        auto *data = new QMimeData;
        data->setHtml(html);
        QApplication::clipboard()->setMimeData(data);
        state.ResumeTiming();
        const double start = CpuSeconds();
        frame->Editor()->paste();
        Settle(*frame);
        // Taken before the iteration ends, so destroying the window is not counted.
        const double seconds = CpuSeconds() - start;
        Keep(g_editorSeconds, "paste " + name, seconds);
        state.SetIterationTime(seconds);
    }
}

void RegisterWorstNotes()
{
    // The iteration counts are fixed because each run is slow; Keep then picks the best of three
    // runs, or of two for pasting. Manual time makes the report show the CPU seconds the functions
    // set themselves.
    for (const auto &[name, make] : WorstNotes()) {
        benchmark::RegisterBenchmark(("BM_NoteOpenLayOutSaveReopen/" + name).c_str(),
                                     [name = name](benchmark::State &state) { BM_NoteOpenLayOutSaveReopen(state, name); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_EditorOpenLayOutSaveReopen/" + name).c_str(),
                                     [name = name](benchmark::State &state) { BM_EditorOpenLayOutSaveReopen(state, name); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_EditorPasteNote/" + name).c_str(),
                                     [name = name](benchmark::State &state) { BM_EditorPasteNote(state, name); })
            ->UseManualTime()
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PaneOpenLayOutSaveReopen/" + name).c_str(),
                                     [name = name](benchmark::State &state) { BM_PaneOpenLayOutSaveReopen(state, name); })
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

BENCHMARK(BM_QtSetHtmlWithPictureBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorLoadNote)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtToHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorSaveNote)->Unit(benchmark::kMillisecond);
// MeasureProcessCPUTime adds "/process_time" to the benchmark's name, and DenseRange below adds
// the depth before it. Main builds the same names for its ratios, so a change here must be made
// there as well.
BENCHMARK(BM_EditorPasteTextEightDeep)->Iterations(3)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_QtNestedTableLayout)->DenseRange(1, 8)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char **argv)
{
    // Must come before the QApplication, which chooses its platform plugin when it is constructed.
    PreferOffscreenPlatform();
    QApplication app(argc, argv);
    TBenchRatioReporter reporter;
    // The benchmarks for tables and notes are registered at run time, so both calls must precede
    // the run.
    RegisterCalibration();
    RegisterWorstNotes();
    RunSelectedBenchmarks(argc, argv, reporter);
    std::printf("Note of %.1f MB HTML and %lld pictures\n", Note().html.toUtf8().size() / 1048576.0,
                static_cast<long long>(Note().pictures.size()));
    // The ratio lines are printed only for a value above 0, so a selection without these
    // benchmarks leaves them out.
    if (const double ratio = reporter.Ratio("BM_EditorLoadNote", "BM_QtSetHtmlWithPictureBytes"); ratio > 0)
        std::printf("Loading into the editor: %.2f x Qt's setHtml with the pictures as bytes (at most 1.25)\n", ratio);
    if (const double ratio = reporter.Ratio("BM_EditorSaveNote", "BM_QtToHtml"); ratio > 0)
        std::printf("Saving the note: %.2f x Qt's toHtml alone (at most 1.3)\n", ratio);
    PrintCalibration();
    // Starts at 2 because each depth is compared with the one above it, for example
    // "BM_QtNestedTableLayout/3/process_time" with ".../2/process_time". A cost that doubles with
    // each level shows as 2.00.
    for (int depth = 2; depth <= 8; ++depth) {
        const std::string deeper = "BM_QtNestedTableLayout/" + std::to_string(depth) + "/process_time";
        const std::string shallower = "BM_QtNestedTableLayout/" + std::to_string(depth - 1) + "/process_time";
        if (const double ratio = reporter.Ratio(deeper, shallower); ratio > 0)
            std::printf("Tables %d deep: %.2f x the layout %d deep (the bounds weigh each level 2 x)\n", depth, ratio, depth - 1);
    }
    double worst = 0;
    for (const auto &[name, seconds] : g_worstSeconds) {
        std::printf("%-24s opened, laid out, saved and reopened in %.3f s of CPU\n", name.c_str(), seconds);
        worst = std::max(worst, seconds);
    }
    // The check keeps a run without these benchmarks from reporting 0.000 s as the costliest note.
    if (!g_worstSeconds.empty())
        std::printf("The costliest note: %.3f s (at most 2)\n", worst);
    double worstInEditor = 0;
    for (const auto &[name, seconds] : g_editorSeconds) {
        std::printf("%-31s in the editor: %.3f s of CPU\n", name.c_str(), seconds);
        worstInEditor = std::max(worstInEditor, seconds);
    }
    if (!g_editorSeconds.empty())
        std::printf("The costliest note in the editor: %.3f s (at most 2)\n", worstInEditor);
    benchmark::Shutdown();
    // Frees the note while the application object is still alive, not at the end of the program
    // after main has returned.
    g_note.reset();
    return 0;
}
