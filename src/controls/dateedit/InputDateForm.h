#pragma once
// A small dialog that asks for one date: a prompt above a calendar-aware
// date editor, OK and Cancel. The diary and calendar editors ask with it.

#include "ycBaseForm.h"
#include "util/ycDateTime.h"

class QLabel;
class TycDateEdit;

class TInputDateForm : public TycBaseForm
{
    Q_OBJECT

public:
    explicit TInputDateForm(QWidget *owner = nullptr);

    // Shows the dialog modally on the owner's window. The minimum and the
    // maximum limit the date unless they are the empty date (NullDate). True
    // with the chosen date on OK.
    static bool Execute(const QString &caption, const QString &prompt, TDateTime initialDate, TDateTime minDate,
                        TDateTime maxDate, QWidget *owner, TDateTime &date);

    TycDateEdit *DateEdit() const { return m_edtDate; }
    QLabel *PromptLabel() const { return m_lblPrompt; }

public slots:
    // A typed text that is not read as a date keeps the dialog open, its
    // hint under the box, so OK never goes on with a date nobody chose.
    void accept() override;

private:
    QLabel *m_lblPrompt;
    TycDateEdit *m_edtDate;
};
