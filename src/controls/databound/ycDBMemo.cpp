/*
 * Binds a multi-line text to a field: the link's callbacks load the text and fetch it for writing.
 * A change of text marks the link modified, and losing focus asks it to write.
 */
#include "ycDBMemo.h"

#include "ycUIUtils.h"

#include <QKeyEvent>
#include <QSignalBlocker>

TycDBMemo::TycDBMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_link(new TFieldDataLink(this))
{
    m_link->SetOnDataChange([this] { LoadFromField(); });
    m_link->SetOnUpdateData([this] { return QVariant(toPlainText()); });
    m_link->SetOnReadOnlyChange([this](bool readOnly) { TUIUtils::SetEditReadOnly(this, readOnly); });
    TUIUtils::SetEditReadOnly(this, m_link->IsReadOnly());
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, m_link, &TFieldDataLink::Modified);
}

void TycDBMemo::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_link->SetReadOnly(readOnly);
}

void TycDBMemo::LoadFromField()
{
    // textChanged, unlike a line edit's textEdited, is also emitted by setPlainText; unblocked, a
    // load would mark the link modified.
    const QSignalBlocker silent(this);
    setPlainText(m_link->Text());
}

void TycDBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    m_link->TryUpdateRecord();
}

void TycDBMemo::keyPressEvent(QKeyEvent *event)
{
    // The text control refuses a tab typed with Ctrl, and a tab widget
    // around the box would take Ctrl+Tab to switch its pages.
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        // Replaces a selection like typed text, and its textChanged marks the link modified.
        insertPlainText(QStringLiteral("\t"));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
