/*
 * Turns the addresses stored in a record into menu commands that open a web page or start an
 * e-mail. Start-up calls TInfoActionSets::Register, which enters a factory per record class in one
 * shared map; BuildInfoActionItems later looks up the current record's class there and gets an
 * action set. The builder walks that set by group and index and puts the resulting QActions into
 * the menu. A set lives only for one build, while the actions stay in the menu with their own
 * copies of the address, until the next build deletes them.
 */
#include "InfoActions.h"

#include "Contact.h"
#include "EmailAccount.h"
#include "FavoriteURL.h"
#include "Password.h"
#include "SoftRegCode.h"
#include "util/ycException.h"
#include "ycInfoBase.h"
#include "util/ycShellUtils.h"

#include <QMenu>

namespace {

const QString SendEmailCaption = QStringLiteral("Send E-mail to: %1");
const QString VisitWebPageCaption = QStringLiteral("Visit Web Page: %1");

// The non-empty values of the columns, in column order.
QStringList NonEmptyValues(const TInfoObject &info, const QStringList &columns)
{
    // Dropping blanks closes the gaps, so an index into the result is not a column number: with
    // only the second and fourth of four columns filled, the list has two entries and index 1 is
    // the fourth column.
    QStringList values;
    for (const QString &column : columns) {
        const QString value = info.GetFieldValue(column).toString();
        if (!value.isEmpty())
            values << value;
    }
    return values;
}

QAction *NewWebAction(QObject *owner, const QString &url)
{
    return new TVisitWebpageAction(owner, VisitWebPageCaption.arg(url), url);
}

QAction *NewMailAction(QObject *owner, const QString &name, const QString &address)
{
    return new TSendEmailAction(owner, SendEmailCaption.arg(address), name, address);
}

// Group 0 holds the e-mail commands and group 1 the web pages. The values are read once, in the
// constructor, so the counts and the indexes passed to CreateAction refer to the same lists even
// if the record moves on.
class TContactActions : public TInfoActions
{
public:
    explicit TContactActions(TInfoObject *info)
        : TInfoActions(info)
    {
        YC_ASSERT(dynamic_cast<TContact *>(info) != nullptr);
        m_emails = NonEmptyValues(*info, {QStringLiteral("C_Email"), QStringLiteral("C_Email2"),
                                          QStringLiteral("C_Email3"), QStringLiteral("C_Email4")});
        m_webPages = NonEmptyValues(*info, {QStringLiteral("C_PersonalWebPage"), QStringLiteral("C_BusinessWebPage")});
        // Serves as the recipient name for each of the contact's e-mail commands.
        m_title = FieldText(QStringLiteral("C_Title"));
    }
    int GetGroupCount() const override { return 2; }
    QString GetGroupCaption(int group) const override
    {
        YC_ASSERT(group == 0 || group == 1);
        return {};
    }
    // Relies on List to check the group.
    int GetActionCount(int group) const override { return int(List(group).size()); }
    QAction *CreateAction(int group, int index, QObject *owner) const override
    {
        const QString &value = List(group).at(index);
        return group == 0 ? NewMailAction(owner, m_title, value) : NewWebAction(owner, value);
    }

private:
    const QStringList &List(int group) const
    {
        YC_ASSERT(group == 0 || group == 1);
        return group == 0 ? m_emails : m_webPages;
    }
    QStringList m_emails;
    QStringList m_webPages;
    QString m_title;
};

// One group with one web command for a single column.
template <class Record>
class TSingleUrlActions : public TInfoActions
{
public:
    TSingleUrlActions(TInfoObject *info, QString column)
        : TInfoActions(info), m_column(std::move(column))
    {
        // Catches a factory registered under the wrong class name, since the column read later
        // belongs to Record.
        YC_ASSERT(dynamic_cast<Record *>(info) != nullptr);
    }
    int GetGroupCount() const override { return 1; }
    QString GetGroupCaption(int group) const override
    {
        YC_ASSERT(group == 0);
        return {};
    }
    int GetActionCount(int group) const override
    {
        YC_ASSERT(group == 0);
        // The column is read again on each call, not cached, so the record must stay on the same
        // row between the count and CreateAction.
        return FieldText(m_column).isEmpty() ? 0 : 1;
    }
    QAction *CreateAction(int group, int index, QObject *owner) const override
    {
        YC_ASSERT(group == 0 && index == 0);
        return NewWebAction(owner, FieldText(m_column));
    }

private:
    QString m_column;
};

// Group 0 is the mail address and group 1 the webmail page, each with one command or none. Like
// TSingleUrlActions it reads the record at each call.
class TEmailAccountActions : public TInfoActions
{
public:
    explicit TEmailAccountActions(TInfoObject *info)
        : TInfoActions(info)
    {
        YC_ASSERT(dynamic_cast<TEmailAccount *>(info) != nullptr);
    }
    int GetGroupCount() const override { return 2; }
    QString GetGroupCaption(int group) const override
    {
        YC_ASSERT(group == 0 || group == 1);
        return {};
    }
    int GetActionCount(int group) const override { return FieldText(Column(group)).isEmpty() ? 0 : 1; }
    QAction *CreateAction(int group, int index, QObject *owner) const override
    {
        YC_ASSERT(index == 0);
        const QString value = FieldText(Column(group));
        // This record supplies no recipient name, so an empty one goes with the address.
        return group == 0 ? NewMailAction(owner, QString(), value) : NewWebAction(owner, value);
    }

private:
    static QString Column(int group)
    {
        YC_ASSERT(group == 0 || group == 1);
        return group == 0 ? QStringLiteral("C_EmailAddress") : QStringLiteral("C_WebmailURL");
    }
};

// Empties the part of the menu that BuildInfoActionItems fills; the marker and what stands before
// it stay. The marker must be in the menu.
void DeleteItemsAfter(QMenu *parent, QAction *marker)
{
    // A copy of the list, so deleting actions, which takes them out of the menu, does not disturb
    // the loop.
    const QList<QAction *> items = parent->actions();
    const qsizetype from = items.indexOf(marker);
    YC_ASSERT(from >= 0);
    for (qsizetype i = items.size() - 1; i > from; --i) {
        QAction *item = items[i];
        // A submenu owns the action that represents it in the parent, so deleting the submenu
        // removes both. The parent test limits this to submenus that belong to this menu, as those
        // made by the builder do.
        if (QMenu *submenu = item->menu(); submenu && submenu->parent() == parent)
            delete submenu;
        else
            delete item;
    }
}

} // namespace

TInfoActions::TInfoActions(TInfoObject *info)
    : m_info(info)
{
}

QString TInfoActions::FieldText(const QString &column) const
{
    return m_info->GetFieldValue(column).toString();
}

QHash<QString, TInfoActions::TFactory> &InfoActionsClassMap()
{
    // Built on first use, so registration works whatever the order in which static objects are
    // initialised.
    static QHash<QString, TInfoActions::TFactory> map;
    return map;
}

void TInfoActions::RegisterInfoActions(const QString &infoClassName, TFactory factory)
{
    // An insert under an existing name replaces the factory, which is why registering twice does
    // no harm.
    InfoActionsClassMap().insert(infoClassName, std::move(factory));
}

std::unique_ptr<TInfoActions> TInfoActions::CreateInfoActions(TInfoObject *info)
{
    YC_ASSERT(info != nullptr);
    // The match is on the exact class name; a class derived from a registered one gets the empty
    // set unless it is registered itself.
    const auto found = InfoActionsClassMap().constFind(info->ClassName());
    if (found == InfoActionsClassMap().constEnd())
        return std::make_unique<TNullInfoActions>(info);
    return (*found)(info);
}

QString TNullInfoActions::GetGroupCaption(int) const
{
    // A group count of 0 leaves no valid group number, so a loop over the groups never arrives
    // here.
    YC_ASSERT(false);
    return {};
}

int TNullInfoActions::GetActionCount(int) const
{
    YC_ASSERT(false);
    return 0;
}

QAction *TNullInfoActions::CreateAction(int, int, QObject *) const
{
    YC_ASSERT(false);
    return nullptr;
}

TVisitWebpageAction::TVisitWebpageAction(QObject *owner, const QString &caption, const QString &url)
    : QAction(owner), m_url(url)
{
    YC_ASSERT(owner != nullptr);
    setText(caption.isEmpty() ? url : caption);
    // With the action itself as receiver, the connection ends when the menu item is deleted.
    connect(this, &QAction::triggered, this, &TVisitWebpageAction::Execute);
}

void TVisitWebpageAction::Execute()
{
    TShellUtils::OpenFile(m_url);
}

TSendEmailAction::TSendEmailAction(QObject *owner, const QString &caption, const QString &recipientName,
                                   const QString &address)
    : QAction(owner), m_address(address), m_recipientName(recipientName)
{
    YC_ASSERT(owner != nullptr);
    setText(caption.isEmpty() ? address : caption);
    connect(this, &QAction::triggered, this, &TSendEmailAction::Execute);
}

void TSendEmailAction::Execute()
{
    TShellUtils::SendMail(m_address, m_recipientName);
}

void TInfoActionsBuilder::BuildInfoActionItems(TInfoObject *info, QMenu *parent, QAction *marker)
{
    // Runs before the check for a record, so that a null record or an empty view leaves no
    // commands of the previous one behind.
    DeleteItemsAfter(parent, marker);
    if (!info || !info->HasCurrentRecord())
        return;
    // Destroyed on return, while the menu items live on; they hold copies of the strings and do
    // not refer back to the set.
    const std::unique_ptr<TInfoActions> actions = TInfoActions::CreateInfoActions(info);
    for (int group = 0; group < actions->GetGroupCount(); ++group) {
        const int count = actions->GetActionCount(group);
        const QString caption = actions->GetGroupCaption(group);
        QMenu *target = parent;
        // A group without a caption adds its items straight to the parent menu, and a captioned
        // group without actions makes no empty submenu.
        if (!caption.isEmpty() && count > 0) {
            target = new QMenu(caption, parent);
            parent->addMenu(target);
        }
        // The menu item is the action: owned by the menu it sits in, it goes
        // when the items are deleted on the next rebuild.
        for (int index = 0; index < count; ++index)
            target->addAction(actions->CreateAction(group, index, target));
    }
}

void TInfoActionSets::Register()
{
    // The name registered here must equal what ClassName() returns for the record, since that is
    // the key CreateInfoActions looks up.
    TInfoActions::RegisterInfoActions(TContact::StaticClassName(), [](TInfoObject *info) {
        return std::make_unique<TContactActions>(info);
    });
    TInfoActions::RegisterInfoActions(TPassword::StaticClassName(), [](TInfoObject *info) {
        return std::make_unique<TSingleUrlActions<TPassword>>(info, QStringLiteral("C_Location"));
    });
    TInfoActions::RegisterInfoActions(TSoftRegCode::StaticClassName(), [](TInfoObject *info) {
        return std::make_unique<TSingleUrlActions<TSoftRegCode>>(info, QStringLiteral("C_SoftwareURL"));
    });
    TInfoActions::RegisterInfoActions(TEmailAccount::StaticClassName(), [](TInfoObject *info) {
        return std::make_unique<TEmailAccountActions>(info);
    });
    TInfoActions::RegisterInfoActions(TFavoriteURL::StaticClassName(), [](TInfoObject *info) {
        return std::make_unique<TSingleUrlActions<TFavoriteURL>>(info, QStringLiteral("C_URL"));
    });
}
