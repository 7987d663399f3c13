#pragma once
// A one-line text box bound to a field of a data source's current row.

#include "ycFieldDataLink.h"

#include <QLineEdit>

class TycDBEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(TDataSource *dataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TycDBEdit(QWidget *parent = nullptr);

    TDataSource *DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource *source) { m_link->SetDataSource(source); }
    QString DataField() const { return m_link->FieldName(); }
    void SetDataField(const QString &field) { m_link->SetFieldName(field); }
    // The control's own flag; the data set's and the field's are added to it.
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
