/*
 * Switches starting at login on and off through one desktop entry file, which is itself the only
 * record of the setting. Query and change both take the path from AutoStartFileName, so they agree
 * on the file, and executables with the same base name share an entry. When enabling, SetAutoRun
 * makes the folder first, then fills in the text with the command that ExecLine quotes.
 */
#include "ycAutoRun.h"

#include "ycException.h"
#include "ycFileUtils.h"
#include "ycFormat.h"
#include "ycIniFile.h"
#include "ycVersionInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString ConfigHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one, as the XDG rules ask.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// Inside double quotes the desktop entry format reserves ", `, $ and \; a
// backslash is then doubled once more by the file's string escaping, and %
// would start a field code.
QString QuoteArgument(const QString &argument)
{
    QString quoted;
    // For example a$b becomes "a\\$b", one backslash becomes four, and 50% becomes "50%%".
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + c;
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == QLatin1Char('%'))
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString PlainOrQuoted(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`%=");
    for (const QChar c : argument) {
        if (reserved.contains(c))
            return QuoteArgument(argument);
    }
    // Without the quotes an empty argument would vanish between the blanks of the command line.
    return argument.isEmpty() ? QStringLiteral("\"\"") : argument;
}

} // namespace

QString TRegistryUtils::AutoStartFileName(const QString &executablePath)
{
    return ConfigHome() + QStringLiteral("/autostart/") + TFileUtils::ExtractFileNameNoExt(executablePath)
           + QStringLiteral(".desktop");
}

QString TRegistryUtils::ExecLine(const QString &executablePath, const QStringList &arguments)
{
    QString line = QuoteArgument(executablePath);
    for (const QString &argument : arguments)
        line += QLatin1Char(' ') + PlainOrQuoted(argument);
    return line;
}

bool TRegistryUtils::IsAutoRun(const QString &executablePath)
{
    const QString fileName = AutoStartFileName(executablePath);
    if (!QFileInfo::exists(fileName))
        return false;
    const TycIniFile entry(fileName, false);
    // The ! applies to the result of compare, before the == 0: "true" compares as 0, !0 is 1, and
    // 1 == 0 gives false. Other values count as switched on.
    return !entry.ReadString(QStringLiteral("Desktop Entry"), QStringLiteral("Hidden"), QString())
                .trimmed()
                .compare(QLatin1String("true"), Qt::CaseInsensitive)
           == 0;
}

void TRegistryUtils::SetAutoRun(const QString &executablePath, const QStringList &arguments, bool enable)
{
    const QString fileName = AutoStartFileName(executablePath);
    if (!enable) {
        // Disabling an entry that does not exist succeeds, so the call can be repeated.
        if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
            throw Exception(FormatArgs(QStringLiteral("Cannot remove the start-up entry %s."), fileName));
        return;
    }
    if (!QDir().mkpath(TFileUtils::ExtractFilePath(fileName)))
        throw Exception(FormatArgs(QStringLiteral("Cannot create the start-up entry %s."), fileName));
    // Both values go into one arg call, which replaces the markers in a single pass; with chained
    // calls a "%2" inside the product name would be replaced too.
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=%1\n"
                                        "Exec=%2\n"
                                        "Terminal=false\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(TycVersionInfo::GetProductName(), ExecLine(executablePath, arguments));
    TFileUtils::WriteTextFile(fileName, text);
}
