/*
 * Checks how addresses, mail recipients and help pages are handed to the desktop, without starting
 * a program. The fixture puts a fake opener in place of the current one and records message boxes,
 * so a test calls TShellUtils or THelpUtils and then compares the URLs that reached the opener
 * with the boxes shown. The opener is shared through TShellUtils, which is why the fake puts the
 * previous one back when it dies. Each test gets its own fixture, so both records start empty.
 */
#include "util/ycShellUtils.h"
#include "util/ycHelpUtils.h"
#include "util/ycMsgBoxRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Registers itself for its own lifetime: SetOpener hands back the opener it replaces, and the
// destructor reinstates that one. Nested fakes must therefore be destroyed in reverse order of
// creation.
class FakeOpener : public IShellOpener
{
public:
    // Members initialise in declaration order, so opened and accept are ready before SetOpener
    // learns of this object. Moving m_previous above them would break that.
    FakeOpener() : m_previous(TShellUtils::SetOpener(this)) {}
    ~FakeOpener() override { TShellUtils::SetOpener(m_previous); }
    bool Open(const QUrl &url) override
    {
        // The URL is recorded even when accept is false, so a failed opening still counts as an
        // attempt.
        opened << url;
        return accept;
    }
    QList<QUrl> opened;
    bool accept = true;

private:
    IShellOpener *m_previous;
};

class ShellUtils : public ::testing::Test
{
protected:
    // Creates an empty file; the permissions are set after closing, so a read-only choice cannot
    // block the creation. The default leaves out the execute bit, which matters to the program
    // check. EXPECT is used because ASSERT needs a function returning void.
    QString MakeFile(const QString &name, QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        file.setPermissions(perms);
        return path;
    }
    QTemporaryDir dir;
    FakeOpener opener;
    TMsgBoxRecorder boxes;
};

struct AllowedCase
{
    const char *input;
    const char *url;
};

// ShellUtils already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShellOpensAllowed : public ShellUtils, public ::testing::WithParamInterface<AllowedCase> {};

TEST_P(ShellOpensAllowed, Addresses)
{
    EXPECT_TRUE(TShellUtils::ShellOpen(QString::fromUtf8(GetParam().input)));
    // ASSERT ends the test here, before the next line could index an empty list.
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0].toString(), QString::fromUtf8(GetParam().url));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, ShellOpensAllowed,
                         ::testing::Values(AllowedCase{"https://example.org/a?b=1", "https://example.org/a?b=1"},
                                           AllowedCase{"HTTP://example.org", "http://example.org"},
                                           AllowedCase{"www.example.org", "http://www.example.org"},
                                           AllowedCase{"ftp://files.example.org/x", "ftp://files.example.org/x"},
                                           AllowedCase{"mailto:ann@example.org", "mailto:ann@example.org"}));

class ShellRefuses : public ShellUtils, public ::testing::WithParamInterface<const char *> {};

TEST_P(ShellRefuses, OtherSchemesWithAMessage)
{
    // A refusal has three parts: a false result, nothing passed to the opener, and exactly one
    // warning.
    EXPECT_FALSE(TShellUtils::ShellOpen(QString::fromUtf8(GetParam())));
    EXPECT_TRUE(opener.opened.isEmpty());
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].kind, TMsgBoxKind::Warning);
}

// The file row has a scheme that is accepted for existing documents; it is refused here because
// the path does not exist.
INSTANTIATE_TEST_SUITE_P(Table, ShellRefuses,
                         ::testing::Values("javascript:alert(1)", "smb://server/share", "ssh://host",
                                           "file:///no/such/file.txt", "", "data:text/html,<b>x</b>"));

// The program is refused with its execute bit set, the launcher without one, so permissions alone
// cannot decide. The inputs also cover both spellings, a plain path and a file URL.
TEST_F(ShellUtils, LocalFilesButNoPrograms)
{
    const QString doc = MakeFile(QStringLiteral("report.html"));
    const QString program = MakeFile(QStringLiteral("tool"), QFile::ReadOwner | QFile::ExeOwner);
    const QString launcher = MakeFile(QStringLiteral("evil.desktop"));
    EXPECT_TRUE(TShellUtils::ShellOpen(doc));
    EXPECT_FALSE(TShellUtils::ShellOpen(program));
    EXPECT_FALSE(TShellUtils::ShellOpen(QUrl::fromLocalFile(launcher).toString()));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(doc));
    EXPECT_EQ(boxes.Boxes().size(), 2);
}

TEST_F(ShellUtils, SendMailWithAndWithoutName)
{
    EXPECT_TRUE(TShellUtils::SendMail(QStringLiteral("ann@example.org")));
    EXPECT_TRUE(TShellUtils::SendMail(QStringLiteral("ann@example.org"), QStringLiteral("Ann Lee")));
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(opener.opened[0].toString(), QStringLiteral("mailto:ann@example.org"));
    // The encoded URL is decoded as a whole, so the check does not depend on which characters were
    // percent-encoded.
    EXPECT_EQ(QUrl::fromPercentEncoding(opener.opened[1].toEncoded()), QStringLiteral("mailto:Ann Lee <ann@example.org>"));
}

// A name that holds address punctuation must stay one recipient.
TEST_F(ShellUtils, SendMailQuotesNamesWithAddressPunctuation)
{
    // A comma or semicolon would separate recipients, so such names are put in quotes, with inner
    // quotes and backslashes escaped: John "JJ" Smith becomes "John \"JJ\" Smith". Tom & Jerry?
    // needs no quotes, but its question mark must be percent-encoded or it would start the query
    // of the URL.
    const struct
    {
        QString name;
        QString recipient;
    } cases[] = {
        {QStringLiteral("Smith, John"), QStringLiteral("\"Smith, John\" <js@example.org>")},
        {QStringLiteral("John \"JJ\" Smith"), QStringLiteral("\"John \\\"JJ\\\" Smith\" <js@example.org>")},
        {QStringLiteral("Back\\slash; Co"), QStringLiteral("\"Back\\\\slash; Co\" <js@example.org>")},
        {QStringLiteral("Tom & Jerry?"), QStringLiteral("Tom & Jerry? <js@example.org>")},
    };
    for (const auto &c : cases) {
        opener.opened.clear();
        EXPECT_TRUE(TShellUtils::SendMail(QStringLiteral("js@example.org"), c.name));
        ASSERT_EQ(opener.opened.size(), 1);
        const QUrl &url = opener.opened[0];
        EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
        // Nothing of the name leaks into the header part of the address.
        EXPECT_FALSE(url.hasQuery()) << c.name.toStdString();
        EXPECT_EQ(url.path(QUrl::FullyDecoded), c.recipient) << c.name.toStdString();
    }
}

// A sound address the desktop cannot open is blamed on the missing
// program, named for the kind of address.
TEST_F(ShellUtils, OpenFileSaysWhichProgramTheDesktopLacks)
{
    // The fake now reports failure for each URL, as a desktop without a suitable program would.
    opener.accept = false;
    const QString attachment = MakeFile(QStringLiteral("minutes.odt"));
    // The attachment is given as a plain path, and the message must repeat it that way, not as a
    // file URL.
    const struct
    {
        QString address;
        QString text;
    } cases[] = {
        {QStringLiteral("https://example.org"),
         QStringLiteral("Cannot open https://example.org: no program is set up to show web pages.")},
        {QStringLiteral("mailto:js@example.org"),
         QStringLiteral("Cannot open mailto:js@example.org: no program is set up to write e-mail.")},
        {attachment, QStringLiteral("Cannot open %1: no program is set up to open this kind of file.").arg(attachment)},
    };
    for (const auto &c : cases) {
        TShellUtils::OpenFile(c.address);
        EXPECT_EQ(boxes.LastText(), c.text);
    }
}

// The topic's file is looked up without its fragment, which is put back on the URL that is opened.
// A topic that is missing or leads out of the help folder falls back to the start page; a missing
// start page gives false.
TEST_F(ShellUtils, HelpOpensTopicPageElseStartPage)
{
    const QString index = MakeFile(QStringLiteral("index.html"));
    const QString page = MakeFile(QStringLiteral("contacts.html"));
    EXPECT_FALSE(THelpUtils::ShowHelp(dir.filePath(QStringLiteral("missing.html")), QStringLiteral("x.html")));
    EXPECT_TRUE(THelpUtils::ShowHelp(index, QStringLiteral("contacts.html#phones")));
    EXPECT_TRUE(THelpUtils::ShowHelp(index, QStringLiteral("nosuch.html")));
    EXPECT_TRUE(THelpUtils::ShowHelp(index, QStringLiteral("../../etc/passwd")));
    EXPECT_TRUE(THelpUtils::ShowHelp(index));
    QUrl topic = QUrl::fromLocalFile(page);
    topic.setFragment(QStringLiteral("phones"));
    const QUrl start = QUrl::fromLocalFile(index);
    // Five calls leave four URLs, which shows that the first call opened nothing. The order of the
    // list is compared too.
    EXPECT_EQ(opener.opened, (QList<QUrl>{topic, start, start, start}));
}

} // namespace
