#include "ycExporter.h"

#include "ycDBUtils.h"
#include "ycDataSet.h"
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
    if (Report(m_dataSet.RecordCount()))
        return false;
    m_writer.Close();
    return true;
}

bool TExporter::WriteRecords()
{
    const TBookmark bookmark = m_dataSet.GetBookmark();
    bool cancelled = false;
    {
        TDataSetControlsOff controlsOff(m_dataSet);
        TDataSetEventOff eventsOff(m_dataSet, {TDataSetEvent::BeforeScroll, TDataSetEvent::AfterScroll});
        try {
            int position = 0;
            for (m_dataSet.First(); !m_dataSet.Eof() && !cancelled; m_dataSet.Next()) {
                WriteRecord();
                cancelled = Report(++position);
            }
        } catch (...) {
            TDBUtils::GotoBookmark(m_dataSet, bookmark);
            throw;
        }
        TDBUtils::GotoBookmark(m_dataSet, bookmark);
    }
    return !cancelled;
}

void TExporter::WriteRecord()
{
    QStringList texts;
    texts.reserve(m_fields.size());
    for (const TExportableFieldInfo &field : m_fields) {
        const TField &column = m_dataSet.FieldByName(m_helper->SourceColumnOf(field.FieldName));
        const TExportValue value = m_helper->ReadValue(m_dataSet, column, field.FieldName);
        texts.append(m_formatter.FormatValue(field.FieldName, value.Value, value.Type));
    }
    m_writer.WriteRecord(texts);
}
