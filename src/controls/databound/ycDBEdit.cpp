/*
 * Loads the field's text into the box and hands the box's text back when the link asks for it.
 * Typing marks the link modified; Return or loss of focus asks it to write.
 */
#include "ycDBEdit.h"

#include "ycUIUtils.h"

#include <QSignalBlocker>

TycDBEdit::TycDBEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_link(new TFieldDataLink(this))
{
    m_link->SetOnDataChange([this] { LoadFromField(); });
    m_link->SetOnUpdateData([this] { return QVariant(text()); });
    m_link->SetOnReadOnlyChange([this](bool readOnly) { TUIUtils::SetEditReadOnly(this, readOnly); });
    TUIUtils::SetEditReadOnly(this, m_link->IsReadOnly());
    // textEdited is emitted for a person's edits, not for setText.
    connect(this, &QLineEdit::textEdited, m_link, &TFieldDataLink::Modified);
    connect(this, &QLineEdit::returnPressed, m_link, &TFieldDataLink::TryUpdateRecord);
}

void TycDBEdit::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_link->SetReadOnly(readOnly);
}

void TycDBEdit::LoadFromField()
{
    const QSignalBlocker silent(this);
    setText(m_link->Text());
    // A text wider than the box then shows its beginning.
    setCursorPosition(0);
}

void TycDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_link->TryUpdateRecord();
}
