#pragma once
// Renames one category of the category list. Closing it any way but OK
// puts the category back as it was when the dialog opened.

#include "DataEditorBaseForm.h"

#include <memory>

namespace Ui {
class EditCategoryForm;
}

class IDomainMemento;
class TCategory;
class TDomainObjectList;

class TEditCategoryForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    // The list answers whether the new name is taken.
    static bool Execute(TCategory &category, TDomainObjectList &categories, QWidget *owner);

    TEditCategoryForm(TCategory &category, TDomainObjectList &categories, QWidget *owner);
    ~TEditCategoryForm() override;

    void accept() override;
    void done(int result) override;

    // IDataEditor
    quint8 GetControlSearchFlags() const override { return csfControlMap; }
    void FillControlFieldMap(TCtrlFieldMap &map) const override;
    QString GetDefaultTableName() const override;

private:
    std::unique_ptr<Ui::EditCategoryForm> ui;
    TCategory &m_category;
    TDomainObjectList &m_categories;
    std::shared_ptr<IDomainMemento> m_memento;
};
