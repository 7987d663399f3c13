/*
 * Gives the main window its stored settings by forwarding to two sources. Layout, tray and
 * password generator settings go to the TOptions object passed to the constructor, while the
 * startup page and general file options come from the TFileOptions singleton. The file options
 * count only while a file is open, so those getters test IsFileOpen first and fall back to a fixed
 * answer.
 */
#include "MainFormSettings.h"

#include "ycFileOptions.h"
#include "ycInfoTypes.h"
#include "ycOptions.h"

namespace {

// The one key for reading and writing the window bounds; both sides must use the same text or
// saved bounds are not found.
const QString MainFormClassName = QStringLiteral("TMainForm");

} // namespace

// Two thirds of the screen each way, centred. For 1920 by 1080 at the origin, that is 1280 by 720
// with its top left corner at 320, 180. Multiplying before dividing keeps the rounding loss below
// one pixel.
QRect IMainFormSettings::FirstStartBounds(const QRect &availableScreen)
{
    QRect bounds(0, 0, availableScreen.width() * 2 / 3, availableScreen.height() * 2 / 3);
    bounds.moveCenter(availableScreen.center());
    return bounds;
}

// Keeps a reference, so the options object must outlive this one.
TOptionsMainFormSettings::TOptionsMainFormSettings(TOptions &options)
    : m_options(options)
{
}

int TOptionsMainFormSettings::NavBarWidth() const
{
    return m_options.GetNavBarWidth();
}

void TOptionsMainFormSettings::SetNavBarWidth(int width)
{
    m_options.SetNavBarWidth(width);
}

int TOptionsMainFormSettings::NavBarSplitterPosition() const
{
    return m_options.GetNavBarSplitterPosition();
}

void TOptionsMainFormSettings::SetNavBarSplitterPosition(int position)
{
    m_options.SetNavBarSplitterPosition(position);
}

bool TOptionsMainFormSettings::ShowToolbar() const
{
    return m_options.GetShowToolbar();
}

void TOptionsMainFormSettings::SetShowToolbar(bool show)
{
    m_options.SetShowToolbar(show);
}

bool TOptionsMainFormSettings::ShowStatusBar() const
{
    return m_options.GetShowStatusBar();
}

void TOptionsMainFormSettings::SetShowStatusBar(bool show)
{
    m_options.SetShowStatusBar(show);
}

std::optional<TFormBounds> TOptionsMainFormSettings::FormBounds() const
{
    return m_options.ReadFormBounds(MainFormClassName);
}

void TOptionsMainFormSettings::SetFormBounds(const TFormBounds &bounds)
{
    m_options.WriteFormBounds(MainFormClassName, bounds);
}

TWorkPageKind TOptionsMainFormSettings::StartupShowWorkPageKind() const
{
    TFileOptions &fileOptions = TFileOptions::Instance();
    // The calendar is the start page when no file is open to say otherwise.
    return fileOptions.IsFileOpen() ? fileOptions.GetGeneralFileOptions().StartupShowWorkPageKind : wpkCalendar;
}

// The file stores the type as a GUID string, which is turned into an ID here. No open file, an
// empty string and an unknown GUID all give NoneID.
int TOptionsMainFormSettings::StartupShowInfoTypeID() const
{
    TFileOptions &fileOptions = TFileOptions::Instance();
    if (!fileOptions.IsFileOpen())
        return NoneID;
    const QString guid = fileOptions.GetGeneralFileOptions().StartupShowInfoTypeGUIDString;
    if (guid.isEmpty())
        return NoneID;
    const TInfoType *type = TInfoTypeMgr::Instance().FindByGUIDString(guid);
    return type ? type->GetID() : NoneID;
}

bool TOptionsMainFormSettings::MinimizeToSystemTray() const
{
    return m_options.GetMinimizeToSystemTray();
}

ITipsOptions *TOptionsMainFormSettings::TipsOptions()
{
    // The same options object seen through another interface; the caller must not delete it.
    return &m_options;
}

TPasswordGeneratorSettings TOptionsMainFormSettings::PasswordGeneratorSettings() const
{
    return m_options.GetPasswordGeneratorSettings();
}

void TOptionsMainFormSettings::SetPasswordGeneratorSettings(const TPasswordGeneratorSettings &settings)
{
    m_options.SetPasswordGeneratorSettings(settings);
}

// Null when no file is open, so callers must check. Otherwise it points at the live options, and
// edits through it are in place before SaveFileOptions is called.
TGeneralFileOptions *TOptionsMainFormSettings::FileOptions()
{
    TFileOptions &fileOptions = TFileOptions::Instance();
    return fileOptions.IsFileOpen() ? &fileOptions.GetGeneralFileOptions() : nullptr;
}

void TOptionsMainFormSettings::SaveFileOptions()
{
    TFileOptions::Instance().Save();
}
