#pragma once
// How a record view lays out its details and comment panes (general view
// setting) and its grid (grid view setting), stored as XML text in the data
// file. The XML names are the property names below; changing them loses the
// layouts users saved.

#include "util/ycTypInfo.h"
#include "util/ycXmlSerializer.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

enum TLocateOrFilterType { loftLocate = 0, loftFilter = 1 };

// A record type's default layout of its views; each record class fills one.
struct TGeneralViewSettingDefaults
{
    bool AllowToggleShowDetails = true;
    bool ShowDetails = false;
    bool ShowDetailsAtLeft = true;
    bool AllowToggleShowComment = true;
    bool ShowComment = false;
    double DetailsCommentHeightPercent = 25.0;
    double CommentWidthPercent = 50.0;
    bool AllowSetShowDetailsFieldRange = true;
    qint32 ShowDetailsFieldRange = 0; // 0 all fields, 1 filled fields, 2 empty fields
    TLocateOrFilterType LocateOrFilterType = loftLocate;
};

class TGeneralViewSetting : public TPersistent
{
public:
    // The defaults, then the stored text (when not blank) on top of them.
    explicit TGeneralViewSetting(const TGeneralViewSettingDefaults &defaults = {}, const QString &xml = {});

    QString SaveToXML() const;
    // Raises EXmlError or EConvertError for a damaged text, and
    // EConvertError for a pane size outside 0 .. 100 percent or a field
    // range other than 0 .. 2.
    void LoadFromXML(const QString &xml);
    // The text of a setting made from the defaults alone.
    static QString DefaultXML(const TGeneralViewSettingDefaults &defaults);

    const TPropertyTable &Properties() const override { return ClassProperties(); }
    static const TPropertyTable &ClassProperties();

    bool AllowToggleShowDetails = true;
    bool ShowDetails = false;
    bool AllowSetShowDetailsFieldRange = true;
    qint32 ShowDetailsFieldRange = 0;
    bool ShowDetailsAtLeft = true;
    bool AllowToggleShowComment = true;
    bool ShowComment = false;
    double CommentWidthPercent = 50.0;
    double DetailsCommentHeightPercent = 25.0;
    TLocateOrFilterType LocateOrFilterType = loftLocate;
    bool ShowRecordsOfSubFolders = false;

private:
    static void CheckRange(const QString &name, double value, double min, double max);
};

class TGridColumnInfo : public TPersistent
{
public:
    TGridColumnInfo() = default;
    TGridColumnInfo(QString name, qint32 width, bool visible, bool fixed)
        : ColumnName(std::move(name)), Width(width), Visible(visible), Fixed(fixed) {}

    const TPropertyTable &Properties() const override { return ClassProperties(); }
    static const TPropertyTable &ClassProperties();

    QString ColumnName; // the grid column's object name
    qint32 Width = 0;
    bool Visible = false;
    bool Fixed = false;
};

// One sort entry of a grid: a field name and its direction (0 none,
// 1 ascending, 2 descending), in the XML form of the data-set sort order.
class TGridSortField : public TPersistent
{
public:
    enum { SortNone = 0, SortAscending = 1, SortDescending = 2 };
    const TPropertyTable &Properties() const override { return ClassProperties(); }
    static const TPropertyTable &ClassProperties();

    QString FieldName;
    int SortDirection = SortAscending;
};

class TGridSortInfo : public TPersistent, public IXmlSerializableList
{
public:
    void Add(const QString &fieldName, int direction);
    const TGridSortField &Field(int index) const { return *m_fields.at(size_t(index)); }

    TPersistent *AddNewItem() override;
    void Clear() override { m_fields.clear(); }
    int GetCount() const override { return int(m_fields.size()); }
    TPersistent *GetItem(int index) const override { return m_fields.at(size_t(index)).get(); }

    const TPropertyTable &Properties() const override { return ClassProperties(); }
    static const TPropertyTable &ClassProperties();

private:
    std::vector<std::unique_ptr<TGridSortField>> m_fields;
};

class TGridViewSetting : public TPersistent, public IXmlSerializableList
{
public:
    explicit TGridViewSetting(const QString &stretchColumnName = {}, const QString &xml = {});

    QString SaveToXML() const;
    // Raises EXmlError or EConvertError for a damaged text.
    void LoadFromXML(const QString &xml);

    TGridColumnInfo &AddColumn(const QString &name, qint32 width, bool visible, bool fixed);
    // Names compare without letter case; nullptr / false when absent.
    TGridColumnInfo *FindColumn(const QString &name) const;
    bool FindColumnIndex(const QString &name, int &index) const;
    // Moves the entry (the same object) to the new position; false when absent.
    bool MoveColumnByName(const QString &name, int newIndex);
    void SortColumns(const std::function<bool(const TGridColumnInfo &, const TGridColumnInfo &)> &less);
    void ClearColumns() { m_columns.clear(); }
    int ColumnCount() const { return int(m_columns.size()); }
    TGridColumnInfo &Column(int index) const { return *m_columns.at(size_t(index)); }

    TPersistent *AddNewItem() override;
    void Clear() override { ClearColumns(); }
    int GetCount() const override { return ColumnCount(); }
    TPersistent *GetItem(int index) const override { return &Column(index); }

    const TPropertyTable &Properties() const override { return ClassProperties(); }
    static const TPropertyTable &ClassProperties();

    QString StretchColumnName;
    TGridSortInfo SortInfo;
    QString FilterInfo; // the filter pane's own XML

private:
    std::vector<std::unique_ptr<TGridColumnInfo>> m_columns;
};
