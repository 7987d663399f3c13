#pragma once
// Countries, their states or provinces and cities with zip codes, from the
// language folder's RegionInfo.ini, for the contact editor's address fields.
//
// Lists in the file are split at every "," exactly: nothing is trimmed, so a
// blank after a comma belongs to the next name and empty parts stay as empty
// names. Names are looked up without regard to letter case; when a name
// appears twice the first one counts.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TycIniFile;

struct TCityInfo
{
    QString name;
    QString zipcode;
    QString extra; // the third value of a city's group, kept as read
};

struct TStateInfo
{
    QString name;
    QList<TCityInfo> cities;
    QHash<QString, int> index; // case-folded name -> first position

    const TCityInfo *FindCity(const QString &name) const;
};

struct TCountryInfo
{
    QString name;
    QString code;
    int langID = 0;
    bool statesLoaded = false;
    QList<TStateInfo> states; // loaded on first use
    QHash<QString, int> index;

    const TStateInfo *FindState(const QString &name) const;
};

class TRegionManager
{
public:
    // The region file of the current language.
    TRegionManager();
    // Without that file the manager is empty.
    explicit TRegionManager(const QString &fileName);
    ~TRegionManager();
    TRegionManager(const TRegionManager &) = delete;
    TRegionManager &operator=(const TRegionManager &) = delete;

    QStringList GetCountries() const; // in file order
    const TCountryInfo *FindCountry(const QString &name) const;
    // The first country with that language identifier; empty when none has it.
    QString GetCountryByLangID(int langID) const;
    // Empty for a country or state the file lacks.
    QStringList GetStates(const QString &country) const;
    QStringList GetCities(const QString &country, const QString &state) const;
    // Empty when the country, state or city is not in the file.
    QString GetZipcode(const QString &country, const QString &state, const QString &city) const;

private:
    const TCountryInfo *LoadedCountry(const QString &name) const;
    void LoadStates(TCountryInfo &country) const;

    std::unique_ptr<TycIniFile> m_ini;
    mutable QList<TCountryInfo> m_countries;
    QHash<QString, int> m_index;
};
