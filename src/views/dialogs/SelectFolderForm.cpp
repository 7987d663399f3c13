/*
 * Lets the user choose one folder in a modal tree and returns its ID, or saves a copy of a record
 * into it. Execute builds the form, sets its texts and runs it; the folder ID goes in to fill the
 * tree and comes out only if accept lets the dialog close. CopyToFolder runs the same dialog and
 * hands the result to SaveCopyInFolder.
 */
#include "SelectFolderForm.h"
#include "ui_SelectFolderForm.h"

#include "FolderDialogTrees.h"
#include "ycFolder.h"
#include "ycInfoBase.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"

TSelectFolderForm::TSelectFolderForm(QWidget *owner, int infoTypeID, int folderID, TCheck check)
    : TycBaseForm(owner ? owner : TUIUtils::MainForm())
    , ui(std::make_unique<Ui::TSelectFolderForm>())
    , m_check(std::move(check))
{
    ui->setupUi(this);
    setFixedSize(sizeHint());
    TFolderDialogTrees::Fill(ui->tvFolders, infoTypeID, folderID);
    connect(ui->btnOK, &QPushButton::clicked, this, &TSelectFolderForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TSelectFolderForm::reject);
    connect(ui->btnExpandAll, &QPushButton::clicked, ui->tvFolders, &QTreeWidget::expandAll);
}

TSelectFolderForm::~TSelectFolderForm() = default;

bool TSelectFolderForm::Execute(int infoTypeID, int &folderID, QWidget *owner, TCheck check, const QString &prompt,
                                const QString &caption)
{
    TSelectFolderForm form(owner, infoTypeID, folderID, std::move(check));
    form.SetTexts(prompt, caption);
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    // Written after OK only, so a cancelled dialog leaves the caller's ID as it was.
    folderID = form.SelectedFolderID();
    return true;
}

bool TSelectFolderForm::CopyToFolder(TInfoObject &record, int folderID, QWidget *owner)
{
    // A tree left without selection names no folder to copy into.
    if (!Execute(record.GetInfoTypeID(), folderID, owner) || folderID == NoneID)
        return false;
    SaveCopyInFolder(record, folderID);
    return true;
}

void TSelectFolderForm::SaveCopyInFolder(TInfoObject &record, int folderID)
{
    TDomainObjectPtr<TInfoObject> copy = TInfoObject::Downcast(record.Clone(false));
    copy->ClearID();
    copy->SetModified(true);
    copy->MakeCopyName();
    TInfoFolders &folders = copy->GetFolders();
    // The clone's own links go before the target is added: a record in folders 3 and 7 copied to 9
    // ends in 9 alone.
    for (const int id : folders.GetIDs())
        folders.Remove(id);
    folders.Add(folderID, TDomainObject::GetNameOf(TFolder::StaticClassName(), folderID));
    copy->Save();
}

int TSelectFolderForm::SelectedFolderID() const
{
    return TFolderDialogTrees::SelectedID(ui->tvFolders);
}

void TSelectFolderForm::SetTexts(const QString &prompt, const QString &caption)
{
    if (!prompt.isEmpty())
        ui->lblFolders->setText(prompt);
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

void TSelectFolderForm::accept()
{
    QString message;
    // Without a check any selection passes. A refusal returns before the base accept, so the
    // dialog stays open for another choice.
    if (m_check && !m_check(SelectedFolderID(), message)) {
        TMsgBoxUtils::ShowInfo(message, this);
        ui->tvFolders->setFocus();
        return;
    }
    TycBaseForm::accept();
}
