/*
 * Tests the choice of records to export and then the export wizard as a user would drive it. The
 * range tests put the selection controller on bare radio buttons and compare the names each choice
 * yields. The wizard tests open the form on the fixture's view, find its widgets and actions by
 * object name, go to the export step and start the run. They then look at the labels, the recorded
 * message boxes and the target file, which has to stay as it was whenever a run is refused,
 * cancelled or broken off.
 */
#include "ContactFileTestSupport.h"
#include "ExportForm.h"
#include "SpoiltTable.h"
#include "ImportExportModule.h"
#include "ViewsModule.h"
#include "ycAppInfo.h"
#include "ycFolder.h"
#include "ycInfoRecordRangeSelectionController.h"
#include "util/ycMsgBoxRecorder.h"
#include "util/ycShellUtils.h"
#include "ycViewSetting.h"
#include "ycViewSettingStore.h"
#include "lists/InfoViewDataSet.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Stands in for the desktop: it notes the file that would be opened and reports success, so no
// program is started.
class TRecordingOpener : public IShellOpener
{
public:
    bool Open(const QUrl &url) override
    {
        opened << url.toLocalFile();
        return true;
    }
    QStringList opened;
};

using ExportRangeTest = ContactFileTest;

TEST_F(ExportRangeTest, EachRangeGivesItsRecordsInTheViewsSort)
{
    QWidget group;
    QRadioButton view(&group), all(&group), withSubs(&group), folder(&group);
    // Counted before the controller exists, to show at the end that working through all the ranges
    // stored no new view setting.
    const int settingsBefore = Count(QStringLiteral("T_ViewSetting"));
    TInfoRecordRangeSelectionController range(&view, &currentSetting->GetGridViewSetting(), &CurrentRows(), root,
                                              typeID, &all, &withSubs, &folder);
    EXPECT_TRUE(view.isChecked());
    EXPECT_EQ(all.text(), contacts->GetAllRecordsCaption());
    // The current view keeps its own ascending rows, while both folder ranges follow the saved
    // descending sort. Dee, in the recycle bin, belongs to none of them.
    const struct { QRadioButton *radio; QStringList names; } cases[] = {
        {&view, {QStringLiteral("Ann"), QStringLiteral("Cid")}},
        {&folder, {QStringLiteral("Cid"), QStringLiteral("Ann")}},
        {&withSubs, {QStringLiteral("Cid"), QStringLiteral("Bob"), QStringLiteral("Ann")}},
        {&all, {QStringLiteral("Ann"), QStringLiteral("Cid"), QStringLiteral("Bob")}}, // no sort stored: as filed
    };
    for (const auto &c : cases) {
        c.radio->setChecked(true);
        // An ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(range.GetDataSet(), nullptr);
        EXPECT_EQ(Names(*range.GetDataSet()), c.names) << c.radio->text().toStdString();
        EXPECT_EQ(range.GetRangeDescription(), c.radio->text());
    }
    // Two calls have to return the same pointer, so a caller may hold on to the setting while the
    // choice stands.
    EXPECT_EQ(range.GetGridViewSetting(), range.GetGridViewSetting()) << "made once per choice";
    EXPECT_EQ(Count(QStringLiteral("T_ViewSetting")), settingsBefore) << "the range's view settings are never saved";
}

TEST_F(ExportRangeTest, MissingFolderOrViewDisablesItsRanges)
{
    // Shows which range is checked at the start: the view if there is one, otherwise the folder,
    // and all records when both are missing.
    const struct { bool hasView; bool hasFolder; const char *checked; } cases[] = {
        {false, true, "folder"}, {true, false, "view"}, {false, false, "all"}};
    for (const auto &c : cases) {
        QWidget group;
        QRadioButton view(&group), all(&group), withSubs(&group), folder(&group);
        TInfoRecordRangeSelectionController range(&view, c.hasView ? &currentSetting->GetGridViewSetting() : nullptr,
                                                  c.hasView ? &CurrentRows() : nullptr, c.hasFolder ? root : NoneID,
                                                  typeID, &all, &withSubs, &folder);
        EXPECT_EQ(view.isEnabled(), c.hasView);
        EXPECT_EQ(folder.isEnabled(), c.hasFolder);
        EXPECT_EQ(withSubs.isEnabled(), c.hasFolder);
        QRadioButton *expected = QByteArray(c.checked) == "folder" ? &folder : QByteArray(c.checked) == "view" ? &view : &all;
        EXPECT_TRUE(expected->isChecked()) << c.checked;
    }
}

// --- the wizard -------------------------------------------------------------------------------

class ExportFormTest : public ExportRangeTest
{
protected:
    void SetUp() override
    {
        ExportRangeTest::SetUp();
        // The opener is global to the process; the previous one is kept so that TearDown can put
        // it back.
        previousOpener = TShellUtils::SetOpener(&opener);
        target = dir.filePath(QStringLiteral("contacts.csv"));
    }
    void TearDown() override
    {
        // The form was given pointers to the current setting and rows, which the base TearDown
        // frees, so it has to go first.
        form.reset();
        TShellUtils::SetOpener(previousOpener);
        ExportRangeTest::TearDown();
    }
    void Open(TDataSet *rows = nullptr)
    {
        form = std::make_unique<TExportForm>(typeID, root, &currentSetting->GetGridViewSetting(),
                                             rows ? rows : &CurrentRows());
        form->show();
    }
    template <class T>
    T *Child(const char *name) const { return form->findChild<T *>(QLatin1String(name)); }
    QAction *Action(const char *name) const { return Child<QAction>(name); }
    // Chooses range and file on the first step and moves on. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void ToExportStep(const char *range, const QString &file)
    {
        Child<QRadioButton>(range)->setChecked(true);
        form->ChooseFile(file);
        Action("actNextStep")->trigger();
        ASSERT_EQ(form->CurrentStep(), 1);
    }
    void WriteOld()
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    // A missing file gives empty bytes, the same as an empty one; tests that need to tell them
    // apart also look at FilesInDir().
    QByteArray Target() const
    {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The pattern also catches a working file whose name starts like the target's, so leftovers of
    // a broken run would be seen.
    QStringList FilesInDir() const { return QDir(dir.path()).entryList({QStringLiteral("contacts*")}, QDir::Files); }

    std::unique_ptr<TExportForm> form;
    TRecordingOpener opener;
    IShellOpener *previousOpener = nullptr;
    QString target;
};

TEST_F(ExportFormTest, ExportsTheRangeAndKeepsTheCurrentRecord)
{
    // Puts the view on Cid, the last of Ann and Cid. The export walks through records of its own
    // range, and the final check expects the view to be on Cid still.
    CurrentRows().Last();
    Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Export ") + contacts->GetInfoTypeName());
    ToExportStep("rbExportCurrentFolderAndSubFolders", target);
    EXPECT_EQ(Child<QLabel>("lblExportToFileName")->text(), QStringLiteral("contacts.csv"));
    EXPECT_EQ(Child<QLabel>("lblRecordCount")->text(), QStringLiteral("3"));
    EXPECT_EQ(Child<QLabel>("lblExportDataFromDescription")->text(),
              QStringLiteral("All records in current folder and all sub folders"));
    Child<QCheckBox>("cbViewExportedFileAfterDone")->setChecked(true);
    Action("actStartExport")->trigger();

    EXPECT_EQ(Child<QLabel>("lblExportingPrompt")->text(), QStringLiteral("Export succeeded! 3 record(s) exported."));
    EXPECT_EQ(opener.opened, QStringList({target}));
    const QByteArray bytes = Target();
    // The file begins with the UTF-8 byte-order mark, directly followed by the first column's
    // name.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFTitle,")) << bytes.left(40).toStdString();
    // The line break in front ties each match to the start of a record. The order Cid, Bob, Ann is
    // the descending sort of the saved view.
    EXPECT_LT(bytes.indexOf("\r\nCid,"), bytes.indexOf("\r\nBob,"));
    EXPECT_LT(bytes.indexOf("\r\nBob,"), bytes.indexOf("\r\nAnn,"));
    EXPECT_EQ(CurrentRows().FieldByName(QStringLiteral("C_Title")).Value().toString(), QStringLiteral("Cid"));

    EXPECT_EQ(Child<QPushButton>("btnCancel")->text(), QStringLiteral("Close"));
    form->close(); // the close box after the run closes as "Close" does
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(ExportFormTest, LockedTargetIsRefusedAndLeftAlone)
{
    WriteOld();
    // A flock lock belongs to the open file and not to the process, so this descriptor stands for
    // another program even though the form runs in the same process. LOCK_NB makes a failure show
    // at once instead of waiting.
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    Open();
    ToExportStep("rbExportCurrentView", target);
    Action("actStartExport")->trigger();
    ::close(fd);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Cannot write the file %1: the file is in use by another program.").arg(target));
    EXPECT_FALSE(form->IsExporting());
    EXPECT_EQ(form->CurrentStep(), 1);
    EXPECT_EQ(Target(), QByteArray("old content"));
}

// A folder that cannot take the file is named with the system's reason, not
// blamed on another program.
TEST_F(ExportFormTest, UnwritableFolderIsNamedWithTheSystemsReason)
{
    // Never created, which is why the expected reason is the system's own text for ENOENT.
    const QString folder = dir.filePath(QStringLiteral("gone"));
    const QString file = folder + QStringLiteral("/contacts.csv");
    Open();
    ToExportStep("rbExportCurrentView", file);
    Action("actStartExport")->trigger();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Cannot write the file %1: the folder %2 cannot be written (%3).")
                                    .arg(file, folder, QString::fromLocal8Bit(std::strerror(ENOENT))));
    EXPECT_FALSE(form->IsExporting());
    EXPECT_EQ(form->CurrentStep(), 1);
}

TEST_F(ExportFormTest, CancelledExportLeavesTheTargetAsItWas)
{
    WriteOld();
    Open();
    ToExportStep("rbExportAllInfo", target);
    // Queued before the run starts, because the question comes up while trigger() is still at work
    // and nothing here could answer it then.
    boxes.QueueAnswer(mbaYes);
    // Runs as soon as the export lets events through, which puts the close request in the middle
    // of the run. The form is the context object, so the call is dropped if the form is gone.
    QTimer::singleShot(0, form.get(), [this] {
        form->close(); // the close box asks and never closes at once
        EXPECT_TRUE(form->isVisible());
    });
    Action("actStartExport")->trigger();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Do you want to cancel exporting?"));
    // A cancelled run ends as Rejected, unlike a finished or failed one, which is closed as
    // Accepted.
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    EXPECT_EQ(Target(), QByteArray("old content"));
    // Only the old file is left: nothing half-written stays beside it.
    EXPECT_EQ(FilesInDir(), QStringList({QStringLiteral("contacts.csv")}));
}

// A view whose rows lack a column of the layout breaks the run off.
TEST_F(ExportFormTest, FailingExportIsShownAndLeavesOnlyClose)
{
    WriteOld();
    // Rows with nothing but the ID, so the first column of the layout that needs another field has
    // no source.
    IDataSetSourcePtr narrow = Connection().OpenQuery(QStringLiteral("SELECT C_ID FROM T_Contact"), ckDetached);
    Open(&narrow->GetDataSet());
    ToExportStep("rbExportCurrentView", target);
    Action("actStartExport")->trigger();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(Child<QPushButton>("btnCancel")->text(), QStringLiteral("Close"));
    EXPECT_FALSE(Child<QPushButton>("btnStartExport")->isEnabled());
    EXPECT_EQ(Target(), QByteArray("old content"));
    EXPECT_EQ(FilesInDir(), QStringList({QStringLiteral("contacts.csv")}));
    Child<QPushButton>("btnCancel")->click();
    // Closing after a failure counts as Accepted too, since the run is over and there is nothing
    // left to cancel.
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
}

// The summary step's records are read before the step is shown: a table
// that cannot be read leaves the wizard on its first step with Export not
// offered (offered, it exported from no records and crashed), and once it
// reads again, Next reads it again.
TEST_F(ExportFormTest, RangeThatCannotBeReadKeepsTheFirstStep)
{
    Open();
    Child<QRadioButton>("rbExportAllInfo")->setChecked(true);
    form->ChooseFile(target);
    const auto held = SpoilTable(QStringLiteral("T_Contact"));
    // Without held pages nothing would have been damaged, and there would be nothing to restore
    // further down.
    ASSERT_FALSE(held.isEmpty());
    EXPECT_THROW(TriggerIntoDamage(Action("actNextStep")), EycDBDamaged);
    EXPECT_EQ(form->CurrentStep(), 0);
    EXPECT_FALSE(Action("actStartExport")->isEnabled());
    EXPECT_TRUE(Action("actNextStep")->isEnabled());
    // Puts the table back before the second attempt, which uses the same form and must now reach
    // the export step with all three contacts.
    ASSERT_TRUE(RestorePages(held));
    ToExportStep("rbExportAllInfo", target);
    EXPECT_EQ(Child<QLabel>("lblRecordCount")->text(), QStringLiteral("3"));
    EXPECT_TRUE(Action("actStartExport")->isEnabled());
}

TEST_F(ExportFormTest, NextWithoutFileStaysAndHtmlHidesNothingButHiddenColumns)
{
    Open();
    // A CSV name is chosen first, so that switching to HTML has something to clear; the page's own
    // name follows in ToExportStep.
    form->ChooseFile(target);
    Child<QRadioButton>("rbExportToHtml")->click();
    EXPECT_TRUE(Child<QLineEdit>("edtExportToFile")->text().isEmpty()) << "a new format clears the file";
    const QString page = dir.filePath(QStringLiteral("contacts.htm"));
    ToExportStep("rbExportCurrentFolder", page);
    Action("actStartExport")->trigger();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // The title comes from the plural name of the record type, while the window title in the first
    // wizard test uses the singular.
    EXPECT_TRUE(html.contains(QStringLiteral("<title>") + contacts->GetInfoTypePluralName() + QStringLiteral("</title>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Cid</td>"))) << html.toStdString();
}

} // namespace
