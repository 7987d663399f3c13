/*
 * Finds the language folder in use and reads that language's defaults from its Local.ini. The
 * static methods form a chain: GetLanguageName tries the user's settings, the locale variables and
 * Language.ini in turn, GetLanguagePath turns the name into a folder, and the file and folder
 * getters append to that. Instance() runs the chain once and keeps the opened Local.ini for the
 * non-static getters. After a change of language the static paths follow at once, but those
 * getters keep the old defaults until FreeInstance() has been called.
 */
#include "ycLocal.h"

#include "ycAppInfo.h"

#include <QFileInfo>
#include <QRegularExpression>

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

// References handed out by Instance() dangle after this, so callers must fetch a new one.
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
    const QString chosen = UserLanguageName();
    if (!chosen.isEmpty())
        return chosen;
    // A locale of C or POSIX comes back empty here, which leaves the choice to Language.ini.
    const QString ofLocale = LanguageOfLocale(MessagesLocaleName());
    return ofLocale.isEmpty() ? ProgramFolderLanguageName() : ofLocale;
}

// Only a language the program has: a mistyped name would leave the program
// without any language files.
QString TLocal::UserLanguageName()
{
    const QString name = TycIniFile(TAppInfo::GetOptionsFileName(), false)
                             .ReadString(GeneralSection, QStringLiteral("Language"), QString())
                             .trimmed();
    // The name is checked before it is joined to the path, so "../x" is never looked up on disk.
    // An empty name, as from a missing key, ends here too.
    if (!IsPlainFolderName(name) || !QFileInfo(TAppInfo::GetLanguagesPath() + name).isDir())
        return {};
    return name;
}

QString TLocal::MessagesLocaleName()
{
    // The order is the POSIX one, and a variable set to nothing counts as unset. The first with a
    // value decides alone: LC_ALL=C with LANG=zh_CN.UTF-8 gives C.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

QString TLocal::LanguageOfLocale(const QString &localeName)
{
    // Cuts off territory, encoding and modifier: zh_TW.UTF-8 gives zh and so Chs, C.UTF-8 gives C
    // and so nothing, de_DE@euro gives de and so Eng.
    static const QRegularExpression separators(QStringLiteral("[_.@]"));
    const QString language = localeName.section(separators, 0, 0);
    if (language.isEmpty() || language == QLatin1String("C") || language == QLatin1String("POSIX"))
        return {};
    return language.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Chs") : DefaultLanguage;
}

QString TLocal::ProgramFolderLanguageName()
{
    const QString fileName = TAppInfo::GetLanguageIniFileName();
    if (!QFileInfo::exists(fileName))
        return DefaultLanguage;
    const QString name =
        TycIniFile(fileName, false).ReadString(GeneralSection, QStringLiteral("Language"), DefaultLanguage).trimmed();
    // Unlike the user's choice, this name is not checked for an existing folder.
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
    // Asks Holiday.ini of the language in force at this call, not the Local.ini kept in m_ini.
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
    // The number comes back without a range check, here and in the two getters below.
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
