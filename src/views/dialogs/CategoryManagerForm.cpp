/*
 * Lets the user add, rename and delete the categories of one record type, holding all changes in
 * m_categories until OK is pressed. Each list item points to its category in that collection, so
 * the list and the collection must change together. Adding and editing validate against the
 * collection, and accept() saves it as a whole. Cancel goes to reject(), which calls no save.
 */
#include "CategoryManagerForm.h"

#include "ycActionButtonLink.h"
#include "CategoryListItem.h"
#include "EditCategoryForm.h"
#include "ui_CategoryManagerForm.h"
#include "domain/ycDomainDataSet.h"
#include "ycFolder.h"
#include "util/ycFormat.h"
#include "util/ycMsgBox.h"

namespace {

const QString DeleteCategoryPrompt = QStringLiteral("Do you want to delete \"%0:s\"?");

} // namespace

TCategoryManagerForm::TCategoryManagerForm(int infoTypeID, QWidget *owner)
    : TDataEditorBaseForm(owner), ui(std::make_unique<Ui::CategoryManagerForm>()), m_infoTypeID(infoTypeID)
{
    ui->setupUi(this);
    ui->lbCategories->setSortingEnabled(true);
    TActionButtonLink::Link(ui->btnAdd, ui->actAdd);
    TActionButtonLink::Link(ui->btnEdit, ui->actEdit);
    TActionButtonLink::Link(ui->btnDelete, ui->actDelete);
    connect(ui->actAdd, &QAction::triggered, this, &TCategoryManagerForm::actAddExecute);
    connect(ui->actEdit, &QAction::triggered, this, &TCategoryManagerForm::actEditExecute);
    connect(ui->actDelete, &QAction::triggered, this, &TCategoryManagerForm::actDeleteExecute);
    connect(ui->edtNewCategory, &QLineEdit::textChanged, this, &TCategoryManagerForm::UpdateActions);
    connect(ui->edtNewCategory, &QLineEdit::returnPressed, this, [this]() {
        if (ui->actAdd->isEnabled())
            ui->actAdd->trigger();
    });
    connect(ui->lbCategories, &QListWidget::itemSelectionChanged, this, &TCategoryManagerForm::UpdateActions);
    connect(ui->lbCategories, &QListWidget::itemDoubleClicked, this, &TCategoryManagerForm::actEditExecute);
    connect(ui->btnOK, &QPushButton::clicked, this, &TCategoryManagerForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TCategoryManagerForm::reject);
    LoadCategories();
    // Called once by hand, because the edit and selection signals have not set the buttons' first
    // state.
    UpdateActions();
}

TCategoryManagerForm::~TCategoryManagerForm() = default;

bool TCategoryManagerForm::Execute(int infoTypeID, QWidget *owner)
{
    TCategoryManagerForm form(infoTypeID, GetDialogOwnerForm(owner));
    return form.ShowModal() == QDialog::Accepted;
}

void TCategoryManagerForm::FillControlFieldMap(TCtrlFieldMap &map) const
{
    map.Add(ui->edtNewCategory, QStringLiteral("C_Name"));
}

QString TCategoryManagerForm::GetDefaultTableName() const
{
    return TCategory::StaticClassInfo().tableName;
}

void TCategoryManagerForm::LoadCategories()
{
    TDomainDataSet categories(TCategoryGateway::FindByInfoType(m_infoTypeID, ckReadOnly),
                              TCategory::StaticClassName());
    // The data set lives only within this method, so the collection receives a copy of each object
    // rather than the cursor's own.
    for (categories.First(); !categories.IsEOF(); categories.Next())
        AddItem(m_categories.Add(TCategory::CreateCopy(categories.CursorObject(), true)));
}

void TCategoryManagerForm::AddItem(TCategory *category)
{
    auto *item = new TCategoryListItem(category->GetName(), category->GetID());
    // The first user role already carries the id, so the pointer takes the next one. The item does
    // not own the category; m_categories must keep it alive while the item exists.
    item->setData(Qt::UserRole + 1, QVariant::fromValue(static_cast<void *>(category)));
    ui->lbCategories->addItem(item);
}

TCategory *TCategoryManagerForm::SelectedCategory() const
{
    // The current item can remain after its selection is cleared, so both are tested. Otherwise
    // Edit and Delete would act on a row that is not highlighted.
    const QListWidgetItem *item = ui->lbCategories->currentItem();
    if (!item || !item->isSelected())
        return nullptr;
    return static_cast<TCategory *>(item->data(Qt::UserRole + 1).value<void *>());
}

void TCategoryManagerForm::UpdateActions()
{
    ui->actAdd->setEnabled(!ui->edtNewCategory->text().trimmed().isEmpty());
    const bool selected = SelectedCategory() != nullptr;
    ui->actEdit->setEnabled(selected);
    ui->actDelete->setEnabled(selected);
}

void TCategoryManagerForm::actAddExecute()
{
    auto category = TCategory::Create();
    category->SetInfoTypeID(m_infoTypeID);
    category->SetName(ui->edtNewCategory->text().trimmed());
    // Validation comes before the category joins the collection. On failure the new object is
    // dropped, and the typed name stays in the focused field for correction.
    if (!TycDataChecker::Check(this, [this, &category]() { m_categories.ValidateItem(category.get()); })) {
        ui->edtNewCategory->setFocus();
        return;
    }
    AddItem(m_categories.Add(std::move(category)));
    ui->edtNewCategory->clear();
}

void TCategoryManagerForm::actEditExecute()
{
    TCategory *category = SelectedCategory();
    if (!category || !TEditCategoryForm::Execute(*category, m_categories, this))
        return;
    QListWidgetItem *item = ui->lbCategories->currentItem();
    item->setText(category->GetName());
    // The new name can belong at another place in the order, so the list is sorted first and then
    // scrolled to where the item ended up.
    ui->lbCategories->sortItems();
    ui->lbCategories->scrollToItem(item);
}

void TCategoryManagerForm::actDeleteExecute()
{
    TCategory *category = SelectedCategory();
    if (!category || !TMsgBoxUtils::AskYesNo(FormatArgs(DeleteCategoryPrompt, category->GetName()), 1, this))
        return;
    m_categories.MarkDeleted(category);
    // Deleting a QListWidgetItem also takes it out of its list. The category is marked first,
    // while the item still stands for it, and the deletion is carried out with SaveChanges.
    delete ui->lbCategories->currentItem();
    UpdateActions();
}

void TCategoryManagerForm::accept()
{
    // The dialog closes only when the save succeeds; after a failure it stays open with the
    // changes still in m_categories.
    if (TycDataChecker::Check(this, [this]() { m_categories.SaveChanges(); }))
        TDataEditorBaseForm::accept();
}
