/*
 * Asks whether an action on a recurring event is meant for one occurrence or for the series. The
 * base form builds the dialog from a set of texts and object names, and the two derived forms
 * supply these, one for opening and one for deleting. Their static Execute puts the form on the
 * stack and calls Run, which shows it modally and hands back the choice.
 */
#include "QueryEventKindForm.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The owner may be a child widget: the dialog attaches to its top-level window. A null owner gives
// a dialog without a parent.
TQueryEventKindForm::TQueryEventKindForm(const TTexts &texts, const QString &itemText, QWidget *owner)
    : QDialog(owner ? owner->window() : nullptr)
{
    setObjectName(texts.formName);
    setWindowTitle(texts.title);
    m_lblEventName = new QLabel(itemText, this);
    m_lblEventName->setObjectName(QStringLiteral("lblEventName"));
    QFont bold = m_lblEventName->font();
    bold.setBold(true);
    m_lblEventName->setFont(bold);
    auto *prompt = new QLabel(texts.prompt, this);
    prompt->setWordWrap(true);
    m_rbThisOccurrence = new QRadioButton(texts.thisText, this);
    m_rbThisOccurrence->setObjectName(texts.thisName);
    // Enter pressed at once therefore picks the single occurrence. The two buttons share a parent,
    // so Qt keeps them exclusive without a button group.
    m_rbThisOccurrence->setChecked(true);
    m_rbSeries = new QRadioButton(texts.seriesText, this);
    m_rbSeries->setObjectName(texts.seriesName);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click on a choice is its OK.
    m_rbThisOccurrence->installEventFilter(this);
    m_rbSeries->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lblEventName);
    layout->addWidget(prompt);
    layout->addSpacing(6);
    layout->addWidget(m_rbThisOccurrence);
    layout->addWidget(m_rbSeries);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

bool TQueryEventKindForm::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the double click from the button, so the button is checked here before
    // the dialog accepts.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == m_rbThisOccurrence || watched == m_rbSeries)) {
        static_cast<QRadioButton *>(watched)->setChecked(true);
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TQueryEventKindForm::Run(bool &thisOccurrence)
{
    if (exec() != QDialog::Accepted)
        return false;
    // One of the two buttons is checked at this point, so a false here means the series.
    thisOccurrence = m_rbThisOccurrence->isChecked();
    return true;
}

// The prompt begins in lower case because it continues the bold item text above it: "Team
// meeting", then "is a recurring event".
TQueryEditEventKindForm::TQueryEditEventKindForm(const QString &itemText, QWidget *owner)
    : TQueryEventKindForm({QStringLiteral("QueryEditEventKindForm"), tr("Open Recurring Item"),
                           tr("is a recurring event. Do you want to open only this occurrence or the series?"),
                           QStringLiteral("rbEditEventItem"), tr("Open this occurrence"), QStringLiteral("rbEditEvent"),
                           tr("Open the series")},
                          itemText, owner)
{
}

bool TQueryEditEventKindForm::Execute(const QString &itemText, bool &thisOccurrence, QWidget *owner)
{
    TQueryEditEventKindForm form(itemText, owner);
    return form.Run(thisOccurrence);
}

TQueryDeleteEventKindForm::TQueryDeleteEventKindForm(const QString &itemText, QWidget *owner)
    : TQueryEventKindForm({QStringLiteral("QueryDeleteEventKindForm"), tr("Confirm Delete"),
                           tr("is a recurring event. Do you want to delete all occurrences of the recurring event, "
                              "or just this one?"),
                           QStringLiteral("rbDeleteEventItem"), tr("Delete this occurrence"),
                           QStringLiteral("rbDeleteEvent"), tr("Delete the series")},
                          itemText, owner)
{
}

bool TQueryDeleteEventKindForm::Execute(const QString &itemText, bool &thisOccurrence, QWidget *owner)
{
    TQueryDeleteEventKindForm form(itemText, owner);
    return form.Run(thisOccurrence);
}
