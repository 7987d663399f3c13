#pragma once
// What the importer and the mapping page read from a source file: the column
// names of its header and its records, one at a time.

#include <QString>
#include <QVariant>

class IImportDataProvider
{
public:
    virtual ~IImportDataProvider() = default;

    virtual int GetFieldCount() const = 0;
    virtual QString GetFieldName(int index) const = 0;
    virtual int GetRecordCount() const = 0;
    virtual void First() = 0;
    virtual bool Eof() const = 0;
    virtual void Next() = 0;
    // The value of column `index` of the current record; "" past the last value.
    virtual QVariant GetValue(int index) const = 0;
};
