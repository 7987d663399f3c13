#pragma once
// The first rows of a new data file as the shell knows them: one calendar
// row per registered calendar kind and one record type (with its root
// folder) per record class, in registration order. The record model
// registers its own provider once it exists; this one stands in until then.

#include "HeInitialRows.h"

class TShellInitialRowsProvider : public THeInitialRowsProvider
{
public:
    std::vector<THeCalendarKindRow> CalendarKinds() const override;
    std::vector<THeRecordTypeRow> RecordTypes() const override;

    // Registers this provider unless one that knows the record types is
    // registered already.
    static void RegisterIfNone();
};
