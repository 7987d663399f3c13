#pragma once
// The import wizard: a CSV file and a target folder, the encoding it is read
// in (guessed, shown in a preview, changed by the user), the mapping of its
// columns to the type's fields (proposed by the rule files, corrections
// learned), then the run with progress and a cancel that undoes it all.

#include "ycBaseForm.h"
#include "ycImportExportFields.h"

#include <memory>

class QAction;
class QMenu;
class QPushButton;
class ETextDecodeError;
class TCSVFileReader;
class TImportFieldMatchRuleManager;
class TImportTableDataFieldMapping;
struct TImportResult;

namespace Ui {
class ImportForm;
}

class TImportForm : public TycBaseForm
{
    Q_OBJECT

public:
    // `fields`: the type's importable fields, in the order the wizard offers them.
    TImportForm(int infoTypeID, int folderID, TFieldNameDisplayNamePairDynArray fields, QWidget *owner = nullptr);
    ~TImportForm() override;

    // True when the wizard ends through "Close" after an import.
    static bool Execute(int infoTypeID, int folderID, QWidget *owner);

    int CurrentStep() const { return m_step; }
    QAction *PrevStepAction() const { return m_actPrevStep; }
    QAction *NextStepAction() const { return m_actNextStep; }
    QAction *StartImportAction() const { return m_actStartImport; }
    QAction *CancelAction() const { return m_actCancel; }
    // The browse command's second half: checks the file and loads it, or
    // tells why it cannot be imported; true when the wizard may go on with
    // it. Tests call it in place of the dialog.
    bool ChooseFile(const QString &fileName);
    bool IsImporting() const { return m_importing; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateActions();
    void FillFolderTree(int folderID);
    void FillTargetLists();
    void FillEncodings();
    void ShowStep(int step);
    bool CheckStep();
    void BrowseFile();
    bool FileChosen() const;
    void ChooseUnreadable(const QString &fileName, const ETextDecodeError &error);
    void ShowPreviewError(const QString &message);
    QString NotValidText(const QString &fileName, const QString &reason) const;
    void SelectEncoding(const QString &encoding);
    void EncodingChosen(int index);
    bool UseSource(std::unique_ptr<TCSVFileReader> reader);
    void FillPreview();
    bool LoadFile();
    void FillMappingList();
    void RestoreDefaultMapping();
    void RowSelected();
    void TargetChosen(const QString &displayName);
    void ShowMappingPopup(const QPoint &globalPos);
    QString FieldNameOf(const QString &displayName) const;
    QString DisplayNameOf(const QString &fieldName) const;
    int TargetFolderID() const;
    void StartImport();
    void RunImport();
    void Finish(const TImportResult &result);
    void Fail(const QString &message);
    // After the run, whatever its end: only "Close" is left.
    void End(const QString &message);
    void CancelClicked();
    bool AskCancel();

    std::unique_ptr<Ui::ImportForm> ui;
    int m_infoTypeID;
    int m_folderID;
    TFieldNameDisplayNamePairDynArray m_fields;
    std::unique_ptr<TCSVFileReader> m_source;
    std::unique_ptr<TImportFieldMatchRuleManager> m_rules;
    std::unique_ptr<TImportTableDataFieldMapping> m_mapping;
    bool m_chooseFolder = true;
    int m_step = 0;
    bool m_importing = false;
    bool m_finished = false;
    bool m_cancel = false;
    QMenu *m_pmFieldMapping = nullptr;
    QAction *m_actPrevStep = nullptr;
    QAction *m_actNextStep = nullptr;
    QAction *m_actStartImport = nullptr;
    QAction *m_actCancel = nullptr;
    QAction *m_actClose = nullptr;
};
