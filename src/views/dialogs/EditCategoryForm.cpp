/*
 * Renames one category in a modal dialog, working on the category object itself. The new name is
 * set first and then validated through the list; a refusal puts the old name back and keeps the
 * dialog open. Closing without OK restores the memento taken on construction.
 */
#include "EditCategoryForm.h"

#include "ui_EditCategoryForm.h"
#include "domain/ycDomainObjectList.h"
#include "ycFolder.h"

TEditCategoryForm::TEditCategoryForm(TCategory &category, TDomainObjectList &categories, QWidget *owner)
    : TDataEditorBaseForm(owner), ui(std::make_unique<Ui::EditCategoryForm>()), m_category(category),
      m_categories(categories), m_memento(category.CreateMemento())
{
    ui->setupUi(this);
    ui->stOldName->setText(category.GetName());
    ui->edtNewName->setText(category.GetName());
    ui->edtNewName->selectAll();
    connect(ui->btnOK, &QPushButton::clicked, this, &TEditCategoryForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TEditCategoryForm::reject);
}

TEditCategoryForm::~TEditCategoryForm() = default;

bool TEditCategoryForm::Execute(TCategory &category, TDomainObjectList &categories, QWidget *owner)
{
    TEditCategoryForm form(category, categories, GetDialogOwnerForm(owner));
    return form.ShowModal() == QDialog::Accepted;
}

void TEditCategoryForm::FillControlFieldMap(TCtrlFieldMap &map) const
{
    map.Add(ui->edtNewName, QStringLiteral("C_Name"));
}

QString TEditCategoryForm::GetDefaultTableName() const
{
    return TCategory::StaticClassInfo().tableName;
}

void TEditCategoryForm::accept()
{
    const QString newName = ui->edtNewName->text().trimmed();
    const QString oldName = m_category.GetName();
    // An unchanged name closes without validation; spaces at the ends are cut first, so adding
    // them alone is no change.
    if (newName == oldName) {
        TDataEditorBaseForm::accept();
        return;
    }
    // ValidateItem is given the category itself, so the new name has to be in it before the check.
    m_category.SetName(newName);
    if (!TycDataChecker::Check(this, [this]() { m_categories.ValidateItem(&m_category); })) {
        m_category.SetName(oldName);
        ui->edtNewName->setFocus();
        return;
    }
    TDataEditorBaseForm::accept();
}

void TEditCategoryForm::done(int result)
{
    // Cancel arrives here through reject.
    if (result != QDialog::Accepted)
        m_category.RestoreMemento(m_memento);
    TDataEditorBaseForm::done(result);
}
