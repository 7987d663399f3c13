#pragma once
// The details pane of every record type: a read-only list of the current
// record's fields grouped under category rows. A field range narrows the
// list to all, the filled or the empty fields; record types may add ranges
// of their own.

#include "InfoDetailsFrame.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <vector>

class QMenu;
class QStandardItem;
class QStandardItemModel;
class QTreeView;
class TDataSet;
class TField;
struct TDataChange;

using TFieldRangeList = QList<QPair<QString, int>>;

class TInfoAllFieldsFrame : public TInfoDetailsFrame
{
    Q_OBJECT

public:
    using TDisplayText = std::function<QString(const TField &)>;
    struct TRow
    {
        bool category = false;
        QString name; // the component name: grdAllFields + column
        QString caption;
        QString fieldName; // empty for a category
        TDisplayText displayText;
        QStandardItem *item = nullptr;
    };

    explicit TInfoAllFieldsFrame(QWidget *parent = nullptr);
    ~TInfoAllFieldsFrame() override;

    // The rows follow the record's values from here on: an edit in a grid
    // cell or an editor's box shows as soon as it reaches the record.
    void SetInfo(TInfoObject *record) override;
    void RefreshInfo() override;
    TInfoObject *Info() const { return m_record; }

    int GetFieldRange() const { return m_fieldRange; }
    // When different: kept and the rows shown again.
    void SetFieldRange(int range);
    virtual TFieldRangeList GetFieldRanges() const;
    virtual bool IsFieldInRange(const TRow &row, const TField *field) const;
    void RefreshRows();
    void SetPopupMenu(QMenu *menu);

    QTreeView *Grid() const { return m_grid; }
    const std::vector<TRow> &Rows() const { return m_rows; }
    // The row of that component name, nullptr when there is none.
    const TRow *FindRow(const QString &name) const;
    bool IsRowVisible(const QString &name) const;
    QString RowText(const QString &name) const;
    void SetRowCaption(const QString &name, const QString &caption);

    // The all-fields frame factory of the record class, empty when its
    // details frame is not an all-fields frame.
    static TInfoDetailsFrame::TFactory AllFieldsFrameClassOf(const TInfoClass &infoClass);

protected:
    void showEvent(QShowEvent *event) override;
    // An options change of the given kinds.
    virtual void OptionsChanged(int kinds);
    void AddCategory(const QString &name, const QString &caption);
    // Names the row grdAllFields + field.
    void AddField(const QString &fieldName, const QString &caption, TDisplayText displayText = {});
    // A row under a name of its own, for a field shown in several rows.
    void AddNamedField(const QString &name, const QString &fieldName, const QString &caption,
                       TDisplayText displayText = {});
    static QString DefaultText(const TField &field);

private:
    void Follow(TDataSet *dataSet);
    void DataSetChanged(const TDataChange &change);
    TField *FieldOf(const TRow &row) const;
    QString ValueText(const TRow &row) const;
    void FillValues();

    QTreeView *m_grid;
    QStandardItemModel *m_model;
    std::vector<TRow> m_rows;
    QStandardItem *m_category = nullptr;
    TInfoObject *m_record = nullptr;
    TDataSet *m_followed = nullptr;
    int m_listenerToken = 0;
    // A change came while the frame was hidden (another editor page).
    bool m_stale = false;
    int m_fieldRange = 0;
    QMenu *m_popupMenu = nullptr;
};
