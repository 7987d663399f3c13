/*
 * Sets up a fresh contact database for each test and the view state a window would have open on
 * it. SetUp runs the base first, registers the modules, files four contacts and saves a view
 * setting, then opens that setting and a row set as the tests' "current" ones. TearDown lets go of
 * both before the base class closes down.
 */
#pragma once
// A data file with contacts in the root folder, a sub-folder and the recycle
// bin, the views and export registered, and the program folder's report
// template in reach. The root folder's view sorts by name descending.

#include "EventTaskTestSupport.h"
#include "ImportExportModule.h"
#include "lists/InfoViewDataSet.h"
#include "ViewsModule.h"
#include "ycAppInfo.h"
#include "ycFolder.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycViewSetting.h"
#include "ycViewSettingStore.h"

class ContactFileTest : public EventTaskFileTest
{
protected:
    void SetUp() override
    {
        EventTaskFileTest::SetUp();
        TAppInfo::SetAppPath(QStringLiteral(QV_TEST_DATA "/../../resources"));
        TViewsModule::Register();
        TImportExportModule::Register();
        contacts = TInfoClass::FindByClassName(QStringLiteral("TContact"));
        typeID = contacts->GetInfoTypeID();
        root = RootFolderOf(*contacts);
        sub = NewFolder(root, QStringLiteral("Friends"));
        NewNamedContact(QStringLiteral("Ann"), root);
        NewNamedContact(QStringLiteral("Cid"), root);
        NewNamedContact(QStringLiteral("Bob"), sub);
        // Filed in the root folder but flagged as deleted, so that a range which forgets to leave
        // out the recycle bin shows one name too many.
        NewNamedContact(QStringLiteral("Dee"), root, true);
        std::unique_ptr<TViewSetting> view = TViewSettingSources::Open(typeID, root, vstFolder);
        view->GetGridViewSetting().SortInfo.Clear();
        view->GetGridViewSetting().SortInfo.Add(QStringLiteral("C_Title"), TGridSortField::SortDescending);
        view->Save();
        // Opened again after the save, so the tests work with the sort as it was stored.
        currentSetting = TViewSettingSources::Open(typeID, root, vstFolder);
        TInfoViewDataSet::TArgs args{root};
        // Ascending, the opposite of the saved view. The order of the names thus tells whether a
        // test got these rows or rows sorted by the stored setting.
        args.orderBy = QStringLiteral(" ORDER BY C_Title");
        current = TInfoViewDataSet::Create(*contacts, args);
    }
    void TearDown() override
    {
        // The rows and the setting came from the data file, so they are released before the base
        // takes it down.
        current.reset();
        currentSetting.reset();
        TAppInfo::SetAppPath(QString());
        EventTaskFileTest::TearDown();
    }
    int NewFolder(int parent, const QString &name)
    {
        auto folder = TFolder::Create();
        folder->SetInfoTypeID(typeID);
        folder->SetParentID(parent);
        folder->SetName(name);
        folder->SetOrder(TFolderGateway::GetNextOrder());
        folder->Save();
        return folder->GetID();
    }
    TDomainObjectPtr<TInfoObject> NewNamedContact(const QString &name, int folderID, bool deleted = false)
    {
        TDomainObjectPtr<TInfoObject> contact = contacts->Create();
        // Gives each required field that is still empty a value, so that the contact can be saved:
        // 1 for a calendar ID and 0 for the rest. The primary key is left alone.
        for (const auto &field : contact->DataSet().Fields())
            if (field->Def().required && field->IsNull() && !field->Def().primaryKey)
                field->SetValue(field->FieldName().endsWith(QLatin1String("CalendarID")) ? QVariant(1) : QVariant(0));
        contact->SetName(name);
        contact->GetFolders().Add(folderID, QStringLiteral("folder"));
        contact->SetDeletedFlag(deleted);
        contact->Save();
        return contact;
    }
    // Moves the data set from its first record to its end; a caller that cares about the current
    // record has to restore it.
    static QStringList Names(TDataSet &dataSet)
    {
        QStringList names;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            names << dataSet.FieldByName(QStringLiteral("C_Title")).Value().toString();
        return names;
    }
    TDataSet &CurrentRows() const { return current->DataSet(); }

    const TInfoClass *contacts = nullptr;
    int typeID = 0;
    int root = 0;
    int sub = 0;
    std::unique_ptr<TViewSetting> currentSetting;
    std::unique_ptr<TInfoViewDataSet> current;
    TMsgBoxRecorder boxes;
};
