/*
 * Makes open and save dialogs with their filter, options and first folder already set. The two
 * general methods fix the dialog type and pass everything to CreateDialog; the named ones supply
 * the filter and options. All of those but the any-file and picture dialogs also get a default
 * suffix through WithSuffix. Nothing is shown here: the caller owns the returned dialog and runs
 * it.
 */
#include "DialogFactory.h"

#include "ycAppInfo.h"
#include "util/ycFormat.h"

namespace {

// In these filters a bar parts caption from patterns and one pair from the next, and a semicolon
// parts patterns within a pair.
const QString kAnyFileFilter = QStringLiteral("All Files(*.*)|*.*");
const QString kCSVFilter = QStringLiteral("CSV Files(*.csv;*.txt)|*.csv;*.txt");
// The first pair gathers the patterns of all the later ones. A new picture type needs its own pair
// and a place in both halves of the first, or it stays hidden under the default choice.
const QString kPictureFilter = QStringLiteral(
    "All (*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf"
    "|JPEG image files (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF image files (*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp"
    "|Icons (*.ico)|*.ico|Metafiles (*.emf;*.wmf)|*.emf;*.wmf");
const QString kWaveFilter = QStringLiteral("Wave files (*.wav)|*.wav");
const QString kHtmlFilter = QStringLiteral("Html Files(*.htm;*.html)|*.htm;*.html");

// A template, so that an open dialog comes back as an open dialog and a save dialog as a save
// dialog. Ownership passes in and out again. The suffix is meant for names typed without an
// extension: with "csv", "report" becomes "report.csv" and "report.txt" stays.
template <typename Dialog>
std::unique_ptr<Dialog> WithSuffix(std::unique_ptr<Dialog> dialog, const QString &suffix)
{
    dialog->setDefaultSuffix(suffix);
    return dialog;
}

} // namespace

std::unique_ptr<TycOpenDialog> TDialogFactory::CreateOpenDialog(QObject *owner, TycFileDialogOptions options,
                                                                const QString &filter, const QString &initialFolder)
{
    return CreateDialog<TycOpenDialog>(owner, options, filter, initialFolder);
}

std::unique_ptr<TycSaveDialog> TDialogFactory::CreateSaveDialog(QObject *owner, TycFileDialogOptions options,
                                                                const QString &filter, const QString &initialFolder)
{
    return CreateDialog<TycSaveDialog>(owner, options, filter, initialFolder);
}

std::unique_ptr<TycOpenDialog> TDialogFactory::CreateOpenAnyFileDialog(QObject *owner, const QString &initialFolder)
{
    // No suffix is set, since a file of any kind may be meant and a name without an extension must
    // stay as typed.
    return CreateOpenDialog(owner, fdoOpenOptions, kAnyFileFilter, initialFolder);
}

std::unique_ptr<TycOpenDialog> TDialogFactory::CreateOpenCSVFileDialog(QObject *owner, const QString &initialFolder)
{
    return WithSuffix(CreateOpenDialog(owner, fdoOpenOptions, kCSVFilter, initialFolder), QStringLiteral("csv"));
}

std::unique_ptr<TycOpenPictureDialog> TDialogFactory::CreateOpenPictureDialog(QObject *owner,
                                                                              const QString &initialFolder)
{
    // Calls CreateDialog directly because CreateOpenDialog would make the plain open dialog. With
    // several picture types on offer, no single suffix would fit.
    return CreateDialog<TycOpenPictureDialog>(owner, fdoOpenOptions, kPictureFilter, initialFolder);
}

std::unique_ptr<TycOpenDialog> TDialogFactory::CreateOpenWaveFileDialog(QObject *owner, const QString &initialFolder)
{
    return WithSuffix(CreateOpenDialog(owner, fdoOpenOptions, kWaveFilter, initialFolder), QStringLiteral("wav"));
}

std::unique_ptr<TycSaveDialog> TDialogFactory::CreateSaveCSVFileDialog(QObject *owner, const QString &initialFolder)
{
    // Uses the filter of the CSV open dialog, so a file saved under either extension can be found
    // again there.
    return WithSuffix(CreateSaveDialog(owner, fdoSaveOptions, kCSVFilter, initialFolder), QStringLiteral("csv"));
}

std::unique_ptr<TycSaveDialog> TDialogFactory::CreateSaveHtmlFileDialog(QObject *owner, const QString &initialFolder)
{
    return WithSuffix(CreateSaveDialog(owner, fdoSaveOptions, kHtmlFilter, initialFolder), QStringLiteral("htm"));
}

std::unique_ptr<TycOpenDialog> THeDialogFactory::CreateOpenHolidayFileDialog(QObject *owner,
                                                                             const QString &initialFolder)
{
    // Placeholder 1 is used twice but passed once, which the numbering allows. The format adds the
    // dot, so HolidayFileExt() must come without one; it also serves as the suffix, which keeps
    // filter and suffix in step.
    const QString filter = FormatArgs(QStringLiteral("%0:s Holiday File(*.%1:s)|*.%1:s"),
                                      TAppInfo::GetProductName(), HolidayFileExt());
    return WithSuffix(CreateOpenDialog(owner, fdoOpenOptions, filter, initialFolder), HolidayFileExt());
}

std::unique_ptr<TycSaveDialog> THeDialogFactory::CreateNewDataFileDialog(QObject *owner,
                                                                         const QString &initialFolder)
{
    // The same text as TDataFileDialogUtils::DataFileFilter; change both together, along with the
    // suffix below.
    const QString filter = FormatArgs(QStringLiteral("%s File(*.hef)|*.hef|All Files(*.*)|*.*"),
                                      TAppInfo::GetProductName());
    auto dialog = WithSuffix(CreateSaveDialog(owner, fdoSaveOptions, filter, initialFolder), QStringLiteral("hef"));
    // A save dialog serves to name a new file, so its title is replaced. Only a name is chosen
    // here; the caller creates the file.
    dialog->setWindowTitle(QStringLiteral("New"));
    return dialog;
}
