#pragma once
// The language folder (Language/<name>/) and the defaults of that language
// in its Local.ini. The name is the user's choice, key Language in section
// General of the user's settings file, when that folder exists; else the
// language of the user's locale (LC_ALL, LC_MESSAGES, LANG): Chinese "zh"
// gives Chs, any other Eng; else, with no locale or the C/POSIX one,
// Language.ini in the program folder; else Eng.

#include "util/ycIniFile.h"

#include <QString>
#include <memory>

class TLocal
{
public:
    // The one instance, opening Local.ini of the language current at that
    // moment.
    static TLocal &Instance();
    // Drops the instance, so the next Instance() reads the files again.
    static void FreeInstance();

    explicit TLocal(const QString &localIniFileName);

    // Decided anew at every call.
    static QString GetLanguageName();
    static QString GetLanguagePath();
    static QString GetLocalIniFileName();
    static QString GetRegionInfoFileName();
    static QString GetHelpInfoFileName();
    static QString GetTipsFileName();
    static QString GetHolidayPath();
    static QString GetDefaultImportRulePath();
    static bool GetAllowImportAllHolidays();

    bool GetAllowUseAllCalendars() const;
    QString GetDefaultAbbrArithmetic() const;
    QString GetDefaultSurnameManager() const;
    QString GetDefaultSpareCalendar() const;
    QString GetDefaultCountry() const;
    int GetDefaultFullNameOrder() const;
    int GetDefaultEnterContactNameKind() const;
    int GetDefaultEnterPartialNameOrder() const;
    QString GetDefaultIM1Title() const;
    QString GetDefaultIM2Title() const;
    QString GetDefaultIM3Title() const;
    QString GetDefaultIM4Title() const;
    QString GetLatestVerInfoFileURL() const;
    QString GetProductWebsiteURL() const;
    QString GetSupportEmail() const;

private:
    static QString UserLanguageName();
    static QString MessagesLocaleName();
    // The language folder of a locale name ("zh_CN.UTF-8" -> "Chs"); empty
    // for no locale, "C" and "POSIX".
    static QString LanguageOfLocale(const QString &localeName);
    // Language.ini's: "Eng" when it is missing, empty or names no plain folder.
    static QString ProgramFolderLanguageName();

    QString General(const char *key, const QString &defaultValue) const;
    QString Url(const char *key, const QString &defaultValue) const;

    TycIniFile m_ini;
};
