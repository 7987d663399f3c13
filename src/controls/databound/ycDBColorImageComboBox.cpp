#include "ycDBColorImageComboBox.h"

#include "util/ycException.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr int kValueRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;
}

int TycImageList::Add(const QPixmap &image)
{
    YC_ASSERT(image.size() == m_size);
    m_images.append(image);
    return Count() - 1;
}

TycImageComboBoxProperties::TycImageComboBoxProperties(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
{
}

void TycImageComboBoxProperties::AddItem(const TycImageComboBoxItem &item)
{
    m_items.append(item);
    emit ItemAdded(int(m_items.size()) - 1);
}

void TycImageComboBoxProperties::AddColorItem(const QString &description, TColor color, int tag,
                                              const QVariant &value)
{
    AddItem(TycImageComboBoxItem{description, value, tag, AddColorSwatch(color)});
}

// The swatch leaves its top row and left column transparent and frames the
// colour in black. The transparent part is kept by an alpha channel, not by a
// mask colour, so that a label in the mask colour still shows its colour.
int TycImageComboBoxProperties::AddColorSwatch(TColor color)
{
    const QColor fill = (color == clDefault || color == clNone) ? WindowColor() : TColorToQColor(color);
    QPixmap swatch(m_images.Size());
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.setBrush(fill);
    painter.drawRect(1, 1, 14, 14);
    painter.end();
    return m_images.Add(swatch);
}

void TycImageComboBoxProperties::ClearItems()
{
    m_items.clear();
    emit ItemsCleared();
}

QColor TycImageComboBoxProperties::WindowColor() const
{
    const QPalette palette = m_owner ? m_owner->palette() : QApplication::palette();
    return palette.color(QPalette::Base);
}

TycDBColorImageComboBox::TycDBColorImageComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_properties(new TycImageComboBoxProperties(this))
    , m_link(new TFieldDataLink(this))
{
    setIconSize(m_properties->Images().Size());
    connect(m_properties, &TycImageComboBoxProperties::ItemAdded, this,
            &TycDBColorImageComboBox::AppendItem);
    connect(m_properties, &TycImageComboBoxProperties::ItemsCleared, this, &QComboBox::clear);
    connect(this, &QComboBox::currentIndexChanged, this,
            &TycDBColorImageComboBox::CurrentIndexChanged);
    m_link->SetOnDataChange([this] { LoadFromField(); });
    m_link->SetOnUpdateData([this] { return EditValue(); });
    connect(this, &QComboBox::activated, this, &TycDBColorImageComboBox::UserChose);
}

void TycDBColorImageComboBox::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_link->SetReadOnly(readOnly);
}

void TycDBColorImageComboBox::AppendItem(int index)
{
    const TycImageComboBoxItem &item = m_properties->Items().at(index);
    const QPixmap image = m_properties->Images().Image(item.ImageIndex);
    // Filling the list chooses nothing: QComboBox would choose the first item,
    // and a binding would write that into the record.
    const int chosen = currentIndex();
    const QSignalBlocker block(this);
    addItem(image.isNull() ? QIcon() : QIcon(image), item.Description, item.Value);
    setItemData(count() - 1, item.Tag, kTagRole);
    setCurrentIndex(chosen);
    // A list filled after the row was shown shows the field's item now.
    if (chosen < 0 && m_link->Active())
        LoadFromField();
}

void TycDBColorImageComboBox::LoadFromField()
{
    const QSignalBlocker silent(this);
    SetEditValue(m_link->Value());
}

void TycDBColorImageComboBox::UserChose()
{
    if (!m_link->DataSource())
        return; // an unbound list is a plain choice
    m_link->Modified();
    m_link->TryUpdateRecord();
}

void TycDBColorImageComboBox::showPopup()
{
    if (!m_link->IsReadOnly() || !m_link->DataSource())
        QComboBox::showPopup();
}

void TycDBColorImageComboBox::keyPressEvent(QKeyEvent *event)
{
    // A read-only list lets the keys that choose another item pass to the form.
    if (m_link->IsReadOnly() && m_link->DataSource() && event->key() != Qt::Key_Tab
        && event->key() != Qt::Key_Backtab) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TycDBColorImageComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_link->IsReadOnly() && m_link->DataSource())
        event->ignore();
    else
        QComboBox::wheelEvent(event);
}

QVariant TycDBColorImageComboBox::EditValue() const
{
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex(), kValueRole);
}

void TycDBColorImageComboBox::SetEditValue(const QVariant &value)
{
    int found = -1;
    if (!value.isNull()) {
        for (int i = 0; i < count() && found < 0; ++i) {
            if (itemData(i, kValueRole) == value)
                found = i;
        }
    }
    setCurrentIndex(found);
}

int TycDBColorImageComboBox::ItemTag(int index) const
{
    return itemData(index, kTagRole).toInt();
}

void TycDBColorImageComboBox::CurrentIndexChanged(int)
{
    emit EditValueChanged(EditValue());
}
