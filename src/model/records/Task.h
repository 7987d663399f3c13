#pragma once
// The record layer's stand-in for tasks. It puts the task type in its place
// among the eleven record types and lets this layer file, move and purge
// tasks as records. The task itself - state, completion, recurrence - is
// TTask of the calendar model (TaskRecord.h): it needs the recurrence engine,
// which sits above this layer, and it registers its class and mapper over
// this one at start-up. The stand-in has its own namespace so that both
// classes can live in one program; a unit includes one of the two headers,
// never both.

#include "ycInfoBase.h"

namespace RecordLayer {

class TTask : public TInfoObject
{
    YC_INFO_CLASS(TTask)
public:
    static QString NameFieldName() { return QStringLiteral("C_Content"); }
};

} // namespace RecordLayer

using RecordLayer::TTask;
