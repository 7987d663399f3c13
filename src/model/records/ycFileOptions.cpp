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
        options->ShowDaysInToday = DefaultShowDaysInToday;
        TXmlSerializer::FromXML(*options, xml);
    }
    return options;
}

qint32 TGeneralFileOptions::GetShowDaysInToday() const
{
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
    THeDBFileBase::RemoveListener(g_instance.get());
    g_instance.reset();
}

TFileOptions::~TFileOptions()
{
    // A destructor must not throw; the program closes the file (and saves
    // with errors reported) before it frees the options.
    try {
        Save();
    } catch (const Exception &error) {
        qWarning("The file options could not be saved: %s", error.what());
    }
}

void TFileOptions::FileOpened(IFileOptionsStore &store)
{
    m_general.reset();
    m_taskPaneGrid.reset();
    m_store = nullptr;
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

void TFileOptions::Release()
{
    m_general.reset();
    m_taskPaneGrid.reset();
    m_row = {};
    m_store = nullptr;
    m_dataFileStore.reset();
}

void TFileOptions::FileOpened(THeDBFileBase &dataFile)
{
    Release();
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
    if (!m_general)
        m_general = TGeneralFileOptions::Create(m_row.generalFileOptions);
    return *m_general;
}

TGridViewSetting &TFileOptions::GetCalendarTaskPaneGridViewSetting()
{
    YC_ASSERT(IsFileOpen());
    if (!m_taskPaneGrid)
        m_taskPaneGrid = std::make_unique<TGridViewSetting>(CalendarTaskPaneStretchColumn(),
                                                            m_row.calendarTaskPaneGridViewSetting);
    return *m_taskPaneGrid;
}

void TFileOptions::Save()
{
    if (!m_store || !m_store->IsConnected())
        return;
    if (m_general)
        m_row.generalFileOptions = m_general->SaveToXML();
    if (m_taskPaneGrid)
        m_row.calendarTaskPaneGridViewSetting = m_taskPaneGrid->SaveToXML();
    m_store->Save(m_row);
}
