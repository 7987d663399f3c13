#pragma once
// Picks the contacts a record is related to: the contact folders on the
// left, the contacts of the chosen folder with a quick text filter in the
// middle, the chosen contacts on the right. The record's links change in
// memory only; the caller saves the record.

#include "ycBaseForm.h"
#include "ycFindCondition.h"

#include <memory>

namespace Ui {
class SelectContactsForm;
}

class TDomainDataSet;
class TDomainObject;
class TInfoObject;
class TInfoViewDataSet;
class TycCxGridTableViewExtender;
class TycGridView;

class TSelectContactsForm : public TycBaseForm
{
    Q_OBJECT

public:
    static bool Execute(TInfoObject &info, QWidget *owner);

    TSelectContactsForm(TInfoObject &info, QWidget *owner);
    ~TSelectContactsForm() override;

    void accept() override;

    TInfoViewDataSet *ContactsDataSet() const { return m_contacts.get(); }
    TDomainDataSet *SelectedContactsDataSet() const { return m_selectedContacts.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetUpGrids();
    void LoadSelectedContacts();
    void FillFolders();
    void FillFindCombos();
    void tvFoldersChange();
    void actFilterExecute();
    void actCancelFilterExecute();
    void actSelectExecute();
    void actUnSelectExecute();
    void alMainUpdate();
    void ContactsSortingChanged();
    void SelectedContactsSortingChanged();
    void AppendSelectedContact(const TDomainObject &contact);

    std::unique_ptr<Ui::SelectContactsForm> ui;
    TInfoObject &m_info;
    std::unique_ptr<TInfoViewDataSet> m_contacts;
    std::unique_ptr<TDomainDataSet> m_selectedContacts;
    std::unique_ptr<TycCxGridTableViewExtender> m_contactsExtender;
    std::unique_ptr<TycCxGridTableViewExtender> m_selectedContactsExtender;
    TFindFieldInfoDynArray m_fieldGroups;
    TFindListItems m_conditionKinds;
};
