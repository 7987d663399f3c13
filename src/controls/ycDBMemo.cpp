/*
 * Ties a plain text editor to a data field: the link's callbacks load the text, hand back the
 * edited text and switch read-only, while typing marks the link modified and leaving the box calls
 * TryUpdateRecord.
 */
#include "ycDBMemo.h"

#include "ycUIUtils.h"

#include <QSignalBlocker>

TycDBMemo::TycDBMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_link(new TFieldDataLink(this))
{
    m_link->SetOnDataChange([this] { LoadFromField(); });
    m_link->SetOnUpdateData([this] { return QVariant(toPlainText()); });
    m_link->SetOnReadOnlyChange([this](bool readOnly) { TUIUtils::SetEditReadOnly(this, readOnly); });
    TUIUtils::SetEditReadOnly(this, m_link->IsReadOnly());
    connect(this, &QPlainTextEdit::textChanged, m_link, &TFieldDataLink::Modified);
}

void TycDBMemo::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_link->SetReadOnly(readOnly);
}

void TycDBMemo::LoadFromField()
{
    // Without the blocker, loading would emit textChanged and count as an edit by the user.
    const QSignalBlocker silent(this);
    setPlainText(m_link->Text());
}

void TycDBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    m_link->TryUpdateRecord();
}
