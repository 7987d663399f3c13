#pragma once
// The language folder and the locale's first-week rule follow the locale
// variables. Every test starts from none, as CI runs them, whatever the
// runner's own are; a test that needs one sets it.
#include <QtGlobal>

inline void ClearLocaleVariables()
{
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LC_TIME", "LANG", "LANGUAGE"})
        qunsetenv(name);
}
