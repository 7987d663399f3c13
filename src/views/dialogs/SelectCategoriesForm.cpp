/*
 * Shows the categories of a record's type as a checkable list and carries the ticks over to the
 * record's links on OK. The list is filled once; after that the insert, update and delete notices
 * keep it in step, so new items appear and renamed or deleted ones follow without a reload. The
 * text of chosen names is rebuilt from the ticks after a tick, a rename or a deletion. Until
 * accept runs, m_info is only read.
 */
#include "SelectCategoriesForm.h"

#include "CategoryListItem.h"
#include "CategoryManagerForm.h"
#include "ui_SelectCategoriesForm.h"
#include "domain/ycDomainDataSet.h"
#include "ycFolder.h"
#include "ycInfoBase.h"

#include <QSet>

TSelectCategoriesForm::TSelectCategoriesForm(TInfoObject &info, QWidget *owner)
    : TycBaseForm(owner), ui(std::make_unique<Ui::SelectCategoriesForm>()), m_info(info)
{
    ui->setupUi(this);
    ui->lbCategories->setSortingEnabled(true);
    // Read-only text on the button face, so it does not look editable.
    QPalette palette = ui->mmSelectedCategories->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    ui->mmSelectedCategories->setPalette(palette);
    connect(ui->lbCategories, &QListWidget::itemChanged, this, &TSelectCategoriesForm::lbCategoriesClickCheck);
    connect(ui->btnCategoryManager, &QPushButton::clicked, this, &TSelectCategoriesForm::btnCategoryManagerClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TSelectCategoriesForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TSelectCategoriesForm::reject);
    FillCategories();
    // Registered after the first fill and withdrawn in the destructor, so no notice reaches a form
    // that is gone.
    RegisterObservers(true);
}

TSelectCategoriesForm::~TSelectCategoriesForm()
{
    RegisterObservers(false);
}

bool TSelectCategoriesForm::Execute(TInfoObject &info, QWidget *owner)
{
    TSelectCategoriesForm form(info, GetDialogOwnerForm(owner));
    return form.ShowModal() == QDialog::Accepted;
}

void TSelectCategoriesForm::RegisterObservers(bool doRegister)
{
    TDomainNotificationMgr &notices = TDomainNotificationMgr::Instance();
    const QString className = TCategory::StaticClassName();
    notices.RegisterInsertedObserver(this, className, doRegister);
    notices.RegisterUpdatedObserver(this, className, doRegister);
    notices.RegisterDeletedObserver(this, className, doRegister);
}

void TSelectCategoriesForm::FillCategories()
{
    const QSignalBlocker blocker(ui->lbCategories);
    const TInfoCategories &links = m_info.GetCategories();
    TDomainDataSet categories(TCategoryGateway::FindByInfoType(m_info.GetInfoTypeID(), ckReadOnly),
                              TCategory::StaticClassName());
    for (categories.First(); !categories.IsEOF(); categories.Next()) {
        const TDomainObject &category = categories.CursorObject();
        auto *item = new TCategoryListItem(category.GetName(), category.GetID());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(links.Contains(category.GetID()) ? Qt::Checked : Qt::Unchecked);
        ui->lbCategories->addItem(item);
    }
    UpdateSelectedCategories();
}

void TSelectCategoriesForm::lbCategoriesClickCheck()
{
    UpdateSelectedCategories();
}

void TSelectCategoriesForm::UpdateSelectedCategories()
{
    QStringList names;
    for (int row = 0; row < ui->lbCategories->count(); ++row)
        if (ui->lbCategories->item(row)->checkState() == Qt::Checked)
            names << ui->lbCategories->item(row)->text();
    // The names are sorted here without regard to case, so ticked "beta" and "Alpha" read "Alpha,
    // beta".
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
    });
    ui->mmSelectedCategories->setPlainText(names.join(QStringLiteral(", ")));
}

void TSelectCategoriesForm::btnCategoryManagerClick()
{
    TCategoryManagerForm::Execute(m_info.GetInfoTypeID(), this);
}

void TSelectCategoriesForm::accept()
{
    // Only differences are written. With links {1, 2, 3} and a list where 1 and 4 are ticked, 2 is
    // not and 3 is missing, the first loop adds 4 and removes 2, and the second removes 3, which
    // leaves {1, 4}.
    TInfoCategories &links = m_info.GetCategories();
    QSet<int> listed;
    for (int row = 0; row < ui->lbCategories->count(); ++row) {
        // The cast holds because FillCategories and ObjectInserted add items of this class only.
        auto *item = static_cast<TCategoryListItem *>(ui->lbCategories->item(row));
        const int id = item->CategoryID();
        listed.insert(id);
        const bool linked = links.Contains(id);
        if (item->checkState() == Qt::Checked && !linked)
            links.Add(id, item->text());
        else if (item->checkState() != Qt::Checked && linked)
            links.Remove(id);
    }
    // A category deleted through the category list while this dialog was
    // open is no longer listed; a link to it would make the record's save
    // fail.
    for (const int id : links.GetIDs())
        if (!listed.contains(id))
            links.Remove(id);
    TycBaseForm::accept();
}

bool TSelectCategoriesForm::IsOwnCategory(TDomainObject *object) const
{
    // The observers are registered by class name alone, so categories of other record types have
    // to be sorted out here.
    return object && object->GetInteger(QStringLiteral("C_InfoTypeID")) == m_info.GetInfoTypeID();
}

void TSelectCategoriesForm::ObjectInserted(TDomainObject *object)
{
    // The search by id keeps a category that is already listed from appearing twice.
    if (!IsOwnCategory(object) || TCategoryListItem::Find(*ui->lbCategories, object->GetID()))
        return;
    auto *item = new TCategoryListItem(object->GetName(), object->GetID());
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A new category starts unticked, so the text of chosen names need not be rebuilt.
    item->setCheckState(Qt::Unchecked);
    const QSignalBlocker blocker(ui->lbCategories);
    ui->lbCategories->addItem(item);
}

void TSelectCategoriesForm::ObjectUpdated(TDomainObject *object)
{
    if (!object)
        return;
    if (TCategoryListItem *item = TCategoryListItem::Find(*ui->lbCategories, object->GetID())) {
        {
            // setText would emit itemChanged and rebuild the text before the list is sorted; with
            // the signal blocked it is rebuilt once, afterwards. A category that is not listed,
            // such as one of another record type, does not get this far.
            const QSignalBlocker blocker(ui->lbCategories);
            item->setText(object->GetName());
            ui->lbCategories->sortItems();
        }
        UpdateSelectedCategories();
    }
}

void TSelectCategoriesForm::ObjectDeleted(TDomainObject *object)
{
    if (!object)
        return;
    if (TCategoryListItem *item = TCategoryListItem::Find(*ui->lbCategories, object->GetID())) {
        // Deleting the item also takes it out of the list widget, but emits no itemChanged, so the
        // text is rebuilt by an explicit call.
        delete item;
        UpdateSelectedCategories();
    }
}
