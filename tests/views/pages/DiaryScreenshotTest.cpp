// Pictures of the diary page and the diary editor on the sample data file
// for a person to look at: runs only when QV_DIARY_SHOTS names a folder and
// QV_DEMO_FILE the sample file.
#include "navigators/DiaryNavigatorFrame.h"
#include "editors/EditDiaryForm.h"
#include "editors/EditInfoFormRegistry.h"
#include "CalendarModel.h"
#include "HeSQLiteDBFile.h"
#include "pages/InfoViewBaseForm.h"
#include "MainForm.h"
#include "ViewsModule.h"

#include "Diary.h"
#include "grid/ycGridView.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycOptions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(DiaryScreenshots, DiaryPageAndEditorOnTheSampleFile)
{
    const QString folder = qEnvironmentVariable("QV_DIARY_SHOTS");
    const QString demo = qEnvironmentVariable("QV_DEMO_FILE");
    if (folder.isEmpty() || demo.isEmpty())
        GTEST_SKIP() << "set QV_DIARY_SHOTS and QV_DEMO_FILE to write the pictures";
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("Demo.hef"));
    ASSERT_TRUE(QFile::copy(demo, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    qputenv("QUORVANE_HOME", dir.path().toUtf8());
    TOptions::FreeInstance();
    TCalendarModel::Register();
    TViewsModule::Register();
    THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
    TMsgBoxRecorder messages;
    THeDBFileBase::Instance()->OpenFile(copy, QString());
    QDir().mkpath(folder);
    {
        TMainForm form;
        form.resize(1200, 780);
        form.show();
        // The first showing opens the start-up page first.
        QApplication::processEvents();
        form.ShowWorkPageOfKind(wpkInfo, TDiary::StaticInfoClass().GetInfoTypeID());
        QApplication::processEvents();
        auto *navigator = form.findChild<TDiaryNavigatorFrame *>();
        ASSERT_NE(navigator, nullptr);
        navigator->DateRangeTree()->expandAll();
        auto *view = dynamic_cast<TInfoViewBaseForm *>(form.GetCurrentWorkPage());
        ASSERT_NE(view, nullptr);
        view->GetGridView()->SetFocusedRow(1);
        view->GetGridView()->SelectFocusedRow();
        QApplication::processEvents();
        EXPECT_TRUE(form.grab().save(folder + "/diary-page.png"));

        // A second entry on the day of the first one, so the editor shows its tabs.
        const int id = view->GetCurrentInfo()->GetID();
        auto shown = TDiary::Create(id, false);
        auto second = TDiary::Create();
        second->SetDate(shown->GetDate());
        second->SetIconKind(5);
        second->SetName(QStringLiteral("Evening notes"));
        second->GetFolders().Add(TInfoTypeMgr::Instance().GetRootFolderID(TDiary::StaticInfoClass().GetInfoTypeID()),
                                 QStringLiteral("Diary"));
        second->Save();
        TEditInfoBaseForm *editor = TEditInfoBaseForm::OpenInfo(TDiary::StaticInfoClass(), NoneID, id);
        ASSERT_NE(editor, nullptr);
        editor->resize(720, 600);
        QApplication::processEvents();
        EXPECT_TRUE(editor->grab().save(folder + "/diary-editor.png"));
        TEditInfoFormRegistry::Instance().CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    THeDBFileBase::FreeInstance();
    TOptions::FreeInstance();
    qunsetenv("QUORVANE_HOME");
}

} // namespace
