/*
 * Shows the folder tree of one record type with a name box, and on OK builds a folder from both,
 * validates and saves it. Execute runs the dialog once and hands out the new id after acceptance.
 */
#include "NewFolderForm.h"
#include "ui_NewFolderForm.h"

#include "FolderDialogTrees.h"
#include "ycDataChecker.h"
#include "ycFolder.h"
#include "ycUIUtils.h"

TNewFolderForm::TNewFolderForm(int infoTypeID, int parentID, QWidget *owner)
    : TDataEditorBaseForm(owner ? owner : TUIUtils::MainForm())
    , ui(std::make_unique<Ui::TNewFolderForm>())
    , m_infoTypeID(infoTypeID)
    , m_newFolderID(NoneID)
{
    ui->setupUi(this);
    setFixedSize(sizeHint());
    TFolderDialogTrees::Fill(ui->tvFolders, infoTypeID, parentID);
    connect(ui->btnOK, &QPushButton::clicked, this, &TNewFolderForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TNewFolderForm::reject);
    connect(ui->btnExpandAll, &QPushButton::clicked, ui->tvFolders, &QTreeWidget::expandAll);
    ui->edtName->setFocus();
}

TNewFolderForm::~TNewFolderForm() = default;

bool TNewFolderForm::Execute(int infoTypeID, int parentID, QWidget *owner, int &newFolderID)
{
    TNewFolderForm form(infoTypeID, parentID, owner);
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    // Reached only after a save; on cancel the caller's variable keeps its old value.
    newFolderID = form.NewFolderID();
    return true;
}

void TNewFolderForm::accept()
{
    // Each press of OK starts from a fresh object, so a name that failed a check leaves nothing
    // behind for the next try.
    auto folder = TFolder::Create();
    folder->SetInfoTypeID(m_infoTypeID);
    // Without a selected node the parent is NoneID.
    folder->SetParentID(TFolderDialogTrees::SelectedID(ui->tvFolders));
    folder->SetName(ui->edtName->text().trimmed());
    TFolder *target = folder.get();
    if (!TycDataChecker::Check(this, [target]() { target->Validate(); }))
        return;
    if (!TycDataChecker::Check(this, [target]() { target->Save(); }))
        return;
    // Read after Save has passed, so m_newFolderID stays NoneID through failed tries.
    m_newFolderID = folder->GetID();
    TDataEditorBaseForm::accept();
}

quint8 TNewFolderForm::GetControlSearchFlags() const
{
    return csfControlMap;
}

void TNewFolderForm::FillControlFieldMap(TCtrlFieldMap &map) const
{
    map.Add(ui->edtName, QStringLiteral("C_Name"));
}
