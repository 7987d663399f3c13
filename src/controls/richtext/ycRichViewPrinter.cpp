#include "ycRichViewPrinter.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTextDocument>

namespace {

TycRichViewPrinter::TDialogRunner &Runner()
{
    static TycRichViewPrinter::TDialogRunner runner;
    return runner;
}

} // namespace

QPrinter &TycRichViewPrinter::Printer()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void TycRichViewPrinter::SetDialogRunner(TDialogRunner runner)
{
    Runner() = std::move(runner);
}

int TycRichViewPrinter::Run(QDialog &dialog)
{
    return Runner() ? Runner()(dialog) : dialog.exec();
}

bool TycRichViewPrinter::PageSetup(QWidget *owner)
{
    QPageSetupDialog dialog(&Printer(), owner);
    return Run(dialog) == QDialog::Accepted;
}

bool TycRichViewPrinter::Print(const QTextDocument &document, QWidget *owner)
{
    QPrintDialog dialog(&Printer(), owner);
    if (Run(dialog) != QDialog::Accepted)
        return false;
    document.print(&Printer());
    return true;
}

void TycRichViewPrinter::PrintPreview(const QTextDocument &document, QWidget *owner)
{
    QPrintPreviewDialog dialog(&Printer(), owner);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter *printer) { document.print(printer); });
    Run(dialog);
}
