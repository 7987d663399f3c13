#pragma once
// "Go to Date": a date and the view to show it in.

#include "HeCalendarUtils.h"
#include "util/ycDateTime.h"

#include <QDialog>

class QComboBox;
class TycDateEdit;

class TCalendarGotoDateForm : public QDialog
{
    Q_OBJECT
public:
    TCalendarGotoDateForm(TDateTime date, TCalendarViewKind kind, QWidget *owner);
    // Modal; true only for OK, and only then are date and kind written.
    static bool Execute(TDateTime &date, TCalendarViewKind &kind, QWidget *owner);

    TycDateEdit *DateEdit() const { return m_edtDate; }
    QComboBox *ViewKindCombo() const { return m_cbCalendarViewKind; }
    TDateTime SelectedDate() const;
    TCalendarViewKind SelectedKind() const;

    // OK waits for a typed date that is read, as Return in the box does.
    void accept() override;

private:
    TycDateEdit *m_edtDate;
    QComboBox *m_cbCalendarViewKind;
    TTextItemList m_viewKinds;
};
