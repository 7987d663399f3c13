#pragma once
// A list of the Today page: records as links in a tree without header or
// lines. The row under the mouse is selected and underlined, a plain left
// click opens the record in its editor, and the rows may be grouped (the
// events by day). The concrete frames give the rows, the texts and the
// record colours; the base rebuilds its data set for [today, today + days - 1].

#include "util/ycDateTime.h"

#include <QTreeView>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class TInfoClass;
class TInfoViewDataSet;
class TTodayRowModel;

// The tree of a Today list: the link behaviour lives here.
class TTodayTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit TTodayTreeView(QWidget *parent = nullptr);

signals:
    // A plain left click on a record's row.
    void recordClicked(const QModelIndex &index);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool IsRecordRow(const QModelIndex &index) const;
    void HoverOver(const QModelIndex &index);
};

class TTodayEventTaskViewBaseFrame : public QWidget
{
    Q_OBJECT
public:
    ~TTodayEventTaskViewBaseFrame() override;

    // The class of the rows' records and the key column.
    virtual const TInfoClass &GetInfoClass() const = 0;
    static QString KeyFieldName() { return QStringLiteral("C_ID"); }

    // today := the current date; a new data set for the days the options ask for.
    void Rebuild();
    TDateTime GetToday() const { return m_today; }
    TInfoViewDataSet *DataSet() const { return m_dataSet.get(); }
    TTodayTreeView *Grid() const { return m_grdInfo; }
    QMenu *PopupMenu() const { return m_pmGrid; }
    QAction *EditAction() const { return m_actEdit; }

    // What the tree shows: its top-level rows (groups, or the records of an
    // ungrouped list) and the children of a group.
    QString RowText(int topRow, int childRow = -1, int column = 0) const;
    int RecordCount() const;
    // The record of a tree row; the none id for a group row.
    int RecordIDAt(const QModelIndex &index) const;
    QModelIndex IndexOfRecord(int recordID) const;
    // The ids of the selected rows, top to bottom.
    QList<int> SelectedIDs() const;

    // The record's editor: the stored record, no folder.
    void OpenRecord(int recordID);
    void ApplyListFont();

protected:
    explicit TTodayEventTaskViewBaseFrame(QWidget *parent);

    // Called once by the concrete frame's constructor.
    void SetColumns(const QStringList &captions);

    virtual std::unique_ptr<TInfoViewDataSet> CreateDataSet(TDateTime from, TDateTime to) = 0;
    virtual QString CellText(int dataRow, int column) const = 0;
    // The row handler's say on a record row: background, text colour, font.
    virtual QVariant RowStyle(int dataRow, int role) const = 0;
    // Lists that group their rows say by which day, and how the group reads.
    virtual bool IsGrouped() const { return false; }
    virtual TDateTime GroupDay(int dataRow) const;
    virtual QString GroupText(TDateTime day) const;
    virtual void UpdateActions();

    // A value of a visible data-set row.
    QVariant Value(int dataRow, const QString &fieldName) const;
    int FocusedRecordID() const;

private:
    friend class TTodayRowModel;
    void DataSetChanged();
    void RebuildRows();
    void ShowPopup(const QPoint &pos);
    void OptionsChanged(quint8 kinds);
    void ReleaseDataSet();

    TDateTime m_today = 0;
    std::unique_ptr<TInfoViewDataSet> m_dataSet;
    int m_listenerToken = 0;
    bool m_rebuildPending = false;
    TTodayTreeView *m_grdInfo = nullptr;
    TTodayRowModel *m_model = nullptr;
    QMenu *m_pmGrid = nullptr;
    QAction *m_actEdit = nullptr;
};
