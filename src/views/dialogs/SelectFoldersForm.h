#pragma once
// Chooses the folders a record belongs to. The record's links change in
// memory only; the caller saves the record. While open, the tree follows
// folders made, renamed and deleted elsewhere.

#include "ycBaseForm.h"
#include "domain/ycDomainNotificationMgr.h"

#include <memory>

namespace Ui {
class TSelectFoldersForm;
}
class TInfoObject;
class QTreeWidgetItem;

class TSelectFoldersForm : public TycBaseForm, public IDomainObserver
{
    Q_OBJECT

public:
    TSelectFoldersForm(TInfoObject &record, QWidget *owner);
    ~TSelectFoldersForm() override;

    static bool Execute(TInfoObject &record, QWidget *owner);

    void accept() override;

    // IDomainObserver
    void ObjectInserted(TDomainObject *object) override;
    void ObjectUpdated(TDomainObject *object) override;
    void ObjectDeleted(TDomainObject *object) override;

private:
    void RegisterObservers(bool doRegister);
    static void MakeCheckable(QTreeWidgetItem *node, bool checked);
    QList<QTreeWidgetItem *> CheckedNodes() const;
    void WriteLinks(const QList<QTreeWidgetItem *> &checked);

    std::unique_ptr<Ui::TSelectFoldersForm> ui;
    TInfoObject &m_record;
};
