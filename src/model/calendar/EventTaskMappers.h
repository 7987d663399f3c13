#pragma once
// How events, tasks, changed occurrences and their attachments are saved.
// Beyond the record row: the attachment rows (kept while the record is in
// the recycle bin, removed with it when it is purged), the changed and
// deleted occurrences of events, the reminder flags of the contacts whose
// birthday or anniversary events go to or come back from the recycle bin,
// and the completed copy a recurring task leaves behind.

#include "EventTaskCodes.h"
#include "ycInfoMapper.h"

#include <QList>

class TEventTaskBase;
class TEventTaskAttachments;
class TEventTaskAttachment;
class TEvent;
class TDeletedEventItems;
class TContact;
struct TAnniversarySource;

class TEventTaskMapperBase : public TInfoObjectMapper
{
public:
    void Insert(TDomainObject *object) override;
    void Update(TDomainObject *object) override;
    void WriteAttachments(TEventTaskBase &record, const TEventTaskAttachments &list);
    IDataSetSourcePtr OpenAttachments(const TEventTaskBase &record, int cursorKind);
    // Clears the list and fills it from the record's rows.
    virtual void LoadAttachments(const TEventTaskBase &record, TEventTaskAttachments &list);

protected:
    static TEventTaskBase *AsEventTask(TDomainObject *object);
    void WriteAttachmentsIfModified(TEventTaskBase *record);
};

class TEventMapper : public TEventTaskMapperBase
{
public:
    // A live event goes to the recycle bin with everything it owns; a
    // birthday or anniversary event switches its contact's reminder off. An
    // event already there is purged with its rows.
    void Delete(TDomainObject *object) override;
    void Insert(TDomainObject *object) override;
    void Update(TDomainObject *object) override;
    void Restore(TDomainObject *object) override;

    virtual void SetHasSpecialItem(int eventID);
    virtual void SaveDeletedOccurrences(const QList<TDateTime> &times, int eventID);
    // The contact's event of that kind, made or brought up to date (and out
    // of the recycle bin) and saved.
    virtual void SaveContactEvent(const TAnniversarySource &source, TAnniversaryType type, qint64 remindMinutes);
    void SaveContactEvent(const TContact &contact, TAnniversaryType type, qint64 remindMinutes);
    // Purges the contact's events of that kind (of every kind for None)
    // through this mapper, with their rows and links, in or out of the
    // recycle bin.
    virtual void DeleteAnniversaryEvent(int contactID, TAnniversaryType type);
    void SetContactRemindFlag(int contactID, TAnniversaryType type, bool value);
    // Purges one event in a transaction and tells the deleted-observers.
    void PurgeObject(TDomainObject *object);

private:
    static TEvent *AsEvent(TDomainObject *object);
    void SaveExceptionLists(TEvent *event);
};

class TEventItemMapper : public THeModificationTrackObjectMapperBase
{
public:
    void Insert(TDomainObject *object) override;
    void Update(TDomainObject *object) override;
    void Delete(TDomainObject *object) override;

private:
    static void FollowEvent(TDomainObject *object);
};

class TTaskMapper : public TEventTaskMapperBase
{
public:
    void Validate(TDomainObject *object) override;
    // A new recurring master saved already completed is first stored open,
    // so that its completion makes the completed copy and moves it on.
    void SaveObject(TDomainObject *object) override;
};
