#pragma once
// A new data file in a temporary folder with the whole model registered, the
// program's writable folder pointed there, message boxes recorded, and
// helpers that make records and folders the way the program does.

#include "HeDBFileBase.h"
#include "ycInfoBase.h"
#include "util/ycMsgBoxRecorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ViewFileTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the file and opens it again (what was saved is what is read).
    void Reopen();

    QVariant Scalar(const QString &sql) const;
    int RootFolderOf(const TInfoClass &infoClass) const;
    int NewFolder(const TInfoClass &infoClass, int parentID, const QString &name) const;
    void MoveFolder(int folderID, int newParentID) const;

    // A saved record filed in the folder (the type's root folder when none).
    template <class T>
    TDomainObjectPtr<T> NewRecord(const QString &name, int folderID = NoneID)
    {
        auto record = T::Create();
        Prepare(*record, name, folderID);
        record->Save();
        return record;
    }
    void Prepare(TInfoObject &record, const QString &name, int folderID) const;

    QTemporaryDir dir;
    QString fileName;
    std::unique_ptr<TMsgBoxRecorder> messages;
};

#include "WorkPage.h"
#include "WorkPageBaseForm.h"

#include <QPointer>
#include <QWidget>

// The main window's part in showing pages: pages are made inside a host
// widget, the previous one goes when the new one is finished.
class TTestPageListener : public IWorkPageNavigatorListener
{
public:
    TTestPageListener();
    ~TTestPageListener() override;

    TWorkPageBaseForm *ShowWorkPage(const TWorkPageClass &pageClass) override;
    void FinishShowWorkPage() override;
    TWorkPageBaseForm *GetCurrentWorkPage() override;
    bool CanLeaveWorkPage(QString &reason) override;
    void SaveWorkPageState() override;
    void SetWorkPageCaption(const QString &caption) override { captions << caption; }

    QWidget host;
    QStringList captions;
    int pagesMade = 0;

private:
    QPointer<TWorkPageBaseForm> m_current;
    QPointer<TWorkPageBaseForm> m_previous;
};
