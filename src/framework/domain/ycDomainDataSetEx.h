#pragma once
// A domain data set over rows held in memory, with its own sort order. Its
// filters run in memory too, so rows whose values a view changes in memory
// (computed columns) are filtered by what they show.

#include "ycDomainDataSet.h"

class TDomainDataSetEx : public TDomainDataSet
{
public:
    // Asserts that the rows are not attached to the data file.
    TDomainDataSetEx(IDataSetSourcePtr source, TycConnectionBase *connection, const QString &domainClass);

    // "C_Name, C_Company DESC"; a text that differs only in letter case
    // changes nothing.
    void SetSort(const QString &text);
    const QString &GetSort() const { return m_sort; }
    // Appends a row with the object's values (by column name); the cursor
    // stays where it was.
    void AppendObject(const TDomainObject &object);

private:
    TycConnectionBase *m_connection;
    QString m_sort;
};
