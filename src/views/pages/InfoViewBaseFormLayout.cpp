// The record view's layout: its saved state, the panes beside the grid and
// their sizes, and what the grid's keys and mouse do.

#include "InfoViewBaseForm.h"

#include "ui_InfoViewBaseForm.h"
#include "panes/InfoAllFieldsFrame.h"
#include "InfoNavigator.h"
#include "grid/ycGridView.h"
#include "grid/ycGridViewCustomizer.h"
#include "ycInfoClass.h"

#include <QKeyEvent>
#include <cmath>

// --- view state ------------------------------------------------------------------------------

void TInfoViewBaseForm::SetFilterInfo(IInfoViewFilterInfo *filterInfo)
{
    m_filterInfo = filterInfo;
    m_filterInfoObject = dynamic_cast<QObject *>(filterInfo);
    // A null guarded pointer alone is ambiguous: the object may have been destroyed, or the
    // implementer may never have been a QObject. The flag records which, and FilterInfo() depends
    // on it.
    m_filterInfoIsObject = m_filterInfoObject != nullptr;
}

void TInfoViewBaseForm::SetFindInfoFoldersConditionInfo(IFindInfoFoldersConditionInfo *info)
{
    m_findFolders = info;
    m_findFoldersObject = dynamic_cast<QObject *>(info);
    m_findFoldersIsObject = m_findFoldersObject != nullptr;
}

// Use this rather than the raw member. A QObject that has been destroyed gives null; an
// implementer that isn't a QObject can't be tracked, so its raw pointer is returned and it must
// outlive its use here.
IInfoViewFilterInfo *TInfoViewBaseForm::FilterInfo() const
{
    return m_filterInfoIsObject && !m_filterInfoObject ? nullptr : m_filterInfo;
}

IFindInfoFoldersConditionInfo *TInfoViewBaseForm::FindFolders() const
{
    // Works as FilterInfo() does, with its own flag.
    return m_findFoldersIsObject && !m_findFoldersObject ? nullptr : m_findFolders;
}

void TInfoViewBaseForm::SaveViewState()
{
    if (!m_dataSet || !m_viewSetting)
        return;
    // Both calls only write into m_viewSetting, so Save() has to come last.
    SaveGridSettingToViewSetting();
    SaveLayoutToSetting();
    m_viewSetting->Save();
}

void TInfoViewBaseForm::SaveGridSettingToViewSetting()
{
    if (!m_viewSetting)
        return;
    TGridViewSetting &grid = m_viewSetting->GetGridViewSetting();
    ReadGridLayout(grid);
    // When the navigator is already gone, the filter stored earlier stays in the setting instead
    // of being emptied.
    if (FilterInfo())
        grid.FilterInfo = FilterInfo()->GetFilterXml();
}

void TInfoViewBaseForm::ApplyGridLayout(const TGridViewSetting &setting)
{
    TcxGridViewCustomizer customizer(*GetGridView());
    customizer.ApplyFrom(setting);
}

void TInfoViewBaseForm::ReadGridLayout(TGridViewSetting &setting) const
{
    TcxGridViewCustomizer customizer(*GetGridView());
    customizer.SaveTo(setting);
}

// --- pane layout ------------------------------------------------------------------------------

void TInfoViewBaseForm::ApplyLayout()
{
    if (!m_viewSetting)
        return;
    const TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    // While this is set SaveLayoutToSetting returns at once, so sizes that are half applied can't
    // overwrite the stored percentages.
    m_applyingLayout = true;
    setUpdatesEnabled(false);
    const bool details = general.ShowDetails;
    const bool comment = general.ShowComment;
    ui->pnlDetailsComment->setVisible(details || comment);
    if (details || comment) {
        // The handle's height belongs to neither part. For a splitter 605 high with a handle of 5
        // and 40 percent, total is 600, panes 240, and the sizes are 360 and 240. The minimum of 2
        // keeps the total positive before the splitter has a real height.
        const int total = std::max(ui->spltrList->height() - ui->spltrList->handleWidth(), 2);
        const int panes = int(std::lround(total * general.DetailsCommentHeightPercent / 100.0));
        ui->spltrList->setSizes({total - panes, panes});
        ui->pnlDetails->setVisible(details);
        ui->pnlComment->setVisible(comment);
    }
    // Order and widths matter only when both panes show. Inserting a widget the splitter already
    // holds moves it.
    if (details && comment) {
        // The comment pane sits on the far side of the details.
        ui->spltrDetails->insertWidget(general.ShowDetailsAtLeft ? 0 : 1, ui->pnlDetails);
        const int width = std::max(ui->spltrDetails->width() - ui->spltrDetails->handleWidth(), 2);
        // With a usable width of 1000 and 30 percent the comment gets 300: the sizes are 700 and
        // 300 with the details at the left, 300 and 700 otherwise. The list must follow the widget
        // order set above.
        const int commentWidth = int(std::lround(width * general.CommentWidthPercent / 100.0));
        ui->spltrDetails->setSizes(general.ShowDetailsAtLeft ? QList<int>{width - commentWidth, commentWidth}
                                                             : QList<int>{commentWidth, width - commentWidth});
    }
    setUpdatesEnabled(true);
    m_applyingLayout = false;
}

void TInfoViewBaseForm::SaveLayoutToSetting()
{
    if (!m_dataSet || !m_viewSetting || m_applyingLayout)
        return;
    TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    // The field range doesn't depend on splitter sizes, so it is stored before the visibility test
    // can end the method.
    if (TInfoAllFieldsFrame *frame = GetAllFieldsFrame(); frame && general.AllowSetShowDetailsFieldRange)
        general.ShowDetailsFieldRange = frame->GetFieldRange();
    // A hidden pane counts as 0 in the splitter's sizes, so a page or pane area that isn't visible
    // keeps its last stored percentages.
    if (!ui->pnlDetailsComment->isVisible() || !isVisible())
        return;
    const QList<int> heights = ui->spltrList->sizes();
    // Missing entries count as 0, and the test below prevents a division by zero. Heights of 360
    // and 240 give 24000 / 600 = 40, the reverse of the sum in ApplyLayout.
    const int totalHeight = heights.value(0) + heights.value(1);
    if (totalHeight > 0)
        general.DetailsCommentHeightPercent = heights.value(1) * 100.0 / totalHeight;
    if (ui->pnlDetails->isVisible() && ui->pnlComment->isVisible()) {
        const QList<int> widths = ui->spltrDetails->sizes();
        const int totalWidth = widths.value(0) + widths.value(1);
        // The comment's place is looked up because it changes with ShowDetailsAtLeft; a fixed
        // index would store the details' share in one of the two arrangements.
        const int commentWidth = widths.value(ui->spltrDetails->indexOf(ui->pnlComment));
        if (totalWidth > 0)
            general.CommentWidthPercent = commentWidth * 100.0 / totalWidth;
    }
}

void TInfoViewBaseForm::resizeEvent(QResizeEvent *event)
{
    TWorkPageBaseForm::resizeEvent(event);
    ApplyLayout();
}

bool TInfoViewBaseForm::eventFilter(QObject *watched, QEvent *event)
{
    // A key that was handled ends here, so the grid doesn't act on it as well.
    if (watched == GetGridView() && event->type() == QEvent::KeyPress
        && RunGridKey(*static_cast<QKeyEvent *>(event)))
        return true;
    // Resize events are only observed and still go on to the base class. The splitters are watched
    // besides the page, since they can change size while the page keeps its own.
    if (event->type() == QEvent::Resize) {
        if (watched == GetGridView()->viewport())
            FillStretchColumn();
        else if (watched == ui->spltrList || watched == ui->spltrDetails)
            ApplyLayout();
    }
    return TWorkPageBaseForm::eventFilter(watched, event);
}

// Enter and Delete on a row are the page's Open and Delete; a cell being
// edited has the keys to itself (they reach its editor, not the grid).
bool TInfoViewBaseForm::RunGridKey(const QKeyEvent &key)
{
    // The keypad's Enter carries the keypad modifier, so that one is masked out. Any other
    // modifier, as in Ctrl+Enter, leaves the key to the grid.
    if (key.modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key counts as handled even when nothing can be opened.
        ExecuteOpen();
        return true;
    case Qt::Key_Delete:
        Delete();
        return true;
    default:
        return false;
    }
}

void TInfoViewBaseForm::FillStretchColumn()
{
    if (!m_viewSetting)
        return;
    TycGridView *grid = GetGridView();
    QString stretch = m_viewSetting->GetGridViewSetting().StretchColumnName;
    if (stretch.isEmpty())
        stretch = m_infoClass.GetDefaultStretchColumnName();
    // Grid column names start with the grid's object name, while the stretch column may be given
    // with or without it. In a grid called "grid", "Title" becomes "gridTitle" and "gridTitle"
    // stays as it is.
    const QString name = stretch.startsWith(grid->objectName()) ? stretch : grid->objectName() + stretch;
    const int column = grid->ColumnIndexByName(name);
    if (column < 0 || !grid->IsColumnVisible(column))
        return;
    // The remaining width is compared with the column's own. In a viewport of 800 with 500 taken
    // by the others, a column of 200 is widened, as 300 > 200; in one of 650 only 150 is left and
    // it stays at 200.
    int others = 0;
    for (int i = 0; i < grid->ColumnCount(); ++i)
        if (i != column && grid->IsColumnVisible(i))
            others += grid->ColumnWidth(i);
    // A narrow grid keeps the column's own width and scrolls instead.
    if (grid->viewport()->width() - others > grid->ColumnWidth(column))
        TcxGridViewCustomizer(*grid).FillColumnWidth(name);
}

void TInfoViewBaseForm::ToggleShowDetails()
{
    if (!m_viewSetting)
        return;
    // Splitter positions are read while the old arrangement is still on screen. ApplyLayout sets
    // the sizes from the stored percentages, so without this a handle the user has dragged would
    // jump back.
    SaveLayoutToSetting();
    TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    general.ShowDetails = !general.ShowDetails;
    ApplyLayout();
}

void TInfoViewBaseForm::ToggleShowComment()
{
    if (!m_viewSetting)
        return;
    SaveLayoutToSetting();
    TGeneralViewSetting &general = m_viewSetting->GetGeneralViewSetting();
    general.ShowComment = !general.ShowComment;
    ApplyLayout();
}

void TInfoViewBaseForm::SetShowDetailsAtLeft(bool atLeft)
{
    if (!m_viewSetting)
        return;
    // The widths have to be read before the sides are swapped, as ApplyLayout reorders the panes.
    SaveLayoutToSetting();
    m_viewSetting->GetGeneralViewSetting().ShowDetailsAtLeft = atLeft;
    ApplyLayout();
}

// Null when there is no details frame yet or it is of another kind; the field range methods then
// fall back to doing nothing, an empty list or range 0.
TInfoAllFieldsFrame *TInfoViewBaseForm::GetAllFieldsFrame() const
{
    return dynamic_cast<TInfoAllFieldsFrame *>(m_detailsFrame);
}

void TInfoViewBaseForm::SetDetailsFieldRange(int range)
{
    // The range goes to the frame only; it reaches the view setting in SaveLayoutToSetting.
    if (TInfoAllFieldsFrame *frame = GetAllFieldsFrame())
        frame->SetFieldRange(range);
}

QStringList TInfoViewBaseForm::GetDetailsFieldRanges() const
{
    QStringList captions;
    if (const TInfoAllFieldsFrame *frame = GetAllFieldsFrame())
        for (const auto &range : frame->GetFieldRanges())
            captions << range.first;
    return captions;
}

bool TInfoViewBaseForm::IsDetailsFieldRange(int range) const
{
    const TInfoAllFieldsFrame *frame = GetAllFieldsFrame();
    // Without an all-fields frame, range 0 counts as the current one.
    return frame ? frame->GetFieldRange() == range : range == 0;
}

// --- mouse ------------------------------------------------------------------------------------

void TInfoViewBaseForm::GridCellDoubleClicked(int, int)
{
    // The cell is ignored: what opens is the selection, under the same conditions as the command.
    ExecuteOpen();
}

void TInfoViewBaseForm::GridEmptyAreaDoubleClicked()
{
    if (CanNew())
        ExecuteNew();
}

void TInfoViewBaseForm::GridColumnPositionChanged(int)
{
    // The record-type icon column (in a banded grid: its band) always comes
    // back to the front.
    TycGridView *grid = GetGridView();
    const int icon = grid->ColumnIndexByName(grid->objectName() + QStringLiteral("Icon"));
    if (icon < 0)
        return;
    // A negative band means that the column belongs to none, and then only its own position is
    // corrected.
    const int band = grid->ColumnBand(icon);
    // Moving the column or band back would otherwise signal another position change and call this
    // method again.
    const QSignalBlocker blocker(grid);
    if (band >= 0 && grid->BandPosition(band) != 0)
        grid->SetBandPosition(band, 0);
    if (grid->ColumnPosition(icon) != 0)
        grid->SetColumnPosition(icon, 0);
}
