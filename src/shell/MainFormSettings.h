#pragma once
// The settings the main window reads at start-up and writes at exit. The
// user options read and write them in the settings file; until those are
// wired in, TDefaultMainFormSettings keeps them in memory with the program's
// defaults.

#include "WorkPage.h"

#include "ycDateTime.h"

#include <QByteArray>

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
    // The window placement; empty: none stored yet.
    virtual QByteArray FormBounds() const = 0;
    virtual void SetFormBounds(const QByteArray &bounds) = 0;
    // The page shown when a file opens: kind (wpkCalendar) and, for
    // wpkInfo, the record type's id (NoneID).
    virtual TWorkPageKind StartupShowWorkPageKind() const = 0;
    virtual int StartupShowInfoTypeID() const = 0;
};

class TDefaultMainFormSettings : public IMainFormSettings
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
    QByteArray FormBounds() const override { return m_formBounds; }
    void SetFormBounds(const QByteArray &bounds) override { m_formBounds = bounds; }
    TWorkPageKind StartupShowWorkPageKind() const override { return m_startupKind; }
    void SetStartupShowWorkPageKind(TWorkPageKind kind) { m_startupKind = kind; }
    int StartupShowInfoTypeID() const override { return m_startupInfoTypeID; }
    void SetStartupShowInfoTypeID(int id) { m_startupInfoTypeID = id; }

private:
    int m_navBarWidth = 196;
    int m_splitterPosition = 7;
    bool m_showToolbar = true;
    bool m_showStatusBar = true;
    QByteArray m_formBounds;
    TWorkPageKind m_startupKind = wpkCalendar;
    int m_startupInfoTypeID = NoneID;
};
