#pragma once
// Start-up registration of the calendar user interface: the navigator of the
// calendar group (which shows the Calendar page) and the spare calendar's
// day names in the scheduler's headers and day cells.

class TCalendarUIModule
{
public:
    // Idempotent; the program calls it once at start-up, tests in their setup.
    static void Register();
};
