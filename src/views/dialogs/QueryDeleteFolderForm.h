#pragma once
// Deletes a folder after asking what becomes of its records: they move to
// another folder or are deleted, one by one under a progress bar.

#include "ycBaseForm.h"

#include <QList>
#include <memory>

namespace Ui {
class TQueryDeleteFolderForm;
}
class TInfoClass;

class TQueryDeleteFolderForm : public TycBaseForm
{
    Q_OBJECT

public:
    TQueryDeleteFolderForm(int infoTypeID, int folderID, const QList<int> &recordIDs, QWidget *owner);
    ~TQueryDeleteFolderForm() override;

    // True when the folder was deleted.
    static bool Execute(int infoTypeID, int folderID, QWidget *owner);
    // The folder's records that are not in the recycle bin.
    static QList<int> RecordsOfFolder(const TInfoClass &infoClass, int folderID);

    bool IsWorking() const { return m_working; }
    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SetWorking(bool working);
    void MoveRecords(int targetID, const QString &targetName);
    void DeleteRecords();
    void Advance(int done);

    std::unique_ptr<Ui::TQueryDeleteFolderForm> ui;
    const TInfoClass &m_infoClass;
    int m_folderID;
    QList<int> m_recordIDs;
    bool m_working = false;
};
