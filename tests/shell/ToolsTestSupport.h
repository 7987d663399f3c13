#pragma once
// Fakes for the options, update-check and tool-window tests: settings in a
// temporary folder, a recording shell opener, a URL fetcher that serves a
// fixed body, and the per-file options of a data file kept in memory.

#include "ycFileOptions.h"
#include "util/ycInternetUtils.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycOptions.h"
#include "util/ycShellUtils.h"

#include <QList>
#include <QTemporaryDir>
#include <QUrl>
#include <optional>

class TScopedEnv
{
public:
    TScopedEnv(const char *name, const QString &value)
        : m_name(name)
        , m_saved(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~TScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    TScopedEnv(const TScopedEnv &) = delete;
    TScopedEnv &operator=(const TScopedEnv &) = delete;

private:
    const char *m_name;
    QByteArray m_saved;
    bool m_had;
};

// The settings file and the autostart folder in a temporary folder, fresh
// options read from there, and every message box recorded.
class TSettingsScope
{
public:
    TSettingsScope()
        : home("QUORVANE_HOME", dir.path())
        , xdgConfig("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("xdg")))
    {
        TOptions::FreeInstance();
    }
    ~TSettingsScope() { TOptions::FreeInstance(); }

    QTemporaryDir dir;
    TScopedEnv home;
    TScopedEnv xdgConfig;
    TMsgBoxRecorder boxes;
};

class TRecordingShellOpener : public IShellOpener
{
public:
    TRecordingShellOpener() { m_previous = TShellUtils::SetOpener(this); }
    ~TRecordingShellOpener() override { TShellUtils::SetOpener(m_previous); }
    bool Open(const QUrl &url) override
    {
        opened.append(url);
        return !refuse;
    }
    QList<QUrl> opened;
    // As a desktop with no program for web pages answers.
    bool refuse = false;

private:
    IShellOpener *m_previous;
};

class TFixedFetcher : public IURLFetcher
{
public:
    TFixedFetcher() { m_previous = TInternetUtils::SetFetcher(this); }
    ~TFixedFetcher() override { TInternetUtils::SetFetcher(m_previous); }
    QByteArray Fetch(const QString &url, int timeoutMs, qint64 maxBytes) override
    {
        ++fetches;
        if (failure)
            throw EGetURLException(*failure);
        return body;
    }
    QByteArray body;
    std::optional<QString> failure;
    int fetches = 0;

private:
    IURLFetcher *m_previous;
};

class TMemoryFileOptionsStore : public IFileOptionsStore
{
public:
    bool IsConnected() const override { return true; }
    TFileOptionsRow Load() override { return row; }
    void Save(const TFileOptionsRow &saved) override { row = saved; }
    TFileOptionsRow row;
};

// The program's per-file options open on a store in memory for the scope.
class TOpenFileOptions
{
public:
    TOpenFileOptions() { TFileOptions::Instance().FileOpened(store); }
    ~TOpenFileOptions() { TFileOptions::Instance().FileClosing(); }
    TGeneralFileOptions &General() { return TFileOptions::Instance().GetGeneralFileOptions(); }
    TMemoryFileOptionsStore store;
};
