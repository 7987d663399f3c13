#pragma once
// A drop-down list whose items each show a small colour swatch before their
// text (the labels of events and tasks). Its edit value is the value of the
// chosen item, which a field binding reads and writes.

#include "ycFieldDataLink.h"
#include "widgets/ycGraphics.h"

#include <QComboBox>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QVariant>

// Fixed-size images, indexed from 0 in the order added.
class TycImageList
{
public:
    explicit TycImageList(QSize size)
        : m_size(size)
    {
    }

    QSize Size() const { return m_size; }
    int Count() const { return int(m_images.size()); }
    QPixmap Image(int index) const { return m_images.value(index); }
    int Add(const QPixmap &image);

private:
    QSize m_size;
    QList<QPixmap> m_images;
};

struct TycImageComboBoxItem
{
    QString Description;
    QVariant Value;
    int Tag = 0;
    int ImageIndex = -1;
};

class TycImageComboBoxProperties : public QObject
{
    Q_OBJECT

public:
    // The owner's palette gives the window colour of default-coloured swatches.
    explicit TycImageComboBoxProperties(QWidget *owner = nullptr);

    const TycImageList &Images() const { return m_images; }
    const QList<TycImageComboBoxItem> &Items() const { return m_items; }

    void AddItem(const TycImageComboBoxItem &item);
    void AddColorItem(const QString &description, TColor color, int tag, const QVariant &value);
    // Every call adds a new image, also for a colour already in the list.
    int AddColorSwatch(TColor color);
    // Removes the items; the images stay, as item image indexes may refer to them.
    void ClearItems();

signals:
    void ItemAdded(int index);
    void ItemsCleared();

private:
    QColor WindowColor() const;

    QPointer<QWidget> m_owner;
    TycImageList m_images{QSize(16, 16)};
    QList<TycImageComboBoxItem> m_items;
};

// Bound to a field, the field holds the chosen item's value; a choice is
// written at once, and a value no item has shows no item.
class TycDBColorImageComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QVariant EditValue READ EditValue WRITE SetEditValue NOTIFY EditValueChanged USER true)
    Q_PROPERTY(TDataSource *dataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TycDBColorImageComboBox(QWidget *parent = nullptr);

    TycImageComboBoxProperties *Properties() const { return m_properties; }
    TDataSource *DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource *source) { m_link->SetDataSource(source); }
    QString DataField() const { return m_link->FieldName(); }
    void SetDataField(const QString &field) { m_link->SetFieldName(field); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    const TycDataBinding &DataBinding() const { return m_link->Binding(); }
    TFieldDataLink &DataLink() const { return *m_link; }

    // The chosen item's value; null when no item is chosen.
    QVariant EditValue() const;
    // Chooses the first item with that value, or none.
    void SetEditValue(const QVariant &value);
    int ItemTag(int index) const;

    void showPopup() override;

signals:
    void EditValueChanged(const QVariant &value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void AppendItem(int index);
    void CurrentIndexChanged(int index);
    void LoadFromField();
    void UserChose();

    TycImageComboBoxProperties *m_properties;
    TFieldDataLink *m_link;
    bool m_readOnly = false;
};
