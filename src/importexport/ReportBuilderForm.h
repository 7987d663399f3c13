#pragma once
// The report dialog: a range of records written as an HTML page into the
// type's report file and loaded into the print system. The bar's first half
// follows the records, its second half the page load.

#include "ycBaseForm.h"

#include <memory>

class IHtmlPrintSystem;
class TDataSet;
class TGridViewSetting;
class THtmlPrintSystem;
class TInfoClass;
class TInfoRecordRangeSelectionController;
struct TPrintRange;

namespace Ui {
class ReportBuilderForm;
}

class TReportBuilderForm : public TycBaseForm
{
    Q_OBJECT

public:
    TReportBuilderForm(THtmlPrintSystem &printSystem, int infoTypeID, QWidget *owner, TGridViewSetting *setting,
                       TDataSet *dataSet, int folderID);
    ~TReportBuilderForm() override;

    // The report file when the dialog ends with OK, else an empty name.
    static QString Execute(IHtmlPrintSystem &printSystem, const TPrintRange &range, QWidget *owner);

    const QString &ReportFileName() const { return m_reportFileName; }
    bool IsBuilding() const { return m_building; }
    // Removes the report files a run may have left (the data file closes).
    static void RemoveReportFiles();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Build();
    void WriteReport();
    void ExportProgress(int position, int total);
    void LoadProgress(int progress, int progressMax);
    void DocumentComplete();
    void CancelClicked();

    std::unique_ptr<Ui::ReportBuilderForm> ui;
    THtmlPrintSystem &m_printSystem;
    int m_infoTypeID;
    const TInfoClass &m_infoClass;
    QString m_reportFileName;
    std::unique_ptr<TInfoRecordRangeSelectionController> m_range;
    int m_completeToken = 0;
    int m_progressToken = 0;
    bool m_building = false;
    bool m_loading = false;
    bool m_failed = false;
    bool m_cancel = false;
};
