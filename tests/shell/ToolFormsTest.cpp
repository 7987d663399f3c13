#include "AboutForm.h"
#include "DataFileTestSupport.h"
#include "HelpManager.h"
#include "HookEditPopupMenu.h"
#include "ShellInfoTypes.h"
#include "TipOfTheDayForm.h"
#include "ToolsTestSupport.h"
#include "ycAppInfo.h"
#include "util/ycIniFile.h"
#include "ycLocal.h"
#include "ycPasswordGeneratorForm.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// This folder holds Help, Language and Image side by side, so it can also serve as the application
// path when a test wants the shipped files to be found.
const QString kResources = QStringLiteral(QV_TEST_DATA "/../../resources");

// Tips ---------------------------------------------------------------------

class TMemoryTipsOptions : public ITipsOptions
{
public:
    int GetCurrTipIndex() const override { return index; }
    void SetCurrTipIndex(int value) override
    {
        index = value;
        ++writes;
    }
    bool GetShowTipsAtStartup() const override { return showAtStartup; }
    void SetShowTipsAtStartup(bool value) override { showAtStartup = value; }
    int index = 0;
    int writes = 0;
    bool showAtStartup = true;
};

// The window is given a pointer to options, and TearDown runs before the fixture's members are
// destroyed, so a window left open by a test goes before the options it uses.
class TipOfTheDay : public ::testing::Test
{
protected:
    void TearDown() override { delete TTipOfTheDayForm::Instance(); }

    // A tips file of count lines, "Tip 0" .. ; none at all for a negative count.
    QString TipsFile(int count)
    {
        const QString name = dir.filePath(QStringLiteral("Tips.txt"));
        // One test asks for several files in the same folder. Without the removal, a case with a
        // negative count would find the tips of the case before it.
        QFile::remove(name);
        if (count < 0)
            return name;
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < count; ++i)
            file.write(QStringLiteral("Tip %1\r\n").arg(i).toUtf8());
        return name;
    }
    static TTipOfTheDayForm *Window() { return TTipOfTheDayForm::Instance(); }
    static QString Shown() { return Window()->findChild<QPlainTextEdit *>(QStringLiteral("mmTip"))->toPlainText(); }

    QTemporaryDir dir;
    TMemoryTipsOptions options;
};

// One opening and closing of the window: the number of tips and the stored index going in, then
// the text shown, the index written on opening, whether the step buttons work, and the index left
// after closing.
struct TTipCase
{
    int tips; // -1: no tips file
    int stored;
    const char *shown;
    int storedAfterOpening;
    bool navigation;
    int storedAfterClosing;
};

TEST_F(TipOfTheDay, ClampsTheStoredIndexAndAdvancesItOnClosing)
{
    // An index out of range is clamped on opening and moves on by one, wrapping, on closing. With
    // 20 tips, 500 becomes 19 and closing stores 0; with 3 tips, -4 becomes 0 and closing stores
    // 1. A single tip wraps to itself, so stepping is disabled. An empty or absent file gives no
    // text and the index -1, which closing leaves alone.
    const TTipCase cases[] = {
        {20, 500, "Tip 19", 19, true, 0},  {20, 4, "Tip 4", 4, true, 5}, {3, -4, "Tip 0", 0, true, 1},
        {1, 0, "Tip 0", 0, false, 0},      {1, 7, "Tip 0", 0, false, 0}, {-1, 3, "", -1, false, -1},
        {0, 0, "", -1, false, -1},
    };
    for (const TTipCase &c : cases) {
        options.index = c.stored;
        TTipOfTheDayForm::ShowTips(TipsFile(c.tips), &options, nullptr);
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Shown(), QString::fromLatin1(c.shown)) << c.tips << "/" << c.stored;
        EXPECT_EQ(options.index, c.storedAfterOpening) << c.tips << "/" << c.stored;
        EXPECT_EQ(Window()->actNextTip()->isEnabled(), c.navigation);
        EXPECT_EQ(Window()->findChild<QPushButton *>(QStringLiteral("btnPreviousTip"))->isEnabled(), c.navigation);
        Window()->actClose()->trigger();
        // The window is not gone the moment Close is triggered. The next case must wait for that,
        // because ShowTips reuses a window that still exists.
        EXPECT_TRUE(QTest::qWaitFor([]() { return Window() == nullptr; }));
        EXPECT_EQ(options.index, c.storedAfterClosing) << c.tips << "/" << c.stored;
    }
}

TEST_F(TipOfTheDay, StepsRoundTheTipsAndKeepsOneWindow)
{
    // Starts on the last of three tips, so Next wraps from 2 to 0. Two steps back then go from 0
    // to 2 to 1, and each step is stored at once.
    options.index = 2;
    TTipOfTheDayForm::ShowTips(TipsFile(3), &options, nullptr);
    TTipOfTheDayForm *first = Window();
    first->findChild<QPushButton *>(QStringLiteral("btnNextTip"))->click();
    EXPECT_EQ(Shown(), QStringLiteral("Tip 0"));
    EXPECT_EQ(options.index, 0);
    first->actPreviousTip()->trigger();
    first->actPreviousTip()->trigger();
    EXPECT_EQ(Shown(), QStringLiteral("Tip 1"));
    EXPECT_EQ(options.index, 1);

    first->showMinimized();
    // A second call while the window is open must bring the same window back from its minimized
    // state, not create another.
    TTipOfTheDayForm::ShowTips(TipsFile(3), &options, nullptr);
    EXPECT_EQ(Window(), first);
    EXPECT_FALSE(first->isMinimized());

    auto *atStartup = first->findChild<QCheckBox *>(QStringLiteral("cbShowTipsAtStartup"));
    EXPECT_TRUE(atStartup->isChecked());
    // The click is aimed near the left edge, where the box is drawn. The middle of a wide check
    // box can lie beyond its label, where a click does not toggle it.
    QTest::mouseClick(atStartup, Qt::LeftButton, {}, QPoint(5, atStartup->height() / 2));
    EXPECT_FALSE(options.showAtStartup) << "stored at once";
}

TEST(TipsFiles, EachLanguageShipsItsTips)
{
    for (const char *language : {"Eng", "Chs"}) {
        QFile file(kResources + QStringLiteral("/Language/%1/Tips.txt").arg(QLatin1String(language)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << language;
        const QStringList tips = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_GE(tips.size(), 10) << language;
    }
}

// Help ---------------------------------------------------------------------

TEST(HelpTopics, KeysFollowTheWorkPageAndRecordType)
{
    // The record class counts only on the wpkInfo page: TContact gives ContactView there but
    // TodayView on wpkToday. An unknown or empty class, or a page kind outside the enumeration,
    // gives an empty key.
    const struct
    {
        TWorkPageKind kind;
        const char *infoClass;
        const char *key;
    } cases[] = {
        {wpkInfo, "TContact", "ContactView"},       {wpkInfo, "TDiary", "DiaryView"},
        {wpkInfo, "TStickyNote", "StickyNoteView"}, {wpkInfo, "TSoftRegCode", "SoftRegCodeView"},
        {wpkInfo, "TFavoriteURL", "FavoriteURLView"}, {wpkToday, "TContact", "TodayView"},
        {wpkCalendar, "", "CalendarView"},          {wpkAdvancedFind, "TNote", "AdvancedFind"},
        {wpkRecycleBin, "", "RecycleBin"},          {wpkInfo, "TUnknown", ""},
        {wpkInfo, "", ""},                          {TWorkPageKind(9), "TContact", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(THelpManager::TopicKey(c.kind, QString::fromLatin1(c.infoClass)), QString::fromLatin1(c.key))
            << c.kind << " " << c.infoClass;

    QTemporaryDir dir;
    TycIniFile helpInfo(dir.filePath(QStringLiteral("HelpInfo.ini")));
    // The section and key are written in lower case on purpose: the entry must still be found, so
    // the lookup does not depend on the case of the names.
    helpInfo.WriteString(QStringLiteral("general"), QStringLiteral("taskview"), QStringLiteral("tasks.html#due"));
    EXPECT_EQ(THelpManager::TopicForWorkPage(helpInfo, wpkInfo, QStringLiteral("TTask")),
              QStringLiteral("tasks.html#due"));
    // A class with no entry in the file and a class with no key at all both end in empty text,
    // which callers can treat as having no topic.
    EXPECT_EQ(THelpManager::TopicForWorkPage(helpInfo, wpkInfo, QStringLiteral("TEvent")), QString());
    EXPECT_EQ(THelpManager::TopicForWorkPage(helpInfo, wpkInfo, QStringLiteral("TUnknown")), QString());
}

// Every place of the program has a page in each language's topic file, and
// the page is there.
TEST(HelpTopics, ShippedTopicsNameShippedPages)
{
    QStringList places;
    // The keys come from the program's own table of record types, so a type added there fails this
    // test until both languages have a topic and a page for it.
    for (const TShellInfoType &type : TShellInfoTypes::All())
        places.append(THelpManager::TopicKey(wpkInfo, type.className));
    for (TWorkPageKind kind : {wpkToday, wpkCalendar, wpkAdvancedFind, wpkRecycleBin})
        places.append(THelpManager::TopicKey(kind, QString()));
    EXPECT_TRUE(QFileInfo::exists(kResources + QStringLiteral("/Help/index.html")));
    for (const char *language : {"Eng", "Chs"}) {
        const TycIniFile helpInfo(kResources + QStringLiteral("/Language/%1/HelpInfo.ini").arg(QLatin1String(language)),
                                  false);
        for (const QString &key : places) {
            const QString page = helpInfo.ReadString(QStringLiteral("General"), key, QString());
            EXPECT_FALSE(page.isEmpty()) << language << " " << key.toStdString();
            // Asking for a file, not mere existence, matters: an empty page name would leave the
            // Help folder itself, which exists. The whole entry is used as a path, so a shipped
            // entry with an anchor, such as tasks.html#due, would fail here.
            EXPECT_TRUE(QFileInfo(kResources + QStringLiteral("/Help/") + page).isFile()) << page.toStdString();
        }
    }
}

class HelpCommand : public ::testing::Test
{
protected:
    // The application path and the TLocal instance outlive a test. They are reset here, while the
    // settings scope still exists, so that the next test starts without this one's folder or
    // texts.
    void TearDown() override
    {
        TAppInfo::SetAppPath(QString());
        TLocal::FreeInstance();
    }
    TSettingsScope settings;
    TRecordingShellOpener shell;
};

TEST_F(HelpCommand, OpensThePageOfTheWorkPage)
{
    TAppInfo::SetAppPath(kResources);
    THelpManager::ShowHelp(wpkInfo, TShellInfoTypes::GetInfoTypeID(QStringLiteral("TStickyNote")));
    // The recycle bin has no record type, so NoneID is passed and the page kind alone selects the
    // topic.
    THelpManager::ShowHelp(wpkRecycleBin, NoneID);
    ASSERT_EQ(shell.opened.size(), 2);
    EXPECT_EQ(shell.opened[0].fileName(), QStringLiteral("desktop-notes.html"));
    EXPECT_EQ(shell.opened[1].fileName(), QStringLiteral("recycle-bin.html"));
    EXPECT_TRUE(settings.boxes.Boxes().isEmpty());
}

TEST_F(HelpCommand, MissingHelpFolderIsNamedInAWarning)
{
    // The temporary settings folder has no Help folder in it, so the command has to stop at the
    // warning and must not hand anything to the shell.
    TAppInfo::SetAppPath(settings.dir.path());
    THelpManager::ShowHelp(wpkToday, NoneID);
    EXPECT_TRUE(shell.opened.isEmpty());
    ASSERT_EQ(settings.boxes.Boxes().size(), 1);
    EXPECT_EQ(settings.boxes.Boxes()[0].kind, TMsgBoxKind::Warning);
    EXPECT_TRUE(settings.boxes.LastText().contains(QDir::toNativeSeparators(settings.dir.filePath(QStringLiteral("Help")))))
        << settings.boxes.LastText().toStdString();

    // A folder without its start page is no help either.
    ASSERT_TRUE(QDir(settings.dir.path()).mkdir(QStringLiteral("Help")));
    THelpManager::ShowHelp(wpkToday, NoneID);
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_EQ(settings.boxes.LastText(), THelpManager::MissingHelpFileText(TAppInfo::GetHelpFileName()));
}

// The help is there but the desktop cannot show web pages: the warning says
// so and names the file, rather than blaming the file.
TEST_F(HelpCommand, NoProgramForWebPagesIsSaidWithTheHelpFilesPath)
{
    TAppInfo::SetAppPath(kResources);
    // The help file exists this time, so the command gets as far as the shell opener, and it is
    // the opener that reports failure.
    shell.refuse = true;
    THelpManager::ShowHelp(wpkToday, NoneID);
    ASSERT_EQ(settings.boxes.Boxes().size(), 1);
    const QString text = settings.boxes.LastText();
    EXPECT_TRUE(text.startsWith("No program is set up to show web pages")) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(TAppInfo::GetHelpFileName()))) << text.toStdString();
}

// Password generator -------------------------------------------------------

template <typename T>
T *Child(QWidget &form, const char *name)
{
    // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value.
    // The name is logged before a null pointer reaches the caller.
    T *child = form.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(PasswordGenerator, ToolModeGeneratesAtOnceAndShowsCloseOnly)
{
    // Default settings give eight characters without a click on Generate. Focus starts on Copy, so
    // the password can be taken straight away from the keyboard.
    TycPasswordGeneratorForm form(TPasswordGeneratorSettings{}, TycPasswordGeneratorForm::pgmTool);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Password Generator"));
    EXPECT_EQ(form.Password().size(), 8);
    EXPECT_TRUE(Child<QPushButton>(form, "btnClose")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(form, "btnOK")->isVisible());
    EXPECT_FALSE(Child<QPushButton>(form, "btnCancel")->isVisible());
    EXPECT_EQ(Child<QSpinBox>(form, "edtPasswordLength")->minimum(), 4);
    EXPECT_EQ(Child<QSpinBox>(form, "edtPasswordLength")->maximum(), 32);
    EXPECT_EQ(form.focusWidget(), Child<QPushButton>(form, "btnCopy"));

    // Digits off: the minimum is moot.
    Child<QCheckBox>(form, "cbDigits")->click();
    EXPECT_FALSE(Child<QSpinBox>(form, "edtMinNumberOfDigits")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(form, "lblMinNumberOfDigits")->isEnabled());
    // With digits switched off, the minimum number of digits must not force any into the new
    // password, whatever value its disabled spin box still holds.
    Child<QPushButton>(form, "btnGenerate")->click();
    EXPECT_FALSE(form.Password().contains(QRegularExpression(QStringLiteral("[0-9]"))));
    Child<QCheckBox>(form, "cbDigits")->click();
    EXPECT_TRUE(Child<QSpinBox>(form, "edtMinNumberOfDigits")->isEnabled());
}

TEST(PasswordGenerator, NoCharacterClassGivesAnEmptyPasswordThatCopiesNothing)
{
    TycPasswordGeneratorForm form(TPasswordGeneratorSettings{}, TycPasswordGeneratorForm::pgmPicker);
    // With all four classes off there are no characters to draw from. The result is an empty
    // password, which cannot be accepted with OK, and Copy must leave the earlier clipboard text
    // in place.
    for (const char *name : {"cbUppercase", "cbLowercase", "cbDigits", "cbSpecialCharacters"})
        Child<QCheckBox>(form, name)->setChecked(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    Child<QPushButton>(form, "btnGenerate")->click();
    EXPECT_TRUE(form.Password().isEmpty());
    EXPECT_FALSE(Child<QPushButton>(form, "btnOK")->isEnabled());
    Child<QPushButton>(form, "btnCopy")->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    // One class is enough to make the form usable again. The copy action inside the password field
    // must give the same result as the Copy button.
    Child<QCheckBox>(form, "cbLowercase")->setChecked(true);
    Child<QPushButton>(form, "btnGenerate")->click();
    EXPECT_TRUE(Child<QPushButton>(form, "btnOK")->isEnabled());
    Child<QLineEdit>(form, "edtPassword")->findChild<QAction *>(QStringLiteral("actCopyPassword"))->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), form.Password());
}

TEST(PasswordGenerator, ExecuteReadsTheSettingsBackWhicheverButtonCloses)
{
    TPasswordGeneratorSettings settings;
    settings.PasswordLength = 12;
    settings.IncludeSpecialCharacters = false;
    // The handler has to be registered before Execute, which blocks until the form closes. It
    // checks that the length of 12 came in, changes two controls and closes the form from inside.
    auto answered = OnNextModal<TycPasswordGeneratorForm>([](TycPasswordGeneratorForm *form) {
        EXPECT_EQ(form->findChild<QSpinBox *>(QStringLiteral("edtPasswordLength"))->value(), 12);
        EXPECT_EQ(form->Password().size(), 12);
        form->findChild<QSpinBox *>(QStringLiteral("edtPasswordLength"))->setValue(20);
        form->findChild<QCheckBox *>(QStringLiteral("cbUppercase"))->setChecked(false);
        form->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    TycPasswordGeneratorForm::Execute(settings);
    // Without this check the test could miss that the handler never ran, and with it the
    // expectations inside it.
    EXPECT_TRUE(*answered);
    EXPECT_EQ(settings.PasswordLength, 20);
    EXPECT_FALSE(settings.IncludeUppercase);
    // This setting was turned off by the caller and not touched in the form, so it shows that
    // unchanged values survive the trip through the controls as well.
    EXPECT_FALSE(settings.IncludeSpecialCharacters);
}

// About ----------------------------------------------------------------------

TEST(About, ShowsTheProgramAndFallsBackToItsIconWithoutTheLogo)
{
    TSettingsScope settings;
    TRecordingShellOpener shell;
    TAppInfo::SetAppPath(settings.dir.path()); // no Image/Logo.jpg there
    {
        TAboutForm form;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("About"));
        const QPixmap logo = Child<QLabel>(form, "imgLogo")->pixmap();
        EXPECT_FALSE(logo.isNull());
        // The fallback icon has to fill the same 420 by 150 area as the logo would, so the layout
        // does not depend on whether the file is found.
        EXPECT_EQ(logo.size(), QSize(420, 150));
        EXPECT_EQ(Child<QLabel>(form, "lblProductName")->text(), TycVersionInfo().ProductName());
        EXPECT_EQ(Child<QLabel>(form, "lblProductVersion")->text(), TycVersionInfo().GetVersionText());
        EXPECT_EQ(Child<QLabel>(form, "lblLegalNotice")->text(), TAppInfo::GetLegalNotice());
        form.show();
        QTest::mouseClick(Child<QLabel>(form, "lblWebsite"), Qt::LeftButton);
        QTest::mouseClick(Child<QLabel>(form, "lblEmail"), Qt::LeftButton);
        ASSERT_EQ(shell.opened.size(), 2);
        EXPECT_EQ(shell.opened[0], QUrl(TLocal::Instance().GetProductWebsiteURL()));
        EXPECT_EQ(shell.opened[1].scheme(), QStringLiteral("mailto"));
        EXPECT_TRUE(settings.boxes.Boxes().isEmpty());

        // Without a browser or mail program a click says what is missing.
        shell.refuse = true;
        QTest::mouseClick(Child<QLabel>(form, "lblWebsite"), Qt::LeftButton);
        EXPECT_EQ(settings.boxes.LastText(), TShellUtils::NoProgramText(shell.opened.last(), Child<QLabel>(form, "lblWebsite")->text()));
        QTest::mouseClick(Child<QLabel>(form, "lblEmail"), Qt::LeftButton);
        EXPECT_TRUE(settings.boxes.LastText().contains(QLatin1String("no program is set up to write e-mail")))
            << settings.boxes.LastText().toStdString();
        // One box for each of the two refused clicks. The two clicks that succeeded earlier added
        // none.
        EXPECT_EQ(settings.boxes.Boxes().size(), 2);
    }
    TAppInfo::SetAppPath(QString());

    // The shipped logo is a picture the box can load.
    const QPixmap shipped = TAboutForm::LoadLogo(kResources + QStringLiteral("/Image/Logo.jpg"), QSize(420, 150));
    const QPixmap fallback = TAboutForm::LoadLogo(QStringLiteral("/nonexistent/Logo.jpg"), QSize(420, 150));
    // A failed load gives the fallback picture, not a null one, so checking for null would prove
    // nothing. Comparing one pixel with a known fallback of the same size shows that the shipped
    // file was really read.
    EXPECT_NE(shipped.toImage().pixel(10, 10), fallback.toImage().pixel(10, 10));
}

// Edit popup -----------------------------------------------------------------

class EditPopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hook = THookEditPopupMenu::Instance();
        window.resize(300, 300);
        window.show();
    }
    // The hook watches the whole application: it goes with the test.
    void TearDown() override { delete hook; }

    // Sends the widget a right click's menu event; true when the edit popup
    // took it. A menu of the widget's own is closed as soon as it runs.
    bool RightClick(QWidget *widget)
    {
        // The menu may still be open from the previous click. Hiding it first makes the visibility
        // returned at the end tell about this click alone.
        hook->tbxEditMenu()->hide();
        QTimer closer;
        closer.setSingleShot(true);
        QObject::connect(&closer, &QTimer::timeout, []() {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        // A widget's own menu can run an event loop inside sendEvent, which would then not return.
        // The timer fires in that loop and closes the menu. The edit popup does not block, so for
        // it the timer is stopped below before it can fire, and the popup stays visible for the
        // check.
        closer.start(0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(widget, &event);
        closer.stop();
        return hook->tbxEditMenu()->isVisible();
    }
    // Packs the six commands into one string, 1 for enabled, so a case can state them together:
    // 001001 means that only Copy and Select All are available.
    QString Enabled()
    {
        QString states;
        for (QAction *action : {hook->acUnDo(), hook->acEditCut(), hook->acEditCopy(), hook->acEditPaste(),
                                hook->acEditDel(), hook->acSelectAll()})
            states += action->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }

    THookEditPopupMenu *hook = nullptr;
    QWidget window;
};

// States in the order Undo, Cut, Copy, Paste, Delete, Select All.
TEST_F(EditPopup, CommandsFollowTheEditsState)
{
    // Paste depends on the clipboard holding text, so it is filled before any menu opens.
    QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
    auto *readOnly = new QLineEdit(QStringLiteral("read only"), &window);
    readOnly->setReadOnly(true);
    readOnly->selectAll();
    auto *password = new QLineEdit(QStringLiteral("secret"), &window);
    password->setEchoMode(QLineEdit::Password);
    password->selectAll();
    auto *writable = new QLineEdit(QStringLiteral("text"), &window);
    auto *memo = new QPlainTextEdit(QStringLiteral("memo"), &window);
    memo->selectAll();

    // The selected read-only edit offers only Copy and Select All. The password edit is selected
    // too, yet Cut, Copy and Delete stay off. The writable edit has no selection, which gives the
    // same states for another reason. For the memo the click lands on its viewport, but the target
    // must be the memo itself.
    const struct
    {
        QWidget *clicked;
        QWidget *target;
        const char *states;
    } cases[] = {
        {readOnly, readOnly, "001001"},
        {password, password, "000101"},
        {writable, writable, "000101"},
        {memo->viewport(), memo, "011111"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(RightClick(c.clicked)) << c.target->metaObject()->className();
        EXPECT_EQ(hook->TargetWindow(), c.target);
        EXPECT_EQ(Enabled(), QString::fromLatin1(c.states)) << c.target->metaObject()->className();
    }

    // The commands act on the edit the menu was opened for.
    RightClick(writable);
    hook->acSelectAll()->trigger();
    // The menu is opened again before each command because the states are worked out on opening:
    // Cut becomes available only after Select All has made a selection, and Undo only after the
    // cut. A disabled action would ignore the trigger.
    RightClick(writable);
    hook->acEditCut()->trigger();
    EXPECT_EQ(writable->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("text"));
    RightClick(writable);
    hook->acUnDo()->trigger();
    EXPECT_EQ(writable->text(), QStringLiteral("text"));
}

// A rich text edit, an edit with a custom menu policy and a button are left to their own handling.
// A spin box is taken over, with the line edit inside it as the target.
TEST_F(EditPopup, ControlsWithTheirOwnMenuKeepIt)
{
    auto *rich = new QTextEdit(&window);
    auto *custom = new QLineEdit(&window);
    custom->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *spin = new QSpinBox(&window);
    auto *button = new QPushButton(&window);
    EXPECT_FALSE(RightClick(rich->viewport()));
    EXPECT_FALSE(RightClick(rich));
    EXPECT_FALSE(RightClick(custom));
    EXPECT_FALSE(RightClick(button));
    EXPECT_TRUE(RightClick(spin));
    EXPECT_EQ(hook->TargetWindow(), spin->findChild<QLineEdit *>());

    // Switched off, the hook must let even the spin box it has just served show its own menu.
    hook->SetEnabled(false);
    EXPECT_FALSE(RightClick(spin));
    hook->SetEnabled(true);
}

} // namespace
