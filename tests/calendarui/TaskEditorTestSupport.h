#pragma once
// A data file in a temporary folder with the calendar user interface
// registered, on a fixed clock (2024-03-01 08:00), for the task editor and
// its dialogs; message boxes are recorded.
#include "EditorFileTestSupport.h"
#include "CalendarEditors.h"
#include "CalendarModel.h"
#include "CalendarUIModule.h"
#include "editors/EditInfoFormRegistry.h"
#include "EditTaskForm.h"
#include "HeDBFileBase.h"
#include "HeSQLiteDBFile.h"
#include "TaskRecord.h"
#include "ViewsModule.h"
#include "dateedit/ycDateBox.h"
#include "dateedit/ycDateEditBase.h"
#include "util/ycDateTime.h"
#include "ycInfoClass.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycOptions.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace taskui {

inline TDateTime At(int y, int m, int d, int h = 0, int min = 0)
{
    return EncodeDateTime(y, m, d, h, min, 0, 0);
}

template <class W>
W *Find(QWidget *editor, const char *name)
{
    W *child = editor->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

inline QString DateText(const TycDateEditBase *edit)
{
    return edit->IsEmptyDate() ? QString() : DateTimeToQDate(edit->Date()).toString(Qt::ISODate);
}

// Types into a date editor's box as a person does; Return confirms it.
inline void TypeDate(TycDateEditBase *edit, const QString &text, bool confirm)
{
    TycDateBox *box = edit->DateBox();
    ASSERT_NE(box, nullptr);
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Delete);
    else
        QTest::keyClicks(box, text);
    if (confirm)
        QTest::keyClick(box, Qt::Key_Return);
}

struct TTaskValues
{
    TDateTime start = NullDate;
    TDateTime due = NullDate;
    TRemindType remind = TRemindType::None;
};

class TaskFileTest : public EditorFileTest
{
protected:
    TaskFileTest() : EditorFileTest(QStringLiteral("tasks.hef")) {}

    // The task tests close their editors before the file goes.
    void Reopen()
    {
        TEditInfoFormRegistry::Instance().CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorFileTest::Reopen();
    }

    static int SaveTask(const TTaskValues &values)
    {
        TTask::TPtr task = TTask::Create();
        task->SetContent(QStringLiteral("Report"));
        task->SetStartTime(values.start);
        task->SetEndTime(values.due);
        task->SetRemindType(values.remind);
        task->Save();
        return task->GetID();
    }

    static TEditTaskForm *Open(int id)
    {
        auto *editor =
            dynamic_cast<TEditTaskForm *>(TEditInfoBaseForm::OpenInfo(TTask::StaticInfoClass(), NoneID, id));
        EXPECT_NE(editor, nullptr);
        return editor;
    }

    static TTask &TaskOf(TEditTaskForm *editor) { return *dynamic_cast<TTask *>(editor->Record()); }
};

} // namespace taskui
