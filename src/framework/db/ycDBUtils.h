#pragma once
// Data-set value helpers shared by the whole program: the null date and the
// none id conventions, blob comparison, and going back to a saved position.

#include "ycDataSet.h"

class TDBUtils
{
public:
    static bool IsNullDate(TDateTime value) { return value == NullDate; }
    static bool IsNullTime(TDateTime value) { return value == NullDate; }
    static bool IsNullDateTime(TDateTime value) { return value == NullDate; }
    static bool IsNullID(int id) { return id == NoneID; }
    // Same size and bytes (two NULLs are the same, NULL and empty are not).
    static bool SameBlobFields(const TField &a, const TField &b);
    // Moves to the bookmark when its row is still there. Answers whether the
    // data set stands on it now; a refused or failed move answers False.
    static bool GotoBookmark(TDataSet &dataSet, const TBookmark &bookmark);
};
