/*
 * Gives a test a fresh data file to work on and a small host that swaps pages in and out. SetUp
 * registers the models before the file is created. TearDown closes the file before it drops the
 * options. Prepare fills a record without saving it, so the caller can still adjust it first. The
 * page listener holds up to two pages between ShowWorkPage and FinishShowWorkPage.
 */
#include "ViewTestSupport.h"

#include "CalendarModel.h"
#include "HeSQLiteDBFile.h"
#include "ViewsModule.h"
#include "db/ycDB.h"
#include "ycFolder.h"
#include "ycInfoTypes.h"
#include "ycOptions.h"

void ViewFileTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    qputenv("QUORVANE_HOME", dir.path().toUtf8());
    TCalendarModel::Register();
    TViewsModule::Register();
    THeDBFileBase::RegisterClass<THeSQLiteDBFile>();
    messages = std::make_unique<TMsgBoxRecorder>();
    fileName = dir.filePath(QStringLiteral("views.hef"));
    THeDBFileBase::Instance()->CreateAndOpen(fileName, QString());
}

void ViewFileTest::TearDown()
{
    THeDBFileBase::FreeInstance();
    // The options live in this test's folder, which goes with it.
    TOptions::FreeInstance();
    messages.reset();
}

void ViewFileTest::Reopen()
{
    THeDBFileBase::FreeInstance();
    THeDBFileBase::Instance()->OpenFile(fileName, QString());
}

QVariant ViewFileTest::Scalar(const QString &sql) const
{
    IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(sql, ckReadOnly);
    // This reference comes from rows, so rows must stay in scope until the value is read. A query
    // without rows gives an invalid QVariant.
    TDataSet &dataSet = rows->GetDataSet();
    dataSet.First();
    return dataSet.Eof() ? QVariant() : dataSet.Fields().front()->Value();
}

int ViewFileTest::RootFolderOf(const TInfoClass &infoClass) const
{
    return TInfoTypeMgr::Instance().GetRootFolderID(infoClass.GetInfoTypeID());
}

int ViewFileTest::NewFolder(const TInfoClass &infoClass, int parentID, const QString &name) const
{
    auto folder = TFolder::Create();
    folder->SetInfoTypeID(infoClass.GetInfoTypeID());
    folder->SetParentID(parentID);
    folder->SetName(name);
    folder->SetOrder(TFolderGateway::GetNextOrder());
    folder->Save();
    return folder->GetID();
}

void ViewFileTest::MoveFolder(int folderID, int newParentID) const
{
    auto folder = TFolder::Create(folderID);
    folder->SetParentID(newParentID);
    folder->Save();
}

void ViewFileTest::Prepare(TInfoObject &record, const QString &name, int folderID) const
{
    // Required fields still null get 1 when their name ends in CalendarID and 0 otherwise. The
    // primary key is left alone.
    for (const auto &field : record.DataSet().Fields())
        if (field->Def().required && field->IsNull() && !field->Def().primaryKey)
            field->SetValue(field->FieldName().endsWith(QLatin1String("CalendarID")) ? QVariant(1) : QVariant(0));
    record.SetName(name);
    const int folder = folderID == NoneID ? RootFolderOf(record.InfoClass()) : folderID;
    record.GetFolders().Add(folder, QStringLiteral("folder"));
}

TTestPageListener::TTestPageListener()
{
    host.resize(1000, 700);
}

TTestPageListener::~TTestPageListener()
{
    // The pages go while the host still exists. A QPointer to a page already destroyed is null,
    // and deleting null does nothing.
    delete m_previous.data();
    delete m_current.data();
}

TWorkPageBaseForm *TTestPageListener::ShowWorkPage(const TWorkPageClass &pageClass)
{
    // With page A current, showing B leaves A as previous until FinishShowWorkPage. A second show
    // without a finish deletes A here.
    delete m_previous.data();
    m_previous = m_current;
    m_current = pageClass.create(&host);
    m_current->setGeometry(host.rect());
    ++pagesMade;
    return m_current;
}

void TTestPageListener::FinishShowWorkPage()
{
    if (m_previous && m_previous != m_current)
        delete m_previous.data();
    m_previous.clear();
    if (m_current)
        m_current->show();
}

TWorkPageBaseForm *TTestPageListener::GetCurrentWorkPage()
{
    return m_current ? m_current.data() : TNullWorkPageForm::Instance();
}

bool TTestPageListener::CanLeaveWorkPage(QString &reason)
{
    reason.clear();
    return m_current ? m_current->CanLeave(reason) : true;
}

void TTestPageListener::SaveWorkPageState()
{
    if (m_current)
        m_current->SaveState();
}
