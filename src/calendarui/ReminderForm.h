#pragma once
// "Reminder": the due events and tasks the reminder engine hands over,
// earliest first, with Open, Dismiss, Snooze and Mark Complete. It is made
// once at start and only hidden when closed.

#include "ReminderView.h"
#include "ShellServices.h"
#include "ycBaseForm.h"

#include <QStringList>
#include <memory>

namespace Ui {
class ReminderForm;
}
class IReminderSound;
class QAction;
class QMenu;
class QTreeWidgetItem;

// What a row of the list stands for.
struct TRemindingItemInfo
{
    TReminderKind kind = TReminderKind::Event;
    int recordID = NoneID;
    int changedItemID = NoneID;
    TDateTime dueTime = NullDate;
    TDateTime startTime = NullDate;
    TDateTime endTime = NullDate;
    QString place;
};

class TReminderForm : public TycAppWindowBaseForm, public IReminderView, public IReminderWindow
{
    Q_OBJECT

public:
    // Registers with the reminder engine and the shell; sound may be null
    // for the real player.
    explicit TReminderForm(QObject *owner = nullptr, std::unique_ptr<IReminderSound> sound = {});
    ~TReminderForm() override;

    // The window of the running program, made at start-up.
    static void CreateInstance();
    static void FreeInstance();

    // IReminderView
    void BeginUpdate() override;
    void EndUpdate() override;
    void AddReminder(const TReminderItem &item) override;
    void RemoveReminder(TReminderKind kind, int recordID, int changedItemID) override;
    void UpdateReminder(const TReminderItem &item) override;
    void Clear() override;

    // IReminderWindow
    bool IsReminderVisible() const override { return isVisible(); }
    void ShowReminder() override;
    void HideReminder() override { hide(); }
    void FocusReminder() override;

    static TRemindingItemInfo ItemInfo(const QTreeWidgetItem &item);

public slots:
    void reject() override;

protected:
    // Closing hides the window and never refuses: a refusal would hold up
    // the end of the desktop session.
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void CreateActions();
    // The placement of the last run, else centred on the screen.
    void ReadPlacement();
    void WritePlacement();
    QTreeWidgetItem *FindItem(TReminderKind kind, int recordID) const;
    void FillItem(QTreeWidgetItem &item, const TReminderItem &reminder);
    QString ResolvedSoundFile(const QString &stored) const;
    void SelectOnly(QTreeWidgetItem *item);
    void AfterRemoval();
    void UpdateDetails();
    void UpdateActions();
    QList<TRemindingItemInfo> SelectedInfos() const;
    QList<TRemindingItemInfo> AllInfos() const;
    void FillPauseAmounts();
    void OpenSelected();
    void DismissSelected();
    void DismissAll();
    static void Dismiss(const QList<TRemindingItemInfo> &infos);
    void SnoozeSelected();
    void CompleteSelected();

    std::unique_ptr<Ui::ReminderForm> m_ui;
    QAction *actOpen = nullptr;
    QAction *actClearReminding = nullptr;
    QAction *actClearAllReminding = nullptr;
    QAction *actPause = nullptr;
    QAction *actMarkAsCompleted = nullptr;
    QAction *actClose = nullptr;
    QMenu *pmDueList = nullptr;
    std::unique_ptr<IReminderSound> m_sound;
    int m_updateCount = 0;
    QTreeWidgetItem *m_itemToSelect = nullptr;
    bool m_showNeeded = false;
    bool m_hideNeeded = false;
    QStringList m_queuedSounds;
};
