#pragma once
// The one printer every rich-text editor prints with, so page setup made in
// one note holds for the next print. The dialogs run through a replaceable
// runner, so tests print to PDF without a person.
//
// A printout is laid out in screen pixels and drawn scaled onto the page:
// Qt's own printing lays it out in the printer's dots, where a note a few
// hundred pages tall outgrows the fixed-point numbers of its layout (the
// layout never ends, or everything lands on one page). The printed copy's
// vertical spacing is bounded as well, so a few kilobytes of huge margins
// cannot ask for thousands of pages.

#include <QPrinter>
#include <functional>
#include <memory>

class QDialog;
class QTextDocument;
class QWidget;

class TycRichViewPrinter
{
public:
    using TDialogRunner = std::function<int(QDialog &)>;

    // Pixels a margin, padding, border or line distance keeps in print.
    static constexpr double MaxSpacing = 200;
    // Pages printed at most; the user is told when a note has more.
    static constexpr int MaxPages = 5000;

    static QPrinter &Printer();
    // An empty runner restores QDialog::exec.
    static void SetDialogRunner(TDialogRunner runner);

    static bool PageSetup(QWidget *owner);
    // Asks with the print dialog, then prints; false when cancelled.
    static bool Print(const QTextDocument &document, QWidget *owner);
    static void PrintPreview(const QTextDocument &document, QWidget *owner);

    // Prints the pages the printer's page ranges ask for, at most maxPages
    // of them, with page numbers; returns how many pages were printed.
    static int PrintTo(const QTextDocument &document, QPrinter &printer, int maxPages = MaxPages);
    // The copy that is printed: the document with its vertical spacing
    // bounded, and no image or fixed height taller than pageHeight pixels.
    static std::unique_ptr<QTextDocument> PrintableCopy(const QTextDocument &document, double pageHeight);

private:
    static int Run(QDialog &dialog);
};
