#pragma once
// What a record grid is told about each of its columns and bands. A column
// is known by its component name ("grdListMainViewC_Title"): the stored
// layouts refer to columns by that name, so it must stay stable.

#include <QIcon>
#include <QRegularExpression>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

enum class TycGridColumnKind { Text, ImageCombo, Check, Date };

// One entry of an image-combo column: the stored value, its text and image.
struct TycGridComboItem
{
    QVariant value;
    QString description;
    QIcon image;
};

struct TycGridColumn
{
    QString name;      // component name
    QString caption;   // empty: a selection column the user never customises
    QString fieldName; // data-set column; empty for an unbound column
    TycGridColumnKind kind = TycGridColumnKind::Text;
    // Never offered to the user; shown only when also visible.
    bool hidden = false;
    bool visible = true;
    bool sortable = true;
    bool editable = true;
    int width = 100;
    int band = -1; // index into the grid's bands; -1 in a grid without bands
    std::vector<TycGridComboItem> items;
    // The text a cell shows when it must differ from the value it edits
    // (masked passwords, formatted numbers). Empty: the kind's own text.
    std::function<QString(const QVariant &)> displayText;
    // Where the cell's content sits (Qt::TextAlignmentRole).
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // An image combo whose choice is saved with its row at once, without
    // waiting for the row to be left.
    bool postOnChange = false;
    // A text cell's editor takes only what matches the whole pattern; a text
    // that does not is not written (the cell keeps its value). Empty: no mask.
    QRegularExpression editMask;
};

struct TycGridBand
{
    QString name;
    QString caption;
};
