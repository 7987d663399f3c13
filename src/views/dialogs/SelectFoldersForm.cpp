/*
 * Shows the folders of a record's type as a tree with check boxes and turns the checks into the
 * record's folder links. The constructor fills the tree, checks the folders already linked and
 * registers for folder notifications, which then keep the nodes current until the destructor
 * unregisters. The links are untouched until accept, which passes the checked nodes to WriteLinks,
 * so Cancel has nothing to undo.
 */
#include "SelectFoldersForm.h"
#include "ui_SelectFoldersForm.h"

#include "FolderDialogTrees.h"
#include "ycFolder.h"
#include "images/ycFolderTreeNodes.h"
#include "ycInfoBase.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"

#include <QTreeWidgetItemIterator>

TSelectFoldersForm::TSelectFoldersForm(TInfoObject &record, QWidget *owner)
    : TycBaseForm(owner ? owner : TUIUtils::MainForm())
    , ui(std::make_unique<Ui::TSelectFoldersForm>())
    , m_record(record)
{
    ui->setupUi(this);
    setFixedSize(sizeHint());
    // A check stands for a link to that one folder, so checking a parent must not link its
    // subfolders too.
    ui->tvFolders->SetCascadeChecks(false);
    TFolderDialogTrees::Fill(ui->tvFolders, record.GetInfoTypeID(), NoneID);
    const TInfoFolders &folders = record.GetFolders();
    for (QTreeWidgetItemIterator it(ui->tvFolders); *it; ++it)
        MakeCheckable(*it, folders.Contains(TFolderDialogTrees::IDOf(*it)));
    connect(ui->btnOK, &QPushButton::clicked, this, &TSelectFoldersForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TSelectFoldersForm::reject);
    connect(ui->btnExpandAll, &QPushButton::clicked, ui->tvFolders, &QTreeWidget::expandAll);
    RegisterObservers(true);
}

TSelectFoldersForm::~TSelectFoldersForm()
{
    // The registration hands out a pointer to this form, so it has to end before the form is gone.
    RegisterObservers(false);
}

bool TSelectFoldersForm::Execute(TInfoObject &record, QWidget *owner)
{
    TSelectFoldersForm form(record, owner);
    return form.ShowModal() == QDialog::Accepted;
}

void TSelectFoldersForm::RegisterObservers(bool doRegister)
{
    TDomainNotificationMgr &notices = TDomainNotificationMgr::Instance();
    const QString folderClass = TFolder::StaticClassName();
    notices.RegisterInsertedObserver(this, folderClass, doRegister);
    notices.RegisterUpdatedObserver(this, folderClass, doRegister);
    notices.RegisterDeletedObserver(this, folderClass, doRegister);
}

void TSelectFoldersForm::MakeCheckable(QTreeWidgetItem *node, bool checked)
{
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
    node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

QList<QTreeWidgetItem *> TSelectFoldersForm::CheckedNodes() const
{
    QList<QTreeWidgetItem *> checked;
    for (QTreeWidgetItemIterator it(ui->tvFolders); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            checked << *it;
    return checked;
}

void TSelectFoldersForm::accept()
{
    const QList<QTreeWidgetItem *> checked = CheckedNodes();
    // Refused before WriteLinks runs, so the record keeps its links and the dialog stays open.
    if (checked.isEmpty()) {
        TMsgBoxUtils::ShowInfo(tr("Please select at least one folder."), this);
        return;
    }
    WriteLinks(checked);
    TycBaseForm::accept();
}

// Brings the links in line with the checks by difference, leaving links that stay untouched. With
// links 2 and 5 and checks on 5 and 8, folder 8 is added, 5 is kept and 2 is removed.
void TSelectFoldersForm::WriteLinks(const QList<QTreeWidgetItem *> &checked)
{
    TInfoFolders &folders = m_record.GetFolders();
    QList<int> checkedIDs;
    for (const QTreeWidgetItem *node : checked) {
        const int id = TFolderDialogTrees::IDOf(node);
        checkedIDs << id;
        if (!folders.Contains(id))
            folders.Add(id, node->text(0));
    }
    for (const int id : folders.GetIDs())
        if (!checkedIDs.contains(id))
            folders.Remove(id);
}

void TSelectFoldersForm::ObjectInserted(TDomainObject *object)
{
    auto *folder = dynamic_cast<TFolder *>(object);
    if (!folder || folder->GetInfoTypeID() != m_record.GetInfoTypeID())
        return;
    TTreeWidgetFolderNodes nodes(ui->tvFolders);
    // The constructor's loop has already run, so a node added later needs its check box here. It
    // starts unchecked because the record has no link to it yet.
    if (auto *node = static_cast<QTreeWidgetItem *>(
            TFolderUtils::AddFolderNode(m_record.InfoClass(), folder->GetID(), nodes)))
        MakeCheckable(node, false);
}

void TSelectFoldersForm::ObjectUpdated(TDomainObject *object)
{
    if (QTreeWidgetItem *node = TFolderDialogTrees::FindNode(ui->tvFolders, object->GetID()))
        node->setText(0, object->GetName());
}

void TSelectFoldersForm::ObjectDeleted(TDomainObject *object)
{
    // Deleting a tree item also takes it and its child items out of the tree; for a folder without
    // a node the delete does nothing.
    delete TFolderDialogTrees::FindNode(ui->tvFolders, object->GetID());
}
