/*
 * Exercises the persistent options against real ini files in a temporary directory. The fixture
 * writes a Local.ini with the language defaults and builds the options object on top of it; tests
 * then change values through the setters or directly in the file, and compare what the getters
 * return with the raw stored text. Further suites check the parsing and clamping of window bounds,
 * their placement on the available screens, the startup switch and the autostart entry.
 */
#include "OptionsTestSupport.h"
#include "ycAppParamInfo.h"
#include "util/ycColorText.h"
#include "util/ycIniFile.h"
#include "ycLocal.h"
#include "ycOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order: the options go before the TLocal they point to, and the
// directory is removed last.
class Options : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return dir.filePath(name); }
    // A Local.ini with the given [General] lines, and options reading it.
    TOptions &WithLocal(const QString &generalLines)
    {
        // Only Local.ini is rewritten here. The options file is left alone, so values stored
        // before a second call are still there after it.
        QFile file(Path(QStringLiteral("Local.ini")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("[General]\n" + generalLines + "\n").toUtf8());
        file.close();
        local = std::make_unique<TLocal>(file.fileName());
        // The previous options object is destroyed by this assignment, so a reference returned by
        // an earlier call must not be used any more.
        options = std::make_unique<TOptions>(Path(QStringLiteral("quorvane.ini")), local.get());
        return *options;
    }
    // Builds a new reader for each call, so a check sees the text in the file and not a getter's
    // interpretation of it.
    TycIniFile Ini() const { return TycIniFile(Path(QStringLiteral("quorvane.ini")), false); }
    // Writes past the options object, the way another program would, which also lets a test store
    // values that no setter would produce.
    void Store(const QString &section, const QString &key, const QString &value)
    {
        TycIniFile(Path(QStringLiteral("quorvane.ini"))).WriteString(section, key, value);
    }

    QTemporaryDir dir;
    std::unique_ptr<TLocal> local;
    std::unique_ptr<TOptions> options;
};

TEST_F(Options, MissingFileGivesDefaultsAndReadingCreatesNothing)
{
    TOptions &o = WithLocal(QStringLiteral("DefaultCountry=Canada\nDefaultFullNameOrder=3\nDefaultIM2Title=Jabber"));
    EXPECT_EQ(o.GetNavBarWidth(), 196);
    EXPECT_EQ(o.GetNavBarSplitterPosition(), 7);
    // 62 is bits 1 to 5 (2 + 4 + 8 + 16 + 32). The non-workdays are what remains of bits 1 to 7:
    // 64 + 128 = 192.
    EXPECT_EQ(o.GetWorkdays(), 62);
    EXPECT_EQ(o.GetNonWorkdays(), (1 << 6) | (1 << 7));
    EXPECT_EQ(o.GetWorkStart(), QTime(8, 0));
    EXPECT_EQ(o.GetWorkFinish(), QTime(17, 0));
    EXPECT_EQ(o.GetFirstDayOfWeek(), 7);
    EXPECT_EQ(o.GetFirstWeekOfYearSetting(), 0);
    EXPECT_EQ(o.GetDefaultContactTitleOrder(), 1);
    EXPECT_EQ(o.GetDefaultEngFullNameOrder(), 1);
    EXPECT_EQ(o.GetDefaultRemindBirthdayBeforeDays(), 5);
    EXPECT_EQ(o.GetDefaultRemindAnniversaryBeforeDays(), 5);
    EXPECT_EQ(o.GetDefaultRemindSoundFile(), QStringLiteral("Alarm.wav"));
    EXPECT_TRUE(o.GetMinimizeToSystemTray());
    EXPECT_TRUE(o.GetShowStatusBar());
    EXPECT_TRUE(o.GetShowToolbar());
    EXPECT_TRUE(o.GetShowTipsAtStartup());
    EXPECT_EQ(o.GetCurrTipIndex(), 0);
    EXPECT_EQ(o.GetPasswordGeneratorSettings(), TPasswordGeneratorSettings());
    EXPECT_EQ(o.GetDefaultStickyNoteBackColor(), QColor(0xFF, 0xFF, 0x99));
    EXPECT_FALSE(o.ReadFormBounds(QStringLiteral("TfrmMain")).has_value());
    // Language defaults
    EXPECT_EQ(o.GetDefaultCountry(), QStringLiteral("Canada"));
    EXPECT_EQ(o.GetDefaultFullNameOrder(), 3);
    // Local.ini overrides the second title only, so the first one shows the built-in default.
    EXPECT_EQ(o.GetIM2Title(), QStringLiteral("Jabber"));
    EXPECT_EQ(o.GetIM1Title(), QStringLiteral("ICQ"));
    // Checked last, after all the getters have run, since a getter that stored its default would
    // have created the file.
    EXPECT_FALSE(QFile::exists(o.FileName()));
}

TEST_F(Options, SettersWriteTheirKeysAndTheFirstCreatesTheFile)
{
    TOptions &o = WithLocal({});
    o.SetNavBarWidth(250);
    ASSERT_TRUE(QFile::exists(o.FileName()));
    o.SetShowToolbar(false);
    o.SetWorkdays(0x7E);
    o.SetWorkStart(QTime(7, 30));
    o.SetIMTitle(3, QStringLiteral("Signal"));
    o.SetDefaultCountry(QStringLiteral("Japan"));
    TPasswordGeneratorSettings settings;
    settings.PasswordLength = 12;
    settings.IncludeSpecialCharacters = false;
    o.SetPasswordGeneratorSettings(settings);

    const TycIniFile ini = Ini();
    // The raw text is compared to pin the format: a boolean is 0 or 1, 0x7E is decimal 126, and a
    // time has two-digit hours. The null default makes a missing key fail the comparison.
    EXPECT_EQ(ini.ReadString(QStringLiteral("View"), QStringLiteral("NavBarWidth"), {}), QStringLiteral("250"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("View"), QStringLiteral("ShowToolbar"), {}), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Calendar"), QStringLiteral("Workdays"), {}), QStringLiteral("126"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Calendar"), QStringLiteral("WorkStart"), {}), QStringLiteral("07:30"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Contact"), QStringLiteral("IM3Title"), {}), QStringLiteral("Signal"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("PasswordGenerator"), QStringLiteral("PasswordLength"), {}),
              QStringLiteral("12"));
    // Compares the whole structure, so the switched-off special characters are covered as well as
    // the length.
    EXPECT_EQ(o.GetPasswordGeneratorSettings(), settings);
    EXPECT_EQ(o.GetWorkStart(), QTime(7, 30));
    EXPECT_EQ(o.GetDefaultCountry(), QStringLiteral("Japan"));
}

// Nothing is held in memory: a change made by someone else is seen at once.
TEST_F(Options, GettersSeeChangesMadeToTheFileMeanwhile)
{
    TOptions &o = WithLocal({});
    o.SetNavBarWidth(200);
    EXPECT_EQ(o.GetNavBarWidth(), 200);
    Store(QStringLiteral("View"), QStringLiteral("NavBarWidth"), QStringLiteral("321"));
    EXPECT_EQ(o.GetNavBarWidth(), 321);
    o.SetShowStatusBar(false); // our own write keeps the other's value
    EXPECT_EQ(Ini().ReadString(QStringLiteral("View"), QStringLiteral("NavBarWidth"), {}), QStringLiteral("321"));
}

TEST_F(Options, StoredValuesOutOfRangeReadAsDefaults)
{
    TOptions &o = WithLocal({});
    // 9 is outside the accepted days, so the default 7 is returned instead of a value clamped to
    // the range.
    Store(QStringLiteral("Calendar"), QStringLiteral("FirstDayOfWeek"), QStringLiteral("9"));
    Store(QStringLiteral("Calendar"), QStringLiteral("FirstWeekOfYear"), QStringLiteral("0"));
    // 511 is 0x1FF. Bits 0 and 8 are dropped, which leaves 0xFE: the value is masked and not
    // replaced by the default 62. With bits 1 to 7 all set, no non-workday remains.
    Store(QStringLiteral("Calendar"), QStringLiteral("Workdays"), QStringLiteral("511"));
    // A twelve-hour text is still understood and gives 20:30, while the unreadable finish time
    // below falls back to 17:00.
    Store(QStringLiteral("Calendar"), QStringLiteral("WorkStart"), QStringLiteral("8:30 PM"));
    Store(QStringLiteral("Calendar"), QStringLiteral("WorkFinish"), QStringLiteral("late"));
    EXPECT_EQ(o.GetFirstDayOfWeek(), 7);
    // A stored 0 is the time locale's rule: the week of January 1 in the
    // United States, the first four-day week in Germany.
    qputenv("LC_TIME", "en_US.UTF-8");
    EXPECT_EQ(o.GetFirstWeekOfYear(), 1);
    // The same object must now answer 3 instead of 1, so the locale has to be looked up on each
    // call and not once at construction.
    qputenv("LC_TIME", "de_DE.UTF-8");
    EXPECT_EQ(o.GetFirstWeekOfYear(), 3);
    qunsetenv("LC_TIME");
    EXPECT_EQ(o.GetWorkdays(), 0xFE);     // bit 0 is no weekday
    EXPECT_EQ(o.GetNonWorkdays(), 0);
    EXPECT_EQ(o.GetWorkStart(), QTime(20, 30));
    EXPECT_EQ(o.GetWorkFinish(), QTime(17, 0));
}

TEST_F(Options, SpareCalendarOnlyWhenTheLanguageAllowsAllCalendars)
{
    const QString guid = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    // The stored GUID is well formed, so only the language's refusal can make the getters report
    // no spare calendar.
    TOptions &denied = WithLocal(QStringLiteral("AllowUseAllCalendars=0"));
    Store(QStringLiteral("Calendar"), QStringLiteral("SpareCalendar"), guid);
    EXPECT_TRUE(denied.GetSpareCalendarText().isEmpty());
    EXPECT_FALSE(denied.HasSpareCalendar());

    // This call replaces the options object, so denied is dangling from here on. The GUID stored
    // above is still in the options file and equals the language default given here.
    TOptions &allowed = WithLocal(QStringLiteral("AllowUseAllCalendars=1\nDefaultSpareCalendar=") + guid);
    EXPECT_TRUE(allowed.HasSpareCalendar());
    EXPECT_EQ(allowed.GetSpareCalendarGUID(), QUuid::fromString(guid));
    // An unreadable stored value means no spare calendar, even though the language default is a
    // valid GUID.
    Store(QStringLiteral("Calendar"), QStringLiteral("SpareCalendar"), QStringLiteral("not a guid"));
    EXPECT_FALSE(allowed.HasSpareCalendar());
    allowed.SetSpareCalendarGUID({});
    // The default x tells a key stored with an empty value from a missing key, which would return
    // x.
    EXPECT_EQ(Ini().ReadString(QStringLiteral("Calendar"), QStringLiteral("SpareCalendar"), QStringLiteral("x")),
              QString());
    EXPECT_FALSE(allowed.HasSpareCalendar()); // an empty value is no fallback to the language default
}

struct ColorCase
{
    const char *stored;
    QColor expected;
};

// Takes the ini helpers from Options and adds the parameter through WithParamInterface.
// TestWithParam would bring in a second Test base class.
class StickyNoteColor : public Options, public ::testing::WithParamInterface<ColorCase>
{
};

TEST_P(StickyNoteColor, ReadsTheStoredTextOrTheDefault)
{
    TOptions &o = WithLocal({});
    Store(QStringLiteral("StickyNote"), QStringLiteral("DefaultStickyNoteBackColor"),
          QString::fromLatin1(GetParam().stored));
    EXPECT_EQ(o.GetDefaultStickyNoteBackColor(), GetParam().expected) << GetParam().stored;
}

const QColor PaleYellow(0xFF, 0xFF, 0x99);
// PaleYellow is the default, so it is what rejected texts and the system colour give. $99FFFF also
// decodes to it: blue 99, green FF, red FF. In the same order 255 is 0x0000FF and therefore pure
// red, whereas the # form is read as red, green, blue.
INSTANTIATE_TEST_SUITE_P(Texts, StickyNoteColor,
                         ::testing::Values(ColorCase{"nonsense", PaleYellow}, ColorCase{"", PaleYellow},
                                           ColorCase{"$80000005", PaleYellow}, // a system colour
                                           ColorCase{"$99FFFF", PaleYellow},
                                           ColorCase{"$00FF0000", QColor(0, 0, 0xFF)}, // blue-green-red
                                           ColorCase{"255", QColor(0xFF, 0, 0)},
                                           ColorCase{"clSkyBlue", QColor(0xA6, 0xCA, 0xF0)},
                                           ColorCase{"#102030", QColor(0x10, 0x20, 0x30)}));

TEST_F(Options, ColoursAreWrittenInBlueGreenRedText)
{
    TOptions &o = WithLocal({});
    // Red FF, green FF and blue 99 are written with blue first, which gives $0099FFFF.
    o.SetDefaultStickyNoteBackColor(TOptions::DefaultStickyNoteBackColor());
    EXPECT_EQ(Ini().ReadString(QStringLiteral("StickyNote"), QStringLiteral("DefaultStickyNoteBackColor"), {}),
              QStringLiteral("$0099FFFF"));
    o.SetDefaultStickyNoteBackColor(QColor(0, 0xFF, 0xFF)); // blue and green: aqua, not yellow
    // A colour that has a known name is stored under that name and not as a number.
    EXPECT_EQ(Ini().ReadString(QStringLiteral("StickyNote"), QStringLiteral("DefaultStickyNoteBackColor"), {}),
              QStringLiteral("clAqua"));
    // Three different channel values, so a swap of any two on the way out or in would show.
    o.SetDefaultStickyNoteBackColor(QColor(1, 2, 3));
    EXPECT_EQ(o.GetDefaultStickyNoteBackColor(), QColor(1, 2, 3));
}

TEST_F(Options, FontsRoundTripWithTheirColour)
{
    TOptions &o = WithLocal({});
    // A font that was never stored reads as an empty text, not as a described default font.
    EXPECT_TRUE(o.GetFontText(ofFolder).isEmpty());
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    font.setBold(true);
    font.setUnderline(true);
    o.SetFont(ofDefaultStickyNote, font, QColor(0x80, 0, 0));
    // Inside a font text the colour is written as #RRGGBB, unlike the blue-green-red text of the
    // sticky note background.
    EXPECT_EQ(Ini().ReadString(QStringLiteral("StickyNote"), QStringLiteral("DefaultStickyNoteFont"), {}),
              QStringLiteral("\"DejaVu Sans\", 11, [Bold|Underline], [#800000]"));
    // Starts as green so that the check below proves the getter really overwrote it.
    QColor color(Qt::green);
    const QFont read = o.GetDefaultStickyNoteFont(&color);
    EXPECT_EQ(read.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(read.pointSize(), 11);
    EXPECT_TRUE(read.bold());
    EXPECT_FALSE(read.italic());
    EXPECT_TRUE(read.underline());
    EXPECT_EQ(color, QColor(0x80, 0, 0));

    // Earlier settings hold the colour as blue-green-red text.
    o.SetFontText(ofRecordList, QStringLiteral("\"DejaVu Serif\", 9, [Italic], [clNavy]"));
    EXPECT_EQ(o.GetRecordListFont(&color).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(color, QColor(0, 0, 0x80));
}

TEST_F(Options, FormBoundsRoundTripExactly)
{
    TOptions &o = WithLocal({});
    // The left edge of -8 is deliberate: negative positions have to survive the round trip
    // unchanged.
    const TFormBounds saved{TFormBounds::fbsMaximized, QRect(-8, 30, 1024, 700)};
    TFormBounds bounds = saved;
    // Repeating the round trip exposes drift. QRect::right() is left + width - 1, so a mix-up of
    // edges and sizes would shrink or grow the window by one pixel in each round.
    for (int i = 0; i < 3; ++i) {
        o.WriteFormBounds(QStringLiteral("TfrmMain"), bounds);
        // Read with a different case than it was written, so the lookup of form names must ignore
        // case.
        bounds = o.ReadFormBounds(QStringLiteral("tfrmmain")).value();
    }
    EXPECT_EQ(bounds, saved);
    // The order is state, left, top, width, height, and fbsMaximized is stored as 2.
    EXPECT_EQ(Ini().ReadString(QStringLiteral("FormBounds"), QStringLiteral("TfrmMain"), {}),
              QStringLiteral("2,-8,30,1024,700"));
}

struct BoundsCase
{
    const char *text;
    bool valid;
};

class FormBoundsText : public ::testing::TestWithParam<BoundsCase>
{
};

TEST_P(FormBoundsText, OnlyFiveIntegersWithASizeCount)
{
    EXPECT_EQ(TFormBounds::FromText(QString::fromLatin1(GetParam().text)).has_value(), GetParam().valid)
        << GetParam().text;
}

// Blanks after the commas are accepted. Four or six numbers, a non-number, a negative width and an
// empty text are all refused as a whole, with no partial result.
INSTANTIATE_TEST_SUITE_P(Texts, FormBoundsText,
                         ::testing::Values(BoundsCase{"0,10,20,300,200", true}, BoundsCase{"2, 0, 0, 800, 600", true},
                                           BoundsCase{"0,10,20,300", false}, BoundsCase{"0,10,20,300,200,1", false},
                                           BoundsCase{"0,10,x,300,200", false}, BoundsCase{"0,10,20,-1,200", false},
                                           BoundsCase{"", false}));

struct FarOutCase
{
    const char *form;
    QRect stored;  // as read, clamped
    QRect shown;   // kept on a 1920 x 1080 screen
};

class FarOutFormBounds : public ::testing::TestWithParam<FarOutCase>
{
};

// A damaged or hand-edited options file: positions and sizes at the ends of
// an int would overflow the rectangle's right and bottom edges.
TEST_P(FarOutFormBounds, AreClampedBeforeTheyMakeARectangle)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quorvane.ini"));
    // The prepared file is copied so that the test never works on the shared test data. ASSERT
    // stops here if the copy fails, since the checks below would then mean nothing.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_TEST_DATA "/options/FarOutBounds.ini"), file));
    // No Local.ini is written in this directory, so the options run without language defaults.
    TLocal local(dir.filePath(QStringLiteral("Local.ini")));
    const TOptions options(file, &local);
    const std::optional<TFormBounds> bounds = options.ReadFormBounds(QString::fromLatin1(GetParam().form));
    ASSERT_TRUE(bounds.has_value());
    EXPECT_EQ(bounds->rect, GetParam().stored);
    EXPECT_EQ(TFormBounds::KeepVisible(bounds->rect, QRect(0, 0, 1920, 1080)), GetParam().shown);
}

// Positions and sizes are limited to 32767 in either direction, then moved onto the screen. For
// TMainForm the left edge becomes 1920 - 1200 = 720. For TfrmTask the width shrinks to 1920, which
// forces the left edge to 0, and the top becomes 1080 - 600 = 480. TfrmEvent already fits and
// passes through both steps unchanged.
INSTANTIATE_TEST_SUITE_P(
    Stored, FarOutFormBounds,
    ::testing::Values(FarOutCase{"TMainForm", QRect(32767, 80, 1200, 800), QRect(720, 80, 1200, 800)},
                      FarOutCase{"TfrmNote", QRect(-32767, -32767, 32767, 32767), QRect(0, 0, 1920, 1080)},
                      FarOutCase{"TfrmTask", QRect(40, 32767, 32767, 600), QRect(0, 480, 1920, 600)},
                      FarOutCase{"TfrmEvent", QRect(100, 120, 640, 480), QRect(100, 120, 640, 480)}));

TEST(FormBounds, KeptOnAVisibleScreen)
{
    const QRect left(0, 0, 1920, 1080);
    // Covers x from 1920 to 3199, directly to the right of the first screen and a little lower in
    // height.
    const QRect right(1920, 0, 1280, 1024);
    // Saved on a third screen that is gone: back on the first one.
    EXPECT_EQ(TFormBounds::KeepVisible(QRect(4000, 100, 800, 600), {left, right}), QRect(1120, 100, 800, 600));
    // Mostly on the right screen: pulled fully onto it.
    EXPECT_EQ(TFormBounds::KeepVisible(QRect(1800, -50, 800, 600), {left, right}), QRect(1920, 0, 800, 600));
    // Larger than the screen: shrunk to it.
    EXPECT_EQ(TFormBounds::KeepVisible(QRect(-100, -100, 3000, 2000), left), left);
    // Already visible: unchanged.
    EXPECT_EQ(TFormBounds::KeepVisible(QRect(100, 100, 640, 480), {left, right}), QRect(100, 100, 640, 480));
}

struct ArgsCase
{
    QStringList arguments;
    bool startup;
};

class StartupRun : public ::testing::TestWithParam<ArgsCase>
{
};

TEST_P(StartupRun, FirstArgumentContainsTheSwitch)
{
    EXPECT_EQ(TAppParamInfo::IsStartupRun(GetParam().arguments), GetParam().startup) << GetParam().arguments.join(' ').toStdString();
}

// The switch is matched without regard to case and may stand anywhere in the first argument. A
// later argument does not count, and an empty list is an ordinary run.
INSTANTIATE_TEST_SUITE_P(Arguments, StartupRun,
                         ::testing::Values(ArgsCase{{QStringLiteral("/startup")}, true},
                                           ArgsCase{{QStringLiteral("/STARTUP")}, true},
                                           ArgsCase{{QStringLiteral("-x/STARTUP")}, true},
                                           ArgsCase{{QStringLiteral("/start")}, false},
                                           ArgsCase{{QStringLiteral("file.hef"), QStringLiteral("/startup")}, false},
                                           ArgsCase{{}, false}));

TEST_F(Options, RunWithTheDesktopThroughTheAutostartEntry)
{
    // Must be set before the autostart calls: it sends the entry to the temporary directory
    // instead of the user's own autostart folder, and restores the variable when the test ends.
    const ScopedEnv config("XDG_CONFIG_HOME", dir.path());
    TOptions &o = WithLocal({});
    EXPECT_FALSE(o.GetRunOnWindowsStartup());
    o.SetRunOnWindowsStartup(true);
    EXPECT_TRUE(o.GetRunOnWindowsStartup());
    // The entry is named after the running executable: the part behind the last slash, plus
    // .desktop.
    const QString entry = dir.filePath(QStringLiteral("autostart/")
                                       + QCoreApplication::applicationFilePath().section(QLatin1Char('/'), -1)
                                       + QStringLiteral(".desktop"));
    const TycIniFile desktop(entry, false);
    // The quotation mark closes the quoted program path. The switch behind it is the one
    // IsStartupRun recognises, and it stands as the first argument.
    EXPECT_TRUE(desktop.ReadString(QStringLiteral("Desktop Entry"), QStringLiteral("Exec"), {})
                    .endsWith(QStringLiteral("\" /startup")));
    o.SetRunOnWindowsStartup(false);
    EXPECT_FALSE(o.GetRunOnWindowsStartup());
}

} // namespace
