#pragma once
// The language folder (Language/<name>/, the name coming from Language.ini)
// and the defaults of that language in its Local.ini.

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

    // Read from Language.ini at every call: "Eng" when it is missing, empty
    // or names no plain folder.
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
    QString General(const char *key, const QString &defaultValue) const;
    QString Url(const char *key, const QString &defaultValue) const;

    TycIniFile m_ini;
};
