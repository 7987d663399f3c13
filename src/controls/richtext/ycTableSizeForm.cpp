/*
 * Asks for a table's column and row count and leaves inserting the table to the caller. Nothing is
 * copied out on OK: the getters read the spin values directly, so the form must still exist when
 * they are called.
 */
#include "ycTableSizeForm.h"

#include "ui_ycTableSizeForm.h"

#include <QPushButton>

TycTableSizeForm::TycTableSizeForm(QWidget *owner)
    : TycBaseForm(owner)
    , m_ui(std::make_unique<Ui::TycTableSizeForm>())
{
    m_ui->setupUi(this);
    connect(m_ui->btnBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->btnBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The names go to buttons the box made during setupUi, so this has to follow that call.
    m_ui->btnBox->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    m_ui->btnBox->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
}

// The deleter of m_ui needs the complete Ui class, which the header just forward-declares.
TycTableSizeForm::~TycTableSizeForm() = default;

int TycTableSizeForm::GetColCount() const
{
    return m_ui->edtColCount->value();
}

int TycTableSizeForm::GetRowCount() const
{
    return m_ui->edtRowCount->value();
}
