// Every hook the libraries offer the program is set by its composition, not
// by tests: the hooks the record views, the calendar, import and export and
// the shell reach each other through, the factories per record type and the
// registries of pages.

#include "AppComposition.h"
#include "CalendarEditors.h"
#include "editors/EditInfoBaseForm.h"
#include "pages/EventViewForm.h"
#include "panes/InfoDetailsFrame.h"
#include "pages/InfoViewBaseForm.h"
#include "NavigatorFactory.h"
#include "NewHeFileForm.h"
#include "OptionsPageRegistry.h"
#include "ShellInfoTypes.h"
#include "ShellServices.h"
#include "ycContactMapper.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBox.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Lists every hook as a name and a check, composes the program and expects no check to report its
// hook unset. The Add functions append to one list, which is built anew for each look, and
// UnsetHooks runs the checks and joins the names of those that fail, so an empty text means
// success. The hooks are static state shared by the tests of the process, so each test composes
// first and leaves them set.
struct THook {
    QString name;
    std::function<bool()> isSet;
};

// The checks ask whether a hook holds something and don't run what it holds. The list is kept by
// hand: a hook added to the libraries is covered only once it has an entry here.
void AddShellServices(std::vector<THook> &hooks)
{
    hooks.push_back({"TShellServices::NewInfoEditor", [] { return bool(TShellServices::NewInfoEditor()); }});
    hooks.push_back({"TShellServices::ImportRecords", [] { return bool(TShellServices::ImportRecords()); }});
    hooks.push_back({"TShellServices::ExportRecords", [] { return bool(TShellServices::ExportRecords()); }});
    hooks.push_back({"TShellServices::CreatePrintSystem", [] { return bool(TShellServices::CreatePrintSystem()); }});
    hooks.push_back({"TShellServices::BuildReport", [] { return bool(TShellServices::BuildReport()); }});
    hooks.push_back({"TShellServices::ImportHolidays", [] { return bool(TShellServices::ImportHolidays()); }});
    hooks.push_back({"TShellServices::ReminderWindow", [] { return TShellServices::ReminderWindow() != nullptr; }});
    hooks.push_back({"TShellServices::ReloadDesktopNotes", [] { return bool(TShellServices::ReloadDesktopNotes()); }});
    hooks.push_back({"TShellServices::EditorWindows", [] { return TShellServices::HasEditorWindows(); }});
    hooks.push_back(
        {"TShellInfoTypes::InfoTypeIDResolver", [] { return TShellInfoTypes::InfoTypeIDResolver() != nullptr; }});
    hooks.push_back({"TNewHeFileForm::HolidayImporter", [] { return TNewHeFileForm::HasHolidayImporter(); }});
    hooks.push_back({"TMsgBoxUtils::Service", [] { return TMsgBoxUtils::Service() != nullptr; }});
}

void AddCalendarHooks(std::vector<THook> &hooks)
{
    hooks.push_back({"TCalendarEditors::OpenInfo", [] { return bool(TCalendarEditors::OpenInfo()); }});
    hooks.push_back({"TCalendarEditors::OpenInfoWithKey", [] { return bool(TCalendarEditors::OpenInfoWithKey()); }});
    hooks.push_back({"TCalendarEditors::CreateTaskPane", [] { return bool(TCalendarEditors::CreateTaskPane()); }});
    hooks.push_back({"TEventViewForm::OccurrenceQuestions", [] { return TEventViewForm::HasOccurrenceQuestions(); }});
    hooks.push_back({"TContactMapper::ReminderEvents", [] { return TContactMapper::ReminderEvents() != nullptr; }});
}

void AddRegistries(std::vector<THook> &hooks)
{
    // Both ends are included, so the kinds between them must be numbered without gaps, and a kind
    // added outside this range is not checked. The number is captured by value because the check
    // runs after the loop has ended.
    for (int kind = nkInfo; kind <= nkRecycleBin; ++kind)
        hooks.push_back({QStringLiteral("TNavigatorFactory navigator %1").arg(kind),
            [kind] { return TNavigatorFactory::IsNavigatorRegistered(TNavigatorKind(kind)); }});
    // Pages are numbered from 0, so PageCount itself is not a page.
    for (int page = 0; page < TOptionsPageRegistry::PageCount; ++page)
        hooks.push_back({QStringLiteral("TOptionsPageRegistry page %1").arg(page),
            [page] { return TOptionsPageRegistry::IsRegistered(page); }});
}

// The record classes are known only once the model is registered.
void AddRecordTypeFactories(std::vector<THook> &hooks)
{
    // Each class adds three checks, for its editor, view and details pane. With no classes
    // registered the loop adds nothing and nothing would be reported, so the list has to be built
    // after composing.
    for (const TInfoClass *infoClass : AllInfoClasses()) {
        const QString name = infoClass->ClassName();
        hooks.push_back(
            {name + " editor", [infoClass] { return bool(TEditInfoBaseForm::EditFormClassOf(*infoClass)); }});
        hooks.push_back({name + " view", [infoClass] { return bool(TInfoViewBaseForm::ViewFormClassOf(*infoClass)); }});
        hooks.push_back(
            {name + " details pane", [infoClass] { return bool(TInfoDetailsFrame::DetailsFrameClassOf(*infoClass)); }});
    }
}

std::vector<THook> AllHooks()
{
    std::vector<THook> hooks;
    AddShellServices(hooks);
    AddCalendarHooks(hooks);
    AddRegistries(hooks);
    AddRecordTypeFactories(hooks);
    return hooks;
}

// The names of the hooks nobody set, for a readable failure.
std::string UnsetHooks()
{
    // Names keep the order of the list and are parted by a comma only when there are several, so a
    // single unset hook gives exactly its own name.
    QStringList unset;
    for (const THook &hook : AllHooks())
        if (!hook.isSet())
            unset << hook.name;
    return unset.join(QStringLiteral(", ")).toStdString();
}

TEST(Composition, SetsEveryHookTheLibrariesOffer)
{
    TAppComposition::Compose();
    EXPECT_EQ(UnsetHooks(), "");
}

// The check sees a hook left unset, and composing again sets it.
TEST(Composition, AHookLeftUnsetIsFoundAndSetAgain)
{
    // Composing here too lets this test run alone or in any order.
    TAppComposition::Compose();
    TCalendarEditors::SetOpenInfoWithKey({});
    // The exact match proves two things: the emptied hook is noticed, and no other is reported
    // with it.
    EXPECT_EQ(UnsetHooks(), "TCalendarEditors::OpenInfoWithKey");
    // Besides showing that composing can be repeated, this puts the hook back for tests that run
    // later in the same process.
    TAppComposition::Compose();
    EXPECT_EQ(UnsetHooks(), "");
}

} // namespace
