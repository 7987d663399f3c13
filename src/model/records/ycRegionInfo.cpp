/*
 * Reads countries, states and cities from an ini file in two stages. The constructor reads the
 * country list with codes and language ids; a country's states and cities are read when GetStates,
 * GetCities or GetZipcode first asks for that country, and are then kept. Each level has a list in
 * file order and an index from case-folded name to position, and the queries walk down these
 * indexes, giving an empty result at the first name not found.
 */
#include "ycRegionInfo.h"

#include "util/ycIniFile.h"
#include "ycLocal.h"

#include <QFileInfo>

namespace {

const QString CountrySection = QStringLiteral("Country/Region");
const QString ItemsKey = QStringLiteral("Items");
const QString CodeKey = QStringLiteral("Country/Region Code");
const QString LangIDKey = QStringLiteral("LangID");
// One city takes three values in a state's list: name, zip code and the extra value.
constexpr int CityGroupSize = 3;

QStringList SplitItems(const QString &text)
{
    // Splitting an empty text would give one empty part, and so a nameless country, state or city.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

int Lookup(const QHash<QString, int> &index, const QString &name)
{
    return index.value(name.toCaseFolded(), -1);
}

// QHash::insert overwrites; the first of equal names has to win.
template <typename List>
QHash<QString, int> BuildIndex(const List &list)
{
    QHash<QString, int> index;
    for (int i = 0; i < list.size(); ++i) {
        const QString key = list.at(i).name.toCaseFolded();
        if (!index.contains(key))
            index.insert(key, i);
    }
    return index;
}

} // namespace

const TCityInfo *TStateInfo::FindCity(const QString &name) const
{
    const int i = Lookup(index, name);
    // The pointer leads into the list and holds only while the list is unchanged.
    return i < 0 ? nullptr : &cities.at(i);
}

const TStateInfo *TCountryInfo::FindState(const QString &name) const
{
    const int i = Lookup(index, name);
    return i < 0 ? nullptr : &states.at(i);
}

TRegionManager::TRegionManager()
    : TRegionManager(TLocal::GetRegionInfoFileName())
{
}

TRegionManager::TRegionManager(const QString &fileName)
{
    // Leaves m_ini null. That is harmless because the index is empty too, so LoadedCountry returns
    // before LoadStates could use the file.
    if (!QFileInfo::exists(fileName))
        return;
    m_ini = std::make_unique<TycIniFile>(fileName, false);
    for (const QString &name : SplitItems(m_ini->ReadString(CountrySection, ItemsKey, QString()))) {
        TCountryInfo country;
        country.name = name;
        // The country's name is itself the section that holds its code, language id and list of
        // states.
        country.code = m_ini->ReadString(name, CodeKey, QString());
        country.langID = m_ini->ReadInteger(name, LangIDKey, 0);
        m_countries << country;
    }
    m_index = BuildIndex(m_countries);
}

// Defined here, where TycIniFile is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TRegionManager::~TRegionManager() = default;

QStringList TRegionManager::GetCountries() const
{
    QStringList names;
    for (const TCountryInfo &country : m_countries)
        names << country.name;
    return names;
}

const TCountryInfo *TRegionManager::FindCountry(const QString &name) const
{
    // Does not load states: the returned country may still have an empty list with statesLoaded
    // false.
    const int i = Lookup(m_index, name);
    return i < 0 ? nullptr : &m_countries.at(i);
}

QString TRegionManager::GetCountryByLangID(int langID) const
{
    for (const TCountryInfo &country : m_countries) {
        // A country without a LangID entry was read as 0, so asking for 0 finds the first such
        // country.
        if (country.langID == langID)
            return country.name;
    }
    return {};
}

void TRegionManager::LoadStates(TCountryInfo &country) const
{
    // Marks the country even when its list turns out empty, so the file is not asked again.
    country.statesLoaded = true;
    for (const QString &name : SplitItems(m_ini->ReadString(country.name, ItemsKey, QString()))) {
        TStateInfo state;
        state.name = name;
        // A trailing group short of its three parts is no city.
        const QStringList values = SplitItems(m_ini->ReadString(name, ItemsKey, QString()));
        // Seven values give two cities, from positions 0 and 3; at 6 the group would need nine
        // values, so the seventh is left out. The section read is named by the state alone, so
        // equally named states of two countries share it.
        for (int i = 0; i + CityGroupSize <= values.size(); i += CityGroupSize)
            state.cities << TCityInfo{values.at(i), values.at(i + 1), values.at(i + 2)};
        state.index = BuildIndex(state.cities);
        country.states << state;
    }
    country.index = BuildIndex(country.states);
}

const TCountryInfo *TRegionManager::LoadedCountry(const QString &name) const
{
    const int i = Lookup(m_index, name);
    if (i < 0)
        return nullptr;
    // Filled in place, which is why the list is mutable under const queries. No country is added
    // after the constructor, so the positions in m_index stay right.
    TCountryInfo &country = m_countries[i];
    if (!country.statesLoaded)
        LoadStates(country);
    return &country;
}

QStringList TRegionManager::GetStates(const QString &country) const
{
    QStringList names;
    if (const TCountryInfo *info = LoadedCountry(country)) {
        for (const TStateInfo &state : info->states)
            names << state.name;
    }
    return names;
}

QStringList TRegionManager::GetCities(const QString &country, const QString &state) const
{
    QStringList names;
    const TCountryInfo *info = LoadedCountry(country);
    if (const TStateInfo *stateInfo = info ? info->FindState(state) : nullptr) {
        for (const TCityInfo &city : stateInfo->cities)
            names << city.name;
    }
    return names;
}

QString TRegionManager::GetZipcode(const QString &country, const QString &state, const QString &city) const
{
    const TCountryInfo *info = LoadedCountry(country);
    const TStateInfo *stateInfo = info ? info->FindState(state) : nullptr;
    const TCityInfo *cityInfo = stateInfo ? stateInfo->FindCity(city) : nullptr;
    return cityInfo ? cityInfo->zipcode : QString();
}
