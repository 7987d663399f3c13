/*
 * Loads rows by hand in the order a data set needs: field definitions first, then the rows, then
 * EndLoad; the readers return one column as a list that tests can compare.
 */
#pragma once
// Small in-memory data sets for the data-set tests.

#include "db/ycDataSet.h"

#include <memory>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline TFieldDef Def(const char *name, TFieldType type, int size = 0)
{
    TFieldDef d;
    d.name = QString::fromUtf8(name);
    d.dataType = type;
    d.size = size;
    return d;
}

inline std::unique_ptr<TDataSet> MakeDataSet(std::vector<TFieldDef> defs, const std::vector<QVariantList> &rows)
{
    auto ds = std::make_unique<TDataSet>();
    ds->SetFieldDefs(std::move(defs));
    for (const QVariantList &r : rows) {
        std::vector<QVariant> values;
        // The loop runs over the columns, not the given values: QList::value yields an invalid
        // QVariant past the end, so a row may be shorter than the column list.
        for (int i = 0; i < ds->FieldCount(); i++)
            values.push_back(ds->Field(i).Normalize(r.value(i)));
        ds->AppendLoadedRow(std::move(values));
    }
    ds->EndLoad();
    return ds;
}

// The values of one column in the visible order.
inline QVariantList Column(const TDataSet &ds, const char *name)
{
    QVariantList out;
    const int f = ds.FieldIndex(QString::fromUtf8(name));
    for (int r = 0; r < ds.RecordCount(); r++)
        out << ds.ValueAt(r, f);
    return out;
}

inline QList<int> Ids(const TDataSet &ds)
{
    QList<int> out;
    // Needs a C_ID column; a NULL id reads as 0.
    const int f = ds.FieldIndex(QStringLiteral("C_ID"));
    for (int r = 0; r < ds.RecordCount(); r++)
        out << ds.ValueAt(r, f).toInt();
    return out;
}
