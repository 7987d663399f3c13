#pragma once
// Start-up registration of events and tasks: the full record classes and
// their mappers take the place of the record layer's stand-ins, and the
// changed occurrences and labels get theirs. The whole-model start-up
// (TCalendarModel::Register) calls it after the record model.

class TEventTaskModel
{
public:
    // Idempotent.
    static void Register();
    static void Unregister();
};
