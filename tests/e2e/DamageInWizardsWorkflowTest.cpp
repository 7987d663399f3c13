// The export and import wizards meeting a damaged page of the open file, as
// a disk that spoils a table while the program runs makes them: the step
// that met the damage is not left half shown, no command is offered over
// records that were not read, the wizard closes, and the repair question
// comes once, after it. Nothing is written to the damaged file. The
// reminder's timer meeting damage asks the same question, and nothing else.

#include "SpoiltTable.h"
#include "WholeProgram.h"

#include "ExportForm.h"
#include "ImportForm.h"
#include "Reminder.h"
#include "util/ycDateTime.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

namespace {

// What a wizard offered at the moment it closed.
struct TClosedState
{
    bool closed = false;
    int step = -1;
    QStringList enabled; // the run's and the steps' commands still enabled
    QStringList asked;   // the boxes shown before it closed
};

class DamageInWizards : public WholeProgram {
protected:
    // Once the file's check has found it sound and the page shown before
    // has gone, saving its settings.
    void Spoil(const QString &table)
    {
        ASSERT_TRUE(QTest::qWaitFor([]() { return !THeDBFileBase::Instance()->IsCheckPending(); }, 20000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(SpoilTable(table).isEmpty());
        spoilt = Bytes();
    }

    QByteArray Bytes() const
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Records what the wizard offers as it closes. One that the damage
    // leaves open is closed by the test after a while, so that what it
    // offered is told rather than waited for.
    template <class T> void WatchClosing(T *wizard)
    {
        QObject::connect(wizard, &QDialog::finished, wizard, [this, wizard]() {
            closedState.closed = true;
            closedState.step = wizard->CurrentStep();
            closedState.asked = boxes->Texts();
            for (QAction *action : wizard->template findChildren<QAction *>(Qt::FindDirectChildrenOnly))
                if (action->isEnabled() && action->objectName() != QLatin1String("actCancel")
                    && action->objectName() != QLatin1String("actClose"))
                    closedState.enabled << action->objectName();
        });
        QObject::connect(wizard, &QObject::destroyed, [this]() { askedBeforeGone = boxes->Texts(); });
        QTimer::singleShot(10000, wizard, [this, wizard]() {
            leftOpen = true;
            wizard->done(QDialog::Rejected);
        });
    }

    // The question is asked once the wizard has gone, answered No: the
    // damaged file is closed as it is and kept.
    void ExpectTheQuestionOnceAfterTheWizard()
    {
        EXPECT_TRUE(closedState.asked.isEmpty()) << closedState.asked.join(u'|').toStdString();
        EXPECT_TRUE(askedBeforeGone.isEmpty()) << askedBeforeGone.join(u'|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&]() { return boxes->PendingAnswers() == 0; }, 20000))
            << boxes->Texts().join(u'|').toStdString();
        QTest::qWait(100); // a second question would come now
        const QString question = QStringLiteral("File %1 is damaged. Do you want to repair it?").arg(fileName);
        ASSERT_EQ(boxes->Texts().size(), 1) << boxes->Texts().join(u'|').toStdString();
        EXPECT_TRUE(boxes->LastText().startsWith(question)) << boxes->LastText().toStdString();
        EXPECT_TRUE(Form().DataFileName().isEmpty());
        EXPECT_TRUE(Bytes() == spoilt) << "the damaged file was written";
        EXPECT_FALSE(QFileInfo::exists(fileName + QStringLiteral("-journal")));
    }

    QByteArray spoilt;
    TClosedState closedState;
    bool leftOpen = false;
    QStringList askedBeforeGone;
};

// The summary step reads the range's records: the events' pages are damaged,
// so that read fails; the step is not shown, Export is never offered over
// records that were not read (clicked, it crashed), and the question comes
// once the wizard has closed.
TEST_F(DamageInWizards, ExportThatMeetsDamageClosesBeforeTheQuestion)
{
    Go(QStringLiteral("Events"));
    ShowTopFolder("pnlEvent");
    Spoil(QStringLiteral("T_Event"));
    const QString target = dir.filePath(QStringLiteral("events.csv"));
    bool metInside = false;
    OnNextModal<TExportForm>([&](TExportForm *wizard) {
        WatchClosing(wizard);
        Child<QRadioButton>(wizard, "rbExportAllInfo")->setChecked(true);
        wizard->ChooseFile(target);
        metInside = true;
        TriggerIntoDamage(Child<QAction>(wizard, "actNextStep"));
        metInside = false; // not reached: the damage ends this handler
    });
    boxes->QueueAnswer(mbaNo);
    ASSERT_TRUE(Command("actToolsExport"));
    EXPECT_TRUE(metInside);
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(closedState.closed);
    EXPECT_EQ(closedState.step, 0);
    EXPECT_EQ(closedState.enabled.join(u' ').toStdString(), "actBrowseFile actNextStep");
    ExpectTheQuestionOnceAfterTheWizard();
    EXPECT_FALSE(QFileInfo::exists(target));
}

// An export's run processes events as it goes; a command run among them
// meets damage (a read of the spoilt notes) and the wizard is closed, but
// its run still works on the page's records until it returns: the file is
// closed, and the question asked, only after that.
TEST_F(DamageInWizards, ARunGoingOnWhenItsWizardClosesEndsBeforeTheQuestion)
{
    Go(QStringLiteral("Contacts"));
    ShowTopFolder("pnlContact");
    Spoil(QStringLiteral("T_Note"));
    bool openThroughout = true;
    QStringList askedDuring;
    OnNextModal<TExportForm>([&](TExportForm *wizard) {
        WatchClosing(wizard);
        QTimer::singleShot(0, []() { Scalar(QStringLiteral("SELECT sum(length(C_Content)) FROM T_Note")); });
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < 300) {
            QCoreApplication::processEvents();
            openThroughout = openThroughout && THeDBFileBase::Instance()->IsOpen();
        }
        askedDuring = boxes->Texts();
    });
    boxes->QueueAnswer(mbaNo);
    ASSERT_TRUE(Command("actToolsExport"));
    EXPECT_TRUE(closedState.closed);
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(openThroughout);
    EXPECT_TRUE(askedDuring.isEmpty()) << askedDuring.join(u'|').toStdString();
    ExpectTheQuestionOnceAfterTheWizard();
}

// The import writes into the contacts, whose pages are damaged: the run is
// rolled back and ends with the damage, never the engine's words, and no
// record fails on its own; the wizard closes and the question follows.
TEST_F(DamageInWizards, ImportThatMeetsDamageClosesBeforeTheQuestion)
{
    Go(QStringLiteral("Contacts"));
    ShowTopFolder("pnlContact");
    Spoil(QStringLiteral("T_Contact"));
    QString prompt;
    OnNextModal<TImportForm>([&](TImportForm *wizard) {
        WatchClosing(wizard);
        QObject::connect(wizard, &QDialog::finished, wizard, [&prompt, wizard]() {
            prompt = Child<QLabel>(wizard, "lblImportingPrompt")->text();
        });
        ASSERT_TRUE(wizard->ChooseFile(QStringLiteral(QV_TEST_DATA "/import/names/google-names.csv")));
        for (int step = 1; step <= 3; ++step) {
            wizard->NextStepAction()->trigger();
            ASSERT_EQ(wizard->CurrentStep(), step);
        }
        TriggerIntoDamage(wizard->StartImportAction());
    });
    boxes->QueueAnswer(mbaNo);
    ASSERT_TRUE(Command("actToolsImport"));
    EXPECT_FALSE(leftOpen);
    EXPECT_TRUE(closedState.closed);
    EXPECT_TRUE(closedState.enabled.isEmpty()) << closedState.enabled.join(u'|').toStdString();
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("The file \"%1\" is damaged").arg(fileName))) << prompt.toStdString();
    ExpectTheQuestionOnceAfterTheWizard();
}

// The reminder reads the data file again once its one-day horizon has
// passed, from its timer: damage met there is the file's question alone,
// not first a warning in the engine's words.
TEST_F(DamageInWizards, DamageMetByTheReminderIsTheQuestionAlone)
{
    Go(QStringLiteral("Events"));
    ShowTopFolder("pnlEvent");
    Spoil(QStringLiteral("T_Event"));
    const TDateTime tomorrow = Now() + 2;
    SetNowProvider([tomorrow]() { return tomorrow; });
    boxes->QueueAnswer(mbaNo);
    const bool asked = QTest::qWaitFor([&]() { return !boxes->Texts().isEmpty(); }, 3 * TReminder::TimerInterval);
    SetNowProvider({});
    ASSERT_TRUE(asked);
    ExpectTheQuestionOnceAfterTheWizard();
}

} // namespace
