#pragma once
// Emptying the recycle bin: the records of one type, or of all eleven, that
// are marked deleted are removed with their links and dependent rows in one
// transaction. A failure leaves every recycle bin as it was and is shown.

class TRecycleBinManager
{
public:
    // False when it failed; the user has been shown why.
    static bool EmptyAll();
    static bool EmptyInfoType(int infoTypeID);
};
