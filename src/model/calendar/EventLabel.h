#pragma once
// Labels of events and tasks: a named colour from a per-file list
// (T_EventLabel, T_TaskLabel). A new data file has eleven built-in labels in
// each, ids 1-11 for label types 0-10. A record keeps the label id and a copy
// of the label's colour.

#include "domain/HeDataMapperBase.h"
#include "domain/ycDomainBase.h"

// Label ids with a fixed use.
inline constexpr int NewEventLabelID = 1;
inline constexpr int HolidayEventLabelID = 5;
inline constexpr int BirthdayEventLabelID = 6;
inline constexpr int AnniversaryEventLabelID = 7;
inline constexpr int NewTaskLabelID = 1;

class TEventTaskLabelBase : public TDomainObject
{
public:
    static constexpr int BuiltInLabelCount = 11;

    int GetColor() const;
    int GetLabelType() const;
};

class TEventLabel : public TEventTaskLabelBase
{
    YC_DOMAIN_CLASS(TEventLabel)
public:
    // A type above 10 asserts.
    static QString GetDefaultLabelName(int labelType);
    static int GetDefaultLabelColor(int labelType);
};

class TTaskLabel : public TEventTaskLabelBase
{
    YC_DOMAIN_CLASS(TTaskLabel)
public:
    static QString GetDefaultLabelName(int labelType);
    static int GetDefaultLabelColor(int labelType);
};

// Deleting a label first detaches it from the records of its kind: they are
// left without a label and with the default colour.
class TEventTaskLabelMapperBase : public THeDataMapper
{
public:
    void Delete(TDomainObject *object) override;
    // "T_EventLabel" -> "T_Event"; asserts the suffix.
    static QString RecordTableOf(const QString &labelTable);
};

class TEventLabelMapper : public TEventTaskLabelMapperBase {};
class TTaskLabelMapper : public TEventTaskLabelMapperBase {};

class TEventTaskLabelGatewayBase
{
public:
    // labelClassName: "TEventLabel" or "TTaskLabel".
    static void UpdateName(const QString &labelClassName, int id, const QString &name);
    // Every label row in the order the table gives them.
    static IDataSetSourcePtr FindAll(const QString &labelClassName);
};
