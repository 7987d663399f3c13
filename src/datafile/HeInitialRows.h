#pragma once
// The rows a new data file starts with. The calendar kinds, the record types
// and the default layouts belong to higher layers; they register a provider
// at start-up, so that making a file needs neither their code nor widgets.

#include <QString>
#include <memory>
#include <vector>

class TycConnectionBase;

struct THeCalendarKindRow
{
    QString guid; // "{XXXXXXXX-...}" as the file stores it
    QString name;
    bool isDefault = false; // the Gregorian calendar
};

struct THeRecordTypeRow
{
    QString guid;
    QString pluralName; // also the name of the type's root folder
};

class THeInitialRowsProvider
{
public:
    virtual ~THeInitialRowsProvider() = default;

    // In registration order; the position (from 1) becomes the row's id.
    virtual std::vector<THeCalendarKindRow> CalendarKinds() const { return {}; }
    virtual std::vector<THeRecordTypeRow> RecordTypes() const { return {}; }
    // Settings XML; empty leaves the column NULL.
    virtual QString CalendarTaskPaneGridViewSetting() const { return {}; }
    virtual QString GridViewSetting(const QString &recordTypeGuid) const { return {}; }
    virtual QString GeneralViewSetting(const QString &recordTypeGuid) const { return {}; }
    // Names of the built-in labels (label type 0-10), translatable.
    virtual QString EventLabelName(int labelType) const;
    virtual QString TaskLabelName(int labelType) const;

    // Takes the provider; nullptr restores the empty default one.
    static void Register(std::unique_ptr<THeInitialRowsProvider> provider);
    static const THeInitialRowsProvider &Instance();
};

class THeInitialRows
{
public:
    static constexpr int LabelCount = 11;
    static int LabelColor(int labelType);

    // Writes every first row except the clean-creation flag, which the
    // caller sets last. Asserts that the provider gives calendar kinds and
    // record types.
    static void Insert(TycConnectionBase &connection, const THeInitialRowsProvider &provider);
};
