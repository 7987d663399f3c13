#pragma once
// How a record editor steps through the rows of the record view behind it
// without knowing the view: it asks the process-wide record navigator (the
// main window), which hands the question to the current record view. Change
// listeners tell the editors when the rows or the position changed.

#include "util/ycContnrs.h"

class IInfoRecordNavigator;

using TInfoRecordNavigatorChange = TMethod<IInfoRecordNavigator *>;

class IInfoRecordNavigator
{
public:
    virtual ~IInfoRecordNavigator() = default;
    // The record type id of the rows; the none id when there are none.
    virtual int GetInfoType() = 0;
    virtual bool CanFirst(int recordID) = 0;
    virtual bool CanPrior(int recordID) = 0;
    virtual bool CanNext(int recordID) = 0;
    virtual bool CanLast(int recordID) = 0;
    // Each moves and returns the id of the record now current, or the none id.
    virtual int First(int recordID) = 0;
    virtual int Prior(int recordID) = 0;
    virtual int Next(int recordID) = 0;
    virtual int Last(int recordID) = 0;
    virtual void AddChangeListener(const TInfoRecordNavigatorChange &listener) = 0;
    virtual void RemoveChangeListener(const TInfoRecordNavigatorChange &listener) = 0;
};

// The main window's record navigator, nullptr while there is no main window.
IInfoRecordNavigator *CurrentInfoRecordNavigator();
