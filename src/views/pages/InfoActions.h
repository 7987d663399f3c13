#pragma once
// Commands that act on the addresses a record carries (its e-mail addresses
// and web pages). The main window rebuilds its Action menu from the current
// record's action set whenever the current record changes.

#include <QAction>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class TInfoObject;

// The action set of one record (not owned). Group captions that are not
// empty put the group's actions into a submenu.
class TInfoActions
{
public:
    using TFactory = std::function<std::unique_ptr<TInfoActions>(TInfoObject *info)>;

    explicit TInfoActions(TInfoObject *info);
    virtual ~TInfoActions() = default;

    virtual int GetGroupCount() const = 0;
    virtual QString GetGroupCaption(int group) const = 0;
    virtual int GetActionCount(int group) const = 0;
    // A new action owned by the owner, which is required.
    virtual QAction *CreateAction(int group, int index, QObject *owner) const = 0;

    // Enters the factory under the record class name it serves.
    static void RegisterInfoActions(const QString &infoClassName, TFactory factory);
    // The set registered for the record's class, or a set without actions.
    static std::unique_ptr<TInfoActions> CreateInfoActions(TInfoObject *info);

protected:
    TInfoObject *Info() const { return m_info; }
    QString FieldText(const QString &column) const;

private:
    TInfoObject *m_info;
};

// Record class name to action-set factory, filled at start-up.
QHash<QString, TInfoActions::TFactory> &InfoActionsClassMap();

// The set of record types without commands: asking it anything is a fault.
class TNullInfoActions : public TInfoActions
{
public:
    using TInfoActions::TInfoActions;
    int GetGroupCount() const override { return 0; }
    QString GetGroupCaption(int group) const override;
    int GetActionCount(int group) const override;
    QAction *CreateAction(int group, int index, QObject *owner) const override;
};

class TVisitWebpageAction : public QAction
{
    Q_OBJECT
public:
    // The caption is the URL when none is given.
    TVisitWebpageAction(QObject *owner, const QString &caption, const QString &url);
    const QString &URL() const { return m_url; }

private:
    void Execute();
    QString m_url;
};

class TSendEmailAction : public QAction
{
    Q_OBJECT
public:
    // The caption is the address when none is given.
    TSendEmailAction(QObject *owner, const QString &caption, const QString &recipientName,
                     const QString &address);
    const QString &Address() const { return m_address; }
    const QString &RecipientName() const { return m_recipientName; }

private:
    void Execute();
    QString m_address;
    QString m_recipientName;
};

class TInfoActionsBuilder
{
public:
    TInfoActionsBuilder() = delete;

    // Deletes the menu's items after the marker, then adds the commands of
    // the record when it has a current row. Each action lives and dies with
    // the menu item it belongs to.
    static void BuildInfoActionItems(TInfoObject *info, QMenu *parent, QAction *marker);
};

class TInfoActionSets
{
public:
    TInfoActionSets() = delete;
    // Registers the five record types' sets; idempotent.
    static void Register();
};
