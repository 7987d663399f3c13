/*
 * Drives the options dialog and its pages through their real controls. TFakePages has to register
 * its pages before a TOptionsForm is built, since the form takes its pages from that registry. On
 * Apply or OK the pages are first asked whether they may be left, then saved in node order; the
 * kinds they return are joined into one broadcast, which TBroadcasts records. Fake pages can
 * refuse, fail or meet damage, which shows where that run stops and what is still told. The tests
 * at the end use single pages without the dialog, calling LoadOptions before SaveOptions.
 */
#include "DataFileTestSupport.h"
#include "FontOptionsFrame.h"
#include "GeneralOptionsFrame.h"
#include "OptionsForm.h"
#include "db/ycSQLiteDB.h"
#include "ShellInfoTypes.h"
#include "ShellTestUtils.h"
#include "ToolsTestSupport.h"
#include "widgets/YcPanel.h"
#include "util/ycException.h"
#include "ycDialogs.h"
#include "ycFontUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A page of a later library as far as the dialog can tell: a title, one
// field, a refusal when told, a save that reports its kinds or fails.
class TFakeOptionsFrame : public TOptionsBaseFrame
{
public:
    TFakeOptionsFrame(QString title, TOptionsChangeKinds kinds, QWidget *parent)
        : TOptionsBaseFrame(parent)
        , m_title(std::move(title))
        , m_kinds(kinds)
    {
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("edtFake"));
        (new QVBoxLayout(this))->addWidget(field);
    }
    QString GetTitle() const override { return m_title; }
    bool CheckBeforeLeave(const TShowOptionsPage &showPage) override
    {
        if (!refuse)
            return true;
        // The dialog must bring this page to the front first, so that the field is on a visible
        // page when it asks for the focus.
        showPage(this);
        field->setFocus();
        return false;
    }
    void LoadOptions() override { ++loads; }
    TOptionsChangeKinds SaveOptions() override
    {
        // Counted before the failures below, so saves tells the attempts, not the successes.
        ++saves;
        if (failSave)
            throw Exception(QStringLiteral("The fake page cannot save."));
        if (meetDamage)
            throw EycDBDamaged(QStringLiteral("database disk image is malformed"));
        // The kinds are bits, and 0 means that the page had nothing new to store.
        return changed ? m_kinds : 0;
    }

    QLineEdit *field;
    // These switches are set by a test after the dialog has built the page; with all of them off,
    // the page lets itself be left and saves without reporting a change.
    bool changed = false;
    bool refuse = false;
    bool failSave = false;
    bool meetDamage = false;
    int loads = 0;
    int saves = 0;

private:
    QString m_title;
    TOptionsChangeKinds m_kinds;
};

// One fake page: its place in the registry, its node title and the kinds its save reports when
// changed. Calendar reports two bits at once, so a broadcast can hold more kinds than there were
// changed pages.
struct TFakePageSpec
{
    int index;
    const char *title;
    TOptionsChangeKinds kinds;
};

const TFakePageSpec kLaterPages[] = {
    {opiContact, "Contact", ockContact},     {opiCalendar, "Calendar", ockCalendar | ockToday},
    {opiEvent, "Event", ockEventLabels},     {opiTask, "Task", ockTaskLabels},
    {opiStickyNote, "Desktop Note", ockStickyNotes},
};

// Registers fake pages at the places the later libraries fill, and puts
// back what was there.
class TFakePages
{
public:
    TFakePages()
    {
        for (const TFakePageSpec &spec : kLaterPages) {
            // Register returns the factory that held the place before, which is kept for the
            // destructor. The lambda copies spec, so each factory builds its own page whenever a
            // form asks for it.
            m_saved.append({spec.index, TOptionsPageRegistry::Register(spec.index, [spec](QWidget *parent) {
                                 return new TFakeOptionsFrame(QString::fromLatin1(spec.title), spec.kinds, parent);
                             })});
        }
    }
    // A form made under these fakes is declared after them in the tests, so it is gone before the
    // old factories return.
    ~TFakePages()
    {
        for (const auto &[index, factory] : m_saved)
            TOptionsPageRegistry::Register(index, factory);
    }

private:
    QList<std::pair<int, TOptionsPageFactory>> m_saved;
};

// Every broadcast of option changes, for the scope.
class TBroadcasts
{
public:
    TBroadcasts()
    {
        // The listener is keyed by this object and writes into its list. The destructor has to
        // remove it, or the manager, which outlives the scope, would call into a dead object.
        TOptionsNotificationMgr::Instance().AddListener(this, [this](TOptionsChangeKinds kinds) { heard.append(kinds); });
    }
    ~TBroadcasts() { TOptionsNotificationMgr::Instance().RemoveListener(this); }
    QList<TOptionsChangeKinds> heard;
};

// Fixture for tests that need an open data file. Members are built in this order and destroyed in
// reverse: the settings exist before the file options, and the listener is removed before either
// goes away.
class OptionsDialog : public ::testing::Test
{
protected:
    // Gives null for a place with no page and for a real page such as General, because the cast
    // checks the actual type.
    TFakeOptionsFrame *Fake(TOptionsForm &form, int index)
    {
        return dynamic_cast<TFakeOptionsFrame *>(form.Page(index));
    }
    static QStringList NodeTitles(TOptionsForm &form)
    {
        QStringList titles;
        auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("tvOptionsSubType"));
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            titles.append(tree->topLevelItem(i)->text(0));
        return titles;
    }
    static QString CurrentNode(TOptionsForm &form)
    {
        return form.findChild<QTreeWidget *>(QStringLiteral("tvOptionsSubType"))->currentItem()->text(0);
    }

    TSettingsScope settings;
    TOpenFileOptions fileOptions;
    TBroadcasts broadcasts;
};

struct TPageIndexCase
{
    TWorkPageKind kind;
    const char *infoClass;
    int page;
};

// The record type decides only on the list, search and recycle bin pages: a search on TTask opens
// Task, but the calendar page with TEvent opens Calendar, not Event. Types without a page of their
// own, such as TNote, and a kind outside the known ones, here 7, lead to General. The lookup by
// class name and the one by type ID must agree on every row.
TEST(OptionsPageIndex, FollowsTheWorkPageAndItsRecordType)
{
    const TPageIndexCase cases[] = {
        {wpkToday, "", opiCalendar},          {wpkCalendar, "TEvent", opiCalendar},
        {wpkInfo, "TContact", opiContact},    {wpkInfo, "TEvent", opiEvent},
        {wpkInfo, "TTask", opiTask},          {wpkInfo, "TStickyNote", opiStickyNote},
        {wpkInfo, "TNote", opiGeneral},       {wpkAdvancedFind, "TNote", opiGeneral},
        {wpkAdvancedFind, "TTask", opiTask},  {wpkRecycleBin, "TContact", opiContact},
        {TWorkPageKind(7), "TContact", opiGeneral},
    };
    for (const TPageIndexCase &c : cases) {
        EXPECT_EQ(TOptionsForm::PageIndexForInfoClass(c.kind, QString::fromLatin1(c.infoClass)), c.page)
            << c.kind << " " << c.infoClass;
        EXPECT_EQ(TOptionsForm::PageIndexForWorkPage(
                      c.kind, TShellInfoTypes::GetInfoTypeID(QString::fromLatin1(c.infoClass))),
                  c.page)
            << c.kind << " " << c.infoClass;
    }
}

// Opening from the Today page, the Search page on notes and the desktop-note
// list, with and without the later pages registered.
TEST_F(OptionsDialog, FirstPageFollowsTheInitialIndexOrFallsBackToTheFirstNode)
{
    {
        // The inner block ends the fakes, so the form built after it finds only the real pages.
        TFakePages fakes;
        const struct
        {
            int initial;
            const char *shown;
        } cases[] = {{opiCalendar, "Calendar"}, {opiGeneral, "General"}, {opiStickyNote, "Desktop Note"},
                     {opiFonts, "Fonts"}};
        for (const auto &c : cases) {
            TOptionsForm form(c.initial);
            EXPECT_EQ(NodeTitles(form), QStringList({"General", "Contact", "Calendar", "Event", "Task",
                                                     "Desktop Note", "Fonts"}));
            EXPECT_EQ(form.GetVisiblePage()->GetTitle(), QString::fromLatin1(c.shown));
            EXPECT_EQ(CurrentNode(form), QString::fromLatin1(c.shown));
            // The title panel puts one space before the page title.
            EXPECT_EQ(form.findChild<TYcPanel *>(QStringLiteral("pnlOptionsSubTypeTitle"))->Caption(),
                      QLatin1Char(' ') + QString::fromLatin1(c.shown));
            // Pages are loaded when the dialog is built, even if another one is shown first, and
            // only once.
            EXPECT_EQ(Fake(form, opiContact)->loads, 1);
        }
    }
    // The Calendar place is empty now, so the dialog opens on its first node, General.
    TOptionsForm form(opiCalendar);
    EXPECT_EQ(NodeTitles(form), QStringList({"General", "Fonts"}));
    EXPECT_EQ(form.GetVisiblePage()->GetTitle(), QStringLiteral("General"));
    EXPECT_EQ(form.Page(opiCalendar), nullptr);
}

TEST_F(OptionsDialog, ApplyBroadcastsOnceWhatChanged)
{
    TFakePages fakes;
    TOptionsForm form(opiGeneral);
    ASSERT_TRUE(form.Apply());
    EXPECT_TRUE(broadcasts.heard.isEmpty()) << "nothing changed, nothing told";

    // Only the colour of one font: the stored description includes it.
    auto *fonts = dynamic_cast<TFontOptionsFrame *>(form.Page(opiFonts));
    QColor color;
    // The current font is read and set back unchanged, which leaves the colour as the only
    // difference.
    const QFont font = fonts->WorkingFont(ofRecordList, &color);
    fonts->SetWorkingFont(ofRecordList, font, QColor(0x80, 0x00, 0x20));
    ASSERT_TRUE(form.Apply());
    EXPECT_EQ(broadcasts.heard, QList<TOptionsChangeKinds>({ockFonts}));
    QColor stored;
    TOptions::Instance().GetRecordListFont(&stored);
    EXPECT_EQ(stored, QColor(0x80, 0x00, 0x20));
    ASSERT_TRUE(form.Apply());
    EXPECT_EQ(broadcasts.heard.size(), 1) << "a second Apply has nothing new";

    auto *tray = form.findChild<QCheckBox *>(QStringLiteral("cbMinimizeToSystemTray"));
    // Inverting the box makes a change whatever value was stored; a fixed value might equal it and
    // report nothing.
    tray->setChecked(!tray->isChecked());
    fonts->SetWorkingFont(ofFolder, QFont(QStringLiteral("DejaVu Serif"), 13), Qt::black);
    ASSERT_TRUE(form.Apply());
    // Two pages changed in one Apply, and their bits arrive together in a single entry.
    EXPECT_EQ(broadcasts.heard.last(), ockGeneral | ockFonts);
    EXPECT_EQ(TOptions::Instance().GetMinimizeToSystemTray(), tray->isChecked());
    EXPECT_EQ(TOptions::Instance().GetFolderFont().pointSize(), 13);
}

TEST_F(OptionsDialog, RefusingPageKeepsItsNodeAndTheFocusInItsField)
{
    TFakePages fakes;
    TOptionsForm form(opiContact);
    form.show();
    // Qt reports a focus widget only for the active window, so the focus check below would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TFakeOptionsFrame *contact = Fake(form, opiContact);
    contact->refuse = true;
    auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("tvOptionsSubType"));
    // The rectangle is in viewport coordinates, so the clicks go to the viewport and not to the
    // tree itself. Item 0 is General.
    const QRect generalRect = tree->visualItemRect(tree->topLevelItem(0));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, generalRect.center());
    EXPECT_EQ(CurrentNode(form), QStringLiteral("Contact"));
    EXPECT_EQ(form.GetVisiblePage(), contact);
    // The focus may settle only after the click has been handled, hence a wait instead of a direct
    // comparison.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return QApplication::focusWidget() == contact->field; }));

    // Nothing is saved while a page refuses, on Apply and on OK.
    EXPECT_FALSE(form.Apply());
    // OK runs the same check as Apply, and the refusal keeps the dialog open.
    form.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(contact->saves, 0);
    EXPECT_TRUE(broadcasts.heard.isEmpty());

    contact->refuse = false;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, generalRect.center());
    EXPECT_EQ(CurrentNode(form), QStringLiteral("General"));
    EXPECT_EQ(form.GetVisiblePage()->GetTitle(), QStringLiteral("General"));
}

// A failing save shows its message and its page, and what the pages before
// it changed is told once.
TEST_F(OptionsDialog, FailingSaveKeepsTheDialogOnItsPage)
{
    TFakePages fakes;
    TOptionsForm form(opiGeneral);
    form.show();
    // All five fakes have something to save, but the last of them in node order fails, so four
    // pages are done before the error.
    for (int index : {opiContact, opiCalendar, opiEvent, opiTask, opiStickyNote})
        Fake(form, index)->changed = true;
    Fake(form, opiStickyNote)->failSave = true;
    form.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    EXPECT_TRUE(form.isVisible());
    // Rejected is 0 as well, so it is the visibility above that proves the dialog still open.
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(form.GetVisiblePage(), form.Page(opiStickyNote));
    EXPECT_EQ(CurrentNode(form), QStringLiteral("Desktop Note"));
    EXPECT_EQ(settings.boxes.LastText(), QStringLiteral("The fake page cannot save."));
    // Four saved pages give five kinds, as Calendar brings two. The kind of the desktop-note page
    // is missing because its save threw before returning it.
    EXPECT_EQ(broadcasts.heard,
              QList<TOptionsChangeKinds>({ockContact | ockCalendar | ockToday | ockEventLabels | ockTaskLabels}));
    EXPECT_EQ(Fake(form, opiContact)->saves, 1);
}

// Damage a page meets is the data file's, not the page's: it ends the
// command whole (the question about the file follows), and the engine's
// words are not shown as the page's failure.
TEST_F(OptionsDialog, DamageMetBySavingIsPassedOnWithoutAWarning)
{
    TFakePages fakes;
    TOptionsForm form(opiGeneral);
    form.show();
    Fake(form, opiContact)->changed = true;
    Fake(form, opiEvent)->meetDamage = true;
    // Contact is saved before Event meets the damage. Its kind must still be broadcast although
    // the exception leaves Apply, because that change is already stored.
    EXPECT_THROW(form.Apply(), EycDBDamaged);
    EXPECT_TRUE(settings.boxes.Texts().isEmpty()) << settings.boxes.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(broadcasts.heard, QList<TOptionsChangeKinds>({ockContact}));
}

// The autostart entry cannot be written where its folder cannot be made.
TEST_F(OptionsDialog, UnwritableAutostartEntryKeepsTheDialogOnGeneral)
{
    QFile blocker(settings.dir.filePath(QStringLiteral("xdg")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should go
    blocker.close();
    // Opened on Fonts, so that ending on General proves the failing save switched the page.
    TOptionsForm form(opiFonts);
    form.show();
    form.findChild<QCheckBox *>(QStringLiteral("cbRunOnWindowsStartup"))->setChecked(true);
    form.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.GetVisiblePage()->GetTitle(), QStringLiteral("General"));
    EXPECT_EQ(settings.boxes.Boxes().size(), 1);
    EXPECT_EQ(settings.boxes.Boxes().value(0).kind, TMsgBoxKind::Warning);
    // The option must not say on while no entry exists, and a page that failed reports no kind.
    EXPECT_FALSE(TOptions::Instance().GetRunOnWindowsStartup());
    EXPECT_TRUE(broadcasts.heard.isEmpty());
}

TEST_F(OptionsDialog, OkSavesAndCancelLeavesTheOptions)
{
    {
        TOptionsForm form(opiGeneral);
        form.show();
        auto *tray = form.findChild<QCheckBox *>(QStringLiteral("cbMinimizeToSystemTray"));
        tray->setChecked(!tray->isChecked());
        form.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        // Cancel ends the dialog without a save, so the inverted box is dropped with the form.
        EXPECT_EQ(form.result(), int(QDialog::Rejected));
    }
    const bool before = TOptions::Instance().GetMinimizeToSystemTray();
    EXPECT_TRUE(broadcasts.heard.isEmpty());

    TOptionsForm form(opiGeneral);
    form.show();
    auto *list = form.findChild<QComboBox *>(QStringLiteral("cbWorkPageList"));
    list->setCurrentIndex(list->findText(QStringLiteral("Desktop Notes")));
    form.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    // The start page lives in the data file and the tray option does not, yet a change to either
    // is told as ockGeneral.
    EXPECT_EQ(broadcasts.heard, QList<TOptionsChangeKinds>({ockGeneral}));
    EXPECT_EQ(TOptions::Instance().GetMinimizeToSystemTray(), before);
    // A list page is stored in two parts: the kind says that it is a list, and the GUID says of
    // which record type.
    EXPECT_EQ(fileOptions.General().StartupShowWorkPageKind, wpkInfo);
    EXPECT_EQ(fileOptions.General().StartupShowInfoTypeGUIDString,
              QStringLiteral("{47B7F892-2151-4845-91AE-DFC602E2250A}"));
}

// A stored start page and the row it must select; guid is empty where the kind alone is enough.
struct TStartPageCase
{
    TWorkPageKind kind;
    const char *guid;
    const char *row;
};

TEST_F(OptionsDialog, GeneralPageSelectsTheStoredStartPage)
{
    // The GUID counts only for wpkInfo, where an unknown or empty one falls back to Today. The
    // last row shows the reverse: with wpkToday, even the GUID of Contacts is ignored.
    const TStartPageCase cases[] = {
        {wpkInfo, "{110e1ce1-5702-4992-8160-fe3e9d078f36}", "Contacts"}, // letter case ignored
        {wpkCalendar, "", "Calendar"},
        {wpkAdvancedFind, "", "Search"},
        {wpkInfo, "{00000000-0000-0000-0000-000000000001}", "Today"}, // a type that is gone
        {wpkInfo, "", "Today"},
        {wpkToday, "{110E1CE1-5702-4992-8160-FE3E9D078F36}", "Today"},
    };
    for (const TStartPageCase &c : cases) {
        fileOptions.General().StartupShowWorkPageKind = c.kind;
        fileOptions.General().StartupShowInfoTypeGUIDString = QString::fromLatin1(c.guid);
        TGeneralOptionsFrame page;
        page.LoadOptions();
        auto *list = page.findChild<QComboBox *>(QStringLiteral("cbWorkPageList"));
        EXPECT_EQ(list->currentText(), QString::fromLatin1(c.row)) << c.guid;
        // The same 15 rows in every case: a type that is gone adds none.
        EXPECT_EQ(list->count(), 15);
        EXPECT_TRUE(list->isEnabled());
    }
}

// Without a data file there is nowhere to keep the start page.
TEST(OptionsWithoutDataFile, StartPageIsDisabledAndNeitherReadNorWritten)
{
    TSettingsScope settings;
    // The rest of the test depends on this, as an open file would enable the list.
    ASSERT_FALSE(TFileOptions::Instance().IsFileOpen());
    TGeneralOptionsFrame page;
    page.LoadOptions();
    EXPECT_FALSE(page.findChild<QComboBox *>(QStringLiteral("cbWorkPageList"))->isEnabled());
    EXPECT_EQ(page.SaveOptions(), 0);
    auto *tray = page.findChild<QCheckBox *>(QStringLiteral("cbMinimizeToSystemTray"));
    tray->setChecked(!tray->isChecked());
    // The page still saves what is kept outside the data file, so the missing file blocks only the
    // start page.
    EXPECT_EQ(page.SaveOptions(), ockGeneral);
    EXPECT_EQ(TOptions::Instance().GetMinimizeToSystemTray(), tray->isChecked());
}

// Without a tray the option would hide the window with no way back: it is
// shown disabled with the reason, and a tray that appears later enables it.
TEST(OptionsWithoutTray, TrayOptionIsDisabledWithTheReasonUntilATrayAppears)
{
    TSettingsScope settings;
    TTrayScope tray(false);
    TGeneralOptionsFrame page;
    page.LoadOptions();
    auto *box = page.findChild<QCheckBox *>(QStringLiteral("cbMinimizeToSystemTray"));
    auto *reason = page.findChild<QLabel *>(QStringLiteral("lblTrayUnavailable"));
    ASSERT_NE(reason, nullptr);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_TRUE(box->isChecked()) << "the stored option is shown as it is";
    // The page is never shown, so isVisible would be false for all its children; isHidden tells
    // whether the label itself was hidden.
    EXPECT_FALSE(reason->isHidden());
    EXPECT_EQ(reason->text(), TGeneralOptionsFrame::TrayUnavailableText());
    // The disabled box keeps its stored tick, so saving finds no difference and must not switch
    // the option off.
    EXPECT_EQ(page.SaveOptions(), 0);
    EXPECT_TRUE(TOptions::Instance().GetMinimizeToSystemTray());

    tray.Set(true);
    // The page looks for a tray when it loads, so the same page needs a second load to enable the
    // box.
    page.LoadOptions();
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(reason->isHidden());
}

// A button and its sample label both lead to a font by name, in any letter case. A control that
// belongs to none raises an assertion instead of picking a default.
TEST(FontOptions, ControlNamesChooseTheFont)
{
    const struct
    {
        const char *name;
        TOptionsFont font;
    } cases[] = {{"btnChangeFolderFont", ofFolder},
                 {"lblRecordListFont", ofRecordList},
                 {"BTNCHANGERECORDDETAILSFONT", ofRecordDetails},
                 {"lblDefaultCommentFont", ofDefaultComment},
                 {"btnChangeDefaultDiaryFont", ofDefaultDiary}};
    for (const auto &c : cases)
        EXPECT_EQ(TFontOptionsFrame::FontOfControl(QString::fromLatin1(c.name)), c.font) << c.name;
    EXPECT_THROW(TFontOptionsFrame::FontOfControl(QStringLiteral("btnOK")), EAssertionFailed);
}

// The Modify button and a double click on the sample both run the font
// dialog; a confirmed font and colour show at once and are stored only on
// save.
TEST(FontOptions, ModifyShowsTheChosenFontAndColourAndSavesThem)
{
    TSettingsScope settings;
    TFontOptionsFrame page;
    page.LoadOptions();
    auto *sample = page.findChild<QLabel *>(QStringLiteral("lblDefaultDiaryFont"));
    const QFont chosen(QStringLiteral("DejaVu Serif"), 17);
    const QColor colour(0x10, 0x50, 0x90);
    {
        // The hook answers in place of a user: it sets the dialog's values and returns its result.
        // It lasts for this block only, so the next dialog can get another answer.
        const TycFontDialogHookScope answer([&](TycFontDialog &dialog) {
            dialog.setCurrentFont(chosen);
            dialog.SetFontColor(colour);
            return int(QDialog::Accepted);
        });
        page.findChild<QPushButton *>(QStringLiteral("btnChangeDefaultDiaryFont"))->click();
    }
    EXPECT_EQ(sample->text(), TFontUtils::FontToDisplayText(chosen));
    EXPECT_EQ(sample->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), colour);
    {
        // Other values with a Rejected result: the sample must keep the font and colour confirmed
        // before.
        const TycFontDialogHookScope answer([](TycFontDialog &dialog) {
            dialog.setCurrentFont(QFont(QStringLiteral("DejaVu Sans"), 30));
            dialog.SetFontColor(Qt::red);
            return int(QDialog::Rejected);
        });
        QTest::mouseDClick(sample, Qt::LeftButton);
    }
    EXPECT_EQ(sample->text(), TFontUtils::FontToDisplayText(chosen));
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), colour);

    // Size 17 is only on the page so far; this also proves that the stored size differs, so the
    // save below has something to report.
    EXPECT_NE(TOptions::Instance().GetDefaultDiaryFont().pointSize(), 17);
    EXPECT_EQ(page.SaveOptions(), ockFonts);
    QColor stored;
    EXPECT_EQ(TOptions::Instance().GetDefaultDiaryFont(&stored).pointSize(), 17);
    EXPECT_EQ(stored, colour);
    // The first save made the stored font equal to the page's, so nothing is left to tell.
    EXPECT_EQ(page.SaveOptions(), 0);
}

} // namespace
