/*
 * Answers questions about grid columns by asking the view, and keeps no state of its own. A
 * column's band index picks the numbering used: a place inside the band when it is 0 or more, a
 * place among all columns when it is negative.
 */
#include "ycCxGridUtils.h"

#include "util/ycFormat.h"
#include "ycGridView.h"

QString TycCxGridUtils::GetColumnDisplayName(const TycGridView &view, int column)
{
    const TycGridColumn &def = view.Column(column);
    if (def.band < 0)
        return def.caption;
    return FormatArgs(QStringLiteral("%s%s%s"), view.Band(def.band).caption, QStringLiteral("|"), def.caption);
}

QString TycCxGridUtils::GetColumnFieldName(const TycGridView &view, int column)
{
    return view.Column(column).fieldName;
}

int TycCxGridUtils::FindColumnByFieldName(const TycGridView &view, const QString &fieldName)
{
    return view.ColumnIndexByField(fieldName);
}

void TycCxGridUtils::SetColumnPosition(TycGridView &view, int column, int position)
{
    if (view.ColumnBand(column) >= 0)
        view.SetPositionInBand(column, position);
    else
        view.SetColumnPosition(column, position);
}

int TycCxGridUtils::CompareColumnPositions(const TycGridView &view, int a, int b)
{
    if (view.ColumnBand(a) >= 0 && view.ColumnBand(b) >= 0) {
        if (IsSameBand(view, a, b))
            return view.PositionInBand(a) - view.PositionInBand(b);
        return view.BandPosition(view.ColumnBand(a)) - view.BandPosition(view.ColumnBand(b));
    }
    // Also reached when just one of the two is banded, since a place inside a band and a band's
    // own place do not compare.
    return view.ColumnPosition(a) - view.ColumnPosition(b);
}

bool TycCxGridUtils::IsSameBand(const TycGridView &view, int a, int b)
{
    return view.ColumnBand(a) == view.ColumnBand(b);
}
