#include "ycImporter.h"

#include "ImportDataProvider.h"
#include "HeDBFileBase.h"
#include "db/ycDataSet.h"
#include "domain/ycDomainBase.h"
#include "util/ycFormat.h"
#include "ycImportInfoHelper.h"
#include "ycImportOriginalDataParser.h"
#include "ycInfoBase.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"
#include "domain/ycTransactionScope.h"

QString TImportResult::SummaryText() const
{
    QString text = FormatArgs(QStringLiteral("Import Succeeded! %d record(s) imported."), Imported);
    if (Failures.isEmpty())
        return text;
    text += QLatin1Char('\n') + FormatArgs(QStringLiteral("%d record(s) could not be imported:"), int(Failures.size()));
    for (const TImportFailure &failure : Failures)
        text += QLatin1Char('\n') + FormatArgs(QStringLiteral("Record %d: %s"), failure.Record, failure.Message);
    return text;
}

TImporter::TImporter(const TImportTableDataFieldMapping &mapping, IImportDataProvider &source,
                     TImportProgress progress, int infoTypeID, int folderID,
                     const IImportOriginalDataParser &converter)
    : m_source(source), m_progress(std::move(progress)), m_folderID(folderID), m_converter(converter)
{
    for (int i = 0; i < mapping.GetColumnCount(); ++i)
        m_targetFields.append(mapping.GetTargetFieldAt(i));
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(infoClass != nullptr);
    m_className = infoClass->ClassName();
    m_folderName = TDomainObject::GetNameOf(QStringLiteral("TFolder"), folderID);
    m_helper = ImportHelperClassMap::CreateFor(m_className);
}

TImporter::~TImporter() = default;

TImportResult TImporter::Execute(const TImportTableDataFieldMapping &mapping, IImportDataProvider &source,
                                 TImportProgress progress, int infoTypeID, int folderID,
                                 const IImportOriginalDataParser &converter)
{
    return TImporter(mapping, source, std::move(progress), infoTypeID, folderID, converter).Run();
}

bool TImporter::Report(int position, int total)
{
    bool cancel = false;
    if (m_progress)
        m_progress(*this, position, cancel, total);
    return cancel;
}

TImportResult TImporter::Run()
{
    TImportResult result;
    const int total = m_source.GetRecordCount();
    TTransactionScope transaction;
    bool cancelled = Report(0, total);
    int number = 0;
    for (m_source.First(); !cancelled && !m_source.Eof(); m_source.Next()) {
        ImportRecord(++number, result);
        cancelled = Report(number, total);
    }
    if (!cancelled)
        cancelled = Report(total, total);
    if (cancelled) {
        transaction.Rollback();
        return TImportResult{0, true, {}};
    }
    transaction.Commit();
    return result;
}

void TImporter::ImportRecord(int number, TImportResult &result)
{
    TTransactionScope savepoint;
    try {
        SaveRecord();
        savepoint.Commit();
        ++result.Imported;
    } catch (const Exception &error) {
        // A damaged file fails every record after this one too, and the
        // engine may have ended the transaction the savepoint belongs to:
        // the run ends with the damage, and the scopes roll back what is
        // left.
        THeDBFileBase::RaiseIfOpenFileDamaged();
        savepoint.Rollback();
        result.Failures.append({number, error.Message()});
    }
}

// A new object of the type, so that its defaults, its field rules (a
// contact's full name and initials from the name parts) and its mapper
// (scrambled passwords, a contact's birthday events, the folder link) all
// apply as they do to a record typed in by hand.
void TImporter::SaveRecord()
{
    TDomainObjectPtr<TDomainObject> record = TDomainObject::CreateOf(m_className, NoneID, true);
    m_helper->BeforeImport(*record);
    AssignColumns(*record);
    m_helper->AfterImport(*record);
    if (auto *info = dynamic_cast<TInfoObject *>(record.get()))
        info->GetFolders().Add(m_folderID, m_folderName);
    record->Save();
}

void TImporter::AssignColumns(TDomainObject &record)
{
    for (int i = 0; i < m_targetFields.size(); ++i) {
        const QString &field = m_targetFields.at(i);
        if (field.isEmpty())
            continue;
        TField &column = record.FieldByName(m_helper->TargetColumnOf(field));
        QVariant value;
        if (!Convert(column.FieldName(), m_source.GetValue(i), int(column.DataType()), value))
            continue;
        // The data file would store an over-long text; the record is refused
        // instead, as a typed one would be.
        if (column.DataType() == TFieldType::String && column.Size() > 0 && value.toString().size() > column.Size())
            throw Exception(FormatArgs(QStringLiteral("The value of column %s is longer than %d characters."),
                                       column.FieldName(), column.Size()));
        m_helper->AssignValue(column, field, value);
    }
}

bool TImporter::Convert(const QString &column, const QVariant &source, int fieldType, QVariant &value) const
{
    switch (TFieldType(fieldType)) {
    case TFieldType::String:
    case TFieldType::Memo:
        return m_converter.ToString(column, source, value);
    case TFieldType::Integer:
        return m_converter.ToInteger(column, source, value);
    case TFieldType::Largeint:
        return m_converter.ToInt64(column, source, value);
    case TFieldType::Boolean:
        return m_converter.ToBoolean(column, source, value);
    case TFieldType::DateTime:
        return m_converter.ToDateTime(column, source, value);
    case TFieldType::Float:
        return m_converter.ToFloat(column, source, value);
    case TFieldType::Blob:
    case TFieldType::Unknown:
        break;
    }
    return false;
}
