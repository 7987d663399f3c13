// Opening another data file through File › Open: a damaged copy of the
// sample is offered its repair wherever the damage sits, the repair tells
// what the repaired file holds, and an open that does not end with the new
// file shown leaves the program on the file it had. Damage met after the
// open, by a command or while a modal window works, is offered the repair
// too; a first start by a user who did not build the program opens that
// user's own copy of the sample.

#include "FileDialogAnswer.h"
#include "WholeProgram.h"

#include "ExportForm.h"
#include "HeDBFileBase.h"
#include "LoginForm.h"
#include "Unprivileged.h"
#include "navigators/AdvancedFindForm.h"
#include "db/ycSQLiteDB.h"
#include "ycAppInfo.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>
#include <map>
#include <optional>

namespace {

// What a disk or a copy gone wrong leaves of a file; FirstPage spoils page
// 1 after the key's salt.
enum class TDamage { Noise, Cut, FirstPage };

struct TDamageCase {
    const char *name;
    TDamage damage;
    qint64 offset; // where 4 KB of noise go, or where the file ends (-1: at half its size)
    int answer;    // to the repair question
    // By the repair; unset where the rescue's own tests say how much it keeps.
    std::optional<bool> contactsKept = true;
};

void PrintTo(const TDamageCase &c, std::ostream *out)
{
    *out << c.name;
}

// The record tables and how many rows each holds.
std::map<QString, int> RecordCounts(TycConnectionBase &c)
{
    std::map<QString, int> counts;
    for (const char *table : {"T_Contact", "T_Event", "T_Task", "T_Diary", "T_StickyNote", "T_Note", "T_Password",
                              "T_SoftRegCode", "T_EmailAccount", "T_FTPAccount", "T_FavoriteURL"})
        counts[QLatin1String(table)] =
            c.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)), ckReadOnly)
                ->GetDataSet()
                .Fields()
                .front()
                ->AsInteger();
    return counts;
}

std::map<QString, int> SampleCounts()
{
    TycSQLiteConnection original;
    original.OpenForReading(QStringLiteral(QV_PROGRAM_FOLDER "/Demo.hef"), QString());
    return RecordCounts(original);
}

class DamagedFileOpen : public WholeProgram, public ::testing::WithParamInterface<TDamageCase> {
protected:
    QString DamagedCopy(TDamage damage, qint64 offset)
    {
        const QString damaged = dir.filePath(QStringLiteral("Damaged.hef"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(QV_PROGRAM_FOLDER "/Demo.hef"), damaged));
        QFile::setPermissions(damaged, QFile::ReadOwner | QFile::WriteOwner);
        QFile file(damaged);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        if (damage == TDamage::Cut) {
            EXPECT_TRUE(file.resize(offset >= 0 ? offset : file.size() / 2));
            return damaged;
        }
        QByteArray noise(damage == TDamage::FirstPage ? 1024 - 16 : 4096, Qt::Uninitialized);
        if (damage == TDamage::FirstPage)
            offset = 16;
        QRandomGenerator random{quint32(offset)};
        for (char &c : noise)
            c = char(random.bounded(256));
        EXPECT_TRUE(file.seek(offset));
        EXPECT_EQ(file.write(noise), noise.size());
        return damaged;
    }

    // File › Open with the name typed into the file dialog.
    void OpenThroughTheMenu(const QString &name)
    {
        AnswerNextFileDialog(name);
        ASSERT_TRUE(Command("actFileOpen"));
    }

    // Opening the damaged file asks no password and offers the repair; the
    // repaired file holds every record of the sample.
    void ExpectRepairedWithoutPassword(const QString &damaged)
    {
        const std::map<QString, int> sample = SampleCounts();
        RefusePasswordPrompts();
        boxes->QueueAnswer(mbaYes);
        OpenThroughTheMenu(damaged);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return boxes->PendingAnswers() == 0; }, 20000)) << Texts().toStdString();
        const QString question = QStringLiteral("File %1 is damaged. Do you want to repair it?").arg(damaged);
        const QStringList texts = boxes->Texts();
        ASSERT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.startsWith(question); }))
            << Texts().toStdString();
        EXPECT_EQ(passwordPrompts, 0);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return Form().DataFileName() == damaged; }, 20000));
        EXPECT_EQ(RecordCounts(*THeDBFileBase::Instance()->GetConnection()), sample);
    }

    // The password dialog must not come: the sample has no password, and a
    // damaged file's password is asked once at most.
    void RefusePasswordPrompts()
    {
        auto *timer = new QTimer(&Form());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, timer, [this]() {
            if (auto *prompt = qobject_cast<TLoginForm *>(QApplication::activeModalWidget())) {
                ++passwordPrompts;
                prompt->reject();
            }
        });
        timer->start();
    }

    QString Texts() const { return boxes->Texts().join(QStringLiteral("|")); }
    int passwordPrompts = 0;
};

TEST_P(DamagedFileOpen, OffersTheRepairAndKeepsTheWindowTrue)
{
    const TDamageCase &c = GetParam();
    const QString damaged = DamagedCopy(c.damage, c.offset);
    const QString question = QStringLiteral("File %1 is damaged. Do you want to repair it?").arg(damaged);
    RefusePasswordPrompts();
    boxes->QueueAnswer(c.answer);
    OpenThroughTheMenu(damaged);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return boxes->PendingAnswers() == 0; }, 20000)) << Texts().toStdString();
    ASSERT_TRUE(boxes->Texts().value(0).startsWith(question)) << Texts().toStdString();
    EXPECT_EQ(passwordPrompts, 0);
    const QString shown = Form().DataFileName();
    if (c.answer == mbaYes) {
        ASSERT_TRUE(QTest::qWaitFor([&]() { return Form().DataFileName() == damaged; }, 20000));
        // The summary names what the repaired file holds, as the user finds it.
        const int contacts = Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt();
        if (c.contactsKept)
            EXPECT_EQ(contacts > 0, *c.contactsKept);
        ASSERT_EQ(boxes->Texts().size(), 2) << Texts().toStdString();
        const QString summary = boxes->Texts().value(1);
        EXPECT_TRUE(summary.startsWith(QStringLiteral("File %1 was repaired.").arg(damaged))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(contacts > 0 ? QStringLiteral("\nContacts: %1").arg(contacts)
                                                  : QStringLiteral("\nContacts: none rescued")))
            << summary.toStdString();
        EXPECT_TRUE(summary.endsWith(
            QStringLiteral("kept unchanged as %1.").arg(dir.filePath(QStringLiteral("Damaged (damaged).hef")))))
            << summary.toStdString();
    } else {
        ASSERT_EQ(boxes->Texts().size(), 1) << Texts().toStdString();
        // Met while opening, or by the check once the damaged file was shown.
        EXPECT_EQ(shown, fileName) << "the file open before is open again";
    }
    const QString title = Form().windowTitle();
    if (Form().DataFileName().isEmpty())
        EXPECT_FALSE(title.contains(QStringLiteral(".hef"))) << title.toStdString();
    else
        EXPECT_TRUE(title.startsWith(QFileInfo(Form().DataFileName()).fileName() + QStringLiteral(" - ")))
            << title.toStdString();
    if (c.answer == mbaYes) {
        // Kept: the next start opens the repaired file with the same records.
        const QVariant contacts = Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact"));
        fileName = damaged;
        Restart();
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")), contacts);
    }
}

// Page 1 spoilt after its salt: the engine reads no key there and takes the
// password for wrong. The program finds the key fits the other pages: the
// repair is offered at once, with no password asked, and gives back every
// record the sample holds; they are there after a restart.
TEST_F(DamagedFileOpen, AFirstPageDamagedIsRepairedWithEveryRecord)
{
    const std::map<QString, int> sample = SampleCounts();
    const QString damaged = DamagedCopy(TDamage::FirstPage, 16);
    ExpectRepairedWithoutPassword(damaged);
    ASSERT_EQ(boxes->Texts().size(), 2) << Texts().toStdString();
    const QString summary = boxes->Texts().value(1);
    const int contacts = Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_DeletedFlag = 0")).toInt();
    EXPECT_TRUE(summary.contains(QStringLiteral("\nContacts: %1").arg(contacts))) << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("not placed"))) << summary.toStdString();
    fileName = damaged;
    Restart();
    EXPECT_EQ(RecordCounts(*THeDBFileBase::Instance()->GetConnection()), sample);
}

// The program keeps each file's salt when it opens it: a file whose salt is
// wiped afterwards is damage, not a wrong password, and its repair decrypts
// every page with the kept salt.
TEST_F(DamagedFileOpen, AWipedSaltIsRepairedWithTheSaltKeptAtTheLastOpen)
{
    // The file opened itself, and a backup copy of a file opened, never
    // opened under its own name: it has the salt of the file it copies.
    const std::pair<const char *, const char *> cases[] = {{"Wiped.hef", "Wiped.hef"},
                                                           {"Original.hef", "Backup of Original.hef"}};
    for (const auto &[openedName, wipedName] : cases) {
        SCOPED_TRACE(wipedName);
        const QString opened = dir.filePath(QLatin1String(openedName));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QV_PROGRAM_FOLDER "/Demo.hef"), opened));
        QFile::setPermissions(opened, QFile::ReadOwner | QFile::WriteOwner);
        OpenThroughTheMenu(opened);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return Form().DataFileName() == opened; }, 20000));
        OpenThroughTheMenu(fileName);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return Form().DataFileName() == fileName; }, 20000));
        const QString wiped = dir.filePath(QLatin1String(wipedName));
        if (wiped != opened)
            ASSERT_TRUE(QFile::copy(opened, wiped));
        {
            QFile file(wiped);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_EQ(file.write(QByteArray(16, '\0')), 16);
        }
        ExpectRepairedWithoutPassword(wiped);
    }
}

// Noise at the 148th KB lies in the notes, which the first reads skip: the
// notes' list, shown before the file's check has answered, meets it first
// and is answered with the repair question, not with the engine's error.
TEST_F(DamagedFileOpen, DamageAListMeetsBeforeTheCheckIsOfferedTheRepair)
{
    const QString damaged = DamagedCopy(TDamage::Noise, 148 * 1024);
    boxes->QueueAnswer(mbaNo);
    OpenThroughTheMenu(damaged);
    Go(QStringLiteral("Notes"));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return boxes->PendingAnswers() == 0; }, 20000))
        << boxes->Texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(boxes->Texts().size(), 1) << boxes->Texts().join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(boxes->Texts().value(0).startsWith(QStringLiteral("File %1 is damaged.").arg(damaged)));
    EXPECT_EQ(Form().DataFileName(), fileName);
}

// 4 KB of noise at the 8th and at the 50th 4 KB block, as a disk or a copy
// gone wrong leaves them; the program's first reads meet both, while only
// the check that reads the whole file meets noise at the 124th KB. A copy cut
// short in the last pages keeps the contacts, one cut to its first pages
// keeps nothing but is still a data file that opens once repaired.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileOpen,
                         ::testing::Values(TDamageCase{"AmongTheTablesRefused", TDamage::Noise, 2 * 4096, mbaNo},
                                           TDamageCase{"AmongTheTablesRepaired", TDamage::Noise, 2 * 4096, mbaYes, {}},
                                           TDamageCase{"EarlyRefused", TDamage::Noise, 8 * 4096, mbaNo},
                                           TDamageCase{"EarlyRepaired", TDamage::Noise, 8 * 4096, mbaYes},
                                           TDamageCase{"LateRefused", TDamage::Noise, 50 * 4096, mbaNo},
                                           TDamageCase{"FoundByTheCheckRefused", TDamage::Noise, 124 * 1024, mbaNo},
                                           TDamageCase{"LateRepaired", TDamage::Noise, 50 * 4096, mbaYes},
                                           TDamageCase{"CutToHalfRefused", TDamage::Cut, -1, mbaNo},
                                           TDamageCase{"CutToHalfRepaired", TDamage::Cut, -1, mbaYes, {}},
                                           TDamageCase{"CutMidPageRepaired", TDamage::Cut, 200 * 1024 + 300, mbaYes},
                                           TDamageCase{"CutToFewPagesRepaired", TDamage::Cut, 3 * 1024, mbaYes, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ after the open

// The sample open and found sound by its check; then a disk spoils the
// notes' pages, which nothing has read yet.
class DamageAfterTheOpen : public DamagedFileOpen {
protected:
    void SpoilTheNotesOfTheOpenFile()
    {
        ASSERT_TRUE(QTest::qWaitFor([]() { return !THeDBFileBase::Instance()->IsCheckPending(); }, 20000));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(148 * 1024));
        ASSERT_EQ(file.write(QByteArray(4096, '\x5A')), 4096);
    }
};

// A search through the notes meets the damage: the search ends, and the
// question comes as for damage met while opening; nothing is written.
TEST_F(DamageAfterTheOpen, ACommandThatMeetsDamageIsFollowedByTheQuestion)
{
    SpoilTheNotesOfTheOpenFile();
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray spoilt = file.readAll();
    file.close();
    Go(QStringLiteral("Search"));
    auto *types = Child<QComboBox>(&Form(), "cbInfoType");
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(types->findData(QStringLiteral("TNote")));
    QCoreApplication::processEvents();
    TAdvancedFindForm *pane = nullptr;
    for (auto *candidate : Form().findChildren<TAdvancedFindForm *>())
        if (candidate->isVisible())
            pane = candidate;
    ASSERT_NE(pane, nullptr);
    boxes->QueueAnswer(mbaNo);
    // The program's application object ends a command that met damage the
    // open file was told of (tested with the shell); here the error comes
    // back to the test, which started the command.
    bool met = false;
    try {
        pane->FindNow();
    } catch (const EycDBDamaged &) {
        met = true;
    }
    EXPECT_TRUE(met);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return boxes->PendingAnswers() == 0; }, 20000)) << Texts().toStdString();
    EXPECT_EQ(Texts(), QStringLiteral("File %1 is damaged. Do you want to repair it?\n\nThe records that can still be "
                                      "read are written to a new file of the same name; the damaged file is kept "
                                      "unchanged as %2.")
                           .arg(fileName, dir.filePath(QStringLiteral("Demo (damaged).hef"))));
    EXPECT_TRUE(Form().DataFileName().isEmpty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == spoilt) << "the damaged file was written";
}

// Damage reported while Tools › Export works on the contacts: the question
// waits until the export has ended, which goes on with the page it was
// opened on (freed, it crashed the export).
TEST_F(DamageAfterTheOpen, DamageReportedWhileExportIsOpenWaitsForIt)
{
    Go(QStringLiteral("Contacts"));
    ShowTopFolder("pnlContact");
    const QString target = dir.filePath(QStringLiteral("contacts.csv"));
    QStringList askedDuring;
    bool exported = false;
    OnNextModal<TExportForm>([&](TExportForm *form) {
        THeDBFileBase::Instance()->DamageMet(
            EycDBDamaged(QStringLiteral("database disk image is malformed"), 11));
        QTest::qWait(50);
        askedDuring = boxes->Texts();
        form->findChild<QLineEdit *>(QStringLiteral("edtExportToFile"))->setText(target);
        form->findChild<QAction *>(QStringLiteral("actNextStep"))->trigger();
        form->findChild<QAction *>(QStringLiteral("actStartExport"))->trigger();
        exported = QFileInfo(target).size() > 0;
        form->findChild<QAction *>(QStringLiteral("actClose"))->trigger();
    });
    boxes->QueueAnswer(mbaNo);
    ASSERT_TRUE(Command("actToolsExport"));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return boxes->PendingAnswers() == 0; }, 20000)) << Texts().toStdString();
    EXPECT_TRUE(askedDuring.isEmpty()) << askedDuring.join(u'|').toStdString();
    EXPECT_TRUE(exported);
    EXPECT_TRUE(boxes->LastText().startsWith(QStringLiteral("File %1 is damaged.").arg(fileName)))
        << Texts().toStdString();
    EXPECT_TRUE(Form().DataFileName().isEmpty());
}

// ------------------------------------------------------------------ first start

// Run as an ordinary user who did not build the program: the first start
// copies the shipped sample, readable by everyone, into that user's data
// folder as the user's own file, and opens it without a message.
class FirstStart : public WholeProgram {
protected:
    bool StartsInSetUp() const override { return false; }
};

TEST_F(FirstStart, AnOrdinaryUserGetsAnOwnCopyOfTheSample)
{
    const QFileInfo sample(QStringLiteral(QV_PROGRAM_FOLDER "/Demo.hef"));
    EXPECT_TRUE(sample.permissions() & QFile::ReadOther) << "the sample is kept from other users";
    // A program folder any user can reach, laid out as the build lays it out.
    const QString program = dir.filePath(QStringLiteral("program"));
    QDirIterator entries(QStringLiteral(QV_PROGRAM_FOLDER), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        const QString target = program + source.mid(int(qstrlen(QV_PROGRAM_FOLDER)));
        if (entries.fileInfo().isDir())
            ASSERT_TRUE(QDir().mkpath(target));
        else if (!entries.fileInfo().isExecutable())
            ASSERT_TRUE(QFile::copy(source, target)) << target.toStdString();
    }
    ASSERT_TRUE(QFile::setPermissions(program + QStringLiteral("/Demo.hef"), sample.permissions()));
    for (const QString &folder : {dir.path(), program, program + QStringLiteral("/Language"),
                                  program + QStringLiteral("/Language/Eng")})
        ASSERT_TRUE(Unprivileged::OpenToOthers(folder));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("home")), QFileDevice::Permissions(0x7777)));
    TAppInfo::SetAppPath(program + u'/');
    const std::string failure = Unprivileged::Run([&]() -> std::string {
        // A runtime folder of the user's own, or the one-instance check
        // falls back to a folder other runs share.
        const QString runtime = dir.filePath(QStringLiteral("home/runtime"));
        if (!QDir().mkpath(runtime)
            || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return "no runtime folder";
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        StartWithoutAFile();
        if (HasFatalFailure())
            return "the program did not start";
        const QString copy = dir.filePath(QStringLiteral("home/Copy of Demo.hef"));
        std::string result;
        if (!boxes->Texts().isEmpty())
            result += "messages: " + boxes->Texts().join(u'|').toStdString() + "; ";
        if (Form().DataFileName() != copy)
            result += "open: " + Form().DataFileName().toStdString() + "; ";
        const QFileInfo info(copy);
        if (info.ownerId() != ::geteuid()
            || (QFile::permissions(copy) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther)))
            result += "the copy is not the user's alone; ";
        if (Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt() == 0)
            result += "no contacts; ";
        return result;
    });
    EXPECT_EQ(failure, "");
}

} // namespace
