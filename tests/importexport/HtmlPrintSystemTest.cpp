/*
 * Checks how THtmlPrintSystem orders loading, printing and page setup around the event loop. Load
 * only starts the work, and Settle turns the loop until the page is in. A dialog runner takes the
 * place of the real dialogs, notes their class and accepts them, and the printer writes a PDF into
 * a temporary directory. After a print, a preview or a page setup the system goes back to
 * about:blank. The last test loads a costly page and checks the bounds of the resulting document.
 */
#include "ycHtmlPrintSystem.h"
#include "richtext/ycRichDocumentCost.h"
#include "richtext/ycRichHtmlBounds.h"
#include "richtext/ycRichViewPrinter.h"

#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class PrintSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The runner and the printer are reached through static calls and outlive the test. The
        // lambda holds this, so TearDown has to remove it before the fixture is gone.
        TycRichViewPrinter::SetDialogRunner([this](QDialog &dialog) {
            dialogs << dialog.metaObject()->className();
            return int(QDialog::Accepted);
        });
        TycRichViewPrinter::Printer().setOutputFormat(QPrinter::PdfFormat);
        TycRichViewPrinter::Printer().setOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
        page = dir.filePath(QStringLiteral("report.htm"));
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body><h1>Contacts</h1><img src=\"/etc/passwd\"><table><tr><td>Ann</td></tr></table></body></html>");
        file.close();
        system.AddDocumentCompleteListener([this](THtmlPrintSystem &s) { completed << s.Address(); });
        system.AddProgressListener([this](THtmlPrintSystem &, int p, int max) { progress << QPair<int, int>(p, max); });
    }
    void TearDown() override
    {
        TycRichViewPrinter::SetDialogRunner({});
        TycRichViewPrinter::Printer().setOutputFileName(QString());
    }
    // One round may post events that only the next one handles, hence several.
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    QString page;
    QWidget owner;
    // Takes the address of owner, which is declared earlier and so is destroyed later.
    THtmlPrintSystem system{&owner};
    QStringList completed;
    QStringList dialogs;
    QList<QPair<int, int>> progress;
};

TEST_F(PrintSystemTest, PrintWaitsForThePageAndReturnsToBlank)
{
    system.Load(page);
    system.Print(); // still loading: waits
    EXPECT_TRUE(dialogs.isEmpty());
    Settle();
    EXPECT_EQ(completed, QStringList({page}));
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_EQ(system.Address(), QStringLiteral("about:blank"));
    EXPECT_TRUE(system.Document().isEmpty());
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("out.pdf"))).size(), 0);
    EXPECT_EQ(progress.last(), qMakePair(100, 100));
}

TEST_F(PrintSystemTest, LoadedPagePrintsAtOnce)
{
    system.Load(page);
    Settle();
    EXPECT_TRUE(system.IsLoaded());
    EXPECT_TRUE(system.Document().toPlainText().contains(QStringLiteral("Ann")));
    // No Settle between this call and the check: with the page loaded, the dialog runs before
    // PrintPreview returns.
    system.PrintPreview();
    EXPECT_EQ(dialogs.size(), 1) << "ran inside the call";
    Settle();
    EXPECT_EQ(system.Address(), QStringLiteral("about:blank"));
    EXPECT_EQ(completed.size(), 1) << "the blank page tells no listener";
}

// Nothing was loaded before, so the dialog waits until the loop has brought in the blank page.
TEST_F(PrintSystemTest, PageSetupEndsOnBlankWithoutListeners)
{
    system.PageSetup();
    EXPECT_TRUE(dialogs.isEmpty());
    Settle();
    EXPECT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_EQ(system.Address(), QStringLiteral("about:blank"));
    EXPECT_TRUE(system.IsLoaded());
}

// Gives the deepest nesting of tables, not their number: two side by side count 1, one inside
// another counts 2. Frames that are not tables add nothing.
int TableDepth(const QTextFrame &frame)
{
    int inner = 0;
    for (const QTextFrame *child : frame.childFrames())
        inner = std::max(inner, TableDepth(*child));
    return inner + (qobject_cast<const QTextTable *>(&frame) ? 1 : 0);
}

// The report template is the user's to edit: what it asks of Qt is
// bounded as a note's HTML is. A sheet whose rule costs more than the
// budget loses it, a cheap rule with referenced braces keeps it, and tables
// twelve deep with text in the deepest are kept within the table bounds.
TEST_F(PrintSystemTest, ReportPagesAreBoundedAsNotesAre)
{
    QStringList selectors;
    // The 1999 selectors share one short rule, but each is weighed against a page with 11000 <i>
    // elements, which is what makes the rule costly.
    for (int i = 0; i < 1999; ++i)
        selectors << QStringLiteral("*");
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((QStringLiteral("<html><head><style>") + selectors.join(u',') +
                QStringLiteral("{color:red} h1 &#123;color:blue&#125;</style></head><body><h1>Contacts</h1>") +
                QStringLiteral("<table><tr><td>").repeated(12) + QStringLiteral("deep ").repeated(2000) +
                QStringLiteral("</td></tr></table>").repeated(12) + QStringLiteral("<i>x</i>").repeated(11000) +
                QStringLiteral("</body></html>"))
                   .toUtf8());
    file.close();
    system.Load(page);
    Settle();
    ASSERT_TRUE(system.IsLoaded());
    const QTextDocument &document = system.Document();
    EXPECT_LE(TableDepth(*document.rootFrame()), TycRichHtmlBounds::MaxTableDepth);
    EXPECT_LE(TycRichDocumentCost::Of(document), TycRichHtmlBounds::MaxTableCost);
    // Limiting the nesting must not lose text: all 2000 words are still there.
    EXPECT_EQ(document.toPlainText().count(QStringLiteral("deep")), 2000);
    // QTextCursor takes a non-const document; the cursor is only used for reading.
    QTextCursor title(const_cast<QTextDocument *>(&document));
    // charFormat describes the character before the cursor, so the end of the match gives the
    // format of the heading's last letter.
    title.setPosition(document.find(QStringLiteral("Contacts")).selectionEnd());
    EXPECT_EQ(title.charFormat().foreground().color(), QColor(Qt::blue));
    QTextCursor text = document.find(QStringLiteral("x"));
    EXPECT_NE(text.charFormat().foreground().color(), QColor(Qt::red));
}

} // namespace
