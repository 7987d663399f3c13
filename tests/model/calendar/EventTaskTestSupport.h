/*
 * Puts a test on a real data file. SetUp fixes the process-wide state (locale, home folder, clock,
 * options, registered classes) before it creates the file, and TearDown undoes this starting from
 * the file. Connection, Scalar and Count read the tables by SQL, while the New helpers go through
 * the record classes. A derived fixture with its own SetUp has to call this one before it touches
 * the model.
 */
#pragma once
// The whole model on a new data file in a temporary folder, with an English
// locale and a fixed clock (2024-03-01 08:00), and helpers that make saved
// events, tasks and contacts.

#include "CalendarMgr.h"
#include "CalendarModel.h"
#include "EventRecord.h"
#include "HeDBFileBase.h"
#include "TaskRecord.h"
#include "db/ycDB.h"
#include "util/ycDateTime.h"
#include "util/ycFormat.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "ycOptions.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline TDateTime At(int year, int month, int day, int hour = 0, int minute = 0)
{
    return EncodeDateTime(year, month, day, hour, minute, 0, 0);
}

class EventTaskFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A default-constructed QLocale copies the current default, so it has to be taken before
        // the next line changes that default.
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("QUORVANE_HOME", dir.path().toUtf8());
        SetNowProvider([] { return At(2024, 3, 1, 8, 0); });
        TOptions::FreeInstance();
        TCalendarModel::Register();
        // The file is opened last, when the record classes are already registered; TearDown
        // releases it before they are unregistered.
        THeDBFileBase::Instance()->CreateAndOpen(dir.filePath(QStringLiteral("events.hef")), QString());
    }
    void TearDown() override
    {
        // The temporary folder is removed by the destructor of dir, which runs after TearDown, so
        // the file is released by then.
        THeDBFileBase::FreeInstance();
        TCalendarModel::Unregister();
        TOptions::FreeInstance();
        SetNowProvider({});
        qunsetenv("QUORVANE_HOME");
        QLocale::setDefault(savedLocale);
    }

    TycConnectionBase &Connection() const { return *GetCurrentConnection(); }
    // Gives the first column of the first row. Without a row the result is an invalid QVariant,
    // which toInt turns into 0, so a failed ID lookup reads as 0.
    QVariant Scalar(const QString &sql) const
    {
        IDataSetSourcePtr rows = Connection().OpenQuery(sql, ckReadOnly);
        TDataSet &dataSet = rows->GetDataSet();
        dataSet.First();
        return dataSet.Eof() ? QVariant() : dataSet.Fields().front()->Value();
    }
    // The condition goes into the SQL as it stands, so the caller doubles an apostrophe inside a
    // quoted value.
    int Count(const QString &table, const QString &condition = QStringLiteral("1=1")) const
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition)).toInt();
    }
    int RootFolderOf(const TInfoClass &infoClass) const
    {
        return TInfoTypeMgr::Instance().GetRootFolderID(infoClass.GetInfoTypeID());
    }

    // Not saved: the caller adds what the case needs.
    TEvent::TPtr NewEvent(const QString &content, TDateTime start, TDateTime end)
    {
        TEvent::TPtr event = TEvent::Create();
        event->SetContent(content);
        event->SetStartTime(start);
        event->SetEndTime(end);
        event->GetFolders().Add(RootFolderOf(TEvent::StaticInfoClass()), QStringLiteral("root"));
        return event;
    }
    // A daily series from `first` (its first occurrence) for `count`
    // occurrences, or without end for count 0.
    void MakeDaily(TEvent &event, TDateTime first, int count)
    {
        event.SetRecurrencePattern(TRecurrencePatternType::Daily);
        event.SetDailySubPattern(TDailySubPattern::EveryNDays);
        event.SetRecurrenceFrequency(1);
        // The cast to whole days cuts off the time: 2024-03-01 09:00 becomes midnight of
        // 2024-03-01.
        event.SetRecurrenceStartDate(TDateTime(qint64(first)));
        event.SetRecurrenceTimes(count);
        event.SetRecurrenceRangeType(count > 0 ? TRecurrenceRangeType::EndAfterOccurrences
                                               : TRecurrenceRangeType::NoEndDate);
        // The first day counts as an occurrence, hence count - 1: three occurrences from 1 March
        // end on 3 March. An endless series gets no end date here.
        if (count > 0)
            event.SetRecurrenceEndDate(TDateTime(qint64(first)) + count - 1);
    }
    TTask::TPtr NewTask(const QString &content)
    {
        TTask::TPtr task = TTask::Create();
        task->SetContent(content);
        task->GetFolders().Add(RootFolderOf(TTask::StaticInfoClass()), QStringLiteral("root"));
        return task;
    }
    // A saved contact row, through the record class the model registered.
    int NewContact(const QString &title)
    {
        const TInfoClass *contactClass = TInfoClass::FindByClassName(QStringLiteral("TContact"));
        auto contact = contactClass->Create();
        // Fills required columns that are still null, so that the row can be saved: names ending
        // in CalendarID get the default calendar, others 0. The primary key is left alone.
        for (const auto &field : contact->DataSet().Fields())
            if (field->Def().required && field->IsNull() && !field->Def().primaryKey)
                field->SetValue(field->FieldName().endsWith(QLatin1String("CalendarID"))
                                    ? QVariant(TCalendarMgr::Instance()->GetDefaultCalendarID())
                                    : QVariant(0));
        contact->SetName(title);
        contact->Save();
        return contact->GetID();
    }

    QTemporaryDir dir;
    QLocale savedLocale;
};
