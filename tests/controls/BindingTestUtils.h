/*
 * Builds a filled data set straight from code: the columns are declared, up to three rows are
 * appended as loaded rows, and EndLoad closes the load before the caller takes ownership. A count
 * of 0 gives no rows but keeps the columns, and a count above 3 still gives three rows.
 */
#pragma once
// A small in-memory table of notes for the tests of bound controls.

#include "db/ycDataSet.h"

#include <QVariantList>
#include <memory>

inline TFieldDef NoteColumn(const char *name, TFieldType type)
{
    TFieldDef def;
    def.name = QString::fromLatin1(name);
    def.dataType = type;
    return def;
}

// Rows "first", "second", "third" (as many as asked for), ids from 1.
inline std::unique_ptr<TDataSet> NoteRows(int count = 3)
{
    auto dataSet = std::make_unique<TDataSet>();
    dataSet->SetFieldDefs({NoteColumn("C_ID", TFieldType::Integer), NoteColumn("C_Title", TFieldType::String),
                           NoteColumn("C_Upper", TFieldType::String), NoteColumn("C_Note", TFieldType::Blob),
                           NoteColumn("C_Memo", TFieldType::Memo), NoteColumn("C_Count", TFieldType::Integer),
                           NoteColumn("C_Done", TFieldType::Boolean), NoteColumn("C_Date", TFieldType::DateTime),
                           NoteColumn("C_Calendar", TFieldType::Integer)});
    const char *titles[] = {"first", "second", "third"};
    for (int i = 0; i < count && i < 3; i++) {
        const QString title = QString::fromLatin1(titles[i]);
        // The values follow the order of the field definitions above. For i = 1 the row is 2,
        // "second", "SECOND", "body 2", "memo 2", 20, false, and null for C_Date and C_Calendar.
        dataSet->AppendLoadedRow({i + 1, title, title.toUpper(), QByteArray("body ") + QByteArray::number(i + 1),
                                  QStringLiteral("memo %1").arg(i + 1), 10 * (i + 1), i % 2 == 0, QVariant(),
                                  QVariant()});
    }
    dataSet->EndLoad();
    return dataSet;
}
