/*
 * Shows a record's fields in a pane chosen by the record's class, below a combo box that narrows
 * them to one field group. CreateIn makes the page and places it in the container, and Build
 * creates the combo and the inner pane and fills the combo from the pane's ranges. Choosing a
 * group passes its number on to the pane. Without a record, or without a pane for its class,
 * m_frame stays null and the later calls do nothing.
 */
#include "EditInfoAllFieldsFrame.h"

#include "InfoAllFieldsFrame.h"
#include "db/ycDataSet.h"
#include "util/ycException.h"
#include "util/ycMsgBox.h"
#include "ycInfoBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TEditInfoAllFieldsFrame::TEditInfoAllFieldsFrame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EditInfoAllFieldsFrame"));
}

TEditInfoAllFieldsFrame *TEditInfoAllFieldsFrame::CreateIn(QWidget *container, TInfoObject *record)
{
    auto *frame = new TEditInfoAllFieldsFrame(container);
    // An existing layout is reused, because a widget can have only one; a new one gets no margins,
    // so the page fills the container.
    if (!container->layout()) {
        auto *layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    container->layout()->addWidget(frame);
    frame->Build(record);
    frame->show();
    return frame;
}

void TEditInfoAllFieldsFrame::Build(TInfoObject *record)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *pnlFieldRangeTypes = new QWidget(this);
    pnlFieldRangeTypes->setObjectName(QStringLiteral("pnlFieldRangeTypes"));
    auto *top = new QHBoxLayout(pnlFieldRangeTypes);
    top->setContentsMargins(6, 6, 6, 6);
    auto *label = new QLabel(tr("Field group:"), pnlFieldRangeTypes);
    m_cboFieldRangeTypes = new QComboBox(pnlFieldRangeTypes);
    m_cboFieldRangeTypes->setObjectName(QStringLiteral("cboFieldRangeTypes"));
    label->setBuddy(m_cboFieldRangeTypes);
    top->addWidget(label);
    top->addWidget(m_cboFieldRangeTypes, 1);
    layout->addWidget(pnlFieldRangeTypes);
    if (record) {
        if (const auto factory = TInfoAllFieldsFrame::AllFieldsFrameClassOf(record->InfoClass())) {
            // The factory's result is used only if it really is a TInfoAllFieldsFrame; otherwise
            // the cast gives null and the combo stays empty.
            m_frame = qobject_cast<TInfoAllFieldsFrame *>(factory(this));
            if (m_frame) {
                layout->addWidget(m_frame, 1);
                m_frame->SetInfo(record);
                m_frame->show();
                // The range number travels as the item's data, so the order and the translated
                // text of the items don't matter. A contact's "Home" item, for example, carries 4.
                for (const auto &range : m_frame->GetFieldRanges())
                    m_cboFieldRangeTypes->addItem(range.first, range.second);
            }
        }
    }
    // Range 0 is preselected wherever it stands in the list; if it is missing, findData gives -1
    // and the first item is taken.
    const int all = m_cboFieldRangeTypes->findData(0);
    m_cboFieldRangeTypes->setCurrentIndex(all >= 0 ? all : 0);
    // Connected after the filling and the preselection, which would otherwise already call the
    // slot.
    connect(m_cboFieldRangeTypes, &QComboBox::currentIndexChanged, this,
            &TEditInfoAllFieldsFrame::cboFieldRangeTypesPropertiesEditValueChanged);
}

// The pane isn't rebuilt: it stays the one chosen for the record given to Build. If none was made
// then, a record passed later isn't shown.
void TEditInfoAllFieldsFrame::SetInfo(TInfoObject *record)
{
    if (m_frame)
        m_frame->SetInfo(record);
}

void TEditInfoAllFieldsFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The box that still has the focus on another page keeps what the
    // person typed to itself until asked: the page shows it too.
    TInfoObject *record = m_frame ? m_frame->Info() : nullptr;
    if (!record)
        return;
    // Exceptions of these two kinds are dealt with here, as Qt doesn't support letting them escape
    // from an event handler. The page still opens when the update is refused.
    try {
        record->DataSet().UpdateRecord();
    } catch (const EDataSetAbort &) {
        // refused; the reason was shown
    } catch (const Exception &e) {
        TMsgBoxUtils::ShowWarning(e.Message(), this);
    }
}

void TEditInfoAllFieldsFrame::cboFieldRangeTypesPropertiesEditValueChanged()
{
    if (m_frame)
        m_frame->SetFieldRange(m_cboFieldRangeTypes->currentData().toInt());
}
