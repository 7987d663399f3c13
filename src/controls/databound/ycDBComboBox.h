#pragma once
// A drop-down list of texts bound to a text field of a data source's
// current row: the field holds the chosen (or, when editable, the typed)
// text. A choice is written at once, typing on leaving. A text that is not
// in the list shows no item in a fixed list.

#include "ycFieldDataLink.h"

#include <QComboBox>

class TycDBComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(TDataSource *dataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TycDBComboBox(QWidget *parent = nullptr);

    TDataSource *DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource *source) { m_link->SetDataSource(source); }
    QString DataField() const { return m_link->FieldName(); }
    void SetDataField(const QString &field) { m_link->SetFieldName(field); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    const TycDataBinding &DataBinding() const { return m_link->Binding(); }
    TFieldDataLink &DataLink() const { return *m_link; }

    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void LoadFromField();
    void UserChose();
    void ApplyReadOnly(bool readOnly);
    void ConnectLineEdit();

    TFieldDataLink *m_link;
    bool m_readOnly = false;
};
