#pragma once
// A plain multi-line text box bound to a text or memo field of a data
// source's current row. Tab moves on to the form's next box, as in every
// other box of a form; Ctrl+Tab types a tab.

#include "ycFieldDataLink.h"

#include <QPlainTextEdit>

class TycDBMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(TDataSource *dataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

public:
    explicit TycDBMemo(QWidget *parent = nullptr);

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
    void keyPressEvent(QKeyEvent *event) override;

private:
    void LoadFromField();

    TFieldDataLink *m_link;
    bool m_readOnly = false;
};
