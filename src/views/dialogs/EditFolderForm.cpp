/*
 * Loads one folder by id, shows its old name beside an edit box and writes the new name back on
 * OK. Validation and saving go through TycDataChecker::Check, and a false answer from either keeps
 * the dialog open for another try.
 */
#include "EditFolderForm.h"
#include "ui_EditFolderForm.h"

#include "ycDataChecker.h"
#include "ycFolder.h"
#include "ycUIUtils.h"

TEditFolderForm::TEditFolderForm(int folderID, QWidget *owner)
    : TDataEditorBaseForm(owner ? owner : TUIUtils::MainForm())
    , ui(std::make_unique<Ui::TEditFolderForm>())
    , m_folder(TFolder::Create(folderID))
{
    ui->setupUi(this);
    setFixedSize(sizeHint());
    ui->stOldName->setText(m_folder->GetName());
    ui->edtNewName->setText(m_folder->GetName());
    ui->edtNewName->selectAll();
    connect(ui->btnOK, &QPushButton::clicked, this, &TEditFolderForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TEditFolderForm::reject);
}

TEditFolderForm::~TEditFolderForm() = default;

bool TEditFolderForm::Execute(int folderID, QWidget *owner)
{
    TEditFolderForm form(folderID, owner);
    return form.ShowModal() == QDialog::Accepted;
}

void TEditFolderForm::accept()
{
    // The trimmed text goes into m_folder before the checks, because Validate and Save work on the
    // object and not on the edit box: "  Work " is checked and saved as "Work".
    m_folder->SetName(ui->edtNewName->text().trimmed());
    TFolder *folder = m_folder.get();
    if (!TycDataChecker::Check(this, [folder]() { folder->Validate(); }))
        return;
    if (!TycDataChecker::Check(this, [folder]() { folder->Save(); }))
        return;
    TDataEditorBaseForm::accept();
}

quint8 TEditFolderForm::GetControlSearchFlags() const
{
    return csfControlMap;
}

void TEditFolderForm::FillControlFieldMap(TCtrlFieldMap &map) const
{
    map.Add(ui->edtNewName, QStringLiteral("C_Name"));
}
