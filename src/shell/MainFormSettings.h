#pragma once
// The settings the main window reads at start-up and writes at exit.
// TOptionsMainFormSettings keeps them in the user's settings file;
// TDefaultMainFormSettings keeps them in memory with the program's defaults
// (tests, and windows that must not touch the settings file).

#include "WorkPage.h"

#include "util/ycDateTime.h"
#include "ycFileOptions.h"
#include "ycFormBounds.h"
#include "ycOptions.h"
#include "ycPasswordGenerator.h"

#include <memory>
#include <optional>


class IMainFormSettings
{
public:
    virtual ~IMainFormSettings() = default;

    virtual int NavBarWidth() const = 0; // 196
    virtual void SetNavBarWidth(int width) = 0;
    // The number of large buttons; a value outside 0 .. panel count is
    // ignored by the window.
    virtual int NavBarSplitterPosition() const = 0; // 7
    virtual void SetNavBarSplitterPosition(int position) = 0;
    virtual bool ShowToolbar() const = 0; // true
    virtual void SetShowToolbar(bool show) = 0;
    virtual bool ShowStatusBar() const = 0; // true
    virtual void SetShowStatusBar(bool show) = 0;
    // The window placement; nothing: none stored yet.
    virtual std::optional<TFormBounds> FormBounds() const = 0;
    virtual void SetFormBounds(const TFormBounds &bounds) = 0;
    // The page shown when a file opens: kind (wpkCalendar) and, for
    // wpkInfo, the record type's id (NoneID).
    virtual TWorkPageKind StartupShowWorkPageKind() const = 0;
    virtual int StartupShowInfoTypeID() const = 0;
    // Where the recent-files list is kept; nullptr: in memory only.
    virtual TOptions *RecentFilesOptions() const { return nullptr; }
    // Hide the minimised window behind the tray icon (false).
    virtual bool MinimizeToSystemTray() const = 0;
    // The tip of the day's place and whether it shows at start-up.
    virtual ITipsOptions *TipsOptions() = 0;
    virtual TPasswordGeneratorSettings PasswordGeneratorSettings() const = 0;
    virtual void SetPasswordGeneratorSettings(const TPasswordGeneratorSettings &settings) = 0;
    // The open data file's own options (the calendar's task pad); nullptr
    // while no file is open.
    virtual TGeneralFileOptions *FileOptions() = 0;
    // Writes them into the data file at once.
    virtual void SaveFileOptions() = 0;

    // The window's rectangle when no placement is stored yet: two thirds of
    // the screen's available area, centred on it.
    static QRect FirstStartBounds(const QRect &availableScreen);
};

// Tips start switched off here, so that windows made without the settings
// file do not open the tip window.
class TDefaultMainFormSettings : public IMainFormSettings, public ITipsOptions
{
public:
    int NavBarWidth() const override { return m_navBarWidth; }
    void SetNavBarWidth(int width) override { m_navBarWidth = width; }
    int NavBarSplitterPosition() const override { return m_splitterPosition; }
    void SetNavBarSplitterPosition(int position) override { m_splitterPosition = position; }
    bool ShowToolbar() const override { return m_showToolbar; }
    void SetShowToolbar(bool show) override { m_showToolbar = show; }
    bool ShowStatusBar() const override { return m_showStatusBar; }
    void SetShowStatusBar(bool show) override { m_showStatusBar = show; }
    std::optional<TFormBounds> FormBounds() const override { return m_formBounds; }
    void SetFormBounds(const TFormBounds &bounds) override { m_formBounds = bounds; }
    TWorkPageKind StartupShowWorkPageKind() const override { return m_startupKind; }
    void SetStartupShowWorkPageKind(TWorkPageKind kind) { m_startupKind = kind; }
    int StartupShowInfoTypeID() const override { return m_startupInfoTypeID; }
    void SetStartupShowInfoTypeID(int id) { m_startupInfoTypeID = id; }
    bool MinimizeToSystemTray() const override { return m_minimizeToTray; }
    void SetMinimizeToSystemTray(bool minimize) { m_minimizeToTray = minimize; }
    ITipsOptions *TipsOptions() override { return this; }
    int GetCurrTipIndex() const override { return m_tipIndex; }
    void SetCurrTipIndex(int value) override { m_tipIndex = value; }
    bool GetShowTipsAtStartup() const override { return m_showTips; }
    void SetShowTipsAtStartup(bool show) override { m_showTips = show; }
    TPasswordGeneratorSettings PasswordGeneratorSettings() const override { return m_generator; }
    void SetPasswordGeneratorSettings(const TPasswordGeneratorSettings &settings) override
    {
        m_generator = settings;
    }
    TGeneralFileOptions *FileOptions() override { return m_fileOptions.get(); }
    void SaveFileOptions() override { ++m_fileOptionsSaves; }
    int FileOptionsSaveCount() const { return m_fileOptionsSaves; }

private:
    int m_navBarWidth = 196;
    int m_splitterPosition = 7;
    bool m_showToolbar = true;
    bool m_showStatusBar = true;
    std::optional<TFormBounds> m_formBounds;
    TWorkPageKind m_startupKind = wpkCalendar;
    int m_startupInfoTypeID = NoneID;
    bool m_minimizeToTray = false;
    bool m_showTips = false;
    int m_tipIndex = 0;
    TPasswordGeneratorSettings m_generator;
    std::unique_ptr<TGeneralFileOptions> m_fileOptions = TGeneralFileOptions::Create(QString());
    int m_fileOptionsSaves = 0;
};

// The settings in the user's settings file: the [View] keys, the main
// window's [FormBounds] entry and the [RecentFiles] list; the start page and
// the task pad's options from the open data file.
class TOptionsMainFormSettings : public IMainFormSettings
{
public:
    explicit TOptionsMainFormSettings(TOptions &options);

    int NavBarWidth() const override;
    void SetNavBarWidth(int width) override;
    int NavBarSplitterPosition() const override;
    void SetNavBarSplitterPosition(int position) override;
    bool ShowToolbar() const override;
    void SetShowToolbar(bool show) override;
    bool ShowStatusBar() const override;
    void SetShowStatusBar(bool show) override;
    std::optional<TFormBounds> FormBounds() const override;
    void SetFormBounds(const TFormBounds &bounds) override;
    TWorkPageKind StartupShowWorkPageKind() const override;
    // The stored type's id in the open file; NoneID when empty or unknown.
    int StartupShowInfoTypeID() const override;
    TOptions *RecentFilesOptions() const override { return &m_options; }
    bool MinimizeToSystemTray() const override;
    ITipsOptions *TipsOptions() override;
    TPasswordGeneratorSettings PasswordGeneratorSettings() const override;
    void SetPasswordGeneratorSettings(const TPasswordGeneratorSettings &settings) override;
    TGeneralFileOptions *FileOptions() override;
    void SaveFileOptions() override;

private:
    TOptions &m_options;
};
