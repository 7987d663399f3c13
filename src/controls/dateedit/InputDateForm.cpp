/*
 * Asks for a single date in a modal dialog. Execute builds the form on the stack, passes the
 * caption, prompt, limits and starting date into it, and reads the editor's date back once the
 * dialog is accepted. Accepting goes through the accept override, which makes the editor take any
 * typed text first, so the date read afterwards includes it.
 */
#include "InputDateForm.h"

#include "ycDateEdit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TInputDateForm::TInputDateForm(QWidget *owner)
    : TycBaseForm(owner), m_lblPrompt(new QLabel(this)), m_edtDate(new TycDateEdit(this))
{
    setObjectName(QStringLiteral("InputDateForm"));
    m_lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    m_lblPrompt->setBuddy(m_edtDate);
    m_edtDate->setObjectName(QStringLiteral("edtDate"));
    m_edtDate->SetAllowSelectCalendar(true);
    m_edtDate->SetDateButtons(TycDateButtons(dbToday));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("btnsInputDate"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    // QDialog::accept is virtual, so this connection reaches the override below and OK cannot skip
    // the check of the typed text.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(m_lblPrompt);
    layout->addWidget(m_edtDate);
    layout->addSpacing(4);
    layout->addWidget(buttons);
    setMinimumWidth(300);
    // The dialog keeps to its layout's size hint: it follows when the contents grow or shrink, and
    // the person cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TInputDateForm::accept()
{
    if (!m_edtDate->CommitTypedText()) {
        m_edtDate->setFocus();
        return;
    }
    TycBaseForm::accept();
}

bool TInputDateForm::Execute(const QString &caption, const QString &prompt, TDateTime initialDate,
                             TDateTime minDate, TDateTime maxDate, QWidget *owner, TDateTime &date)
{
    TInputDateForm form(owner);
    form.setWindowTitle(caption);
    form.m_lblPrompt->setText(prompt);
    if (minDate != NullDate)
        form.m_edtDate->SetMinDate(minDate);
    if (maxDate != NullDate)
        form.m_edtDate->SetMaxDate(maxDate);
    form.m_edtDate->SetDate(initialDate);
    // Centred on the window it belongs to.
    if (QWidget *parent = form.parentWidget()) {
        // The form has not been shown yet, so its size is settled first; centring would otherwise
        // use a size that is about to change.
        form.adjustSize();
        QRect rect(QPoint(), form.size());
        rect.moveCenter(parent->frameGeometry().center());
        form.move(rect.topLeft());
    }
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    // Reached only after acceptance: on Cancel the caller's variable keeps the value it had.
    date = form.m_edtDate->Date();
    return true;
}
