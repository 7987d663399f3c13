#pragma once
// Start-up registration of the record model: the eleven record types in the
// type registry (their order is the order of their ids in a new data file),
// their domain classes and mappers, the folder, category and type mappers,
// the type manager as a data-file listener and the first rows of a new file.

#include "HeInitialRows.h"

class TRecordModel
{
public:
    // Idempotent; the program calls it once at start-up, tests in their setup.
    static void Register();
    // Removes the type manager from the data-file listeners (program end).
    static void Unregister();
};

// The record types, their root folders and default layouts of a new data
// file. The calendar layer derives from it to add the calendar kinds.
class TRecordInitialRowsProvider : public THeInitialRowsProvider
{
public:
    std::vector<THeRecordTypeRow> RecordTypes() const override;
    QString GeneralViewSetting(const QString &recordTypeGuid) const override;
};
