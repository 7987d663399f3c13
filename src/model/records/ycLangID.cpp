/*
 * Finds the Windows language identifier for a Qt locale in one pass over LangIDTable(), returning
 * at the first exact match of language and territory.
 */
#include "ycLangID.h"

#include "ycLangIDTable.h"

int TLangID::FromLocale(const QLocale &locale)
{
    QLocale::Language language = locale.language();
    QLocale::Territory territory = locale.territory();
    if (language == QLocale::C) {
        language = QLocale::English;
        territory = QLocale::UnitedStates;
    }
    int languageOnly = 0;
    for (const TLangIDEntry &entry : LangIDTable()) {
        if (entry.language != language)
            continue;
        if (entry.territory == territory)
            return entry.langID;
        // Only the language's first row is kept: German in Belgium gives 0x0407.
        if (languageOnly == 0)
            languageOnly = entry.langID;
    }
    return languageOnly;
}

int TLangID::GetUserDefaultLangID()
{
    return FromLocale(QLocale::system());
}
