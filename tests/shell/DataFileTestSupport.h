#pragma once
// Data files in a temporary folder, the program's writable folder pointed
// there, message boxes recorded, and the modal dialogs of the data-file
// flows answered as a person would.

#include "HeDBFileBase.h"
#include "HeSQLiteDBFile.h"
#include "CalendarModel.h"
#include "ycAppInfo.h"
#include "util/ycMsgBoxRecorder.h"
#include "db/ycSQLiteDB.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// Runs the action on the next modal dialog of class T, once it is running.
// The returned flag tells whether it ran; an answer nobody asked for gives
// up after five seconds, so it cannot answer a later test's dialog.
template <typename T>
std::shared_ptr<bool> OnNextModal(std::function<void(T *)> action)
{
    auto answered = std::make_shared<bool>(false);
    auto *timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, answered, ticks]() {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if ((!dialog || !dialog->isVisible()) && ++*ticks < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog && dialog->isVisible()) {
            *answered = true;
            action(dialog);
        }
    });
    timer->start();
    return answered;
}

// Picks the file in the next file dialog; an empty name cancels it.
inline std::shared_ptr<bool> AnswerFileDialog(const QString &fileName)
{
    return OnNextModal<QFileDialog>([fileName](QFileDialog *dialog) {
        if (fileName.isEmpty()) {
            dialog->reject();
            return;
        }
        // selectFile() leaves a focused name box alone: type the name as a person would.
        if (auto *edit = dialog->template findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(fileName);
        else
            dialog->selectFile(fileName);
        static_cast<QDialog *>(dialog)->accept();
    });
}

// Types the password into the next dialog that has edtPassword and presses OK;
// with cancel, presses Cancel instead.
inline std::shared_ptr<bool> AnswerPasswordDialog(const QString &password, bool cancel = false)
{
    return OnNextModal<QDialog>([password, cancel](QDialog *dialog) {
        if (cancel) {
            dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
            return;
        }
        dialog->findChild<QLineEdit *>(QStringLiteral("edtPassword"))->setText(password);
        dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
}

class DataFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("home")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("program")));
        qputenv("QUORVANE_HOME", Path(QStringLiteral("home")).toUtf8());
        TAppInfo::SetAppPath(Path(QStringLiteral("program")) + u'/');
        TCalendarModel::Register();
    }

    void TearDown() override
    {
        THeDBFileBase::FreeInstance();
        TAppInfo::SetAppPath(QString());
        qunsetenv("QUORVANE_HOME");
    }

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    static THeDBFileBase *DataFile() { return THeDBFileBase::Instance(); }

    // A new data file, closed cleanly.
    QString MakeDataFile(const QString &name, const QString &password = QString())
    {
        const QString fileName = Path(name);
        DataFile()->CreateAndOpen(fileName, password);
        DataFile()->Close();
        return fileName;
    }

    // As a run that ended without closing the file leaves it.
    static void MarkNotClosedProperly(const QString &fileName, const QString &password)
    {
        TycSQLiteConnection connection;
        connection.OpenDatabase(fileName, password);
        connection.ExecSQL(QStringLiteral("UPDATE T_Common SET C_CloseOK = 0"));
        connection.CloseDatabase();
    }

    // Runs the modal timers until the condition holds.
    static bool WaitFor(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

    QTemporaryDir m_dir;
    TMsgBoxRecorder m_boxes;
};
