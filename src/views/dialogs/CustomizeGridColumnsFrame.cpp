/*
 * Lets a person order and tick columns in a list widget and copies the outcome to a grid setting.
 * The list is filled once, on construction; from then on it alone holds the pending order and
 * ticks, until the owner calls Check and then WriteToSetting. Both moves repeat the neighbour test
 * that enables their actions, so a column stays in its band.
 */
#include "CustomizeGridColumnsFrame.h"

#include "grid/ycGridViewCustomizer.h"
#include "util/ycMsgBox.h"
#include "ycViewSettings.h"

#include <QAction>
#include <QListWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kColumnNameRole = Qt::UserRole;

} // namespace

TCustomizeGridColumnsFrame::TCustomizeGridColumnsFrame(TGridViewSetting &setting, TGridViewCustomizer &customizer,
                                                       QWidget *parent)
    : QWidget(parent), m_setting(setting), m_customizer(customizer)
{
    setObjectName(QStringLiteral("TCustomizeGridColumnsFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tbColumns"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    m_actMoveUp = m_toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowUp), tr("Move Up"));
    m_actMoveUp->setObjectName(QStringLiteral("actMoveUp"));
    m_actMoveDown = m_toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowDown), tr("Move Down"));
    m_actMoveDown->setObjectName(QStringLiteral("actMoveDown"));
    m_clbColumns = new QListWidget(this);
    m_clbColumns->setObjectName(QStringLiteral("clbColumns"));
    layout->addWidget(m_toolBar);
    layout->addWidget(m_clbColumns, 1);
    connect(m_actMoveUp, &QAction::triggered, this, &TCustomizeGridColumnsFrame::MoveUp);
    connect(m_actMoveDown, &QAction::triggered, this, &TCustomizeGridColumnsFrame::MoveDown);
    connect(m_clbColumns, &QListWidget::currentRowChanged, this, &TCustomizeGridColumnsFrame::UpdateActions);
    Fill();
}

void TCustomizeGridColumnsFrame::Fill()
{
    m_clbColumns->clear();
    for (int i = 0; i < m_setting.ColumnCount(); ++i) {
        const TGridColumnInfo &column = m_setting.Column(i);
        if (column.Fixed)
            continue;
        auto *item = new QListWidgetItem(m_customizer.GetColumnCaption(column.ColumnName), m_clbColumns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(column.Visible ? Qt::Checked : Qt::Unchecked);
        // The item text is only a caption, so the column name is kept beside it for WriteToSetting
        // to find the column by.
        item->setData(kColumnNameRole, column.ColumnName);
    }
    if (m_clbColumns->count() > 0)
        m_clbColumns->setCurrentRow(0);
    // Needed for an empty list, where no row becomes current and no signal arrives.
    UpdateActions();
}

bool TCustomizeGridColumnsFrame::IsSameBand(const QString &a, const QString &b)
{
    const int barA = a.lastIndexOf(QLatin1Char('|'));
    const int barB = b.lastIndexOf(QLatin1Char('|'));
    // Without a bar the index is -1, and left(-1) would return the whole text, so it is raised to
    // 0 and both bands are empty. "Size|Width" and "Size|Height" both have the bar at 4 and share
    // "Size"; "Name" gives -1 against 4 and is refused.
    return barA == barB && a.left(qMax(barA, 0)).compare(b.left(qMax(barB, 0)), Qt::CaseInsensitive) == 0;
}

bool TCustomizeGridColumnsFrame::CanMoveUp() const
{
    const int row = m_clbColumns->currentRow();
    return row > 0 && IsSameBand(m_clbColumns->item(row)->text(), m_clbColumns->item(row - 1)->text());
}

bool TCustomizeGridColumnsFrame::CanMoveDown() const
{
    const int row = m_clbColumns->currentRow();
    return row >= 0 && row + 1 < m_clbColumns->count()
        && IsSameBand(m_clbColumns->item(row)->text(), m_clbColumns->item(row + 1)->text());
}

void TCustomizeGridColumnsFrame::MoveUp()
{
    if (CanMoveUp())
        Exchange(m_clbColumns->currentRow(), m_clbColumns->currentRow() - 1);
}

void TCustomizeGridColumnsFrame::MoveDown()
{
    if (CanMoveDown())
        Exchange(m_clbColumns->currentRow(), m_clbColumns->currentRow() + 1);
}

void TCustomizeGridColumnsFrame::Exchange(int a, int b)
{
    // takeItem hands over ownership until insertItem gives it back. For neighbours this is a swap:
    // with A, B, C, moving row 1 to 0 takes B, leaving A, C, and gives B, A, C.
    QListWidgetItem *item = m_clbColumns->takeItem(a);
    m_clbColumns->insertItem(b, item);
    m_clbColumns->setCurrentRow(b);
    // setCurrentRow sends no signal when b is already the current row.
    UpdateActions();
}

void TCustomizeGridColumnsFrame::UpdateActions()
{
    m_actMoveUp->setEnabled(CanMoveUp());
    m_actMoveDown->setEnabled(CanMoveDown());
}

bool TCustomizeGridColumnsFrame::Check()
{
    for (int i = 0; i < m_clbColumns->count(); ++i)
        if (m_clbColumns->item(i)->checkState() == Qt::Checked)
            return true;
    m_clbColumns->setFocus();
    TMsgBoxUtils::ShowWarning(tr("Please select at least one field!"), this);
    return false;
}

// Listed columns take the front in list order; the Fixed ones follow in
// their old relative order.
void TCustomizeGridColumnsFrame::WriteToSetting(TGridViewSetting &setting) const
{
    for (int i = 0; i < m_clbColumns->count(); ++i) {
        const QListWidgetItem *item = m_clbColumns->item(i);
        const QString name = item->data(kColumnNameRole).toString();
        // Going upward, each step leaves places 0 to i - 1 settled. With F (Fixed), A, B in the
        // setting and B, A in the list, the steps give B, F, A and then B, A, F.
        setting.MoveColumnByName(name, i);
        if (TGridColumnInfo *column = setting.FindColumn(name))
            column->Visible = item->checkState() == Qt::Checked;
    }
}
