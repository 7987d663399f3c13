/*
 * Runs a modal dialog that asks for a date and a calendar view. Execute builds the form from the
 * caller's values, waits for it, and copies the choices back only after OK. The view list filled
 * in the constructor also serves to turn the chosen row back into a view kind, so combo rows and
 * list entries must stay in the same order.
 */
#include "CalendarGotoDateForm.h"

#include "dateedit/ycDateEdit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

// Parents the dialog to the owner's top-level window rather than to the owner itself; without an
// owner it has no parent.
TCalendarGotoDateForm::TCalendarGotoDateForm(TDateTime date, TCalendarViewKind kind, QWidget *owner)
    : QDialog(owner ? owner->window() : nullptr), m_edtDate(new TycDateEdit(this)), m_cbCalendarViewKind(new QComboBox(this))
{
    setObjectName(QStringLiteral("CalendarGotoDateForm"));
    setWindowTitle(tr("Go to Date"));
    m_edtDate->setObjectName(QStringLiteral("edtDate"));
    m_edtDate->SetAllowSelectCalendar(true);
    m_edtDate->SetDateButtons(TycDateButtons(dbToday));
    m_edtDate->SetMinDate(EncodeDate(1, 1, 1));
    m_edtDate->SetMaxDate(EncodeDate(9999, 12, 31));
    // Only the day part goes into the box, so a time of day in the incoming date is not handed
    // back.
    m_edtDate->SetDate(TDateTime(SplitDateTime(date).day));
    m_cbCalendarViewKind->setObjectName(QStringLiteral("cbCalendarViewKind"));
    THeCalendarUtils::FillCalendarViewStrings(m_viewKinds);
    for (const TTextItem &item : m_viewKinds)
        m_cbCalendarViewKind->addItem(item.text);
    m_cbCalendarViewKind->setCurrentIndex(THeCalendarUtils::IndexOfCalendarViewKind(m_viewKinds, kind));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // The signal names QDialog::accept, but that method is virtual, so OK reaches the override
    // below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QFormLayout(this);
    layout->addRow(tr("&Date:"), m_edtDate);
    layout->addRow(tr("&Show in:"), m_cbCalendarViewKind);
    layout->addRow(buttons);
}

void TCalendarGotoDateForm::accept()
{
    // Text that cannot be read as a date keeps the dialog open and returns the focus to the box,
    // so Execute does not go on with a date the user did not type.
    if (!m_edtDate->CommitTypedText()) {
        m_edtDate->setFocus();
        return;
    }
    QDialog::accept();
}

TDateTime TCalendarGotoDateForm::SelectedDate() const
{
    return m_edtDate->Date();
}

TCalendarViewKind TCalendarGotoDateForm::SelectedKind() const
{
    return THeCalendarUtils::GetCalendarViewKind(m_viewKinds, m_cbCalendarViewKind->currentIndex());
}

bool TCalendarGotoDateForm::Execute(TDateTime &date, TCalendarViewKind &kind, QWidget *owner)
{
    // The form lives on the stack, so both results are read before it goes out of scope.
    TCalendarGotoDateForm form(date, kind, owner);
    if (form.exec() != QDialog::Accepted)
        return false;
    date = form.SelectedDate();
    kind = form.SelectedKind();
    return true;
}
