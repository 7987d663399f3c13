#pragma once
// The pages of the main window. Stored as a number in the per-file
// start-page option: keep the values. The fixed underlying type makes any
// number read back from a file a valid value, which callers then refuse.

enum TWorkPageKind : int {
    wpkInfo = 0, // the record view of one record type
    wpkToday = 1,
    wpkCalendar = 2,
    wpkAdvancedFind = 3, // the Search page
    wpkRecycleBin = 4,
};
