#pragma once
// The program as its user meets it: started through the composition the
// executable uses, on a copy of the sample file, with a home folder and a
// runtime folder of its own. Tests drive it by object names, menus and keys,
// answer its questions through the message-box recorder and check what it
// stored by starting it again on the same file.

#include "AppComposition.h"
#include "MainForm.h"
#include "util/ycMsgBoxRecorder.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QAction;
class QTreeWidgetItem;
class TInfoViewBaseForm;
class TInfoNavigatorFrame;

class WholeProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The language the program folder is set to; empty keeps the shipped one.
    virtual QString Language() const { return {}; }
    // False: the test starts the program itself.
    virtual bool StartsInSetUp() const { return true; }

    // Starts the program on the data file and waits until the file is open.
    void Start();
    // Starts it as a start from the desktop does, on the most recent file
    // or on a copy of the sample, and waits until its first show is done.
    void StartWithoutAFile();
    // Ends the program (as a signal does: no questions) and starts it again.
    void Restart();
    // Exit from the File menu; true when the main window closed.
    bool Exit();

    TMainForm &Form() const { return m_session->MainForm(); }
    QAction *MainAction(const char *name) const;
    // Runs the main window's command as its menu item does, once the window
    // has enabled it; false when it stays disabled.
    bool Command(const char *name) const;
    // The Go menu's entry with that caption.
    void Go(const QString &caption);
    TInfoViewBaseForm *View() const;
    TInfoNavigatorFrame *Navigator(const char *panelName) const;
    // Shows the folder of that name in the panel's folder tree.
    void ShowFolder(const char *panelName, const QString &folderName);
    // Shows the panel's top folder, which lists the type's records.
    void ShowTopFolder(const char *panelName);
    // Clicks into the record list, as the edit commands work on what has the focus.
    void FocusList();
    // Types into the toolbar's Locate box and presses Enter.
    void Locate(const QString &text);
    // The current record's ID in the record list, NoneID without one.
    int CurrentID() const;

    // The one shown top-level window of class T, or nullptr.
    template <class T> static T *ShownWindow()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<T *>(window); shown && shown->isVisible())
                return shown;
        return nullptr;
    }
    template <class T> static T *Child(const QObject *parent, const char *name)
    {
        T *child = parent->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Runs the action on the next modal dialog of class T once it runs.
    template <class T> static void OnNextModal(std::function<void(T *)> action)
    {
        auto *timer = new QTimer;
        timer->setInterval(10);
        auto ticks = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, action, ticks]() {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!dialog && ++*ticks < 500)
                return;
            timer->stop();
            timer->deleteLater();
            if (!dialog)
                return;
            const QPointer<T> running(dialog);
            action(dialog);
            // An action stopped by a failed assertion leaves the dialog
            // running, and the command that opened it would never return.
            if (running && running->isVisible() && ::testing::Test::HasFailure())
                running->reject();
        });
        timer->start();
    }

    // Types the text as a person would: Latin letters as keys, Chinese as
    // the input method hands it over.
    static void TypeText(QWidget *box, const QString &text);

    // A value of the open data file.
    static QVariant Scalar(const QString &sql);
    static int FolderID(const QString &name);

    QTemporaryDir dir;
    QString fileName;
    std::unique_ptr<TMsgBoxRecorder> boxes;

private:
    QString ProgramFolder();
    void Launch(const QString &dataFileName);

    std::unique_ptr<TAppSession> m_session;
};
