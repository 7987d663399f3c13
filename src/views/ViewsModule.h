#pragma once
// Start-up registration of the record views: each record type's view form
// and details pane, the navigators of the record-type panels, and the
// default grid layouts a new data file stores.

class TViewsModule
{
public:
    // Idempotent; the program calls it once at start-up, tests in their setup.
    static void Register();
};
