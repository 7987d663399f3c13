#pragma once
// Start-up registration of the calendar user interface: the navigator of the
// calendar group (which shows the Calendar page), the spare calendar's day
// names in the scheduler's headers and day cells, and the holiday import.

class TCalendarUIModule
{
public:
    // Idempotent; the program calls it once at start-up, tests in their setup.
    static void Register();
};
