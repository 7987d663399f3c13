#pragma once
// Reads a record grid's layout (column order, widths, visibility, sort) into
// a stored grid view setting and applies a stored one back. Columns are
// matched by component name; a setting made for another set of columns (the
// program added one since) is ignored, so the grid keeps its own layout.

#include <QString>

class TGridViewSetting;
class TycGridView;

class TGridViewCustomizer
{
public:
    explicit TGridViewCustomizer(TycGridView &view) : m_view(view) {}
    virtual ~TGridViewCustomizer() = default;
    TGridViewCustomizer(const TGridViewCustomizer &) = delete;
    TGridViewCustomizer &operator=(const TGridViewCustomizer &) = delete;

    TycGridView &View() const { return m_view; }

    // The column's display name; empty when there is no such column.
    virtual QString GetColumnCaption(const QString &columnName) const = 0;
    // The column's data-set field; empty when there is no such column.
    virtual QString GetColumnFieldName(const QString &columnName) const = 0;
    virtual bool IsColumnSortable(const QString &columnName) const = 0;
    // The column takes the room the other shown columns leave.
    virtual void FillColumnWidth(const QString &columnName) = 0;
    virtual void SaveTo(TGridViewSetting &setting) const = 0;
    virtual void ApplyFrom(const TGridViewSetting &setting) = 0;

    // The XML of the view's current layout, read by a customizer of the given class.
    template <class TCustomizer>
    static QString GetSettingXmlOf(TycGridView &view)
    {
        TCustomizer customizer(view);
        return SettingXml(customizer);
    }

private:
    static QString SettingXml(const TGridViewCustomizer &customizer);

    TycGridView &m_view;
};

class TcxGridViewCustomizer : public TGridViewCustomizer
{
public:
    using TGridViewCustomizer::TGridViewCustomizer;

    QString GetColumnCaption(const QString &columnName) const override;
    QString GetColumnFieldName(const QString &columnName) const override;
    bool IsColumnSortable(const QString &columnName) const override;
    void FillColumnWidth(const QString &columnName) override;
    void SaveTo(TGridViewSetting &setting) const override;
    void ApplyFrom(const TGridViewSetting &setting) override;

    static QString GetSettingXml(TycGridView &view) { return GetSettingXmlOf<TcxGridViewCustomizer>(view); }
    static void ReadSetting(TycGridView &view, TGridViewSetting &setting);

private:
    void SaveColumns(TGridViewSetting &setting) const;
    void SaveSortInfo(TGridViewSetting &setting) const;
    void ApplyColumns(const TGridViewSetting &setting);
    void ApplySortInfo(const TGridViewSetting &setting);
};
