/*
 * Binds a number box to a field. Both a changed value and typed text mark the link modified; the
 * number is written when focus leaves, after the typed text has been interpreted.
 */
#include "ycDBSpinEdit.h"

#include "ycUIUtils.h"

#include <QLineEdit>
#include <QSignalBlocker>

TycDBSpinEdit::TycDBSpinEdit(QWidget *parent)
    : QSpinBox(parent)
    , m_link(new TFieldDataLink(this))
{
    m_link->SetOnDataChange([this] { LoadFromField(); });
    m_link->SetOnUpdateData([this] {
        interpretText(); // a number typed without Return or leaving
        return QVariant(value());
    });
    m_link->SetOnReadOnlyChange([this](bool readOnly) { TUIUtils::SetEditReadOnly(this, readOnly); });
    TUIUtils::SetEditReadOnly(this, m_link->IsReadOnly());
    connect(this, &QSpinBox::valueChanged, m_link, &TFieldDataLink::Modified);
    // Typing counts as a change even before the box has turned the text into a new value.
    connect(lineEdit(), &QLineEdit::textEdited, m_link, &TFieldDataLink::Modified);
}

void TycDBSpinEdit::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_link->SetReadOnly(readOnly);
}

void TycDBSpinEdit::LoadFromField()
{
    const QSignalBlocker silent(this);
    // The line edit is an object of its own, so blocking the box's signals does not silence it.
    const QSignalBlocker silentText(lineEdit());
    const QVariant value = m_link->Value();
    // With a range from 0 to 99, a null field shows 0.
    setValue(value.isNull() ? minimum() : m_link->Field()->AsInteger());
}

void TycDBSpinEdit::focusOutEvent(QFocusEvent *event)
{
    QSpinBox::focusOutEvent(event);
    m_link->TryUpdateRecord();
}
