#pragma once
// Appends one record of a type per source record, filed in one folder, in
// one transaction. Each record is saved through its mapper in a savepoint of
// its own: a record that fails is undone alone (row and folder link
// together) and reported, the rest go on; a cancel undoes the whole run.

#include "ycImportFieldMatchRules.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class IImportDataProvider;
class IImportOriginalDataParser;
class TDomainObject;
class TImportInfoHelper;

struct TImportFailure
{
    int Record = 0; // counting from 1 in file order
    QString Message;
};

struct TImportResult
{
    int Imported = 0;
    bool Cancelled = false;
    QList<TImportFailure> Failures;

    // "Import Succeeded! …" with the records that could not be imported.
    QString SummaryText() const;
};

class TImporter;
// Position 0 before the first record, then after each record, finally the
// total; the callee may process window messages and set cancel.
using TImportProgress = std::function<void(TImporter &importer, int position, bool &cancel, int total)>;

class TImporter
{
public:
    TImporter(const TImportTableDataFieldMapping &mapping, IImportDataProvider &source, TImportProgress progress,
              int infoTypeID, int folderID, const IImportOriginalDataParser &converter);
    ~TImporter();

    // Raises what escapes the run (the connection failing, say) after
    // rolling everything back.
    TImportResult Run();

    static TImportResult Execute(const TImportTableDataFieldMapping &mapping, IImportDataProvider &source,
                                 TImportProgress progress, int infoTypeID, int folderID,
                                 const IImportOriginalDataParser &converter);

private:
    bool Report(int position, int total);
    void ImportRecord(int number, TImportResult &result);
    void SaveRecord();
    void AssignColumns(TDomainObject &record);
    bool Convert(const QString &column, const QVariant &source, int fieldType, QVariant &value) const;

    QStringList m_targetFields;
    IImportDataProvider &m_source;
    TImportProgress m_progress;
    int m_folderID;
    QString m_folderName;
    QString m_className;
    const IImportOriginalDataParser &m_converter;
    std::unique_ptr<TImportInfoHelper> m_helper;
};
