/*
 * Pairs the calendar's record classes with the mappers that store them and connects the contact
 * mapper to the reminder events. Mappers are keyed by the static class name of their record.
 */
#include "EventTaskModel.h"

#include "ContactReminderEvents.h"
#include "EventItems.h"
#include "EventLabel.h"
#include "EventRecord.h"
#include "EventTaskMappers.h"
#include "TaskRecord.h"

void TEventTaskModel::Register()
{
    TDomainClassRegistry::Register<TEvent>();
    TDomainClassRegistry::Register<TTask>();
    TDomainClassRegistry::Register<TEventItem>();
    TDomainClassRegistry::Register<TEventLabel>();
    TDomainClassRegistry::Register<TTaskLabel>();
    TMapperRegistry::Register<TEventMapper>(TEvent::StaticClassName());
    TMapperRegistry::Register<TTaskMapper>(TTask::StaticClassName());
    TMapperRegistry::Register<TEventItemMapper>(TEventItem::StaticClassName());
    TMapperRegistry::Register<TEventLabelMapper>(TEventLabel::StaticClassName());
    TMapperRegistry::Register<TTaskLabelMapper>(TTaskLabel::StaticClassName());
    TContactMapper::SetReminderEvents(&TContactReminderEvents::Instance());
}

void TEventTaskModel::Unregister()
{
    // Takes back the contact mapper's pointer to the reminder events; the class and mapper
    // registrations stay in place.
    TContactMapper::SetReminderEvents(nullptr);
}
