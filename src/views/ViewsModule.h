#pragma once
// Start-up registration of the record views: each record type's view form
// and details pane, the navigators of the record-type panels, and the
// default grid layouts a new data file stores.

#include "CalendarModel.h"

// A new data file stores each record view's fresh grid layout as the type's
// default; the model itself knows no widgets.
class TViewInitialRowsProvider : public TCalendarInitialRowsProvider
{
public:
    QString GridViewSetting(const QString &recordTypeGuid) const override;
};

class TViewsModule
{
public:
    // Idempotent; the program calls it once at start-up, tests in their setup.
    static void Register();
};
