/*
 * Shows the columns of a grid in a modal dialog and carries the result back to the grid. On
 * opening, the layout travels from grid to setting to list; on OK, from list to setting to grid.
 * Cancel leaves the setting with the layout read from the grid at opening.
 */
#include "CustomizeGridColumnsForm.h"
#include "ui_CustomizeGridColumnsForm.h"

#include "CustomizeGridColumnsFrame.h"
#include "grid/ycGridViewCustomizer.h"

TCustomizeGridColumnsForm::TCustomizeGridColumnsForm(TGridViewSetting &setting, TGridViewCustomizer &customizer,
                                                     QWidget *owner)
    : QDialog(owner), ui(std::make_unique<Ui::CustomizeGridColumnsForm>()), m_setting(setting),
      m_customizer(customizer)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TCustomizeGridColumnsForm"));
    // Must come before the frame is built, since the frame fills its list from the setting in its
    // constructor.
    customizer.SaveTo(setting);
    m_frame = new TCustomizeGridColumnsFrame(setting, customizer, ui->pnlColumns);
    ui->layColumns->addWidget(m_frame);
    connect(ui->btnOK, &QPushButton::clicked, this, &TCustomizeGridColumnsForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TCustomizeGridColumnsForm::reject);
}

TCustomizeGridColumnsForm::~TCustomizeGridColumnsForm() = default;

bool TCustomizeGridColumnsForm::Execute(TGridViewSetting &setting, TGridViewCustomizer &customizer, QWidget *owner)
{
    TCustomizeGridColumnsForm form(setting, customizer, owner);
    return form.exec() == QDialog::Accepted;
}

void TCustomizeGridColumnsForm::accept()
{
    if (!m_frame->Check())
        return;
    m_frame->WriteToSetting(m_setting);
    m_customizer.ApplyFrom(m_setting);
    QDialog::accept();
}
