/*
 * Lets the user edit ten label texts on one options page. LoadOptions builds a controller over the
 * page's ten frames and line edits, but only while a data file is connected; CheckBeforeLeave and
 * SaveOptions then hand their work to it. Title and icon come from the task class.
 */
#include "TaskOptionsFrame.h"

#include "ui_TaskOptionsFrame.h"

#include "EventTaskLabelOptionsController.h"
#include "db/ycDB.h"
#include "TaskRecord.h"

TTaskOptionsFrame::TTaskOptionsFrame(QWidget *parent)
    : TOptionsBaseFrame(parent)
    , m_ui(std::make_unique<Ui::TaskOptionsFrame>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("TaskOptionsFrame"));
}

// Defined here, where the Ui type is complete, because the unique_ptr member must be able to
// delete it.
TTaskOptionsFrame::~TTaskOptionsFrame() = default;

QString TTaskOptionsFrame::GetTitle() const
{
    return TTask::StaticInfoClass().GetInfoTypeName();
}

int TTaskOptionsFrame::GetImageIndex() const
{
    return TTask::StaticInfoClass().GetInfoTypeImageIndex();
}

void TTaskOptionsFrame::LoadOptions()
{
    // The labels live in the data file: without one there is nothing to rename.
    const TycConnectionBase *connection = GetCurrentConnection();
    const bool fileOpen = connection && connection->Connected();
    m_ui->gbLabels->setEnabled(fileOpen);
    if (!fileOpen)
        return;
    m_controller = std::make_unique<TTaskLabelOptionsController>(
        QList<QFrame *>{m_ui->shpReserved1, m_ui->shpReserved2, m_ui->shpReserved3, m_ui->shpReserved4,
                        m_ui->shpReserved5, m_ui->shpReserved6, m_ui->shpReserved7, m_ui->shpReserved8,
                        m_ui->shpReserved9, m_ui->shpReserved10},
        QList<QLineEdit *>{m_ui->edtReserved1, m_ui->edtReserved2, m_ui->edtReserved3, m_ui->edtReserved4,
                           m_ui->edtReserved5, m_ui->edtReserved6, m_ui->edtReserved7, m_ui->edtReserved8,
                           m_ui->edtReserved9, m_ui->edtReserved10});
}

bool TTaskOptionsFrame::CheckBeforeLeave(const TShowOptionsPage &showPage)
{
    // Without a controller nothing could be edited, so leaving the page is allowed.
    return !m_controller || m_controller->Check(this, showPage);
}

TOptionsChangeKinds TTaskOptionsFrame::SaveOptions()
{
    // 0 reports no change, both when there is no controller and when its Save returns false.
    return m_controller && m_controller->Save() ? ockTaskLabels : 0;
}
