#pragma once
// The record layer's stand-in for events. It puts the event type in its
// place among the eleven record types and lets this layer file, move and
// purge events as records. The event itself - times, recurrence, changed and
// deleted occurrences, reminders - is TEvent of the calendar model
// (EventRecord.h): it needs the recurrence engine, which sits above this
// layer, and it registers its class and mapper over this one at start-up.
// The stand-in has its own namespace so that both classes can live in one
// program; a unit includes one of the two headers, never both.

#include "ycInfoBase.h"

namespace RecordLayer {

class TEvent : public TInfoObject
{
    YC_INFO_CLASS(TEvent)
public:
    static QString NameFieldName() { return QStringLiteral("C_Content"); }
};

} // namespace RecordLayer

using RecordLayer::TEvent;
