#pragma once
// Windows language identifiers (LangID), which the region and holiday files
// carry, from Qt locales.

#include <QLocale>

class TLangID
{
public:
    TLangID() = delete;

    // The identifier of the locale's language in its territory; failing that,
    // of the language's main territory; 0 for a language the table lacks.
    // The C locale counts as English (United States).
    static int FromLocale(const QLocale &locale);
    // The user's default language identifier (the system locale).
    static int GetUserDefaultLangID();
};
