/*
 * Deletes a folder, directly after a yes/no question when it holds no records, otherwise through a
 * dialog that first moves or deletes the records. Execute collects the record ids once, and the
 * dialog works through that fixed list before it removes the folder itself. While the work runs,
 * Advance keeps handling events so the progress bar moves, and m_working makes accept, reject and
 * closeEvent refuse to act. After a failure the run stops, and the dialog can only be left without
 * acceptance.
 */
#include "QueryDeleteFolderForm.h"
#include "ui_QueryDeleteFolderForm.h"

#include "FolderDialogTrees.h"
#include "util/ycException.h"
#include "ycFolder.h"
#include "util/ycFormat.h"
#include "ycInfoBase.h"
#include "ycInfoMapper.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"

#include <QCloseEvent>

namespace {

QString FolderName(int folderID)
{
    return TDomainObject::GetNameOf(TFolder::StaticClassName(), folderID);
}

void DeleteFolderRow(int folderID)
{
    TFolder::Create(folderID)->Delete();
}

} // namespace

TQueryDeleteFolderForm::TQueryDeleteFolderForm(int infoTypeID, int folderID, const QList<int> &recordIDs,
                                               QWidget *owner)
    : TycBaseForm(owner ? owner : TUIUtils::MainForm())
    , ui(std::make_unique<Ui::TQueryDeleteFolderForm>())
    , m_infoClass(*TInfoTypeMgr::Instance().GetInfoClass(infoTypeID))
    , m_folderID(folderID)
    , m_recordIDs(recordIDs)
{
    ui->setupUi(this);
    ui->lblPrompt->setText(Format(tr("Folder \"%0:s\" contains %1:s record. Please choose:"),
                                  {FolderName(folderID), m_infoClass.GetInfoTypeName()}));
    // The progress rows keep their place, so the window does not change once work starts.
    for (QWidget *progress : {static_cast<QWidget *>(ui->lblProgressPrompt), static_cast<QWidget *>(ui->pbProgress)}) {
        QSizePolicy policy = progress->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        progress->setSizePolicy(policy);
        progress->hide();
    }
    const int parentID = TFolder::Create(folderID, false)->GetParentID();
    // Preselects the parent folder, so a move has a target without a click.
    TFolderDialogTrees::Fill(ui->tvFolderList, infoTypeID, parentID);
    // The folder cannot be the target for its own records. Deleting the tree item takes the items
    // of its sub-folders along, and if no item was found, deleting null does nothing.
    delete TFolderDialogTrees::FindNode(ui->tvFolderList, folderID);
    connect(ui->rbMoveRecordsToOtherFolder, &QRadioButton::toggled, ui->tvFolderList, &QWidget::setEnabled);
    connect(ui->btnOk, &QPushButton::clicked, this, &TQueryDeleteFolderForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TQueryDeleteFolderForm::reject);
    setFixedSize(sizeHint());
}

TQueryDeleteFolderForm::~TQueryDeleteFolderForm() = default;

QList<int> TQueryDeleteFolderForm::RecordsOfFolder(const TInfoClass &infoClass, int folderID)
{
    IDataSetSourcePtr rows = TInfoObjectGateway::FindInFolder(infoClass.TableName(), ckReadOnly,
                                                              infoClass.GetInfoTypeID(), folderID);
    TDataSet &dataSet = rows->GetDataSet();
    QList<int> ids;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ids << dataSet.FieldByName(infoClass.KeyFieldName()).AsInteger();
    return ids;
}

bool TQueryDeleteFolderForm::Execute(int infoTypeID, int folderID, QWidget *owner)
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    YC_ASSERT(infoClass != nullptr);
    const QList<int> ids = RecordsOfFolder(*infoClass, folderID);
    if (ids.isEmpty()) {
        if (!TMsgBoxUtils::AskYesNo(Format(tr("Do you want to delete \"%0:s\"?"), {FolderName(folderID)}), 1, owner))
            return false;
        DeleteFolderRow(folderID);
        return true;
    }
    TQueryDeleteFolderForm form(infoTypeID, folderID, ids, owner);
    return form.ShowModal() == QDialog::Accepted;
}

// Called in pairs: true at the start of the work, false on both the success and the failure path,
// so that the flag, the controls and the wait cursor come back together.
void TQueryDeleteFolderForm::SetWorking(bool working)
{
    m_working = working;
    for (QWidget *control : {static_cast<QWidget *>(ui->btnOk), static_cast<QWidget *>(ui->btnCancel),
                             static_cast<QWidget *>(ui->rbMoveRecordsToOtherFolder),
                             static_cast<QWidget *>(ui->rbDeleteRecordsOfFolder),
                             static_cast<QWidget *>(ui->tvFolderList)})
        control->setEnabled(!working);
    TUIUtils::SetWaitCursor(working);
}

void TQueryDeleteFolderForm::accept()
{
    if (m_working)
        return;
    const QTreeWidgetItem *target = ui->tvFolderList->currentItem();
    const bool move = ui->rbMoveRecordsToOtherFolder->isChecked();
    // A move needs a target; the delete choice ignores the tree.
    if (move && !target)
        return;
    SetWorking(true);
    ui->lblProgressPrompt->setText(move ? tr("Moving records in folder, please wait...")
                                        : tr("Deleting records in folder, please wait..."));
    ui->lblProgressPrompt->show();
    ui->pbProgress->setRange(0, int(m_recordIDs.size()));
    ui->pbProgress->setValue(0);
    ui->pbProgress->show();
    try {
        if (move)
            MoveRecords(TFolderDialogTrees::IDOf(target), target->text(0));
        else
            DeleteRecords();
        // Comes last, so the folder row is still there if a record fails.
        DeleteFolderRow(m_folderID);
    } catch (const std::exception &error) {
        // The records done so far keep their change; the folder stays and
        // the user must be able to leave.
        SetWorking(false);
        // SetWorking(false) has just enabled everything; after these lines only Cancel is usable.
        // m_recordIDs still names the finished records too, so another run would start over with
        // them.
        ui->btnOk->setEnabled(false);
        ui->rbMoveRecordsToOtherFolder->setEnabled(false);
        ui->rbDeleteRecordsOfFolder->setEnabled(false);
        ui->tvFolderList->setEnabled(false);
        TMsgBoxUtils::ShowWarning(QString::fromUtf8(error.what()), this);
        return;
    }
    SetWorking(false);
    TycBaseForm::accept();
}

void TQueryDeleteFolderForm::MoveRecords(int targetID, const QString &targetName)
{
    for (int i = 0; i < m_recordIDs.size(); ++i) {
        TDomainObjectPtr<TInfoObject> record = m_infoClass.Create(m_recordIDs[i]);
        TInfoFolders &folders = record->GetFolders();
        // With 5 as the folder and 9 as the target, a record in {5, 7} ends in {7, 9}, and one in
        // {5, 9} ends in {9}, as the target is not added twice.
        folders.Remove(m_folderID);
        if (!folders.Contains(targetID))
            folders.Add(targetID, targetName);
        record->Save();
        Advance(i + 1);
    }
}

void TQueryDeleteFolderForm::DeleteRecords()
{
    for (int i = 0; i < m_recordIDs.size(); ++i) {
        TDomainObjectPtr<TInfoObject> record = m_infoClass.Create(m_recordIDs[i]);
        TInfoFolders &folders = record->GetFolders();
        // Only a record whose sole folder is this one is deleted. With 5 as the folder, a record
        // in {5} is deleted, while one in {5, 7} is saved with {7} and lives on.
        if (folders.GetIDs() == QList<int>{m_folderID}) {
            record->Delete();
        } else {
            folders.Remove(m_folderID);
            record->Save();
        }
        Advance(i + 1);
    }
}

void TQueryDeleteFolderForm::Advance(int done)
{
    ui->pbProgress->setValue(done);
    // Lets the bar repaint and input arrive between two records. This is why a close request can
    // come in during the run and has to be turned away by m_working.
    QCoreApplication::processEvents();
}

void TQueryDeleteFolderForm::reject()
{
    if (!m_working)
        TycBaseForm::reject();
}

void TQueryDeleteFolderForm::closeEvent(QCloseEvent *event)
{
    // An ignored close event leaves the window open, so the form on Execute's stack outlives the
    // loop.
    if (m_working)
        event->ignore();
    else
        TycBaseForm::closeEvent(event);
}
