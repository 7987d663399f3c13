#pragma once
// Creates a new data file: where it goes, its password typed twice, and
// whether the holidays are imported into it. The dialog creates and opens
// the file itself before it closes with OK.

#include "HeDBFileBase.h"
#include "ycBaseForm.h"

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TNewHeFileForm : public TycBaseForm
{
    Q_OBJECT

public:
    // Runs the holiday import for a new file; true when something was imported.
    using THolidayImporter = std::function<bool(QWidget *owner)>;

    // beforeClose: the step run before the open file closes for the new one.
    TNewHeFileForm(const QString &fileName, QWidget *owner, THeDBFileBase::TBeforeClose beforeClose);

    // True when the file was created and opened; fileName is then its name.
    static bool Execute(QString &fileName, QWidget *owner, const THeDBFileBase::TBeforeClose &beforeClose);

    // The import option is offered only with an importer installed here
    // (nullptr removes it).
    static void SetHolidayImporter(THolidayImporter importer);
    static bool HasHolidayImporter();

    QString FileName() const { return m_fileName; }
    // True when the name may be written over: not the open data file, not
    // held by another program. Otherwise says so and focuses Browse.
    bool CheckFileNotLocked(const QString &fileName);

public slots:
    void accept() override;
    void Browse();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CreateControls();
    bool CheckInput();
    void SetButtonsEnabled(bool enabled);
    bool CreateDataFile();
    void ImportHolidays();

    QString m_fileName;
    THeDBFileBase::TBeforeClose m_beforeClose;
    bool m_browsePosted = false;
    QLineEdit *m_edtFileName = nullptr;
    QAction *m_actBrowse = nullptr;
    QPushButton *m_btnBrowse = nullptr;
    QLineEdit *m_edtPassword = nullptr;
    QLineEdit *m_edtConfirePassword = nullptr;
    QCheckBox *m_cbImportHolidays = nullptr;
    QLabel *m_lblProgressPrompt = nullptr;
    QPushButton *m_btnOk = nullptr;
    QPushButton *m_btnCancel = nullptr;
};
