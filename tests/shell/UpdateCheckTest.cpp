/*
 * Follows the update check from the text of the version file to the window that announces a new
 * version. The first tests parse the text and compare version numbers directly; the later ones run
 * TCheckForSoftUpdates, which fetches the file and ends in either one message box or the prompt
 * window. No network or browser is involved: the fixture's fakes install themselves on
 * construction, serve a fixed body and record the message boxes and opened addresses. The prompt
 * is a single shared instance, so it has to be deleted after each test.
 */
#include "CheckForSoftUpdates.h"
#include "HasNewSoftVersionPromptForm.h"
#include "ToolsTestSupport.h"
#include "util/ycDateUtils.h"
#include "util/ycGeneralUtils.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One row of the parser table. The version and notes are compared only when valid is true, so
// refused texts leave them empty.
struct TParseCase
{
    const char *name;
    const char *text;
    bool valid;
    TycVersionNumber version;
    const char *notes;
};

// clang-format off
const TParseCase kParseCases[] = {
    {"only major and date", "MajorVer=2\r\nReleaseDate=20250301\r\n", true, {2, 0, 0, 0}, ""},
    {"all four numbers", "MajorVer=3\nMinorVer=1\nReleaseVer=4\nBuildVer=77\nReleaseDate=20251224\n\nFixed.", true, {3, 1, 4, 77}, "Fixed.\r\n"},
    {"names in other case", "majorver=2\nRELEASEDATE=20250301", true, {2, 0, 0, 0}, ""},
    {"blank before equals", "MajorVer =2\nReleaseDate=20250301", false, {}, ""},
    {"date with separators", "MajorVer=2\nReleaseDate=2025-03-01", false, {}, ""},
    {"day that does not exist", "MajorVer=2\nReleaseDate=20250230", false, {}, ""},
    {"date too short", "MajorVer=2\nReleaseDate=2025031", false, {}, ""},
    {"characters after the date", "MajorVer=2\nReleaseDate=20250301 final", true, {2, 0, 0, 0}, ""},
    {"zero major", "MajorVer=0\nReleaseDate=20250301", false, {}, ""},
    {"major not a number", "MajorVer=two\nReleaseDate=20250301", false, {}, ""},
    {"first line of a name wins", "MajorVer=2\nMajorVer=5\nReleaseDate=20250301", true, {2, 0, 0, 0}, ""},
    {"no empty line, no notes", "MajorVer=2\nReleaseDate=20250301\nText after", true, {2, 0, 0, 0}, ""},
    {"second empty line kept", "MajorVer=2\rReleaseDate=20250301\r\rline 1\r\rline 3\r", true, {2, 0, 0, 0}, "line 1\r\n\r\nline 3\r\n"},
    {"separator of blanks and tabs", "MajorVer=2\r\nReleaseDate=20250301\r\n \t \r\nnote", true, {2, 0, 0, 0}, "note\r\n"},
    {"empty file", "", false, {}, ""},
    {"a web page", "<html><body>Not found</body></html>", false, {}, ""},
};
// clang-format on

class LatestVersionFile : public ::testing::TestWithParam<TParseCase> {};

TEST_P(LatestVersionFile, ParsesHeaderAndNotes)
{
    const TParseCase &c = GetParam();
    const QString text = QString::fromLatin1(c.text);
    if (!c.valid) {
        // The constructor itself must throw, so a refused text leaves no object whose fields could
        // be compared.
        EXPECT_THROW(TLatestSoftVerInfo info(text), ECannotGetLatestSoftVerInfoException);
        return;
    }
    const TLatestSoftVerInfo info(text);
    EXPECT_EQ(info.GetMajorVer(), c.version.major);
    EXPECT_EQ(info.GetMinorVer(), c.version.minor);
    EXPECT_EQ(info.GetReleaseVer(), c.version.release);
    EXPECT_EQ(info.GetBuildVer(), c.version.build);
    // The table holds no expected date; this only makes sure that the text was turned into a real
    // one.
    EXPECT_FALSE(TDateUtils::IsNullDate(info.GetReleaseDate()));
    EXPECT_EQ(info.GetReleaseNotes(), QString::fromLatin1(c.notes));
}

INSTANTIATE_TEST_SUITE_P(Table, LatestVersionFile, ::testing::ValuesIn(kParseCases),
                         [](const auto &info) {
                             QString name = QString::fromLatin1(info.param.name);
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "date too short" becomes "date_too_short". Names must
                             // still differ after this replacement.
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return name.toStdString();
                         });

TEST(LatestVersion, ReleaseDecidesBeforeBuild)
{
    const TycVersionNumber own{2, 1, 0, 55};
    const struct
    {
        const char *header;
        bool newer;
    } cases[] = {
        {"MajorVer=2\nMinorVer=1\nReleaseVer=0\nBuildVer=54", false},
        {"MajorVer=2\nMinorVer=1\nReleaseVer=1\nBuildVer=0", true},
        {"MajorVer=2\nMinorVer=0\nReleaseVer=9\nBuildVer=99", false},
        {"MajorVer=2\nMinorVer=1\nReleaseVer=0\nBuildVer=55", false},
        {"MajorVer=3", true},
    };
    for (const auto &c : cases) {
        // The same valid date is added to every row, so the rows differ only in their version
        // numbers.
        const TLatestSoftVerInfo info(QString::fromLatin1(c.header) + QStringLiteral("\nReleaseDate=20250101"));
        EXPECT_EQ(info.IsNewerThan(own), c.newer) << c.header;
    }
}

// A version far above the program's and one equal to it.
QByteArray NewerFile(const QByteArray &extraHeader = {}, const QByteArray &notes = "Faster start.\r\n")
{
    // Extra header lines go in before the empty line and must bring their own line ends; without
    // one, the last of them would run into the separator and the notes would be lost.
    return "MajorVer=99\r\nMinorVer=2\r\nReleaseVer=0\r\nBuildVer=7\r\nReleaseDate=20260115\r\n" + extraHeader
           + "\r\n" + notes;
}

QByteArray OwnVersionFile()
{
    // Read from the program at run time, so the file stays equal to it when the version number is
    // raised.
    const TycVersionNumber own = TycVersionInfo().FileVersion();
    return QStringLiteral("MajorVer=%1\nMinorVer=%2\nReleaseVer=%3\nBuildVer=%4\nReleaseDate=20240101\n")
        .arg(own.major)
        .arg(own.minor)
        .arg(own.release)
        .arg(own.build)
        .toLatin1();
}

class UpdateCheck : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // A window left open would be found by the next test through Instance(). Deleting null is
        // harmless, so tests that open no window need no special case.
        delete THasNewSoftVersionPromptForm::Instance();
    }
    THasNewSoftVersionPromptForm *Prompt() { return THasNewSoftVersionPromptForm::Instance(); }
    template <typename T>
    T *Control(const char *name)
    {
        // Looks the control up by object name and type, and gives null when either does not match.
        // The prompt must be open, since the search starts from it.
        return Prompt()->findChild<T *>(QString::fromLatin1(name));
    }

    TMsgBoxRecorder boxes;
    TFixedFetcher fetcher;
    TRecordingShellOpener shell;
};

// Three ways to fail: the fetch throws, the text is refused by the parser, or the body is too
// long. All must end in the same single message.
TEST_F(UpdateCheck, FailuresEndInOneMessageAndNoWindow)
{
    const struct
    {
        const char *name;
        std::optional<QString> failure;
        QByteArray body;
    } cases[] = {
        {"offline", QStringLiteral("Cannot open url 'x'"), {}},
        {"invalid file", std::nullopt, "MajorVer=0\nReleaseDate=20250101\n"},
        {"oversize body", std::nullopt, NewerFile() + QByteArray(TCheckForSoftUpdates::MaxFileSize, 'x')},
    };
    for (const auto &c : cases) {
        // Cleared in each round so that the comparison below sees one message and not the sum of
        // all rounds.
        boxes.Clear();
        // Assigned even when empty, since otherwise the failure of the "offline" row would be
        // thrown in the following rounds too.
        fetcher.failure = c.failure;
        fetcher.body = c.body;
        TCheckForSoftUpdates::Check(QStringLiteral("https://example.org/latest.txt"));
        EXPECT_EQ(boxes.Texts(), QStringList({ECannotGetLatestSoftVerInfoException::DefaultMessage()})) << c.name;
        EXPECT_EQ(Prompt(), nullptr) << c.name;
    }
}

TEST_F(UpdateCheck, SameVersionSaysTheProgramIsCurrent)
{
    fetcher.body = OwnVersionFile();
    TCheckForSoftUpdates::Check(QStringLiteral("https://example.org/latest.txt"));
    EXPECT_EQ(boxes.Texts(), QStringList({TCheckForSoftUpdates::LatestVersionText()}));
    EXPECT_EQ(Prompt(), nullptr);
}

TEST_F(UpdateCheck, NewerVersionOpensOneWindowAndReopeningFetchesNothing)
{
    fetcher.body = NewerFile("FileURL=https://example.org/setup.exe\r\nNewsURL=http://example.org/news\r\n");
    // No window exists yet, so this call fetches the file; the same call further down finds the
    // window and only brings it back.
    TCheckForSoftUpdates::CheckOrShowPrompt(QStringLiteral("https://example.org/latest.txt"));
    ASSERT_NE(Prompt(), nullptr);
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    EXPECT_TRUE(Prompt()->isVisible());
    EXPECT_EQ(Prompt()->windowTitle(), QStringLiteral("New Version Available"));
    EXPECT_EQ(Control<QLabel>("lblLatestVersionNo")->text(), TycUtils::FormatVersion(99, 2, 0, 7));
    EXPECT_EQ(Control<QLabel>("lblCurrentVersionNo")->text(), TycVersionInfo().GetVersionText());
    EXPECT_TRUE(Control<QLabel>("lblReleaseDate")->isVisibleTo(Prompt()));
    // The notes are held with CRLF, but the text control returns its lines separated by a plain
    // LF.
    EXPECT_EQ(Control<QPlainTextEdit>("mmReleaseNotes")->toPlainText(), QStringLiteral("Faster start.\n"));

    THasNewSoftVersionPromptForm *first = Prompt();
    // Minimised first, so that the second call has to restore the window and not merely leave it
    // alone.
    first->showMinimized();
    TCheckForSoftUpdates::CheckOrShowPrompt(QStringLiteral("https://example.org/latest.txt"));
    EXPECT_EQ(fetcher.fetches, 1);
    EXPECT_EQ(Prompt(), first);
    EXPECT_FALSE(first->isMinimized());

    QTest::mouseClick(Control<QLabel>("lblDownloadSoft"), Qt::LeftButton);
    QTest::mouseClick(Control<QLabel>("lblBrowseNews"), Qt::LeftButton);
    EXPECT_EQ(shell.opened, QList<QUrl>({QUrl(QStringLiteral("https://example.org/setup.exe")),
                                         QUrl(QStringLiteral("http://example.org/news"))}));

    // The window goes away through the event loop, so its end is waited for and not checked
    // straight after the click.
    Control<QPushButton>("btnClose")->click();
    EXPECT_TRUE(QTest::qWaitFor([this]() { return Prompt() == nullptr; }));
}

// The file comes from the network: its addresses open only when they are
// web or ftp addresses, and its texts are shown as they are written.
TEST_F(UpdateCheck, HostileFileOpensNothingAndShowsMarkupLiterally)
{
    const struct
    {
        const char *fileURL;
        bool enabled;
    } cases[] = {
        {"file:///etc/passwd", false}, {"", false}, {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false}, {"ftp://example.org/setup.tar.gz", true},
    };
    // The window stays open between rounds, so each ShowPrompt must also replace the texts and
    // link states of the round before.
    for (const auto &c : cases) {
        shell.opened.clear();
        THasNewSoftVersionPromptForm::ShowPrompt(
            std::make_shared<TLatestSoftVerInfo>(QString::fromLatin1(
                NewerFile("FileURL=" + QByteArray(c.fileURL) + "\r\nNewsURL=<a href=\"file:///\">news</a>\r\n",
                          "<b>bold</b> & <img src=\"file:///etc/x.png\">\r\n"))),
            nullptr);
        auto *link = Control<QLabel>("lblDownloadSoft");
        EXPECT_EQ(link->isEnabled(), c.enabled) << c.fileURL;
        EXPECT_FALSE(Control<QLabel>("lblBrowseNews")->isEnabled());
        // Clicks are sent to disabled links as well, because what counts is that nothing reaches
        // the shell opener. Only the ftp row may open one address; the news link adds none in any
        // round.
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseClick(Control<QLabel>("lblBrowseNews"), Qt::LeftButton);
        EXPECT_EQ(shell.opened.size(), c.enabled ? 1 : 0) << c.fileURL;
        // A refused address is still shown as text, so the user can read what the file contained.
        EXPECT_EQ(Control<QLineEdit>("edtDownloadSoftURL")->text(), QString::fromLatin1(c.fileURL));
    }
    EXPECT_EQ(Control<QLineEdit>("edtBrowseNewsURL")->text(), QStringLiteral("<a href=\"file:///\">news</a>"));
    EXPECT_EQ(Control<QPlainTextEdit>("mmReleaseNotes")->toPlainText(),
              QStringLiteral("<b>bold</b> & <img src=\"file:///etc/x.png\">\n"));
    // The default format of a QLabel guesses and would render text that looks like HTML, so plain
    // text has to be set on each label.
    for (const char *name : {"lblLatestVersionNo", "lblReleaseDate", "lblCurrentVersionNo"})
        EXPECT_EQ(Control<QLabel>(name)->textFormat(), Qt::PlainText) << name;
}

} // namespace
