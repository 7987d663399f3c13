// The Action menu's record commands: which commands each record type gets,
// what they open, and that rebuilding the menu frees the old ones.
#include "pages/InfoActions.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "EmailAccount.h"
#include "FavoriteURL.h"
#include "Note.h"
#include "Password.h"
#include "SoftRegCode.h"
#include "util/ycShellUtils.h"

#include <QMenu>
#include <QPointer>

namespace {

// Checks which commands TInfoActionsBuilder puts into a menu behind a marker separator, and what
// they do when triggered. A test fills a record with Record, builds the items and reads their
// texts back with Commands. A triggered command ends in the shell opener, which the fixture
// replaces for its own lifetime, so the addresses land in a list instead of being opened on the
// desktop.
class RecordingOpener : public IShellOpener
{
public:
    // SetOpener hands back the opener it replaces. The destructor reinstalls that one, otherwise
    // TShellUtils would keep a pointer to a destroyed fixture member.
    RecordingOpener() : m_previous(TShellUtils::SetOpener(this)) {}
    ~RecordingOpener() override { TShellUtils::SetOpener(m_previous); }
    bool Open(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;

private:
    IShellOpener *m_previous;
};

class InfoActionsTest : public ViewFileTest
{
protected:
    void SetUp() override
    {
        ViewFileTest::SetUp();
        // The order matters: the fixed entry stands before the marker and must survive each build,
        // while the record commands are expected after it.
        fixed = menu.addAction(QStringLiteral("Fixed"));
        marker = menu.addSeparator();
    }
    // Sets the given columns as text and returns the record without calling Save, so the commands
    // are built from values held in memory.
    template <class T>
    TDomainObjectPtr<T> Record(const QList<std::pair<QString, QString>> &values)
    {
        auto record = T::Create();
        for (const auto &[column, value] : values)
            record->FieldByName(column).SetAsString(value);
        return record;
    }
    // Lists the texts after the marker: with fixed, marker and one command, indexOf gives 1 and
    // the loop starts at 2. Were the marker gone, indexOf would give -1 and the fixed entry would
    // show up too, failing the comparison.
    QStringList Commands() const
    {
        QStringList texts;
        const QList<QAction *> items = menu.actions();
        for (qsizetype i = items.indexOf(marker) + 1; i < items.size(); ++i)
            texts << items[i]->text();
        return texts;
    }

    QMenu menu;
    QAction *fixed = nullptr;
    QAction *marker = nullptr;
    RecordingOpener opener;
};

} // namespace

TEST_F(InfoActionsTest, EachRecordTypeGetsTheCommandsOfItsFilledAddresses)
{
    // The second and third e-mail columns are left unset, so the expected list also shows that a
    // gap between filled addresses adds no entry.
    auto contact = Record<TContact>({{QStringLiteral("C_Title"), QStringLiteral("Ann")},
                                     {QStringLiteral("C_Email"), QStringLiteral("a@example.org")},
                                     {QStringLiteral("C_Email4"), QStringLiteral("d@example.org")},
                                     {QStringLiteral("C_BusinessWebPage"), QStringLiteral("www.example.org")}});
    auto password = Record<TPassword>({{QStringLiteral("C_Location"), QStringLiteral("https://bank.example")}});
    auto emptyPassword = Record<TPassword>({});
    auto regCode = Record<TSoftRegCode>({{QStringLiteral("C_SoftwareURL"), QStringLiteral("https://soft.example")}});
    auto account = Record<TEmailAccount>({{QStringLiteral("C_EmailAddress"), QStringLiteral("me@example.org")},
                                          {QStringLiteral("C_WebmailURL"), QStringLiteral("https://mail.example")}});
    auto favorite = Record<TFavoriteURL>({{QStringLiteral("C_URL"), QStringLiteral("https://fav.example")}});
    auto note = Record<TNote>({});
    const struct
    {
        TInfoObject *record;
        QStringList commands;
    } cases[] = {
        {contact.get(),
         {QStringLiteral("Send E-mail to: a@example.org"), QStringLiteral("Send E-mail to: d@example.org"),
          QStringLiteral("Visit Web Page: www.example.org")}},
        {password.get(), {QStringLiteral("Visit Web Page: https://bank.example")}},
        {emptyPassword.get(), {}},
        {regCode.get(), {QStringLiteral("Visit Web Page: https://soft.example")}},
        {account.get(),
         {QStringLiteral("Send E-mail to: me@example.org"), QStringLiteral("Visit Web Page: https://mail.example")}},
        {favorite.get(), {QStringLiteral("Visit Web Page: https://fav.example")}},
        {note.get(), {}},
        {nullptr, {}},
    };
    for (const auto &c : cases) {
        // One menu serves all the cases, so each pass also needs the previous commands gone: the
        // empty password follows a filled one and must yield an empty list.
        TInfoActionsBuilder::BuildInfoActionItems(c.record, &menu, marker);
        EXPECT_EQ(Commands(), c.commands) << (c.record ? c.record->ClassName().toStdString() : "none");
        EXPECT_EQ(menu.actions().first(), fixed);
    }
}

TEST_F(InfoActionsTest, MailGoesToTheOnlyAddressWithTheTitleAsOneRecipient)
{
    // The comma is the point of this title: in a list of mail addresses it separates recipients,
    // so the name has to be quoted to stay one.
    auto contact = Record<TContact>({{QStringLiteral("C_Title"), QStringLiteral("Smith, John")},
                                     {QStringLiteral("C_Email3"), QStringLiteral("js@example.org")}});
    TInfoActionsBuilder::BuildInfoActionItems(contact.get(), &menu, marker);
    ASSERT_EQ(Commands(), QStringList{QStringLiteral("Send E-mail to: js@example.org")});
    menu.actions().last()->trigger();
    ASSERT_EQ(opener.opened.size(), 1);
    // The path is compared fully decoded because quotes, spaces and angle brackets may be
    // percent-encoded in the URL.
    EXPECT_EQ(opener.opened[0].path(QUrl::FullyDecoded), QStringLiteral("\"Smith, John\" <js@example.org>"));

    auto account = Record<TEmailAccount>({{QStringLiteral("C_EmailAddress"), QStringLiteral("me@example.org")}});
    TInfoActionsBuilder::BuildInfoActionItems(account.get(), &menu, marker);
    menu.actions().last()->trigger();
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(opener.opened[1].toString(), QStringLiteral("mailto:me@example.org"));
}

TEST_F(InfoActionsTest, RebuildingFreesThePreviousRecordsCommands)
{
    auto favorite = Record<TFavoriteURL>({{QStringLiteral("C_URL"), QStringLiteral("https://fav.example")}});
    TInfoActionsBuilder::BuildInfoActionItems(favorite.get(), &menu, marker);
    // A QPointer turns null when its object is destroyed, so it tells a freed action from one
    // merely taken out of the menu.
    const QPointer<QAction> old = menu.actions().last();
    ASSERT_TRUE(qobject_cast<TVisitWebpageAction *>(old.data()));
    EXPECT_EQ(old->parent(), &menu);

    TInfoActionsBuilder::BuildInfoActionItems(nullptr, &menu, marker);
    // No event loop runs between the build and this check, so a deleteLater would not be enough.
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(menu.actions(), (QList<QAction *>{fixed, marker}));
}

TEST_F(InfoActionsTest, ActionsNeedAnOwnerAndTypesWithoutSetsAnswerNothing)
{
    EXPECT_ANY_THROW(TVisitWebpageAction(nullptr, QString(), QStringLiteral("https://x.example")));
    EXPECT_ANY_THROW(TSendEmailAction(nullptr, QString(), QString(), QStringLiteral("a@example.org")));
    // With an empty caption the address itself becomes the menu text.
    const TVisitWebpageAction untitled(&menu, QString(), QStringLiteral("https://x.example"));
    EXPECT_EQ(untitled.text(), QStringLiteral("https://x.example"));

    auto note = Record<TNote>({});
    // A type without commands still gets an object, with zero groups. Asking for group 0 is then
    // out of range and throws instead of answering 0.
    const std::unique_ptr<TInfoActions> actions = TInfoActions::CreateInfoActions(note.get());
    EXPECT_EQ(actions->GetGroupCount(), 0);
    EXPECT_ANY_THROW(actions->GetActionCount(0));
}
