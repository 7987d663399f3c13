#pragma once
// The category list of one record type: add, rename and delete. It works on
// copies of the categories and writes every change only when closed with OK.

#include "DataEditorBaseForm.h"
#include "domain/ycDomainObjectList.h"

#include <memory>

namespace Ui {
class CategoryManagerForm;
}

class TCategory;

class TCategoryManagerForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    // True when closed with OK; the changes are saved then.
    static bool Execute(int infoTypeID, QWidget *owner);

    TCategoryManagerForm(int infoTypeID, QWidget *owner);
    ~TCategoryManagerForm() override;

    void accept() override;

    // IDataEditor
    quint8 GetControlSearchFlags() const override { return csfControlMap; }
    void FillControlFieldMap(TCtrlFieldMap &map) const override;
    QString GetDefaultTableName() const override;

private:
    void LoadCategories();
    void AddItem(TCategory *category);
    TCategory *SelectedCategory() const;
    void actAddExecute();
    void actEditExecute();
    void actDeleteExecute();
    void UpdateActions();

    std::unique_ptr<Ui::CategoryManagerForm> ui;
    int m_infoTypeID;
    TDomainObjectList m_categories;
};
