#pragma once
// Starting the program with the user's desktop session: a per-user XDG
// autostart entry $XDG_CONFIG_HOME/autostart/<program>.desktop (default
// ~/.config/autostart), named after the executable without its extension.

#include <QString>
#include <QStringList>

class TRegistryUtils
{
public:
    TRegistryUtils() = delete;

    // Whether the start-up entry of that executable exists and is not hidden.
    static bool IsAutoRun(const QString &executablePath);
    // Enable writes the entry, running "<executablePath>" (quoted) with the
    // arguments; disable removes it. Raises Exception when that fails.
    static void SetAutoRun(const QString &executablePath, const QStringList &arguments, bool enable);

    static QString AutoStartFileName(const QString &executablePath);
    // The Exec value of the entry for that command, quoted as the desktop
    // entry format requires.
    static QString ExecLine(const QString &executablePath, const QStringList &arguments);
};
