/*
 * Connects the record types to the widgets that show and edit them by filling registries with
 * factories keyed by record class or navigator kind. TViewsModule::Register is the entry point and
 * runs the helpers here once, together with the registrations of the calendar, the editors, the
 * actions and the option pages. The record panes, view forms and navigators are built later, when
 * a factory is called with a parent widget. Several factories keep only a reference to a column
 * table, so those tables must live as long as the registries. The same view form registry also
 * decides which record types get a default grid layout from TViewInitialRowsProvider.
 */
#include "ViewsModule.h"

#include "navigators/AdvancedFindNavigatorFrame.h"
#include "desktopnotes/DesktopStickyNoteManager.h"
#include "CalendarModel.h"
#include "options/ContactOptionsFrame.h"
#include "pages/ContactViewForm.h"
#include "Diary.h"
#include "navigators/DiaryNavigatorFrame.h"
#include "pages/DiaryViewForm.h"
#include "EventRecord.h"
#include "panes/EventTaskAllFieldsFrames.h"
#include "lists/EventViewDataSet.h"
#include "panes/EventViewFilterFrame.h"
#include "pages/EventViewForm.h"
#include "TaskRecord.h"
#include "lists/TaskViewDataSet.h"
#include "panes/TaskViewFilterFrame.h"
#include "pages/TaskViewForm.h"
#include "OptionsPageRegistry.h"
#include "editors/EditInfoFormRegistry.h"
#include "pages/InfoActions.h"
#include "editors/RecordEditForms.h"
#include "ShellServices.h"
#include "navigators/InfoNavigatorFrame.h"
#include "navigators/MultiTypesInfoNavigatorFrame.h"
#include "NavigatorFactory.h"
#include "pages/RecordViewForms.h"
#include "navigators/RecycleBinNavigatorFrame.h"
#include "options/StickyNoteOptionsFrame.h"
#include "ycInfoTypes.h"
#include "Contact.h"
#include "panes/ContactAllFieldsFrame.h"
#include "EmailAccount.h"
#include "FTPAccount.h"
#include "FavoriteURL.h"
#include "Note.h"
#include "Password.h"
#include "panes/RecordAllFieldsFrames.h"
#include "SoftRegCode.h"
#include "StickyNote.h"
#include "util/ycException.h"


namespace {

// Registers a details pane that lists the given rows and treats no field as encrypted; the empty
// braces stand where RegisterSecretRows passes the names. The factory captures the vector by
// reference and runs long after this call returns, so pass a table with static lifetime, never a
// temporary.
template <class Record>
void RegisterRows(const std::vector<TViewFieldEntry> &rows)
{
    TInfoDetailsFrame::RegisterDetailsFrame(Record::StaticInfoClass(), [&rows](QWidget *parent) {
        return new TRecordAllFieldsFrame(rows, {}, parent);
    });
}

// Works like RegisterRows, with the same lifetime rule for the table, but also hands the pane the
// record type's encrypted field names. These are fetched each time a pane is built, not at
// registration.
template <class Record>
void RegisterSecretRows(const std::vector<TViewFieldEntry> &rows)
{
    TInfoDetailsFrame::RegisterDetailsFrame(Record::StaticInfoClass(), [&rows](QWidget *parent) {
        return new TRecordAllFieldsFrame(rows, Record::GetEncryptedFieldNames(), parent);
    });
}

// Derives the details rows from the view's columns by leaving out C_Content and keeping the order
// of the rest. A column added to the sticky note table therefore appears in the details pane as
// well.
const std::vector<TViewFieldEntry> &StickyNoteDetailsRows()
{
    // The list is built on the first call and then kept for the life of the program. RegisterRows
    // holds a reference to it, so a plain local vector would leave the factory with a dangling
    // one.
    static const std::vector<TViewFieldEntry> rows = [] {
        std::vector<TViewFieldEntry> result;
        // Wrapping both sides in QLatin1String compares the characters of the names; comparing two
        // char pointers would compare addresses.
        for (const TViewFieldEntry &entry : RecordViewTables::StickyNoteColumns())
            if (QLatin1String(entry.field) != QLatin1String("C_Content"))
                result.push_back(entry);
        return result;
    }();
    return rows;
}

// Four types have pane classes of their own; the others share TRecordAllFieldsFrame and differ
// only in their rows and encrypted names. A type whose table holds encrypted fields belongs with
// RegisterSecretRows, because RegisterRows passes no such names to the pane.
void RegisterDetailsFrames()
{
    TInfoDetailsFrame::RegisterDetailsFrame(TEvent::StaticInfoClass(),
                                            [](QWidget *parent) { return new TEventAllFieldsFrame(parent); });
    TInfoDetailsFrame::RegisterDetailsFrame(TTask::StaticInfoClass(),
                                            [](QWidget *parent) { return new TTaskAllFieldsFrame(parent); });
    TInfoDetailsFrame::RegisterDetailsFrame(TContact::StaticInfoClass(), [](QWidget *parent) {
        return new TContactAllFieldsFrame(parent);
    });
    TInfoDetailsFrame::RegisterDetailsFrame(TDiary::StaticInfoClass(), [](QWidget *parent) {
        return new TDiaryAllFieldsFrame(parent);
    });
    RegisterRows<TNote>(RecordViewTables::NoteColumns());
    RegisterRows<TStickyNote>(StickyNoteDetailsRows());
    RegisterSecretRows<TPassword>(RecordViewTables::PasswordColumns());
    RegisterSecretRows<TSoftRegCode>(RecordViewTables::SoftRegCodeColumns());
    RegisterSecretRows<TFTPAccount>(RecordViewTables::FTPAccountColumns());
    RegisterSecretRows<TFavoriteURL>(RecordViewTables::FavoriteURLColumns());
    // Email accounts pass bands instead of a column list, so the factory is written out here; the
    // encrypted names are passed just as in RegisterSecretRows.
    TInfoDetailsFrame::RegisterDetailsFrame(TEmailAccount::StaticInfoClass(), [](QWidget *parent) {
        return new TRecordAllFieldsFrame(RecordViewTables::EmailAccountBands(),
                                         TEmailAccount::GetEncryptedFieldNames(), parent);
    });
}

// One form class serves several record types, so the type, its columns and its encrypted names are
// all constructor arguments. The columns are captured by reference and must outlive the registry.
template <class Record>
void RegisterSecretForm(const std::vector<TViewFieldEntry> &columns)
{
    TInfoViewBaseForm::RegisterViewForm(Record::StaticInfoClass(), [&columns](QWidget *parent) {
        return new TSecretViewForm(Record::StaticInfoClass(), columns, Record::GetEncryptedFieldNames(), parent);
    });
}

// A record type registered here also gets its default grid layout from GridViewSetting, which
// looks for the view form class. Leaving a type out thus changes what a new data file stores for
// it.
void RegisterViewForms()
{
    TInfoViewBaseForm::RegisterViewForm(TContact::StaticInfoClass(),
                                        [](QWidget *parent) { return new TContactViewForm(parent); });
    TInfoViewBaseForm::RegisterViewForm(TDiary::StaticInfoClass(),
                                        [](QWidget *parent) { return new TDiaryViewForm(parent); });
    TInfoViewBaseForm::RegisterViewForm(TNote::StaticInfoClass(),
                                        [](QWidget *parent) { return new TNoteViewForm(parent); });
    TInfoViewBaseForm::RegisterViewForm(TStickyNote::StaticInfoClass(),
                                        [](QWidget *parent) { return new TStickyNoteViewForm(parent); });
    TInfoViewBaseForm::RegisterViewForm(TEmailAccount::StaticInfoClass(),
                                        [](QWidget *parent) { return new TEmailAccountViewForm(parent); });
    TInfoViewBaseForm::RegisterViewForm(TEvent::StaticInfoClass(),
                                        [](QWidget *parent) { return new TEventViewForm(parent); });
    TInfoViewBaseForm::RegisterViewForm(TTask::StaticInfoClass(),
                                        [](QWidget *parent) { return new TTaskViewForm(parent); });
    // Events and tasks are the two types that also register a data set class and a filter frame
    // here, each under the same info class as its view form.
    TInfoViewDataSet::RegisterDataSetClass(TEvent::StaticInfoClass(), TInfoViewDataSet::ClassOf<TEventViewDataSet>());
    TInfoViewDataSet::RegisterDataSetClass(TTask::StaticInfoClass(), TInfoViewDataSet::ClassOf<TTaskViewDataSet>());
    TInfoViewFilterFrame::RegisterFilterFrame(TEvent::StaticInfoClass(),
                                              [](QWidget *parent) { return new TEventViewFilterFrame(parent); });
    TInfoViewFilterFrame::RegisterFilterFrame(TTask::StaticInfoClass(),
                                              [](QWidget *parent) { return new TTaskViewFilterFrame(parent); });
    RegisterSecretForm<TPassword>(RecordViewTables::PasswordColumns());
    RegisterSecretForm<TSoftRegCode>(RecordViewTables::SoftRegCodeColumns());
    RegisterSecretForm<TFTPAccount>(RecordViewTables::FTPAccountColumns());
    RegisterSecretForm<TFavoriteURL>(RecordViewTables::FavoriteURLColumns());
}

void RegisterNavigators()
{
    TNavigatorFactory::RegisterNavigator(nkInfo, [](QWidget *panel, const TNavBarPanelInfo &info) -> QWidget * {
        auto *navigator = new TInfoNavigatorFrame(panel);
        // The panel description names its record class as text. The name must belong to a
        // registered class, because the next step takes the type id from the class found.
        const TInfoClass *infoClass = TInfoClass::FindByClassName(info.infoClassName);
        YC_ASSERT(infoClass != nullptr);
        navigator->SetInfoTypeID(infoClass->GetInfoTypeID());
        return navigator;
    });
    TNavigatorFactory::RegisterNavigator(nkMultiTypesInfo, [](QWidget *panel, const TNavBarPanelInfo &info) -> QWidget * {
        auto *navigator = new TMultiTypesInfoNavigatorFrame(panel);
        // The class names arrive as one comma-separated string: "A,B" becomes the two names "A"
        // and "B". The split does not trim, so a blank after the comma would become part of the
        // second name.
        navigator->SetInfoClasses(TInfoTypeMgr::Instance().GetInfoClasses(info.infoClassNames.split(QLatin1Char(','))));
        return navigator;
    });
    TNavigatorFactory::RegisterNavigator(nkDiary, [](QWidget *panel, const TNavBarPanelInfo &) -> QWidget * {
        return new TDiaryNavigatorFrame(panel);
    });
    TNavigatorFactory::RegisterNavigator(nkRecycleBin, [](QWidget *panel, const TNavBarPanelInfo &) -> QWidget * {
        return new TRecycleBinNavigatorFrame(panel);
    });
    TNavigatorFactory::RegisterNavigator(nkAdvancedFind, [](QWidget *panel, const TNavBarPanelInfo &) -> QWidget * {
        return new TAdvancedFindNavigatorFrame(panel);
    });
}

} // namespace

// Answers with the view form's own default grid XML when the GUID belongs to a known class that
// has a view form registered. An unknown GUID, or a class without a view form, goes to the
// calendar provider this class derives from. The view forms must therefore be registered before
// the first question arrives.
QString TViewInitialRowsProvider::GridViewSetting(const QString &recordTypeGuid) const
{
    const TInfoClass *infoClass = TInfoTypeRegistry::FindClass(TInfoClass::StringToGUID(recordTypeGuid));
    if (!infoClass || !TInfoViewBaseForm::ViewFormClassOf(*infoClass))
        return TCalendarInitialRowsProvider::GridViewSetting(recordTypeGuid);
    return TInfoViewBaseForm::GetDefaultGridSettingXml(*infoClass);
}

namespace {

// The main window opens editors and closes them with the data file through
// its services; the shell never links the views.
void RegisterEditorServices()
{
    // The service passes the folder before the initialiser, while NewInfo takes them the other way
    // round, so the lambda swaps them.
    TShellServices::SetNewInfoEditor(
        [](const TInfoClass &infoClass, int folderID, const TShellServices::TNewInfoInit &init) {
            TEditInfoBaseForm::NewInfo(infoClass, init, folderID);
        });
    // The first function only asks whether all editors can close, and the second closes them.
    TShellServices::SetEditorWindows([]() { return TEditInfoFormRegistry::Instance().CanCloseAll(); },
                                     []() { TEditInfoFormRegistry::Instance().CloseAll(); });
    // Damage that closes the file keeps the editors with unsaved changes.
    TShellServices::SetDamagedFileEditors([]() { return TEditInfoFormRegistry::Instance().KeepUnsaved(); },
                                          []() { TEditInfoFormRegistry::Instance().ReattachAll(); });
}

} // namespace

void TViewsModule::Register()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a call that comes back here during registration returns at
    // once and nothing is registered twice.
    registered = true;
    RegisterEditorServices();
    TCalendarModel::Register();
    RegisterDetailsFrames();
    RegisterViewForms();
    RegisterNavigators();
    RecordEditForms::Register();
    TInfoActionSets::Register();
    TOptionsPageRegistry::Register(opiContact, TOptionsPageRegistry::FactoryOf<TContactOptionsFrame>());
    THeInitialRowsProvider::Register(std::make_unique<TViewInitialRowsProvider>());
    // This creates the manager, which from then on listens for data files being opened. A file
    // opened earlier would not reach its FileOpened.
    TDesktopStickyNoteManager::Register();
    TOptionsPageRegistry::Register(opiStickyNote, TOptionsPageRegistry::FactoryOf<TStickyNoteOptionsFrame>());
}
