#pragma once

#include <QLocale>
#include <span>

struct TLangIDEntry
{
    QLocale::Language language;
    QLocale::Territory territory;
    int langID;
};

// The language's main territory comes first among its entries.
std::span<const TLangIDEntry> LangIDTable();
