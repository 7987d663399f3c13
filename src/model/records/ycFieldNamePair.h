#pragma once
// A field offered for import: the column (or an event's date or time
// pseudo-field such as "StartTime_Date") and the caption the user sees.

#include <QList>
#include <QString>

struct TFieldNameDisplayNamePair
{
    QString FieldName;
    QString DisplayName;
};

using TFieldNameDisplayNamePairDynArray = QList<TFieldNameDisplayNamePair>;
