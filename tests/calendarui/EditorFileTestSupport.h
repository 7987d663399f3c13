#pragma once
// A data file in a temporary folder with the calendar user interface
// registered, on a fixed clock (2024-03-01 08:00) and the US English
// locale, for the event and task editors; message boxes are recorded.
#include "CalendarEditors.h"
#include "CalendarModel.h"
#include "CalendarUIModule.h"
#include "editors/EditInfoFormRegistry.h"
#include "HeDBFileBase.h"
#include "HeSQLiteDBFile.h"
#include "ViewsModule.h"
#include "util/ycDateTime.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycOptions.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class EditorFileTest : public ::testing::Test
{
protected:
    explicit EditorFileTest(QString fileBaseName) : m_fileBaseName(std::move(fileBaseName)) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("QUORVANE_HOME", dir.path().toUtf8());
        SetNowProvider([] { return EncodeDateTime(2024, 3, 1, 8, 0, 0, 0); });
        TOptions::FreeInstance();
        TCalendarModel::Register();
        TViewsModule::Register();
        TCalendarUIModule::Register();
        THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
        messages = std::make_unique<TMsgBoxRecorder>();
        fileName = dir.filePath(m_fileBaseName);
        THeDBFileBase::Instance()->CreateAndOpen(fileName, QString());
    }

    void TearDown() override
    {
        TEditInfoFormRegistry::Instance().CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TCalendarEditors::Clear();
        THeDBFileBase::FreeInstance();
        TOptions::FreeInstance();
        messages.reset();
        SetNowProvider({});
        qunsetenv("QUORVANE_HOME");
        QLocale::setDefault(savedLocale);
    }

    // The file closed and opened again: what a test reads then was stored.
    // Open editors stay, so a test can still ask them for their record's id.
    void Reopen()
    {
        THeDBFileBase::FreeInstance();
        THeDBFileBase::Instance()->OpenFile(fileName, QString());
    }

    QTemporaryDir dir;
    QString fileName;
    QLocale savedLocale;
    std::unique_ptr<TMsgBoxRecorder> messages;

private:
    QString m_fileBaseName;
};
