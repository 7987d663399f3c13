#pragma once
// A check box bound to a yes/no field of a data source's current row; a
// click is written at once. A null field shows unchecked.

#include "ycFieldDataLink.h"

#include <QCheckBox>

class TycDBCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(TDataSource *dataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TycDBCheckBox(QWidget *parent = nullptr);

    TDataSource *DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource *source) { m_link->SetDataSource(source); }
    QString DataField() const { return m_link->FieldName(); }
    void SetDataField(const QString &field) { m_link->SetFieldName(field); }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    const TycDataBinding &DataBinding() const { return m_link->Binding(); }
    TFieldDataLink &DataLink() const { return *m_link; }

protected:
    // A read-only box keeps its state against clicks and the space bar.
    void nextCheckState() override;

private:
    void LoadFromField();
    void UserClicked();

    TFieldDataLink *m_link;
    bool m_readOnly = false;
};
