#pragma once
// An event in its editor window, either the whole event (series mode) or one
// occurrence of a recurring event (occurrence mode: the key is the
// occurrence's scheduled time, and the window edits the event's changed
// occurrence at that time). The record keeps one start and one end moment;
// the window shows each as a date and a time of day, keeps the end after the
// start, shows a whole-day event's exclusive end as its last day, edits the
// reminder, the importance and the label, and hosts the recurrence page.

#include "editors/EditInfoBaseForm.h"
#include "util/ycDateTime.h"

#include <memory>

namespace Ui {
class EditEventForm;
}

class IWritableEventInfo;
class QAction;
class TEvent;
class TEventItem;
class TDomainObject;
class TEventTaskAttachmentFrame;
class TRecurrenceSettingFrame;

class TEditEventForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    TEditEventForm();
    ~TEditEventForm() override;

    static const TInfoClass &StaticInfoClass();
    const TInfoClass &InfoClass() const override { return StaticInfoClass(); }
    const Ui::EditEventForm &Form() const { return *m_form; }
    QAction *HighPriorityAction() const { return m_actHighPriority; }
    QAction *LowPriorityAction() const { return m_actLowPriority; }

    // A date-time key opens the event's occurrence scheduled at that time.
    void Setup(int folderID, int recordID, const TInitCallback &init, const QVariant &key) override;

    bool IsOccurrenceMode() const { return m_scheduledTime != NullDate; }
    TEventItem *Occurrence() const { return m_occurrence; }
    TDateTime ScheduledTime() const { return m_scheduledTime; }
    // Made when "Repeat this event" is first checked; nullptr before.
    TRecurrenceSettingFrame *RecurrenceFrame() const { return m_recurrenceFrame; }

    // IDataEditor: start and end errors are found through the control map.
    quint8 GetControlSearchFlags() const override;
    void FillControlFieldMap(TCtrlFieldMap &map) const override;

protected:
    QList<TycDBRichViewEdit *> GetRichViewEdits() const override;
    void SetupControls() override;
    void ShowAllFields() override;
    void PrepareSave() override;
    void AfterValidate() override;
    void ClearModified() override;
    void DeleteRecord() override;
    QString GetRecordTitle() const override;
    bool IsModified() override;
    bool IsExtraModified() const override;
    QWidget *GetInitialFocusControl() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TEvent *Event() const;
    // The row the controls edit: the occurrence in occurrence mode, else the event.
    IWritableEventInfo *Edited() const;
    bool IsAnniversaryEvent() const;
    void CreatePriorityActions();
    void OpenOccurrence(TDateTime scheduledTime);
    void ListenToOccurrence(bool listen);
    void OccurrenceDestroyed(TDomainObject *object);
    void SetOccurrenceMode(bool occurrence);
    void FreeRecurrenceFrame();
    void EnsureRecurrenceFrame();
    void ShowRecurrenceFrame();
    void ApplyRecurrence();
    bool pcMainChanging(int leavingIndex);
    void TabChanged(int index);
    void CommitTypedDateAndTime();
    bool IsSeriesShown() const;
    void OptionsChanged(quint8 kinds);
    void SoundSettingExecute();

    void FillControls();
    void FillStartControls();
    void FillEndControls();
    void FillRemindControls();
    void UpdateTimeControls();
    void UpdateBands();
    TDateTime ReadStart() const;
    TDateTime ReadEnd() const;

    void StartChanged();
    void EndChanged();
    void RemindChanged();
    void RemindUnitChanged();
    void WholeDayChanged();
    void RecurrenceFlagChanged();
    void PriorityActionTriggered(QAction *action);

    std::unique_ptr<Ui::EditEventForm> m_form;
    QAction *m_actHighPriority = nullptr;
    QAction *m_actLowPriority = nullptr;
    QAction *m_actRemindSoundFile = nullptr;
    TEventTaskAttachmentFrame *m_attachmentFrame = nullptr;
    // Owned by the event's list of changed occurrences; none while a save
    // reloads that list.
    TEventItem *m_occurrence = nullptr;
    // Set in occurrence mode.
    TDateTime m_scheduledTime = NullDate;
    TRecurrenceSettingFrame *m_recurrenceFrame = nullptr;
    int m_currentTab = 0;
    bool m_revertingTab = false;
    // Set while code fills the controls, so that their change events do not
    // write back what was just read.
    int m_filling = 0;
};
