#pragma once
// The export wizard: the format, the target file and the range, then the
// run with progress and a cancel that leaves the target as it was.

#include "ycBaseForm.h"

#include <memory>

class IExportFileWriter;
class QAction;
class QPushButton;
class TDataSet;
class TGridViewSetting;
class TInfoClass;
class TInfoRecordRangeSelectionController;
struct TPrintRange;

namespace Ui {
class ExportForm;
}

class TExportForm : public TycBaseForm
{
    Q_OBJECT

public:
    // `setting` and `dataSet`: the current view's, or nullptr without one.
    TExportForm(int infoTypeID, int folderID, TGridViewSetting *setting, TDataSet *dataSet, QWidget *owner = nullptr);
    ~TExportForm() override;

    // True when the wizard ends through "Close" after an export.
    static bool Execute(const TPrintRange &range, QWidget *owner);

    int CurrentStep() const { return m_step; }
    bool IsExporting() const { return m_exporting; }
    // The browse command's second half; tests call it in place of the dialog.
    void ChooseFile(const QString &fileName);

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateActions();
    void ShowStep(int step);
    bool CheckStep();
    void BrowseFile();
    std::unique_ptr<IExportFileWriter> CreateWriter(const QString &fileName) const;
    void StartExport();
    bool RunExport();
    void Finish();
    void Fail(const QString &message);
    void CancelClicked();

    std::unique_ptr<Ui::ExportForm> ui;
    int m_infoTypeID;
    const TInfoClass &m_infoClass;
    std::unique_ptr<TInfoRecordRangeSelectionController> m_range;
    TDataSet *m_dataSet = nullptr;
    int m_step = 0;
    bool m_exporting = false;
    bool m_finished = false;
    bool m_cancel = false;
    QAction *m_actBrowseFile = nullptr;
    QAction *m_actPrevStep = nullptr;
    QAction *m_actNextStep = nullptr;
    QAction *m_actStartExport = nullptr;
    QAction *m_actCancel = nullptr;
    QAction *m_actClose = nullptr;
};
