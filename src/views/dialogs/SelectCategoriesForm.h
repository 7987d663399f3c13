#pragma once
// Chooses the categories of one record. The record's links change in memory
// only; the caller saves the record. While open, the list follows the
// category notices, so changes made through "Category List..." show at once.

#include "ycBaseForm.h"
#include "domain/ycDomainNotificationMgr.h"

#include <memory>

namespace Ui {
class SelectCategoriesForm;
}

class TInfoObject;

class TSelectCategoriesForm : public TycBaseForm, public IDomainObserver
{
    Q_OBJECT

public:
    static bool Execute(TInfoObject &info, QWidget *owner);

    TSelectCategoriesForm(TInfoObject &info, QWidget *owner);
    ~TSelectCategoriesForm() override;

    void accept() override;

    // IDomainObserver: categories of the record's type.
    void ObjectInserted(TDomainObject *object) override;
    void ObjectUpdated(TDomainObject *object) override;
    void ObjectDeleted(TDomainObject *object) override;

private:
    void FillCategories();
    void lbCategoriesClickCheck();
    void UpdateSelectedCategories();
    void btnCategoryManagerClick();
    bool IsOwnCategory(TDomainObject *object) const;
    void RegisterObservers(bool doRegister);

    std::unique_ptr<Ui::SelectCategoriesForm> ui;
    TInfoObject &m_info;
};
