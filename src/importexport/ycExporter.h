#pragma once
// Walks a record list and writes each record's exportable fields through a
// file writer. The list's grid and panes do not follow the walk, and its
// current record is put back however the run ends.

#include "ycImportExportFields.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class IExportFieldFormatter;
class IExportFileWriter;
class TDataSet;
class TExportInfoHelper;
class TField;
class TGridViewSetting;

class TExporter;
// Position 0 before the first record, then after each record, finally the
// total (the data set's record count); the callee may set cancel.
using TExportProgress = std::function<void(TExporter &exporter, int position, bool &cancel, int total)>;

class TExporter
{
public:
    TExporter(int infoTypeID, TDataSet &dataSet, TExportProgress progress, const IExportFieldFormatter &formatter,
              IExportFileWriter &writer, TExportableFieldInfoDynArray fields, const TGridViewSetting *setting);
    ~TExporter();

    // False when cancelled: then no file is written. Errors go on to the
    // caller and leave the target file as it was.
    bool Run();

    static bool Execute(int infoTypeID, TDataSet &dataSet, TExportProgress progress, const IExportFieldFormatter &formatter,
                        IExportFileWriter &writer, const TExportableFieldInfoDynArray &fields, const TGridViewSetting *setting);

private:
    bool Report(int position);
    bool WriteRecords();
    void FindColumns();
    void WriteRecord();

    TDataSet &m_dataSet;
    TExportProgress m_progress;
    const IExportFieldFormatter &m_formatter;
    IExportFileWriter &m_writer;
    TExportableFieldInfoDynArray m_fields;
    const TGridViewSetting *m_setting;
    std::unique_ptr<TExportInfoHelper> m_helper;
    std::vector<const TField *> m_columns;
    QStringList m_texts;
};
