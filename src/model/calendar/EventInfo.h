#pragma once
// What the calendar views, the editors, the reminder engine and the importer
// see of one event, task or changed occurrence: IEventInfo to read it,
// IWritableEventInfo to change it. TEventInfoRow implements both over the
// columns of a domain object's own row, so that an event and a changed
// occurrence (which keeps the same columns in T_EventItem) serve them alike.

#include "EventTaskCodes.h"
#include "util/ycDateTime.h"
#include "domain/ycDomainBase.h"

#include <QString>
#include <limits>

class TField;

class IEventInfo
{
public:
    virtual ~IEventInfo() = default;
    // NoneID for no label.
    virtual int GetLabelID() const = 0;
    virtual int GetColor() const = 0;
    virtual QString GetContent() const = 0;
    virtual QString GetPlace() const = 0;
    virtual TDateTime GetStartTime() const = 0;
    virtual TDateTime GetEndTime() const = 0;
    virtual bool GetWholeDayFlag() const = 0;
    virtual TEventTaskPriority GetPriority() const = 0;
    virtual TRemindType GetRemindType() const = 0;
    virtual qint64 GetRemindBeforeMinutes() const = 0;
    virtual QString GetRemindSoundFile() const = 0;
    virtual TDateTime GetRemindSpecialTime() const = 0;
    // The rich-text comment column, so that a comment is copied as a whole.
    virtual TField *GetCommentField() const = 0;
};

class IWritableEventInfo : public IEventInfo
{
public:
    virtual void SetLabelID(int value) = 0;
    virtual void SetColor(int value) = 0;
    virtual void SetContent(const QString &value) = 0;
    virtual void SetPlace(const QString &value) = 0;
    virtual void SetStartTime(TDateTime value) = 0;
    virtual void SetEndTime(TDateTime value) = 0;
    virtual void SetWholeDayFlag(bool value) = 0;
    virtual void SetPriority(TEventTaskPriority value) = 0;
    virtual void SetRemindType(TRemindType value) = 0;
    virtual void SetRemindBeforeMinutes(qint64 value) = 0;
    virtual void SetRemindSoundFile(const QString &value) = 0;
    virtual void SetRemindSpecialTime(TDateTime value) = 0;
};

// The column names shared by T_Event, T_Task and T_EventItem.
struct TEventColumns
{
    static inline const QString LabelID = QStringLiteral("C_LabelID");
    static inline const QString Color = QStringLiteral("C_Color");
    static inline const QString Content = QStringLiteral("C_Content");
    static inline const QString Place = QStringLiteral("C_Place");
    static inline const QString StartTime = QStringLiteral("C_StartTime");
    static inline const QString EndTime = QStringLiteral("C_EndTime");
    static inline const QString WholeDayFlag = QStringLiteral("C_WholeDayFlag");
    static inline const QString Priority = QStringLiteral("C_Priority");
    static inline const QString RemindType = QStringLiteral("C_RemindType");
    static inline const QString RemindBeforeMinutes = QStringLiteral("C_RemindBeforeMinutes");
    static inline const QString RemindSpecialTime = QStringLiteral("C_RemindSpecialTime");
    static inline const QString RemindSoundFile = QStringLiteral("C_RemindSoundFile");
    static inline const QString Comment = QStringLiteral("C_Comment");
};

// The colour value that means "the default colour".
inline constexpr int DefaultEventColor = 536870912;

// The minutes column is 32 bits wide: a larger lead saturates instead of
// wrapping to a reminder at a nonsense moment.
inline int SaturateRemindMinutes(qint64 value)
{
    constexpr qint64 low = std::numeric_limits<qint32>::min();
    constexpr qint64 high = std::numeric_limits<qint32>::max();
    return int(value < low ? low : value > high ? high : value);
}

template <class Base>
class TEventInfoRow : public Base, public IWritableEventInfo
{
public:
    int GetLabelID() const override { return this->GetInteger(TEventColumns::LabelID); }
    int GetColor() const override { return this->FieldByName(TEventColumns::Color).AsInteger(); }
    QString GetContent() const override { return this->FieldByName(TEventColumns::Content).AsString(); }
    QString GetPlace() const override { return this->FieldByName(TEventColumns::Place).AsString(); }
    TDateTime GetStartTime() const override { return this->GetDateTime(TEventColumns::StartTime); }
    TDateTime GetEndTime() const override { return this->GetDateTime(TEventColumns::EndTime); }
    bool GetWholeDayFlag() const override { return this->FieldByName(TEventColumns::WholeDayFlag).AsBoolean(); }
    TEventTaskPriority GetPriority() const override
    {
        return TEventTaskPriority(this->FieldByName(TEventColumns::Priority).AsInteger());
    }
    TRemindType GetRemindType() const override
    {
        return TRemindType(this->FieldByName(TEventColumns::RemindType).AsInteger());
    }
    qint64 GetRemindBeforeMinutes() const override
    {
        const TField &field = this->FieldByName(TEventColumns::RemindBeforeMinutes);
        return field.IsNull() ? 0 : qint64(qint32(field.AsLargeInt()));
    }
    QString GetRemindSoundFile() const override
    {
        return this->FieldByName(TEventColumns::RemindSoundFile).AsString();
    }
    TDateTime GetRemindSpecialTime() const override { return this->GetDateTime(TEventColumns::RemindSpecialTime); }
    TField *GetCommentField() const override { return this->DataSet().FindField(TEventColumns::Comment); }

    void SetLabelID(int value) override { this->SetInteger(TEventColumns::LabelID, value); }
    void SetColor(int value) override { this->FieldByName(TEventColumns::Color).SetAsInteger(value); }
    void SetContent(const QString &value) override { this->FieldByName(TEventColumns::Content).SetAsString(value); }
    void SetPlace(const QString &value) override { this->FieldByName(TEventColumns::Place).SetAsString(value); }
    void SetStartTime(TDateTime value) override { this->SetDateTime(TEventColumns::StartTime, value); }
    void SetEndTime(TDateTime value) override { this->SetDateTime(TEventColumns::EndTime, value); }
    void SetWholeDayFlag(bool value) override { this->FieldByName(TEventColumns::WholeDayFlag).SetAsBoolean(value); }
    void SetPriority(TEventTaskPriority value) override
    {
        this->FieldByName(TEventColumns::Priority).SetAsInteger(int(value));
    }
    void SetRemindType(TRemindType value) override
    {
        this->FieldByName(TEventColumns::RemindType).SetAsInteger(int(value));
    }
    // NoneID is the smallest 32-bit value too, so this column is written
    // directly, never through SetInteger's NULL convention.
    void SetRemindBeforeMinutes(qint64 value) override
    {
        this->FieldByName(TEventColumns::RemindBeforeMinutes).SetAsInteger(SaturateRemindMinutes(value));
    }
    void SetRemindSoundFile(const QString &value) override
    {
        this->FieldByName(TEventColumns::RemindSoundFile).SetAsString(value);
    }
    void SetRemindSpecialTime(TDateTime value) override
    {
        this->SetDateTime(TEventColumns::RemindSpecialTime, value);
    }
};
