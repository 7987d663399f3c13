#pragma once
// An event in its editor window. The record keeps one start and one end
// moment; the window shows each as a date and a time of day, keeps the end
// after the start, shows a whole-day event's exclusive end as its last day,
// and edits the reminder, the importance and the label.

#include "EditInfoBaseForm.h"

#include <memory>

namespace Ui {
class EditEventForm;
}

class QAction;
class TEvent;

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

protected:
    QList<TycDBRichViewEdit *> GetRichViewEdits() const override;
    void SetupControls() override;
    void ShowAllFields() override;
    QWidget *GetInitialFocusControl() const override;

private:
    TEvent *Event() const;
    void CreatePriorityActions();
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
    void PriorityActionTriggered(QAction *action);

    std::unique_ptr<Ui::EditEventForm> m_form;
    QAction *m_actHighPriority = nullptr;
    QAction *m_actLowPriority = nullptr;
    // Set while code fills the controls, so that their change events do not
    // write back what was just read.
    int m_filling = 0;
};
