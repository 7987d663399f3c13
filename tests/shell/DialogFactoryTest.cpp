/*
 * Checks how the ready-made file dialogs are set up, without showing any of them. One table feeds
 * filter strings to the conversion into Qt name filters; a second one builds dialogs through their
 * factory functions and compares mode, suffix, filters and options with the expected values. The
 * single tests after them cover the picture filters, a title, the initial folder and the owner's
 * window.
 */
#include "DialogFactory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct FilterCase
{
    // Descriptions and patterns alternate, separated by '|'; each pair gives one entry of
    // qtFilters, in the same order.
    const char *filter;
    QStringList qtFilters;
};

class QtNameFilters : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(QtNameFilters, ConvertsDescriptionPatternPairs)
{
    // "CSV Files(*.csv;*.txt)|*.csv;*.txt" has to give "CSV Files (*.csv *.txt)": semicolons
    // become spaces, and patterns already in the description are not repeated. "*.*" becomes "*",
    // so that names without a dot match too.
    EXPECT_EQ(TycFileDialog::ToQtNameFilters(QString::fromUtf8(GetParam().filter)), GetParam().qtFilters);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, QtNameFilters,
    ::testing::Values(
        FilterCase{"All Files(*.*)|*.*", {"All Files (*)"}},
        FilterCase{"CSV Files(*.csv;*.txt)|*.csv;*.txt", {"CSV Files (*.csv *.txt)"}},
        FilterCase{"Quorvane File(*.hef)|*.hef|All Files(*.*)|*.*", {"Quorvane File (*.hef)", "All Files (*)"}},
        FilterCase{"Wave files (*.wav)|*.wav", {"Wave files (*.wav)"}},
        FilterCase{"Plain|*.txt", {"Plain (*.txt)"}},
        FilterCase{"", {}}));

struct ReadyMadeCase
{
    std::function<std::unique_ptr<TycFileDialog>()> create;
    QFileDialog::AcceptMode mode;
    const char *suffix;
    QStringList filters;
};

class ReadyMadeDialogs : public ::testing::TestWithParam<ReadyMadeCase>
{
};

TEST_P(ReadyMadeDialogs, HaveTheirFilterSuffixAndOptions)
{
    const ReadyMadeCase &c = GetParam();
    std::unique_ptr<TycFileDialog> dialog = c.create();
    EXPECT_EQ(dialog->acceptMode(), c.mode);
    EXPECT_EQ(dialog->defaultSuffix(), QString::fromLatin1(c.suffix));
    EXPECT_EQ(dialog->nameFilters(), c.filters);
    if (c.mode == QFileDialog::AcceptOpen) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    } else {
        // A save dialog has to accept a name that does not exist yet, which ExistingFile would
        // refuse.
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    }
    EXPECT_TRUE(dialog->isSizeGripEnabled());
}

// Brings factory functions with different dialog types to the one function type the table holds.
// No owner and an empty folder are passed, so only the built-in settings are compared.
template <typename Dialog>
std::function<std::unique_ptr<TycFileDialog>()> Maker(std::unique_ptr<Dialog> (*create)(QObject *, const QString &))
{
    return [create]() -> std::unique_ptr<TycFileDialog> { return create(nullptr, QString()); };
}

INSTANTIATE_TEST_SUITE_P(
    Factories, ReadyMadeDialogs,
    ::testing::Values(
        ReadyMadeCase{Maker(&TDialogFactory::CreateOpenAnyFileDialog), QFileDialog::AcceptOpen, "",
                      {"All Files (*)"}},
        ReadyMadeCase{Maker(&TDialogFactory::CreateOpenCSVFileDialog), QFileDialog::AcceptOpen, "csv",
                      {"CSV Files (*.csv *.txt)"}},
        ReadyMadeCase{Maker(&TDialogFactory::CreateOpenWaveFileDialog), QFileDialog::AcceptOpen, "wav",
                      {"Wave files (*.wav)"}},
        ReadyMadeCase{Maker(&TDialogFactory::CreateSaveCSVFileDialog), QFileDialog::AcceptSave, "csv",
                      {"CSV Files (*.csv *.txt)"}},
        ReadyMadeCase{Maker(&TDialogFactory::CreateSaveHtmlFileDialog), QFileDialog::AcceptSave, "htm",
                      {"Html Files (*.htm *.html)"}},
        ReadyMadeCase{Maker(&THeDialogFactory::CreateOpenHolidayFileDialog), QFileDialog::AcceptOpen, "qhl",
                      {"Quorvane Holiday File (*.qhl)"}},
        ReadyMadeCase{Maker(&THeDialogFactory::CreateNewDataFileDialog), QFileDialog::AcceptSave, "hef",
                      {"Quorvane File (*.hef)", "All Files (*)"}}));

TEST(DialogFactory, PictureDialogListsEveryPictureKind)
{
    auto dialog = TDialogFactory::CreateOpenPictureDialog(nullptr, QString());
    // An assertion, since first() and last() below need a list that is not empty.
    ASSERT_EQ(dialog->nameFilters().size(), 6);
    EXPECT_EQ(dialog->nameFilters().first(), "All (*.jpg *.jpeg *.gif *.bmp *.ico *.emf *.wmf)");
    EXPECT_EQ(dialog->nameFilters().last(), "Metafiles (*.emf *.wmf)");
}

TEST(DialogFactory, NewDataFileDialogIsTitledNew)
{
    EXPECT_EQ(THeDialogFactory::CreateNewDataFileDialog(nullptr, QString())->windowTitle(), "New");
}

TEST(DialogFactory, InitialFolderLosesItsTrailingDelimiter)
{
    QTemporaryDir dir;
    // QTemporaryDir gives its path without a slash at the end, so the one added here has to be
    // gone from InitialDir().
    auto dialog = TDialogFactory::CreateOpenAnyFileDialog(nullptr, dir.path() + QLatin1Char('/'));
    EXPECT_EQ(dialog->InitialDir(), dir.path());
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
}

TEST(DialogFactory, EmptyInitialFolderKeepsTheDefault)
{
    // The default folder depends on where the test runs, so it is read from a fresh dialog and not
    // written down here.
    const QString before = TycOpenDialog().directory().absolutePath();
    auto dialog = TDialogFactory::CreateOpenAnyFileDialog(nullptr, QString());
    EXPECT_TRUE(dialog->InitialDir().isEmpty());
    EXPECT_EQ(dialog->directory().absolutePath(), before);
}

TEST(DialogFactory, DialogBelongsToTheOwnersWindow)
{
    // Declared before the dialog, so that the dialog, which becomes its child, is destroyed first
    // and not deleted a second time by its parent.
    QWidget form;
    auto *page = new QWidget(&form);
    auto dialog = TDialogFactory::CreateSaveCSVFileDialog(page, QString());
    EXPECT_EQ(dialog->parentWidget(), &form);
    EXPECT_EQ(dialog->Owner(), page);
}

} // namespace
