// Every way an editor saves takes what is typed in its date and time boxes
// first, on an English (United States) desktop, with the focus still in the
// box: a text read as a date is saved; one that is not stops the save, the
// window stays with the focus and the hint at the box, and nothing is
// stored. A new series takes the times typed on its recurrence page from any
// page. What was saved is read from the file after a restart.

#include "WholeProgram.h"

#include "LocaleChild.h"

#include "dateedit/ycDateBox.h"
#include "dateedit/ycDateEditBase.h"
#include "editors/EditInfoBaseForm.h"
#include "util/ycDateTime.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>
#include <csignal>

namespace {

const QString kName = QStringLiteral("Bea Typed");
// With the month first, as in the United States, this is March 15, 1990, the day the test expects
// in the database. The text below puts the day first, with dots, and must be refused.
const QString kRead = QStringLiteral("3/15/1990");
const QString kUnread = QStringLiteral("15.03.1990");

// Series is a recurring event: it is opened by a command of its own but stored in the same table
// as Event.
enum class TEditor { Contact, Event, Task, Series };
enum class TPath { SaveAndClose, Save, CtrlS, CloseYes, Signal };

// read says whether the typed text is one the editor accepts. The Series rows type times instead
// of a date and all have it true.
struct TSaveCase {
    const char *name;
    TEditor editor;
    TPath path;
    bool read;
};

void PrintTo(const TSaveCase &c, std::ostream *out)
{
    *out << c.name;
}

// Where a kind of record is opened and where it is stored; the names go into the SQL of Stored as
// they stand.
struct TEditorKind {
    const char *page;
    const char *table;
    const char *nameColumn;
    const char *dateColumn;
};

TEditorKind KindOf(TEditor editor)
{
    switch (editor) {
    case TEditor::Contact:
        return {"Contacts", "T_Contact", "C_FullName", "C_Birthday"};
    case TEditor::Task:
        return {"Tasks", "T_Task", "C_Content", "C_StartTime"};
    // Event and Series both end here.
    default:
        return {"Events", "T_Event", "C_Content", "C_StartTime"};
    }
}

// A case opens a new record, types into its date or time boxes, saves by its path, restarts the
// program and looks the record up by kName. GetParam picks the editor and the path inside the
// helpers, so they work only in a parameterized test.
class EditorSavePaths : public WholeProgram, public ::testing::WithParamInterface<TSaveCase> {
protected:
    // Outside the locale child the test merely hands itself over to a run in the right locale, so
    // no program is started there.
    bool StartsInSetUp() const override { return IsLocaleChild(); }

    // The editor of a new record with its name typed in.
    TEditInfoBaseForm *NewRecord()
    {
        const TEditor editor = GetParam().editor;
        if (editor == TEditor::Series) {
            Go(QStringLiteral("Calendar"));
            EXPECT_TRUE(Command("actCalendarViewActionNewRecurrenceEvent"));
        } else {
            Go(QString::fromLatin1(KindOf(editor).page));
            EXPECT_TRUE(Command("actActionNewInfo"));
        }
        auto *form = ShownWindow<TEditInfoBaseForm>();
        if (!form)
            return nullptr;
        // Qt has a focus widget only while a window of the program is active, and the Ctrl+S path
        // sends its key to that widget.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        TypeText(NameBox(form), kName);
        return form;
    }
    static QLineEdit *NameBox(TEditInfoBaseForm *form)
    {
        // findChild gives null where an editor lacks the box, and the search moves on to the next
        // name. The last one, edtContent, serves the editors without a full name.
        if (auto *list = form->findChild<QComboBox *>(QStringLiteral("cboFullName")); list && list->isVisible())
            return list->lineEdit();
        if (auto *name = form->findChild<QLineEdit *>(QStringLiteral("edtFullName")))
            return name;
        return Child<QLineEdit>(form, "edtContent");
    }
    static TycDateEditBase *DateEdit(TEditInfoBaseForm *form)
    {
        auto *tabs = Child<QTabWidget>(form, "pcMain");
        // The page holding the date box has to be the current one, since a widget on a hidden page
        // cannot take the focus. Editors without a tsDetail page stay on the page they opened
        // with.
        if (auto *detail = form->findChild<QWidget *>(QStringLiteral("tsDetail")))
            tabs->setCurrentWidget(detail);
        return Child<TycDateEditBase>(form, form->inherits("TEditContactForm") ? "edtBirthday" : "edtStartDate");
    }
    // Typed as a person types, the focus left in the box.
    static void TypeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        // With everything selected, the typed text replaces what the box held instead of being
        // added to it.
        box->selectAll();
        TypeText(box, text);
    }
    // The recurrence page: the series' times typed, Wednesday ticked, the
    // focus left in the end time's box.
    static void TypeSeriesTimes(TEditInfoBaseForm *form)
    {
        auto *tabs = Child<QTabWidget>(form, "pcMain");
        tabs->setCurrentWidget(Child<QWidget>(form, "tsRecurrence"));
        ASSERT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tsRecurrence"));
        TypeInto(Child<QComboBox>(form, "cbBeginTime")->lineEdit(), QStringLiteral("6:00 PM"));
        Child<QRadioButton>(form, "rbWeekly")->click();
        // Sets the other weekdays as well, so that a day ticked beforehand is cleared and
        // Wednesday alone remains. The days are told apart by their English captions.
        for (QCheckBox *day : form->findChildren<QCheckBox *>())
            if (day->objectName().startsWith(QLatin1String("cbWeekday")))
                day->setChecked(day->text() == QLatin1String("Wednesday"));
        // The general page has an end time box of that name too.
        TypeInto(Child<QComboBox>(Child<QWidget>(form, "fraRecurrence"), "cbEndTime")->lineEdit(),
                 QStringLiteral("7:00 PM"));
    }
    // The save path of the case; the program's exit code for a signal.
    int RunPath(TEditInfoBaseForm *form)
    {
        // Only the signal path yields a real exit code; the others return 0, so the caller can
        // expect 0 in all cases.
        switch (GetParam().path) {
        case TPath::SaveAndClose:
            Child<QAction>(form, "actFileSaveAndClose")->trigger();
            break;
        case TPath::Save:
            Child<QAction>(form, "actFileSave")->trigger();
            break;
        case TPath::CtrlS:
            // The key goes to the box still being typed in, so nothing takes the focus away before
            // the save.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            break;
        case TPath::CloseYes:
            // The answer has to be waiting before close() is called, because the question is asked
            // within that call.
            boxes->QueueAnswer(mbaYes);
            form->close();
            break;
        case TPath::Signal:
            return SendSignal();
        }
        QCoreApplication::processEvents();
        return 0;
    }
    static int SendSignal()
    {
        // exec() blocks until something ends the loop. If the signal does not, the timer ends it
        // after 20 seconds with 99, and the test fails on the exit code instead of hanging. The
        // timer is local, so its connection goes with it on return.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &guard, []() { QCoreApplication::exit(99); });
        guard.start(20000);
        ::raise(SIGTERM);
        return QCoreApplication::exec();
    }
    // Ctrl+S is Save and Close.
    static bool ClosesOnSave(TPath path) { return path != TPath::Save; }

    // The column is put into the SELECT as text, so an expression such as COUNT(*) works too. The
    // record is found by its name, which is why NewRecord types kName first.
    QVariant Stored(const char *column) const
    {
        const TEditorKind kind = KindOf(GetParam().editor);
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                          .arg(QLatin1String(column), QLatin1String(kind.table), QLatin1String(kind.nameColumn), kName));
    }
};

TEST_P(EditorSavePaths, TakeTheTypedTextOrStopAtIt)
{
    if (!IsLocaleChild()) {
        RunCurrentTestInLocale("en_US.UTF-8");
        return;
    }
    const TSaveCase &c = GetParam();
    TEditInfoBaseForm *form = NewRecord();
    ASSERT_NE(form, nullptr);
    // Stays null for Series. The checks that use it run only for unread text, which no Series row
    // has.
    TycDateEditBase *edit = nullptr;
    if (c.editor == TEditor::Series) {
        TypeSeriesTimes(form);
    } else {
        edit = DateEdit(form);
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->DateBox(), nullptr);
        TypeInto(edit->DateBox(), c.read ? kRead : kUnread);
    }
    const int ended = RunPath(form);
    EXPECT_EQ(ended, 0);
    // After a signal the program has ended and the form may be gone, so the window is looked at
    // only on the other paths.
    if (c.path != TPath::Signal) {
        // The window closes only if the text was accepted and the path closes at all.
        // EventSaveRead stores its record but stays open; ContactCtrlSUnread stays open because of
        // its text.
        const bool closes = c.read && ClosesOnSave(c.path);
        EXPECT_EQ(form->isVisible(), !closes);
        if (!c.read) {
            EXPECT_EQ(form->focusWidget(), edit->DateBox());
            EXPECT_TRUE(edit->HintPanel()->isVisible());
            EXPECT_EQ(edit->DateBox()->text(), kUnread);
        }
        // Only the close button asks, and only once.
        EXPECT_EQ(boxes->Texts().size(), c.path == TPath::CloseYes ? 1 : 0) << boxes->Texts().join(u'|').toStdString();
    }
    // The restart comes before any query, so the values are those that outlived the program that
    // wrote them.
    Restart();
    const QVariant stored = Stored(KindOf(c.editor).dateColumn);
    if (!c.read) {
        EXPECT_EQ(Stored("COUNT(*)").toInt(), 0) << "a record was saved without what was typed";
    } else if (c.editor == TEditor::Series) {
        // A stored time is a day number whose fraction is the time of day: 6:00 PM is 18/24 =
        // 0.75. The end at 7:00 PM lies 1/24, about 0.0417, later. The tolerance of 1e-6 of a day
        // is less than a tenth of a second.
        const double start = stored.toDouble();
        EXPECT_NEAR(start - std::floor(start), 18.0 / 24, 1e-6);
        EXPECT_NEAR(Stored("C_EndTime").toDouble() - start, 1.0 / 24, 1e-6);
    } else {
        // floor drops any time of day stored with the date, so only the day is compared.
        EXPECT_EQ(std::floor(stored.toDouble()), EncodeDate(1990, 3, 15));
    }
}

// The last argument names a test after its row, so the names must be unique and made of characters
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Cases, EditorSavePaths,
    ::testing::Values(TSaveCase {"ContactSaveAndCloseRead", TEditor::Contact, TPath::SaveAndClose, true},
        TSaveCase {"ContactSaveAndCloseUnread", TEditor::Contact, TPath::SaveAndClose, false},
        TSaveCase {"ContactSaveUnread", TEditor::Contact, TPath::Save, false},
        TSaveCase {"ContactCtrlSRead", TEditor::Contact, TPath::CtrlS, true},
        TSaveCase {"ContactCtrlSUnread", TEditor::Contact, TPath::CtrlS, false},
        TSaveCase {"ContactCloseYesUnread", TEditor::Contact, TPath::CloseYes, false},
        TSaveCase {"ContactSignalRead", TEditor::Contact, TPath::Signal, true},
        TSaveCase {"ContactSignalUnread", TEditor::Contact, TPath::Signal, false},
        TSaveCase {"EventSaveAndCloseRead", TEditor::Event, TPath::SaveAndClose, true},
        TSaveCase {"EventSaveAndCloseUnread", TEditor::Event, TPath::SaveAndClose, false},
        TSaveCase {"EventSaveRead", TEditor::Event, TPath::Save, true},
        TSaveCase {"EventCloseYesUnread", TEditor::Event, TPath::CloseYes, false},
        TSaveCase {"EventSignalUnread", TEditor::Event, TPath::Signal, false},
        TSaveCase {"TaskSaveAndCloseUnread", TEditor::Task, TPath::SaveAndClose, false},
        TSaveCase {"TaskCtrlSUnread", TEditor::Task, TPath::CtrlS, false},
        TSaveCase {"TaskCloseYesRead", TEditor::Task, TPath::CloseYes, true},
        TSaveCase {"SeriesSaveAndClose", TEditor::Series, TPath::SaveAndClose, true},
        TSaveCase {"SeriesCtrlS", TEditor::Series, TPath::CtrlS, true},
        TSaveCase {"SeriesCloseYes", TEditor::Series, TPath::CloseYes, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
