#pragma once
// A task in its editor window. Most fields are bound to the task's row, and
// the task itself keeps state, percentage and completion date consistent;
// the window adds the reminder controls (before the start or the due date,
// switched when the date it counts from is cleared), the recurrence and due
// bands, the recurrence page and the attached files.

#include "editors/EditInfoBaseForm.h"

#include <functional>
#include <memory>

namespace Ui {
class EditTaskForm;
}

class QAction;
class TEventTaskAttachmentFrame;
class TRecurrenceSettingFrame;
class TFieldDataLink;
class TTask;
class TycDBDateEdit;

class TEditTaskForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    TEditTaskForm();
    ~TEditTaskForm() override;

    static const TInfoClass &StaticInfoClass();
    const TInfoClass &InfoClass() const override { return StaticInfoClass(); }
    const Ui::EditTaskForm &Form() const { return *m_form; }
    TEventTaskAttachmentFrame *AttachmentFrame() const { return m_attachmentFrame; }
    QAction *RemindSoundFileAction() const { return m_actRemindSoundFile; }
    // Made when "Repeat this task" is first checked for the loaded record.
    TRecurrenceSettingFrame *RecurrenceFrame() const { return m_recurrenceFrame; }

protected:
    QList<TycDBRichViewEdit *> GetRichViewEdits() const override;
    void SetupControls() override;
    void ShowAllFields() override;
    void PrepareSave() override;
    void AfterValidate() override;
    void AfterSave() override;
    void ClearModified() override;
    bool IsModified() override;
    bool IsExtraModified() const override;
    QWidget *GetInitialFocusControl() const override;

private:
    TTask *Task() const;
    QList<TycDBDateEdit *> DateEdits() const;
    // A date typed into a date box and not yet confirmed with Enter or by
    // leaving the box is taken before anything asks the record.
    void CommitTypedDates();
    void FillLabelItems();
    void OptionsChanged(quint8 kinds);
    TFieldDataLink *WatchField(const QString &fieldName, const std::function<void()> &handler);

    void FillControls();
    void FillRemindControls();
    void RemindChanged();
    void RemindUnitChanged();
    void RemindTypeChanged();
    void SwitchRemindKind();
    void RecurrenceFlagChanged();
    void ShowRecurrenceFrame();
    void FreeRecurrenceFrame();
    void ApplyRecurrence();
    void PageChanged(int index);
    // Leaving the recurrence page: False keeps it (the frame said why).
    bool LeaveRecurrencePage();
    void SoundSettingExecute();

    void UpdateBands();
    void UpdateRecurrenceBand();
    void UpdateDueBand();
    void UpdateSeparator();

    std::unique_ptr<Ui::EditTaskForm> m_form;
    TEventTaskAttachmentFrame *m_attachmentFrame = nullptr;
    TRecurrenceSettingFrame *m_recurrenceFrame = nullptr;
    QWidget *m_currentPage = nullptr;
    QList<TFieldDataLink *> m_fieldLinks;
    QAction *m_actRemindSoundFile = nullptr;
    // Set while code fills the controls, so that their change events do not
    // write back what was just read.
    int m_filling = 0;
};
