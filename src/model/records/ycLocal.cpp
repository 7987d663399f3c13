#include "ycLocal.h"

#include "ycAppInfo.h"

#include <QFileInfo>

namespace {

const QString GeneralSection = QStringLiteral("General");
const QString UrlSection = QStringLiteral("URL");
const QString DefaultLanguage = QStringLiteral("Eng");

std::unique_ptr<TLocal> g_instance;

// A language name is one folder below Language/: nothing that climbs out.
bool IsPlainFolderName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

TLocal &TLocal::Instance()
{
    if (!g_instance)
        g_instance = std::make_unique<TLocal>(GetLocalIniFileName());
    return *g_instance;
}

void TLocal::FreeInstance()
{
    g_instance.reset();
}

TLocal::TLocal(const QString &localIniFileName)
    : m_ini(localIniFileName, false)
{
}

QString TLocal::GetLanguageName()
{
    const QString fileName = TAppInfo::GetLanguageIniFileName();
    if (!QFileInfo::exists(fileName))
        return DefaultLanguage;
    const QString name =
        TycIniFile(fileName, false).ReadString(GeneralSection, QStringLiteral("Language"), DefaultLanguage).trimmed();
    return IsPlainFolderName(name) ? name : DefaultLanguage;
}

QString TLocal::GetLanguagePath()
{
    return TAppInfo::GetLanguagesPath() + GetLanguageName() + QLatin1Char('/');
}

QString TLocal::GetLocalIniFileName()
{
    return GetLanguagePath() + QStringLiteral("Local.ini");
}

QString TLocal::GetRegionInfoFileName()
{
    return GetLanguagePath() + QStringLiteral("RegionInfo.ini");
}

QString TLocal::GetHelpInfoFileName()
{
    return GetLanguagePath() + QStringLiteral("HelpInfo.ini");
}

QString TLocal::GetTipsFileName()
{
    return GetLanguagePath() + QStringLiteral("Tips.txt");
}

QString TLocal::GetHolidayPath()
{
    return GetLanguagePath() + QStringLiteral("Holiday/");
}

QString TLocal::GetDefaultImportRulePath()
{
    return GetLanguagePath() + QStringLiteral("DefaultImportRule/");
}

bool TLocal::GetAllowImportAllHolidays()
{
    const QString fileName = GetHolidayPath() + QStringLiteral("Holiday.ini");
    if (!QFileInfo::exists(fileName))
        return false;
    return TycIniFile(fileName, false).ReadBool(GeneralSection, QStringLiteral("AllowImportAllHolidays"), false);
}

QString TLocal::General(const char *key, const QString &defaultValue) const
{
    return m_ini.ReadString(GeneralSection, QString::fromLatin1(key), defaultValue);
}

QString TLocal::Url(const char *key, const QString &defaultValue) const
{
    return m_ini.ReadString(UrlSection, QString::fromLatin1(key), defaultValue);
}

bool TLocal::GetAllowUseAllCalendars() const
{
    return m_ini.ReadBool(GeneralSection, QStringLiteral("AllowUseAllCalendars"), false);
}

QString TLocal::GetDefaultAbbrArithmetic() const { return General("DefaultAbbrArithmetic", {}); }
QString TLocal::GetDefaultSurnameManager() const { return General("DefaultSurnameManager", {}); }
QString TLocal::GetDefaultSpareCalendar() const { return General("DefaultSpareCalendar", {}); }
QString TLocal::GetDefaultCountry() const { return General("DefaultCountry", {}); }

int TLocal::GetDefaultFullNameOrder() const
{
    return m_ini.ReadInteger(GeneralSection, QStringLiteral("DefaultFullNameOrder"), 1);
}

int TLocal::GetDefaultEnterContactNameKind() const
{
    return m_ini.ReadInteger(GeneralSection, QStringLiteral("DefaultEnterContactNameKind"), 0);
}

int TLocal::GetDefaultEnterPartialNameOrder() const
{
    return m_ini.ReadInteger(GeneralSection, QStringLiteral("DefaultEnterPartialNameOrder"), 0);
}

QString TLocal::GetDefaultIM1Title() const { return General("DefaultIM1Title", QStringLiteral("ICQ")); }
QString TLocal::GetDefaultIM2Title() const { return General("DefaultIM2Title", QStringLiteral("AOL Messenger")); }
QString TLocal::GetDefaultIM3Title() const { return General("DefaultIM3Title", QStringLiteral("MSN Messenger")); }
QString TLocal::GetDefaultIM4Title() const { return General("DefaultIM4Title", QStringLiteral("Messenger")); }

QString TLocal::GetLatestVerInfoFileURL() const
{
    return Url("LatestVerInfoFileURL", QStringLiteral("https://quorvane.org/download/LatestVersion.txt"));
}

QString TLocal::GetProductWebsiteURL() const
{
    return Url("ProductWebsiteURL", QStringLiteral("https://quorvane.org/"));
}

QString TLocal::GetSupportEmail() const
{
    return Url("SupportEmail", QStringLiteral("support@quorvane.org"));
}
