#pragma once
// The one printer every rich-text editor prints with, so page setup made in
// one note holds for the next print. The dialogs run through a replaceable
// runner, so tests print to PDF without a person.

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

    static QPrinter &Printer();
    // An empty runner restores QDialog::exec.
    static void SetDialogRunner(TDialogRunner runner);

    static bool PageSetup(QWidget *owner);
    // Asks with the print dialog, then prints; false when cancelled.
    static bool Print(const QTextDocument &document, QWidget *owner);
    static void PrintPreview(const QTextDocument &document, QWidget *owner);

private:
    static int Run(QDialog &dialog);
};
