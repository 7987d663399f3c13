/*
 * Works out each path on demand: shipped files hang directly off the program folder, while
 * everything the program writes goes through WritablePath, which picks a base folder and creates
 * the result. The chosen folder is not remembered, so a change of environment, probe or program
 * folder takes effect at the next call. Two file-level variables hold the overrides for folder and
 * probe, and both are shared by the whole process. Joining is plain concatenation, which works
 * because every folder piece ends with a slash.
 */
#include "ycAppInfo.h"

#include "util/ycDateTime.h"
#include "util/ycException.h"
#include "util/ycFileUtils.h"
#include "util/ycFormat.h"
#include "ycVersionConsts.h"
#include "util/ycVersionInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

constexpr int FirstYear = 2025;
const char *const HomeVariable = "QUORVANE_HOME";

QString g_appPath;
std::function<bool(const QString &)> g_writableProbe;

// mkpath also succeeds when the folder exists already, so repeated calls do no harm. A failure
// throws here rather than at a later write.
QString MakePath(const QString &path)
{
    if (!QDir().mkpath(path))
        throw Exception(FormatArgs(QStringLiteral("Cannot create folder %s."), path));
    return path;
}

// Falls back to the lower-case product name when Qt knows no executable path, so the options file
// still gets a usable name.
QString ExecutableName()
{
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QString::fromUtf8(yc::version::ProductName).toLower()
                          : TFileUtils::ExtractFileNameNoExt(path);
}

bool ProgramFolderWritable()
{
    const QString folder = TAppInfo::GetAppPath();
    return g_writableProbe ? g_writableProbe(folder) : TFileUtils::IsDirWritable(folder);
}

// The product name gets a folder of its own because the generic XDG locations are shared by all of
// the user's programs.
QString XdgFolder(QStandardPaths::StandardLocation location)
{
    return TFileUtils::IncludeTrailingPathDelimiter(QStandardPaths::writableLocation(location))
           + QString::fromUtf8(yc::version::ProductName).toLower() + QLatin1Char('/');
}

} // namespace

QString TAppInfo::GetAppPath()
{
    if (!g_appPath.isEmpty())
        return g_appPath;
    return TFileUtils::IncludeTrailingPathDelimiter(QCoreApplication::applicationDirPath());
}

// The first match wins: the environment variable, then a writable program folder, then XDG. Only
// the last looks at config, so settings and data share one folder in the first two cases. With
// QUORVANE_HOME=/tmp/q, "MRUItems/" gives /tmp/q/MRUItems/.
QString TAppInfo::WritablePath(const QString &subFolder, bool config)
{
    QString base;
    const QString home = qEnvironmentVariable(HomeVariable);
    if (!home.isEmpty())
        base = TFileUtils::IncludeTrailingPathDelimiter(home);
    else if (ProgramFolderWritable())
        base = GetAppPath();
    else
        base = XdgFolder(config ? QStandardPaths::GenericConfigLocation : QStandardPaths::GenericDataLocation);
    return MakePath(base + subFolder);
}

QString TAppInfo::GetConfigPath()
{
    return WritablePath(QString(), true);
}

QString TAppInfo::GetDataPath()
{
    return WritablePath(QString(), false);
}

QString TAppInfo::GetOptionsFileName()
{
    return GetConfigPath() + ExecutableName() + QStringLiteral(".ini");
}

QString TAppInfo::GetHelpFileName()
{
    return GetAppPath() + QStringLiteral("Help/index.html");
}

QString TAppInfo::GetDemoFileName()
{
    return GetAppPath() + QStringLiteral("Demo.hef");
}

QString TAppInfo::GetLanguagesPath()
{
    return GetAppPath() + QStringLiteral("Language/");
}

QString TAppInfo::GetLanguageIniFileName()
{
    return GetLanguagesPath() + QStringLiteral("Language.ini");
}

QString TAppInfo::GetLogoFileName()
{
    return GetAppPath() + QStringLiteral("Image/Logo.jpg");
}

QString TAppInfo::GetMRUItemsPath()
{
    return WritablePath(QStringLiteral("MRUItems/"), false);
}

QString TAppInfo::GetCustomImportRulePath()
{
    return WritablePath(QStringLiteral("CustomImportRule/"), false);
}

// Shipped folders are laid out by the build and never created here: the
// program folder may well be read-only.
QString TAppInfo::GetDefaultImportRulePath()
{
    return GetAppPath() + QStringLiteral("DefaultImportRule/");
}

QString TAppInfo::GetReportPath()
{
    return GetAppPath() + QStringLiteral("Report/");
}

QString TAppInfo::GetReportTemplateFileName()
{
    return GetReportPath() + QStringLiteral("ReportTemplate.htm");
}

QString TAppInfo::GetReportFilesPath()
{
    return WritablePath(QStringLiteral("Report/Files/"), false);
}

QString TAppInfo::GetSoundPath()
{
    return GetAppPath() + QStringLiteral("Sound/");
}

QString TAppInfo::GetDefaultDataFileTitle()
{
    return QStringLiteral("My Information");
}

QString TAppInfo::GetProductName()
{
    return TycVersionInfo::GetProductName();
}

QString TAppInfo::GetCompanyName()
{
    return TycVersionInfo().CompanyName();
}

QString TAppInfo::GetLegalNotice()
{
    int year = 0, month = 0, day = 0;
    DecodeDate(Today(), year, month, day);
    // In 2025, or with a clock set earlier, the text is just "2025"; in 2027 it is "2025 - 2027".
    const QString span = year > FirstYear ? FormatArgs(QStringLiteral("%d - %d"), FirstYear, year)
                                          : QString::number(FirstYear);
    return FormatArgs(QStringLiteral("Copyright © %s %s. All rights reserved."), span, GetCompanyName());
}

void TAppInfo::SetAppPath(const QString &path)
{
    // An empty path must stay empty, since that is what makes GetAppPath use the executable's
    // folder again.
    g_appPath = path.isEmpty() ? QString() : TFileUtils::IncludeTrailingPathDelimiter(path);
}

void TAppInfo::SetFolderWritableProbe(std::function<bool(const QString &)> probe)
{
    g_writableProbe = std::move(probe);
}
