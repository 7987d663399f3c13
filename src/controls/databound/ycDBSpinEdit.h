#pragma once
// A whole-number box with up and down buttons bound to an integer field of
// a data source's current row. A null field shows the minimum and stays
// null until the person changes the number.

#include "ycFieldDataLink.h"

#include <QSpinBox>

class TycDBSpinEdit : public QSpinBox
{
    Q_OBJECT
    Q_PROPERTY(TDataSource *dataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TycDBSpinEdit(QWidget *parent = nullptr);

    TDataSource *DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource *source) { m_link->SetDataSource(source); }
    QString DataField() const { return m_link->FieldName(); }
    void SetDataField(const QString &field) { m_link->SetFieldName(field); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    const TycDataBinding &DataBinding() const { return m_link->Binding(); }
    TFieldDataLink &DataLink() const { return *m_link; }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void LoadFromField();

    TFieldDataLink *m_link;
    bool m_readOnly = false;
};
