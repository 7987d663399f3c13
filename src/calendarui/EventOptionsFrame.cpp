/*
 * Shows pairs of a colour swatch and a name box for the event labels and leaves loading, checking
 * and saving them to a controller. That controller is created by LoadOptions once a data file is
 * open, so the later steps treat its absence as nothing to do.
 */
#include "EventOptionsFrame.h"

#include "ui_EventOptionsFrame.h"

#include "EventRecord.h"
#include "EventTaskLabelOptionsController.h"
#include "db/ycDB.h"

TEventOptionsFrame::TEventOptionsFrame(QWidget *parent)
    : TOptionsBaseFrame(parent)
    , m_ui(std::make_unique<Ui::EventOptionsFrame>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("EventOptionsFrame"));
}

TEventOptionsFrame::~TEventOptionsFrame() = default;

QString TEventOptionsFrame::GetTitle() const
{
    return TEvent::StaticInfoClass().GetInfoTypeName();
}

int TEventOptionsFrame::GetImageIndex() const
{
    return TEvent::StaticInfoClass().GetInfoTypeImageIndex();
}

void TEventOptionsFrame::LoadOptions()
{
    // The labels live in the data file: without one there is nothing to rename.
    const TycConnectionBase *connection = GetCurrentConnection();
    const bool fileOpen = connection && connection->Connected();
    m_ui->gbLabels->setEnabled(fileOpen);
    if (!fileOpen)
        return;
    // Swatches and edits are matched by position: each swatch must stand at the same index as its
    // edit, and labels fill the pairs in the order they are read.
    m_controller = std::make_unique<TEventLabelOptionsController>(
        QList<QFrame *>{m_ui->shpImportant, m_ui->shpBusiness, m_ui->shpPersonal, m_ui->shpFestival,
                        m_ui->shpBirthday, m_ui->shpAnniversary, m_ui->shpReserved1, m_ui->shpReserved2,
                        m_ui->shpReserved3, m_ui->shpReserved4},
        QList<QLineEdit *>{m_ui->edtImportant, m_ui->edtBusiness, m_ui->edtPersonal, m_ui->edtFestival,
                           m_ui->edtBirthday, m_ui->edtAnniversary, m_ui->edtReserved1, m_ui->edtReserved2,
                           m_ui->edtReserved3, m_ui->edtReserved4});
}

bool TEventOptionsFrame::CheckBeforeLeave(const TShowOptionsPage &showPage)
{
    return !m_controller || m_controller->Check(this, showPage);
}

TOptionsChangeKinds TEventOptionsFrame::SaveOptions()
{
    // The change kind is reported only if Save wrote something; an untouched page returns 0.
    return m_controller && m_controller->Save() ? ockEventLabels : 0;
}
