/*
 * Drives an export: the helper reads each field's value from the current record, the formatter
 * turns it into text and the writer collects the texts. Run reports progress around the walk and
 * closes the writer last. The column list is built once per walk and runs parallel to the field
 * list, so both are read by the same index.
 */
#include "ycExporter.h"

#include "db/ycDBUtils.h"
#include "db/ycDataSet.h"
#include "ycExportFieldFormatter.h"
#include "ycExportFileWriter.h"
#include "ycExportInfoHelper.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"

TExporter::TExporter(int infoTypeID, TDataSet &dataSet, TExportProgress progress, const IExportFieldFormatter &formatter,
                     IExportFileWriter &writer, TExportableFieldInfoDynArray fields, const TGridViewSetting *setting)
    : m_dataSet(dataSet), m_progress(std::move(progress)), m_formatter(formatter), m_writer(writer),
      m_fields(std::move(fields)), m_setting(setting)
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(infoClass != nullptr);
    // The writer decides whether event values are shaped for reading, so the helper is made to
    // match it.
    m_helper = ExportHelperClassMap::CreateFor(infoClass->ClassName(), writer.IsForDisplay());
}

TExporter::~TExporter() = default;

bool TExporter::Execute(int infoTypeID, TDataSet &dataSet, TExportProgress progress, const IExportFieldFormatter &formatter,
                        IExportFileWriter &writer, const TExportableFieldInfoDynArray &fields, const TGridViewSetting *setting)
{
    return TExporter(infoTypeID, dataSet, std::move(progress), formatter, writer, fields, setting).Run();
}

bool TExporter::Report(int position)
{
    // Without a callback this stays false and the run cannot be cancelled.
    bool cancel = false;
    if (m_progress)
        m_progress(*this, position, cancel, m_dataSet.RecordCount());
    return cancel;
}

// The writer produces the file only after a run that was neither cancelled
// nor broken off by an error: a half export never replaces the target.
bool TExporter::Run()
{
    if (Report(0))
        return false;
    m_writer.SetGridViewSetting(m_setting);
    m_writer.WriteHeader(m_fields);
    if (!WriteRecords())
        return false;
    // Three records report 0, 1, 2, 3 and 3 again; a cancel at this last call still keeps the file
    // from being written.
    if (Report(m_dataSet.RecordCount()))
        return false;
    m_writer.Close();
    return true;
}

bool TExporter::WriteRecords()
{
    // Taken before First moves the cursor, as it marks the record to return to.
    const TBookmark bookmark = m_dataSet.GetBookmark();
    bool cancelled = false;
    {
        TDataSetControlsOff controlsOff(m_dataSet);
        TDataSetEventOff eventsOff(m_dataSet, {TDataSetEvent::BeforeScroll, TDataSetEvent::AfterScroll});
        try {
            FindColumns();
            int position = 0;
            // Next still runs once after a cancel, before the condition is tested; the bookmark
            // undoes that step too.
            for (m_dataSet.First(); !m_dataSet.Eof() && !cancelled; m_dataSet.Next()) {
                WriteRecord();
                cancelled = Report(++position);
            }
        } catch (...) {
            TDBUtils::GotoBookmark(m_dataSet, bookmark);
            throw;
        }
        // Done while controls and scroll events are still off, so the jump back goes as unnoticed
        // as the walk.
        TDBUtils::GotoBookmark(m_dataSet, bookmark);
    }
    return !cancelled;
}

// The columns are looked up once: a field object stays with its column
// while the cursor moves.
void TExporter::FindColumns()
{
    m_columns.clear();
    m_columns.reserve(size_t(m_fields.size()));
    // Several fields may share one column: StartTime_Date and StartTime_Time both point to
    // C_StartTime. The data set keeps ownership of the field objects.
    for (const TExportableFieldInfo &field : m_fields)
        m_columns.push_back(&m_dataSet.FieldByName(m_helper->SourceColumnOf(field.FieldName)));
}

// One list for every record: its room stays from one record to the next.
void TExporter::WriteRecord()
{
    QStringList &texts = m_texts;
    texts.clear();
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const QString &fieldName = m_fields.at(i).FieldName;
        // The helper gets the field name as well as the column, since the name alone tells which
        // part of a shared column is wanted.
        const TExportValue value = m_helper->ReadValue(m_dataSet, *m_columns.at(size_t(i)), fieldName);
        texts.append(m_formatter.FormatValue(fieldName, value.Value, value.Type));
    }
    m_writer.WriteRecord(texts);
}
