/*
 * Holds the options stored in the data file from its opening to its closing. Opening loads one row
 * of texts; a text becomes an object when first asked for, and saving writes the built objects
 * back into the row. Having a store is what counts as an open file: the getters assert it, and
 * Save does nothing without it. The listener overloads wrap the program's data file in a store
 * owned here and then run the same steps as for a caller's store.
 */
#include "ycFileOptions.h"

#include "util/ycException.h"
#include "ycFileOptionsStore.h"

#include <algorithm>

namespace {

std::unique_ptr<TFileOptions> g_instance;

} // namespace

// TGeneralFileOptions

std::unique_ptr<TGeneralFileOptions> TGeneralFileOptions::Create(const QString &xml)
{
    auto options = std::make_unique<TGeneralFileOptions>();
    if (xml.trimmed().isEmpty()) {
        options->SetDefaults();
    } else {
        // Set before reading, so a text without the value keeps 7. A stored 0 overwrites it and is
        // held to 1 by GetShowDaysInToday.
        options->ShowDaysInToday = DefaultShowDaysInToday;
        TXmlSerializer::FromXML(*options, xml);
    }
    return options;
}

qint32 TGeneralFileOptions::GetShowDaysInToday() const
{
    // Only the returned value is limited: a stored 250 gives 100 here, while the field and the XML
    // saved from it keep 250.
    return std::clamp(ShowDaysInToday, MinShowDaysInToday, MaxShowDaysInToday);
}

void TGeneralFileOptions::SetDefaults()
{
    StartupShowWorkPageKind = wpkCalendar;
    StartupShowInfoTypeGUIDString.clear();
    CalendarViewKind = CalendarViewMonth;
    ShowCalendarTaskPane = true;
    CalendarTaskPaneViewKind = ctpvkTasksOfSelectedDays;
    ShowNoEndTimeTaskInCalendarTaskPane = true;
    ShowDaysInToday = DefaultShowDaysInToday;
    ShowNoEndTimeTaskInTodayTaskView = true;
}

const TPropertyTable &TGeneralFileOptions::ClassProperties()
{
    using C = TGeneralFileOptions;
    static const TPropertyTable table = TPropertyTable::Of<C>(QStringLiteral("TGeneralFileOptions"))
        .Enumeration(QStringLiteral("StartupShowWorkPageKind"), &C::StartupShowWorkPageKind, 5)
        .String(QStringLiteral("StartupShowInfoTypeGUIDString"), &C::StartupShowInfoTypeGUIDString)
        .Enumeration(QStringLiteral("CalendarViewKind"), &C::CalendarViewKind, 3)
        .Boolean(QStringLiteral("ShowCalendarTaskPane"), &C::ShowCalendarTaskPane)
        .Enumeration(QStringLiteral("CalendarTaskPaneViewKind"), &C::CalendarTaskPaneViewKind, 6)
        .Boolean(QStringLiteral("ShowNoEndTimeTaskInCalendarTaskPane"), &C::ShowNoEndTimeTaskInCalendarTaskPane)
        .Integer(QStringLiteral("ShowDaysInToday"), &C::ShowDaysInToday)
        .Boolean(QStringLiteral("ShowNoEndTimeTaskInTodayTaskView"), &C::ShowNoEndTimeTaskInTodayTaskView);
    return table;
}

QString TGeneralFileOptions::SaveToXML() const
{
    return TXmlSerializer::ToXML(*this);
}

// TFileOptions

TFileOptions::TFileOptions()
    : m_general(TSpoiltSettings::FileOptionsName(), &TGeneralFileOptions::Create),
      m_taskPaneGrid(TSpoiltSettings::TaskPaneLayoutName(), [](const QString &text) {
          return std::make_unique<TGridViewSetting>(CalendarTaskPaneStretchColumn(), text);
      })
{
}

TFileOptions &TFileOptions::Instance()
{
    if (!g_instance)
        g_instance = std::make_unique<TFileOptions>();
    return *g_instance;
}

void TFileOptions::FreeInstance()
{
    if (!g_instance)
        return;
    // Must come before the reset, or the listener list would keep a pointer to a freed object. The
    // reset then runs the destructor, which saves if a file is still open.
    THeDBFileBase::RemoveListener(g_instance.get());
    g_instance.reset();
}

TFileOptions::~TFileOptions()
{
    // A destructor must not throw; the program closes the file (and saves
    // with errors reported) before it frees the options.
    try {
        // After a normal FileClosing the store is already null, so this writes nothing.
        Save();
    } catch (const Exception &error) {
        qWarning("The file options could not be saved: %s", error.what());
    }
}

void TFileOptions::FileOpened(IFileOptionsStore &store)
{
    m_general.Reset();
    m_taskPaneGrid.Reset();
    // Stays null until Load has returned: if loading throws, no file counts as open and a later
    // Save cannot write a stale row.
    m_store = nullptr;
    TSpoiltSettings::NewOpen();
    m_row = store.Load();
    m_store = &store;
}

void TFileOptions::FileClosing()
{
    // The file goes away even when the save fails: a kept row would
    // otherwise be written into the next file opened.
    try {
        Save();
    } catch (...) {
        Release();
        throw;
    }
    Release();
}

// Drops everything without saving, so callers that want the changes kept must call Save first. The
// plain pointer is cleared before the owned store it may point to is freed.
void TFileOptions::Release()
{
    m_general.Reset();
    m_taskPaneGrid.Reset();
    m_row = {};
    m_store = nullptr;
    m_dataFileStore.reset();
}

void TFileOptions::FileOpened(THeDBFileBase &dataFile)
{
    Release();
    // Held locally until the opening succeeds, so a failed load frees the store and leaves no
    // pointer to it. Moving the unique_ptr afterwards does not move the store itself, so m_store
    // stays valid.
    auto store = std::make_unique<THeFileOptionsStore>(dataFile);
    FileOpened(*store);
    m_dataFileStore = std::move(store);
}

void TFileOptions::FileClosing(THeDBFileBase &)
{
    FileClosing();
}

TGeneralFileOptions &TFileOptions::GetGeneralFileOptions()
{
    YC_ASSERT(IsFileOpen());
    // The row's text is what the object is built from on first use. Do not keep the reference past
    // the closing or the next opening, which both reset the object.
    return m_general.Get(m_row.generalFileOptions);
}

TGridViewSetting &TFileOptions::GetCalendarTaskPaneGridViewSetting()
{
    YC_ASSERT(IsFileOpen());
    return m_taskPaneGrid.Get(m_row.calendarTaskPaneGridViewSetting);
}

void TFileOptions::Save()
{
    if (!m_store || !m_store->IsConnected())
        return;
    // A text whose object was never asked for goes back as it was loaded: if only the general
    // options were used, the grid layout text is saved unchanged.
    if (m_general.IsBuilt())
        m_row.generalFileOptions = m_general.WriteText();
    if (m_taskPaneGrid.IsBuilt())
        m_row.calendarTaskPaneGridViewSetting = m_taskPaneGrid.WriteText();
    m_store->Save(m_row);
}
