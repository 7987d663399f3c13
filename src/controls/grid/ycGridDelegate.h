#pragma once
// Cell editors of a record grid by column kind: a line edit for text, a list
// of the entries for image combos, a date field for dates (check cells edit
// by click). The editor starts from the cell's value, not its shown text, and
// writes a value back: a date as the model's day count, an entry as its value.
// A column with an edit mask edits in a line edit that takes only matching
// text. Every editor is framed and filled with the editable background, so
// that it stands out from the selected row it covers.

#include <QPointer>
#include <QStyledItemDelegate>

class TycGridModel;

class TycGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TycGridDelegate(TycGridModel &model, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The editor open now, nullptr when none is.
    QWidget *OpenEditor() const { return m_openEditor; }

signals:
    // The person picked an entry in the editor of a column that saves its
    // row at once.
    void entryChosen(QWidget *editor);

private:
    TycGridModel &m_model;
    mutable QPointer<QWidget> m_openEditor;
};
