// Desktop notes on a data file in a temporary folder: one window per shown
// note following the change notices, the window's place surviving saves made
// elsewhere, its commands, painting, and where a press resizes or moves.
#include "desktopnotes/DesktopStickyNoteForm.h"
#include "desktopnotes/DesktopStickyNoteManager.h"
#include "editors/EditInfoBaseForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/EditStickyNoteForm.h"
#include "ShellServices.h"
#include "options/StickyNoteOptionsFrame.h"
#include "ViewTestSupport.h"

#include "StickyNote.h"
#include "db/ycDB.h"
#include "ycFontUtils.h"
#include "ycOptions.h"
#include "ycDialogs.h"
#include "widgets/ycPackControls.h"

#include <QLabel>
#include "ycStickyNoteSettings.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QImage>

namespace {

// Adds the note window manager to the data file fixture. Tests change notes through saved records
// or raw SQL and then ask the manager which windows exist.
class DesktopStickyNoteTest : public ViewFileTest
{
protected:
    void SetUp() override
    {
        ViewFileTest::SetUp();
        manager = TDesktopStickyNoteManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override
    {
        // The file is closed first, so that window deletions posted while it closes are also
        // delivered here and do not reach the next test.
        ViewFileTest::TearDown();
        FlushDeletes();
    }

    // No event loop runs in these tests, so objects released with deleteLater stay alive until
    // this delivers the waiting deletions.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A note sized by hand (a new note is first sized to its text; the
    // window stores the user's size directly).
    int NewNote(const QString &text, bool shown, const QRect &bounds = {100, 120, 200, 150},
                const std::function<void(TStickyNote &)> &adjust = {})
    {
        // The order matters: the note is saved hidden, its bounds are written by SQL, and only
        // then is it shown. The window therefore opens on the given bounds and not on a size
        // worked out from the text.
        auto note = TStickyNote::Create();
        Prepare(*note, text, NoneID);
        note->SetShowOnDesktop(false);
        if (adjust)
            adjust(*note);
        // The save comes before the SQL because the UPDATE needs the note's ID.
        note->Save();
        const int id = note->GetID();
        GetCurrentConnection()->ExecSQL(QStringLiteral("UPDATE T_StickyNote SET C_FormLeft = %1, C_FormTop = %2, "
                                                       "C_FormWidth = %3, C_FormHeight = %4 WHERE C_ID = %5")
                                            .arg(bounds.left())
                                            .arg(bounds.top())
                                            .arg(bounds.width())
                                            .arg(bounds.height())
                                            .arg(id));
        if (shown)
            EditNote(id, [](TStickyNote &stored) { stored.SetShowOnDesktop(true); });
        return id;
    }

    static void EditNote(int id, const std::function<void(TStickyNote &)> &change)
    {
        // Loads its own copy of the note, so the save looks like one made elsewhere. An open
        // window learns of it through the change notice, not through a shared object.
        auto note = TStickyNote::Create(id);
        change(*note);
        note->Save();
    }

    QRect StoredBounds(int id) const
    {
        QRect bounds;
        // A failed read is recorded as a test failure but does not stop the test; the caller then
        // compares against whatever the rectangle holds, which starts out null.
        EXPECT_TRUE(TStickyNoteGateway::GetWindowBounds(id, bounds));
        return bounds;
    }

    TDesktopStickyNoteManager *manager = nullptr;
};

TEST_F(DesktopStickyNoteTest, ANoteHiddenInItsEditorLosesItsWindowAndGetsItBackAtTheBoundsItWasLeftAt)
{
    const int id = NewNote(QStringLiteral("Call Anna"), true);
    TDesktopStickyNoteForm *form = manager->FindForm(id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->geometry(), QRect(100, 120, 200, 150));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool));

    // Moving changes only the position, so the 200 by 150 size from NewNote must come back
    // together with the new corner 300, 310.
    form->move(300, 310);
    EditNote(id, [](TStickyNote &note) { note.SetShowOnDesktop(false); });
    EXPECT_EQ(manager->FindForm(id), nullptr);
    // The old window is really destroyed before the bounds are read, so the stored values cannot
    // depend on it still being alive.
    FlushDeletes();
    EXPECT_EQ(StoredBounds(id), QRect(300, 310, 200, 150));

    EditNote(id, [](TStickyNote &note) { note.SetShowOnDesktop(true); });
    form = manager->FindForm(id);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->geometry(), QRect(300, 310, 200, 150));
}

TEST_F(DesktopStickyNoteTest, ShowOnDesktopClearedAndSetAgainInTheNotesEditor)
{
    const int id = NewNote(QStringLiteral("Water the plants"), true);
    ASSERT_NE(manager->FindForm(id), nullptr);
    manager->FindForm(id)->move(333, 222);
    // The note starts out shown, so one click in the first pass clears the box and one click in
    // the second sets it again. Each pass opens a new editor, which must load the state the
    // previous pass saved.
    for (const bool shown : {false, true}) {
        TEditInfoBaseForm *editor = TEditInfoBaseForm::OpenInfo(TStickyNote::StaticInfoClass(), NoneID, id);
        ASSERT_NE(editor, nullptr);
        auto *check = editor->findChild<QCheckBox *>(QStringLiteral("cbShowOnDesktop"));
        ASSERT_NE(check, nullptr);
        check->click();
        ASSERT_EQ(check->isChecked(), shown);
        ASSERT_TRUE(editor->SaveRecord());
        editor->CloseWithoutQuestion();
        FlushDeletes();
        EXPECT_EQ(manager->FindForm(id) != nullptr, shown) << shown;
    }
    // The place set before the first pass has to survive both the hiding and the showing again.
    EXPECT_EQ(manager->FindForm(id)->geometry(), QRect(333, 222, 200, 150));
    TEditInfoFormRegistry::Instance().CloseAll();
}

// The colour chosen with the font in the note's editor shows in the editor,
// is stored with the note and is the colour its window draws the text in.
TEST_F(DesktopStickyNoteTest, TheTextColourChosenWithTheFontIsStoredAndDrawn)
{
    const QColor chosen(0xC0, 0x10, 0x20);
    const int id = NewNote(QStringLiteral("MMMM"), true, {40, 40, 220, 120});
    TEditInfoBaseForm *opened = TEditInfoBaseForm::OpenInfo(TStickyNote::StaticInfoClass(), NoneID, id);
    auto *editor = dynamic_cast<TEditStickyNoteForm *>(opened);
    ASSERT_NE(editor, nullptr);
    {
        // The hook answers the font dialog in place of a user, and its scope ends right after the
        // action is triggered. Accepted makes the editor take over the font and colour.
        const TycFontDialogHookScope answer([&chosen](TycFontDialog &dialog) {
            QFont font = dialog.currentFont();
            font.setPointSize(30);
            font.setBold(true);
            dialog.setCurrentFont(font);
            dialog.SetFontColor(chosen);
            return int(QDialog::Accepted);
        });
        editor->FontAction()->trigger();
    }
    EXPECT_EQ(editor->findChild<QPlainTextEdit *>(QStringLiteral("mmContent"))->palette().color(QPalette::Text),
              chosen);
    ASSERT_TRUE(editor->SaveRecord());
    editor->CloseWithoutQuestion();
    FlushDeletes();

    QColor stored;
    QFont font;
    // Reads a newly loaded note, so the check covers what was stored and not what the editor still
    // holds.
    TStickyNote::Create(id)->AssignFontTo(font, &stored);
    EXPECT_EQ(stored, chosen);
    EXPECT_EQ(font.pointSize(), 30);
    TDesktopStickyNoteForm *form = manager->FindForm(id);
    ASSERT_NE(form, nullptr);
    const QImage image = form->grab().toImage();
    bool drawn = false;
    // Smoothed letter edges are blends with the background, so an exact match needs a pixel fully
    // covered by a stroke. Large bold letters make that likely, and the search stops at the first
    // hit.
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = image.pixelColor(x, y) == chosen;
    EXPECT_TRUE(drawn) << "no pixel of the window is in the chosen colour";
    TEditInfoFormRegistry::Instance().CloseAll();
}

TEST_F(DesktopStickyNoteTest, ACornerPressResizesFromTheCornerAndTheMiddleMoves)
{
    const int id = NewNote(QStringLiteral("corner"), true);
    TDesktopStickyNoteForm *form = manager->FindForm(id);
    ASSERT_NE(form, nullptr);
    using Zone = TDesktopStickyNoteForm::THitZone;
    // HitTest is static and works from a point, a size and the frame metrics, so no mouse events
    // are needed. In the 200 by 150 window the middle is 100, 75, far from every edge.
    const auto zone = [form](const QPoint &point) {
        return TDesktopStickyNoteForm::HitTest(point, form->size(), form->FrameMetrics());
    };
    EXPECT_EQ(zone({2, 2}), Zone::TopLeft);
    EXPECT_EQ(TDesktopStickyNoteForm::EdgesOf(Zone::TopLeft), Qt::TopEdge | Qt::LeftEdge);
    EXPECT_EQ(zone({form->width() / 2, form->height() / 2}), Zone::Caption);
    // An empty edge set means that the press moves the window and resizes nothing.
    EXPECT_EQ(TDesktopStickyNoteForm::EdgesOf(Zone::Caption), Qt::Edges());
}

TEST_F(DesktopStickyNoteTest, OpeningTheFileShowsTheLiveShownNotesOnlyAndAClosedWindowStaysClosed)
{
    const int shown = NewNote(QStringLiteral("shown"), true);
    const int closed = NewNote(QStringLiteral("closed"), true);
    const int hidden = NewNote(QStringLiteral("hidden"), false);
    const int deleted = NewNote(QStringLiteral("deleted"), true);
    // Four notes exist, but the hidden one has no window.
    EXPECT_EQ(manager->Forms().size(), 3u);

    manager->FindForm(deleted)->actDelete->trigger();
    EXPECT_EQ(manager->FindForm(deleted), nullptr);
    // The delete command flags the row and leaves it in the table, so the row can still be queried
    // here.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_DeletedFlag FROM T_StickyNote WHERE C_ID = %1").arg(deleted)).toInt(), 1);

    manager->FindForm(closed)->move(40, 50);
    manager->FindForm(closed)->actClose->trigger();
    EXPECT_EQ(manager->FindForm(closed), nullptr);
    EXPECT_EQ(StoredBounds(closed).topLeft(), QPoint(40, 50));

    // After reopening, one of the four notes qualifies: one is flagged as deleted, one was closed
    // and one was never shown. The closed note staying away shows that closing was stored and was
    // not just a matter of the window.
    Reopen();
    FlushDeletes();
    ASSERT_EQ(manager->Forms().size(), 1u);
    EXPECT_EQ(manager->Forms().front()->GetNoteID(), shown);
    EXPECT_EQ(manager->FindForm(hidden), nullptr);
}

TEST_F(DesktopStickyNoteTest, AMovedWindowKeepsItsPlaceWhenTheTextIsEditedElsewhere)
{
    const int id = NewNote(QStringLiteral("first"), true);
    TDesktopStickyNoteForm *form = manager->FindForm(id);
    ASSERT_NE(form, nullptr);
    // All four numbers differ from the 100, 120, 200, 150 that NewNote stored, so a window falling
    // back to the old bounds would be noticed.
    form->setGeometry(500, 400, 260, 90);

    EditNote(id, [](TStickyNote &note) { note.SetName(QStringLiteral("second")); });
    // The same pointer is expected, because the window takes in the new text without being
    // replaced. The name set on the note is also what GetContent returns here.
    ASSERT_EQ(manager->FindForm(id), form);
    EXPECT_EQ(form->geometry(), QRect(500, 400, 260, 90));
    EXPECT_EQ(form->GetNote().GetContent(), QStringLiteral("second"));
}

TEST_F(DesktopStickyNoteTest, ANoteSizedToItsTextFollowsItsNewTextWhereverItWasMoved)
{
    // NewNote is avoided because it writes a fixed size by SQL. This note keeps the size taken
    // from its text, and it is shown without being told to.
    auto note = TStickyNote::Create();
    Prepare(*note, QStringLiteral("a"), NoneID);
    note->Save();
    TDesktopStickyNoteForm *form = manager->FindForm(note->GetID());
    ASSERT_NE(form, nullptr);
    form->move(600, 30);

    EditNote(note->GetID(), [](TStickyNote &stored) { stored.SetName(QStringLiteral("a much longer line\nand two")); });
    auto stored = TStickyNote::Create(note->GetID());
    // The expected size comes from a fresh copy holding the new text, while the position stays
    // where the window was moved.
    EXPECT_EQ(form->geometry(), QRect(QPoint(600, 30), stored->CalcAutoSize()));
    // The first object was not reloaded, so it still has the width that fitted the single letter.
    EXPECT_GT(form->width(), note->GetFormWidth());
}

TEST_F(DesktopStickyNoteTest, ClosingTheDataFileSavesWhereTheWindowsStand)
{
    const int id = NewNote(QStringLiteral("note"), true);
    // Nothing is saved after this move, so the bounds can reach the file only through the closing
    // inside Reopen.
    manager->FindForm(id)->setGeometry(70, 80, 210, 110);
    Reopen();
    FlushDeletes();
    EXPECT_EQ(StoredBounds(id), QRect(70, 80, 210, 110));
    ASSERT_NE(manager->FindForm(id), nullptr);
    EXPECT_EQ(manager->FindForm(id)->geometry(), QRect(70, 80, 210, 110));
}

TEST_F(DesktopStickyNoteTest, TheReloadServiceOpensWindowsForNotesStoredWithoutNotices)
{
    const int id = NewNote(QStringLiteral("imported"), false);
    // Raw SQL sends no change notice, so the manager does not know that the note is now to be
    // shown. The null check below confirms this before the service runs.
    GetCurrentConnection()->ExecSQL(
        QStringLiteral("UPDATE T_StickyNote SET C_ShowOnDesktop = 1 WHERE C_ID = %1").arg(id));
    ASSERT_EQ(manager->FindForm(id), nullptr);
    ASSERT_TRUE(TShellServices::ReloadDesktopNotes() != nullptr);
    // The first pair of parentheses fetches the service and the second runs it.
    TShellServices::ReloadDesktopNotes()();
    EXPECT_NE(manager->FindForm(id), nullptr);
    // Running it again must find the existing window and not open a second one for the same note.
    TShellServices::ReloadDesktopNotes()();
    EXPECT_EQ(manager->Forms().size(), 1u);
}

TEST_F(DesktopStickyNoteTest, TranslucencyAndGradientFollowTheNotesSettings)
{
    const int id = NewNote(QStringLiteral("x"), true, {10, 10, 100, 128}, [](TStickyNote &note) {
        note.SetBackColor(QColor(0, 0, 255));
        note.GetSettings().SetFormTransparency(30);
        note.GetSettings().SetFormUseGradientBackground(true);
    });
    TDesktopStickyNoteForm *form = manager->FindForm(id);
    ASSERT_NE(form, nullptr);
    // A transparency of 30 leaves 70 percent of 255, which is 178.5 and rounds to 179. The
    // tolerance allows for the platform storing opacity in coarser steps.
    EXPECT_NEAR(form->windowOpacity(), 179 / 255.0, 0.01);

    const QImage image = form->grab().toImage();
    // The gradient starts with the pure back colour in the top row and ends almost white. Red
    // therefore climbs from 0 to above 240, while blue stays at 255 throughout.
    EXPECT_EQ(image.pixelColor(60, 0), QColor(0, 0, 255));
    const QColor bottom = image.pixelColor(60, image.height() - 1);
    EXPECT_GT(bottom.red(), 240);
    EXPECT_EQ(bottom.blue(), 255);

    EditNote(id, [](TStickyNote &note) { note.GetSettings().SetFormTransparency(0); });
    // The open window follows the saved setting at once, so the same form pointer is used again.
    EXPECT_DOUBLE_EQ(form->windowOpacity(), 1.0);
}

// A point in a 200 by 100 window and the zone expected there.
struct THitCase
{
    QPoint point;
    TDesktopStickyNoteForm::THitZone zone;
};

// Needs neither a data file nor a window, since the zone is computed from plain numbers; hence the
// plain test base.
class DesktopStickyNoteHitTest : public ::testing::TestWithParam<THitCase>
{
};

TEST_P(DesktopStickyNoteHitTest, EdgesResizeAndTheRestMoves)
{
    const TDesktopStickyNoteForm::TFrameMetrics metrics; // frame 4, corners 16
    EXPECT_EQ(TDesktopStickyNoteForm::HitTest(GetParam().point, QSize(200, 100), metrics), GetParam().zone)
        << GetParam().point.x() << "," << GetParam().point.y();
}

using Zone = TDesktopStickyNoteForm::THitZone;
// The limits are inclusive. Along the top, x 16 is still the corner and 17 is the edge; on the far
// side the corner begins at 200 - 16 = 184. The bottom edge begins at 100 - 4 = 96. A corner
// reaches 16 along the border but is no deeper than the frame, so 5, 5 already counts as the
// caption.
INSTANTIATE_TEST_SUITE_P(Points, DesktopStickyNoteHitTest,
                         ::testing::Values(THitCase{{2, 2}, Zone::TopLeft}, THitCase{{100, 50}, Zone::Caption},
                                           THitCase{{16, 2}, Zone::TopLeft}, THitCase{{17, 2}, Zone::Top},
                                           THitCase{{184, 4}, Zone::TopRight}, THitCase{{2, 16}, Zone::TopLeft},
                                           THitCase{{2, 50}, Zone::Left}, THitCase{{3, 84}, Zone::BottomLeft},
                                           THitCase{{100, 96}, Zone::Bottom}, THitCase{{199, 99}, Zone::BottomRight},
                                           THitCase{{197, 50}, Zone::Right}, THitCase{{196, 10}, Zone::TopRight},
                                           THitCase{{5, 5}, Zone::Caption}));

// "Default Font..." takes the colour chosen with the font: the labels show
// it and the save stores it with the font.
TEST_F(DesktopStickyNoteTest, TheOptionsDefaultFontTakesTheColourChosenWithIt)
{
    TStickyNoteOptionsFrame page;
    page.LoadOptions();
    const QColor chosen(0x20, 0x60, 0x10);
    {
        // Only the colour is changed and the font is left as offered, so a save that reports a
        // change must have noticed the colour alone.
        const TycFontDialogHookScope answer([&chosen](TycFontDialog &dialog) {
            dialog.SetFontColor(chosen);
            return int(QDialog::Accepted);
        });
        page.btnDefaultFont->click();
    }
    EXPECT_EQ(page.lblPreview->palette().color(QPalette::WindowText), chosen);
    EXPECT_EQ(page.lblDefaultFont->palette().color(QPalette::WindowText), chosen);
    {
        // The dialog is given another colour and then rejected, which shows that the page takes
        // values over on acceptance only.
        const TycFontDialogHookScope answer([](TycFontDialog &dialog) {
            dialog.SetFontColor(Qt::yellow);
            return int(QDialog::Rejected);
        });
        page.btnDefaultFont->click();
    }
    EXPECT_EQ(page.lblPreview->palette().color(QPalette::WindowText), chosen) << "a cancelled choice changes nothing";
    EXPECT_EQ(page.SaveOptions(), ockStickyNotes);
    QColor stored;
    // Read back from the options and not from the page, to prove that the colour was stored.
    TOptions::Instance().GetDefaultStickyNoteFont(&stored);
    EXPECT_EQ(stored, chosen);
}

// One edit made on the options page and the change bits its save should return, where 0 means that
// nothing was stored. The name becomes part of the test's name, so it must be letters and digits.
struct TOptionsCase
{
    const char *name;
    std::function<void(TStickyNoteOptionsFrame &page)> change;
    TOptionsChangeKinds expected;
};

// ViewFileTest already derives from the test base class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in that base a second time.
class StickyNoteOptionsTest : public ViewFileTest, public ::testing::WithParamInterface<TOptionsCase>
{
};

TEST_P(StickyNoteOptionsTest, SavingAnswersTheDesktopNoteBitOnlyForARealChange)
{
    // A known font and colour are stored before the page loads, so the cases do not depend on the
    // built-in defaults. Size 15 in the font case is then a real change from 11.
    TOptions::Instance().SetFont(ofDefaultStickyNote, QFont(QStringLiteral("Sans Serif"), 11), Qt::darkBlue);
    TStickyNoteOptionsFrame page;
    page.LoadOptions();
    EXPECT_EQ(page.GetTitle(), QStringLiteral("Desktop Note"));
    GetParam().change(page);
    // The label and the preview have to follow the edit before anything is saved.
    EXPECT_EQ(page.lblDefaultFont->text(), TFontUtils::FontToDisplayText(page.WorkingFont()));
    EXPECT_EQ(page.lblPreview->palette().color(QPalette::Window), page.edtDefaultBackColor->SelectedColor());

    EXPECT_EQ(page.SaveOptions(), GetParam().expected);
    QColor color;
    const QFont stored = TOptions::Instance().GetDefaultStickyNoteFont(&color);
    // The size is compared and the family is not, since a family differing only in case counts as
    // unchanged and may remain stored in its old spelling.
    EXPECT_EQ(stored.pointSize(), page.WorkingFont().pointSize());
    // No case picks another text colour, so the dark blue from the start must survive each save.
    EXPECT_EQ(color, QColor(Qt::darkBlue));
    EXPECT_EQ(TOptions::Instance().GetDefaultStickyNoteBackColor(), page.edtDefaultBackColor->SelectedColor());
    // After a save the stored values are the new basis for comparison, so the same page has no
    // difference left to report.
    EXPECT_EQ(page.SaveOptions(), 0) << "a second save finds nothing to store";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StickyNoteOptionsTest,
    ::testing::Values(
        TOptionsCase{"Nothing", [](TStickyNoteOptionsFrame &) {}, 0},
        TOptionsCase{"Colour",
                     [](TStickyNoteOptionsFrame &page) { page.edtDefaultBackColor->SetSelectedColor(QColor(1, 2, 3)); },
                     ockStickyNotes},
        TOptionsCase{"FontSize",
                     [](TStickyNoteOptionsFrame &page) {
                         QColor color;
                         // WorkingFont also hands out the current colour, which is passed back
                         // unchanged so that the size is the only difference.
                         QFont font = page.WorkingFont(&color);
                         font.setPointSize(15);
                         page.SetWorkingFont(font, color);
                     },
                     ockStickyNotes},
        TOptionsCase{"FamilyCaseOnly",
                     [](TStickyNoteOptionsFrame &page) {
                         QColor color;
                         QFont font = page.WorkingFont(&color);
                         // Sans Serif becomes SANS SERIF. Family names are compared without regard
                         // to case, so the expected result is 0.
                         font.setFamily(font.family().toUpper());
                         page.SetWorkingFont(font, color);
                     },
                     0}),
    [](const ::testing::TestParamInfo<TOptionsCase> &info) { return std::string(info.param.name); });

} // namespace
