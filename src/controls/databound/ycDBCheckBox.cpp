/*
 * Carries a check state both ways: a data change from the link sets the box with its signals
 * blocked, and a click marks the link modified and asks it to write at once.
 */
#include "ycDBCheckBox.h"

#include <QSignalBlocker>

TycDBCheckBox::TycDBCheckBox(QWidget *parent)
    : QCheckBox(parent)
    , m_link(new TFieldDataLink(this))
{
    m_link->SetOnDataChange([this] { LoadFromField(); });
    m_link->SetOnUpdateData([this] { return QVariant(isChecked()); });
    connect(this, &QCheckBox::clicked, this, &TycDBCheckBox::UserClicked);
}

void TycDBCheckBox::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_link->SetReadOnly(readOnly);
}

void TycDBCheckBox::LoadFromField()
{
    const QSignalBlocker silent(this);
    const QVariant value = m_link->Value();
    // The null test comes first, so the field is read only when the link has a value.
    setChecked(!value.isNull() && m_link->Field()->AsBoolean());
}

void TycDBCheckBox::nextCheckState()
{
    if (!m_link->IsReadOnly())
        QCheckBox::nextCheckState();
}

void TycDBCheckBox::UserClicked()
{
    m_link->Modified();
    m_link->TryUpdateRecord();
}
