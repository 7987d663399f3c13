// Where the editor lays a note out: at the width the note is shown at, with
// the scroll bar it needs, whether the note came while the editor showed,
// before its window first showed or while it was hidden. A long table laid
// out at another width first costs its whole layout once more.
#include "richtext/ycDBRichViewEditFrame.h"
#include "richtext/ycRichDocContainer.h"
#include "richtext/ycRichViewEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

enum class TShown { Before, AfterFirstShow, WhileHiddenAgain };

struct TLayoutCase
{
    const char *name;
    TShown shown;
    bool longNote;
};

QByteArray Note(bool longNote)
{
    const QString row = QStringLiteral("<tr><td>a few words</td><td>in two cells</td></tr>");
    return TycRichDocContainer::Write(QStringLiteral("<table border=\"1\">") + row.repeated(longNote ? 300 : 2) +
                                          QStringLiteral("</table><p>the last line</p>"),
                                      {});
}

class EditorLayout : public ::testing::TestWithParam<TLayoutCase>
{
protected:
    QWidget window;
    TycDBRichViewEditFrame *frame = new TycDBRichViewEditFrame(&window);
    QList<double> widths; // of each layout the document reported

    EditorLayout()
    {
        (new QVBoxLayout(&window))->addWidget(frame);
        window.resize(600, 520);
    }

    QTextDocument &Document() { return *frame->Editor()->document(); }

    void Settle()
    {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
        Document().documentLayout()->documentSize();
        QApplication::processEvents();
    }

    void Load(const QByteArray &note)
    {
        QObject::connect(Document().documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, frame,
                         [this](const QSizeF &size) {
                             // The emptied editor's layouts as the bar comes cost nothing.
                             if (!Document().isEmpty())
                                 widths.append(size.width());
                         });
        ASSERT_EQ(frame->LoadBlob(note), TycRichDocStatus::Document);
    }

    // The note arrives the way the case says, after a short one showed.
    void Show(const QByteArray &note)
    {
        ASSERT_EQ(frame->LoadBlob(Note(false)), TycRichDocStatus::Document);
        switch (GetParam().shown) {
        case TShown::Before:
            window.show();
            Settle();
            Load(note);
            break;
        case TShown::AfterFirstShow:
            Load(note);
            window.show();
            break;
        case TShown::WhileHiddenAgain:
            window.show();
            Settle();
            window.hide();
            Load(note);
            window.show();
            break;
        }
        Settle();
    }
};

TEST_P(EditorLayout, LaysTheNoteOutAtTheWidthItShowsAt)
{
    Show(Note(GetParam().longNote));
    TycRichViewEdit &edit = *frame->Editor();
    const double width = edit.viewport()->width();
    EXPECT_EQ(Document().pageSize().width(), width);
    EXPECT_EQ(edit.verticalScrollBar()->isVisible(), GetParam().longNote);
    EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    ASSERT_FALSE(widths.isEmpty());
    EXPECT_EQ(widths.last(), width);
    if (GetParam().longNote) {
        // Never at another width first: not the hidden editor's first
        // width, not the width without the bar.
        for (double seen : std::as_const(widths))
            EXPECT_EQ(seen, width);
    }
    // Laid out to the end, and shown.
    const QTextBlock last = Document().lastBlock();
    EXPECT_EQ(last.text(), QStringLiteral("the last line"));
    ASSERT_NE(last.layout(), nullptr);
    EXPECT_EQ(last.layout()->lineCount(), 1);
    EXPECT_GT(Document().size().height(), GetParam().longNote ? edit.viewport()->height() : 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, EditorLayout,
                         ::testing::Values(TLayoutCase{"LongWhileShown", TShown::Before, true},
                                           TLayoutCase{"LongBeforeTheFirstShow", TShown::AfterFirstShow, true},
                                           TLayoutCase{"LongWhileHiddenAgain", TShown::WhileHiddenAgain, true},
                                           TLayoutCase{"ShortWhileShown", TShown::Before, false},
                                           TLayoutCase{"ShortBeforeTheFirstShow", TShown::AfterFirstShow, false},
                                           TLayoutCase{"ShortWhileHiddenAgain", TShown::WhileHiddenAgain, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
