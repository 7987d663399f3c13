/*
 * Binds a drop-down list to a field through a link that calls back for loading, for the text to
 * write and for read-only changes. Choosing an item marks the link modified and writes at once;
 * typing only marks it, and the write waits until focus leaves. The inner line edit exists only
 * while the box is editable, so it is connected on show and again on each key press.
 */
#include "ycDBComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TycDBComboBox::TycDBComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_link(new TFieldDataLink(this))
{
    m_link->SetOnDataChange([this] { LoadFromField(); });
    m_link->SetOnUpdateData([this] { return QVariant(currentText()); });
    m_link->SetOnReadOnlyChange([this](bool readOnly) { ApplyReadOnly(readOnly); });
    // activated comes from a person's choice only, so setCurrentIndex during a load does not reach
    // UserChose.
    connect(this, &QComboBox::activated, this, &TycDBComboBox::UserChose);
}

void TycDBComboBox::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_link->SetReadOnly(readOnly);
}

void TycDBComboBox::LoadFromField()
{
    const QSignalBlocker silent(this);
    const QString text = m_link->Text();
    // The whole text must match, case included: "abc" does not find "Abc". No match gives -1,
    // which clears the choice.
    setCurrentIndex(findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    // Set after the index, because changing the index also replaces the text in the line edit.
    if (isEditable())
        setEditText(text);
}

void TycDBComboBox::UserChose()
{
    m_link->Modified();
    m_link->TryUpdateRecord();
}

void TycDBComboBox::ApplyReadOnly(bool readOnly)
{
    if (QLineEdit *edit = lineEdit())
        edit->setReadOnly(readOnly);
}

// The line edit comes and goes with the editable flag: it is hooked up
// before the person can reach it (shown, or keys through the box).
void TycDBComboBox::ConnectLineEdit()
{
    if (QLineEdit *edit = lineEdit()) {
        // This runs on each show and key press; the unique connection keeps one edit from reaching
        // the link several times.
        connect(edit, &QLineEdit::textEdited, m_link, &TFieldDataLink::Modified, Qt::UniqueConnection);
        edit->setReadOnly(m_link->IsReadOnly());
    }
}

void TycDBComboBox::showPopup()
{
    if (!m_link->IsReadOnly())
        QComboBox::showPopup();
}

void TycDBComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    m_link->TryUpdateRecord();
}

void TycDBComboBox::keyPressEvent(QKeyEvent *event)
{
    // Must precede the base handler, so that this very key's edit already reaches the link.
    ConnectLineEdit();
    // A read-only list lets the keys that choose another item pass to the form.
    if (m_link->IsReadOnly() && !lineEdit() && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TycDBComboBox::showEvent(QShowEvent *event)
{
    ConnectLineEdit();
    QComboBox::showEvent(event);
}

void TycDBComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_link->IsReadOnly())
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}
