#pragma once
// The date editor bound to a date field and a calendar field (a contact's
// birthday and its calendar). Showing a record never changes it: a stored
// date outside the calendar's range, or a calendar the store does not know,
// is shown as it is; only what the person chooses is written. A null field
// and the model's empty date 3,000,000.0 both show as empty; clearing writes
// null. A typed date is written when it is taken (Return, leaving the box)
// or, still in the box, when the row is written; a typed text that is not
// read as a date writes nothing.

#include "ycDateEditBase.h"
#include "databound/ycFieldDataLink.h"

class TycDBDateEdit : public TycDateEditBase
{
    Q_OBJECT
    Q_PROPERTY(TDataSource *DataSourceOfDate READ DataSourceOfDate WRITE SetDataSourceOfDate)
    Q_PROPERTY(QString DataFieldOfDate READ DataFieldOfDate WRITE SetDataFieldOfDate)
    Q_PROPERTY(TDataSource *DataSourceOfCalendar READ DataSourceOfCalendar WRITE SetDataSourceOfCalendar)
    Q_PROPERTY(QString DataFieldOfCalendar READ DataFieldOfCalendar WRITE SetDataFieldOfCalendar)
    // What the data checker looks for: the date field.
    Q_PROPERTY(TDataSource *dataSource READ DataSourceOfDate)
    Q_PROPERTY(QString dataField READ DataFieldOfDate)

public:
    explicit TycDBDateEdit(QWidget *parent = nullptr);

    TDataSource *DataSourceOfDate() const { return m_dateLink->DataSource(); }
    void SetDataSourceOfDate(TDataSource *source) { m_dateLink->SetDataSource(source); }
    QString DataFieldOfDate() const { return m_dateLink->FieldName(); }
    void SetDataFieldOfDate(const QString &field) { m_dateLink->SetFieldName(field); }
    TDataSource *DataSourceOfCalendar() const { return m_calendarLink->DataSource(); }
    void SetDataSourceOfCalendar(TDataSource *source) { m_calendarLink->SetDataSource(source); }
    QString DataFieldOfCalendar() const { return m_calendarLink->FieldName(); }
    void SetDataFieldOfCalendar(const QString &field) { m_calendarLink->SetFieldName(field); }
    const TycDataBinding &DataBinding() const { return m_dateLink->Binding(); }
    TFieldDataLink &DateLink() const { return *m_dateLink; }
    TFieldDataLink &CalendarLink() const { return *m_calendarLink; }

protected:
    void DateChanged() override;
    void CalendarChanged() override;
    bool IsLoading() const override;
    bool PartsReadOnly() const override;
    void DateTyped() override;

private:
    void LoadDate();
    void LoadCalendar();
    void Write(TFieldDataLink &link, const QVariant &value);

    TFieldDataLink *m_dateLink;
    TFieldDataLink *m_calendarLink;
    int m_loading = 0;
};
