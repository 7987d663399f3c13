/*
 * Defines the two layout objects of a record view, the general one and the grid one, and how they
 * turn into XML text and back. Each class describes its stored properties in a table that
 * TXmlSerializer works from, while list entries, the columns and sort fields, are created through
 * AddNewItem. The constructors set the defaults first and then read the text over them. The
 * general settings are range-checked after reading; the grid settings add lookup, moving and
 * sorting of columns.
 */
#include "ycViewSettings.h"

#include <algorithm>

namespace {

using Columns = std::vector<std::unique_ptr<TGridColumnInfo>>;

// Ignores case and returns the first match, so of two columns whose names differ only in case the
// later one is never found by name.
Columns::const_iterator FindByName(const Columns &columns, const QString &name)
{
    return std::find_if(columns.begin(), columns.end(), [&name](const std::unique_ptr<TGridColumnInfo> &column) {
        return column->ColumnName.compare(name, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// TGeneralViewSetting

TGeneralViewSetting::TGeneralViewSetting(const TGeneralViewSettingDefaults &defaults, const QString &xml)
    : AllowToggleShowDetails(defaults.AllowToggleShowDetails),
      ShowDetails(defaults.ShowDetails),
      AllowSetShowDetailsFieldRange(defaults.AllowSetShowDetailsFieldRange),
      ShowDetailsFieldRange(defaults.ShowDetailsFieldRange),
      ShowDetailsAtLeft(defaults.ShowDetailsAtLeft),
      AllowToggleShowComment(defaults.AllowToggleShowComment),
      ShowComment(defaults.ShowComment),
      CommentWidthPercent(defaults.CommentWidthPercent),
      DetailsCommentHeightPercent(defaults.DetailsCommentHeightPercent),
      LocateOrFilterType(defaults.LocateOrFilterType)
{
    // Runs after the initialisers, so a property the text does not set keeps its default. The
    // range check covers the defaults too, and a failure leaves the constructor with an exception.
    LoadFromXML(xml);
}

const TPropertyTable &TGeneralViewSetting::ClassProperties()
{
    using C = TGeneralViewSetting;
    // Built once and shared by all objects. The names are what stored layouts are read by, so
    // renaming one cuts existing texts off from the property.
    static const TPropertyTable table = TPropertyTable::Of<C>(QStringLiteral("TGeneralViewSetting"))
        .Boolean(QStringLiteral("AllowToggleShowDetails"), &C::AllowToggleShowDetails)
        .Boolean(QStringLiteral("ShowDetails"), &C::ShowDetails)
        .Boolean(QStringLiteral("AllowSetShowDetailsFieldRange"), &C::AllowSetShowDetailsFieldRange)
        .Integer(QStringLiteral("ShowDetailsFieldRange"), &C::ShowDetailsFieldRange)
        .Boolean(QStringLiteral("ShowDetailsAtLeft"), &C::ShowDetailsAtLeft)
        .Boolean(QStringLiteral("AllowToggleShowComment"), &C::AllowToggleShowComment)
        .Boolean(QStringLiteral("ShowComment"), &C::ShowComment)
        .Float(QStringLiteral("CommentWidthPercent"), &C::CommentWidthPercent)
        .Float(QStringLiteral("DetailsCommentHeightPercent"), &C::DetailsCommentHeightPercent)
        .Enumeration(QStringLiteral("LocateOrFilterType"), &C::LocateOrFilterType, 2)
        .Boolean(QStringLiteral("ShowRecordsOfSubFolders"), &C::ShowRecordsOfSubFolders);
    return table;
}

QString TGeneralViewSetting::SaveToXML() const
{
    return TXmlSerializer::ToXML(*this);
}

// The panes' sizes are shares of the view and the details pane shows one
// of three field ranges; other values, NaN among them, would lay out
// nothing sensible.
void TGeneralViewSetting::LoadFromXML(const QString &xml)
{
    // The values are checked only after they have been assigned. When a check throws on an
    // existing object, that object already holds the new values.
    TXmlSerializer::FromXML(*this, xml);
    CheckRange(QStringLiteral("CommentWidthPercent"), CommentWidthPercent, 0, 100);
    CheckRange(QStringLiteral("DetailsCommentHeightPercent"), DetailsCommentHeightPercent, 0, 100);
    CheckRange(QStringLiteral("ShowDetailsFieldRange"), ShowDetailsFieldRange, 0, 2);
}

void TGeneralViewSetting::CheckRange(const QString &name, double value, double min, double max)
{
    // Written as a negated "inside" test because every comparison with NaN is false: "value < min
    // || value > max" would let NaN through. For a percentage 0 and 100 pass and 120 throws; a
    // field range of 3 throws as well.
    if (!(value >= min && value <= max))
        throw EConvertError(QStringLiteral("%1 is not a valid value of property %2 (%3 .. %4)")
                                .arg(value)
                                .arg(name)
                                .arg(min)
                                .arg(max));
}

// Goes through a temporary object, so the default text has the same form as a saved one.
QString TGeneralViewSetting::DefaultXML(const TGeneralViewSettingDefaults &defaults)
{
    return TGeneralViewSetting(defaults).SaveToXML();
}

// Columns and sort entries

const TPropertyTable &TGridColumnInfo::ClassProperties()
{
    using C = TGridColumnInfo;
    static const TPropertyTable table = TPropertyTable::Of<C>(QStringLiteral("TGridColumnInfo"))
        .String(QStringLiteral("ColumnName"), &C::ColumnName)
        .Integer(QStringLiteral("Width"), &C::Width)
        .Boolean(QStringLiteral("Visible"), &C::Visible)
        .Boolean(QStringLiteral("Fixed"), &C::Fixed);
    return table;
}

const TPropertyTable &TGridSortField::ClassProperties()
{
    using C = TGridSortField;
    // The name in the table differs from the C++ class name; the same holds for TGridSortInfo
    // below. Keep them apart when renaming the classes.
    static const TPropertyTable table = TPropertyTable::Of<C>(QStringLiteral("TFieldSortInfo"))
        .String(QStringLiteral("FieldName"), &C::FieldName)
        .Enumeration(QStringLiteral("SortDirection"), &C::SortDirection, 3);
    return table;
}

const TPropertyTable &TGridSortInfo::ClassProperties()
{
    // The list has no properties of its own; its content is the fields made by AddNewItem.
    static const TPropertyTable table = TPropertyTable::Of<TGridSortInfo>(QStringLiteral("TDataSetSortInfo"));
    return table;
}

void TGridSortInfo::Add(const QString &fieldName, int direction)
{
    // The cast holds because AddNewItem creates nothing but TGridSortField. Entries are appended
    // in call order, and a field name added twice gives two entries.
    auto *field = static_cast<TGridSortField *>(AddNewItem());
    field->FieldName = fieldName;
    field->SortDirection = direction;
}

// The list owns the new field and the caller only fills it in. The pointer stays valid as the list
// grows, because the vector moves the owning pointers and not the fields.
TPersistent *TGridSortInfo::AddNewItem()
{
    m_fields.push_back(std::make_unique<TGridSortField>());
    return m_fields.back().get();
}

// TGridViewSetting

TGridViewSetting::TGridViewSetting(const QString &stretchColumnName, const QString &xml)
    : StretchColumnName(stretchColumnName)
{
    LoadFromXML(xml);
}

const TPropertyTable &TGridViewSetting::ClassProperties()
{
    using C = TGridViewSetting;
    // SortInfo is stored as a nested object. The columns are missing here because they are list
    // items, created through AddNewItem.
    static const TPropertyTable table = TPropertyTable::Of<C>(QStringLiteral("TGridViewSetting"))
        .String(QStringLiteral("StretchColumnName"), &C::StretchColumnName)
        .Object(QStringLiteral("SortInfo"), &C::SortInfo)
        .String(QStringLiteral("FilterInfo"), &C::FilterInfo);
    return table;
}

QString TGridViewSetting::SaveToXML() const
{
    return TXmlSerializer::ToXML(*this);
}

void TGridViewSetting::LoadFromXML(const QString &xml)
{
    TXmlSerializer::FromXML(*this, xml);
}

// Appends at the end without looking for an equal name. The returned reference survives later
// additions, moves and sorting, since those shift only the pointers.
TGridColumnInfo &TGridViewSetting::AddColumn(const QString &name, qint32 width, bool visible, bool fixed)
{
    m_columns.push_back(std::make_unique<TGridColumnInfo>(name, width, visible, fixed));
    return *m_columns.back();
}

// An empty, hidden column of width 0 for the caller to fill in.
TPersistent *TGridViewSetting::AddNewItem()
{
    return &AddColumn(QString(), 0, false, false);
}

// The column stays owned by this object. It can be changed through the pointer even though the
// method is const.
TGridColumnInfo *TGridViewSetting::FindColumn(const QString &name) const
{
    const auto found = FindByName(m_columns, name);
    return found == m_columns.end() ? nullptr : found->get();
}

// Leaves index untouched when the column is not found, so look at the result first.
bool TGridViewSetting::FindColumnIndex(const QString &name, int &index) const
{
    const auto found = FindByName(m_columns, name);
    if (found == m_columns.end())
        return false;
    index = int(found - m_columns.begin());
    return true;
}

bool TGridViewSetting::MoveColumnByName(const QString &name, int newIndex)
{
    int index = 0;
    if (!FindColumnIndex(name, index))
        return false;
    // A column was found, so there is at least one and the upper bound is not negative. With four
    // columns, 9 becomes 3 and -1 becomes 0.
    newIndex = std::clamp(newIndex, 0, ColumnCount() - 1);
    std::unique_ptr<TGridColumnInfo> column = std::move(m_columns[size_t(index)]);
    // newIndex is the final position, counted after the removal. Moving A to 2 in A, B, C, D
    // leaves B, C, D and then gives B, C, A, D. For 3 the insertion point is the end of the
    // shortened list, which insert accepts.
    m_columns.erase(m_columns.begin() + index);
    m_columns.insert(m_columns.begin() + newIndex, std::move(column));
    return true;
}

void TGridViewSetting::SortColumns(const std::function<bool(const TGridColumnInfo &, const TGridColumnInfo &)> &less)
{
    // Stable, so columns that less ranks as equal keep their present order. The function must be a
    // strict ordering, returning false for two equal columns.
    std::stable_sort(m_columns.begin(), m_columns.end(),
                     [&less](const std::unique_ptr<TGridColumnInfo> &a, const std::unique_ptr<TGridColumnInfo> &b) {
                         return less(*a, *b);
                     });
}
