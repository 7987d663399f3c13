/*
 * Collects the numbers and the merge choice for splitting cells and does no splitting itself. The
 * getters read the controls at the time of the call, so a caller reads them after the dialog is
 * accepted and before the form is destroyed.
 */
#include "ycSplitCellsForm.h"

#include "ui_ycSplitCellsForm.h"

#include <QPushButton>

TycSplitCellsForm::TycSplitCellsForm(QWidget *owner)
    : TycBaseForm(owner)
    , m_ui(std::make_unique<Ui::TycSplitCellsForm>())
{
    m_ui->setupUi(this);
    connect(m_ui->btnBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->btnBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The box creates these buttons itself, so they can be named only once setupUi has built it.
    m_ui->btnBox->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    m_ui->btnBox->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
}

// Defined here, where the Ui class is complete, because unique_ptr needs that to delete it.
TycSplitCellsForm::~TycSplitCellsForm() = default;

int TycSplitCellsForm::GetColCount() const
{
    return m_ui->edtColCount->value();
}

int TycSplitCellsForm::GetRowCount() const
{
    return m_ui->edtRowCount->value();
}

bool TycSplitCellsForm::GetMergeBeforeSplit() const
{
    return m_ui->ckMergeBeforeSplit->isChecked();
}
