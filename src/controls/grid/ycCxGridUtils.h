#pragma once
// Small questions about a record grid's columns that the layout customizer,
// the column dialogs and the record views share.

#include <QString>

class TycGridView;

class TycCxGridUtils
{
public:
    TycCxGridUtils() = delete;

    // "Band|Caption" for a column inside a band, else the caption.
    static QString GetColumnDisplayName(const TycGridView &view, int column);
    // The data-set column the grid column shows; empty when unbound.
    static QString GetColumnFieldName(const TycGridView &view, int column);
    // The column bound to the field (case-insensitive); -1 when none is.
    static int FindColumnByFieldName(const TycGridView &view, const QString &fieldName);
    // Inside its band for a banded column, among all columns otherwise.
    static void SetColumnPosition(TycGridView &view, int column, int position);
    // Negative, 0 or positive as `a` stands left of, at or right of `b`:
    // columns of one band by their place in it, of two bands by the bands'.
    static int CompareColumnPositions(const TycGridView &view, int a, int b);
    static bool IsSameBand(const TycGridView &view, int a, int b);
};
