/*
 * Moves a view setting into controls, checks them and writes them back. LoadFromSetting fills the
 * column list, the sort rows and the pane options; CheckSetting must pass before OK, Apply or a
 * copy to other views goes on, and SaveToSetting then writes the controls into the caller's
 * setting and runs its callback. WriteInto takes its target as a parameter, so the same code also
 * fills a scratch copy when ApplyTo looks for unsaved changes. Copying to other views and
 * resetting are left to the manager made for this setting.
 */
#include "CustomizeInfoViewForm.h"
#include "ui_CustomizeInfoViewForm.h"

#include "CustomizeGridColumnsFrame.h"
#include "panes/InfoAllFieldsFrame.h"
#include "util/ycException.h"
#include "ycFolder.h"
#include "util/ycFormat.h"
#include "grid/ycGridViewCustomizer.h"
#include "ycInfoClass.h"
#include "util/ycMsgBox.h"
#include "ycUIUtils.h"
#include "ycViewSetting.h"
#include "ycViewSettingStore.h"

#include <QAction>
#include <QMenu>

namespace {

constexpr int kColumnNameRole = Qt::UserRole;

// The menu owns the action; the object name lets findChild reach it.
QAction *MakeAction(QMenu *menu, const char *name, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TCustomizeInfoViewForm::TCustomizeInfoViewForm(TViewSetting &setting, TGridViewCustomizer &customizer,
                                               const TInfoClass &infoClass, TApplyCallback apply, QWidget *owner)
    : QDialog(owner), ui(std::make_unique<Ui::CustomizeInfoViewForm>()), m_setting(setting),
      m_customizer(customizer), m_infoClass(infoClass), m_apply(std::move(apply)),
      m_manager(std::make_unique<TViewSettingManager>(TViewSettingSources::Manager(setting)))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("TCustomizeInfoViewForm"));
    ui->glComment->setTitle(infoClass.GetContentCaption());
    ui->cbShowComment->setText(Format(tr("Show %s"), {infoClass.GetContentCaption()}));
    CreateApplyToActions();
    connect(ui->btnOK, &QPushButton::clicked, this, &TCustomizeInfoViewForm::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TCustomizeInfoViewForm::reject);
    connect(ui->btnApply, &QPushButton::clicked, this, &TCustomizeInfoViewForm::Apply);
    connect(ui->btnReset, &QPushButton::clicked, this, &TCustomizeInfoViewForm::ResetToDefault);
    connect(ui->rbShowDetailsAtLeftSide, &QRadioButton::clicked, this,
            [this]() { SideClicked(true); });
    connect(ui->rbShowDetailsAtRightSide, &QRadioButton::clicked, this,
            [this]() { SideClicked(false); });
    // The buttons of the comment pane pass the opposite value, because SideClicked takes the side
    // of the details pane.
    connect(ui->rbShowCommentAtLeftSide, &QRadioButton::clicked, this,
            [this]() { SideClicked(false); });
    connect(ui->rbShowCommentAtRightSide, &QRadioButton::clicked, this,
            [this]() { SideClicked(true); });
    // The direction items must exist before LoadFromSetting, which looks up the saved direction by
    // item data; 0 is the value WriteInto treats as no sorting.
    for (int row = 0; row < SortRowCount; ++row) {
        DirectionCombo(row)->addItem(tr("[None]"), 0);
        DirectionCombo(row)->addItem(tr("Ascending"), 1);
        DirectionCombo(row)->addItem(tr("Descending"), 2);
    }
    LoadFromSetting();
}

TCustomizeInfoViewForm::~TCustomizeInfoViewForm() = default;

bool TCustomizeInfoViewForm::Execute(TViewSetting &setting, TGridViewCustomizer &customizer,
                                     const TInfoClass &infoClass, QWidget *owner, TApplyCallback apply)
{
    TCustomizeInfoViewForm form(setting, customizer, infoClass, std::move(apply), owner);
    return form.exec() == QDialog::Accepted;
}

void TCustomizeInfoViewForm::CreateApplyToActions()
{
    m_pmApplyTo = new QMenu(this);
    m_pmApplyTo->setObjectName(QStringLiteral("pmApplyTo"));
    m_actApplyToAllSubFoldersViews = MakeAction(m_pmApplyTo, "actApplyToAllSubFoldersViews",
                                                tr("All Views of Sub Folders "));
    m_actApplyToAllCongenerViews = MakeAction(m_pmApplyTo, "actApplyToAllCongenerViews",
                                              tr("All Views of the Same Kind"));
    m_actApplyToAllInfosView = MakeAction(m_pmApplyTo, "actApplyToAllInfosView",
                                          Format(tr("\"%s\" View"), {m_infoClass.GetAllRecordsCaption()}));
    m_actApplyToDeletedInfosView = MakeAction(m_pmApplyTo, "actApplyToDeletedInfosView",
                                              Format(tr("\"%s\" View"), {m_infoClass.GetDeletedRecordsCaption()}));
    m_actApplyToFindResultsView = MakeAction(m_pmApplyTo, "actApplyToFindResultsView",
                                             Format(tr("Search %s Result View"), {m_infoClass.GetInfoTypeName()}));
    ui->btnApplyTo->setMenu(m_pmApplyTo);
    // One handler serves the whole menu and tells the actions apart by pointer, so a new action
    // also needs a branch in ApplyTo.
    connect(m_pmApplyTo, &QMenu::triggered, this, &TCustomizeInfoViewForm::ApplyTo);
}

// Rows count from 0 but the names on the form from 1: row 0 finds cbSortByField1, row 3
// cbSortByField4. Callers use the result unchecked, so the form must hold SortRowCount of them.
QComboBox *TCustomizeInfoViewForm::FieldCombo(int row) const
{
    return findChild<QComboBox *>(QStringLiteral("cbSortByField%1").arg(row + 1));
}

QComboBox *TCustomizeInfoViewForm::DirectionCombo(int row) const
{
    return findChild<QComboBox *>(QStringLiteral("cbSortDirection%1").arg(row + 1));
}

void TCustomizeInfoViewForm::LoadFromSetting()
{
    // The frame fills its list only when built, so a reload replaces it. The pointer is null on
    // the first call, and Qt takes a deleted widget out of its layout.
    delete m_frame;
    m_frame = new TCustomizeGridColumnsFrame(m_setting.GetGridViewSetting(), m_customizer, ui->tsColumns);
    ui->layColumns->addWidget(m_frame);
    LoadSortRows();
    LoadGeneral();
    UpdateApplyToItems();
}

void TCustomizeInfoViewForm::LoadSortRows()
{
    const TGridViewSetting &grid = m_setting.GetGridViewSetting();
    QList<int> sortable;
    for (int i = 0; i < grid.ColumnCount(); ++i)
        if (m_customizer.IsColumnSortable(grid.Column(i).ColumnName))
            sortable << i;
    // A row is shown for each sortable column, up to SortRowCount. With 6 columns of which 3 are
    // sortable, rows is 4 and visibleRows 3, so the fourth row is hidden.
    const int rows = std::min(grid.ColumnCount(), SortRowCount);
    const int visibleRows = std::min(rows, int(sortable.size()));
    for (int row = 0; row < SortRowCount; ++row) {
        QComboBox *field = FieldCombo(row);
        field->clear();
        field->addItem(tr("[None]"));
        if (row < rows)
            for (const int i : sortable)
                field->addItem(m_customizer.GetColumnCaption(grid.Column(i).ColumnName), grid.Column(i).ColumnName);
        const bool visible = row < visibleRows;
        findChild<QWidget *>(QStringLiteral("lblSortBy%1").arg(row + 1))->setVisible(visible);
        field->setVisible(visible);
        DirectionCombo(row)->setVisible(visible);
        field->setCurrentIndex(0);
        DirectionCombo(row)->setCurrentIndex(0);
    }
    // Sort entry n goes to row n; entries beyond the visible rows are not loaded.
    for (int entry = 0; entry < grid.SortInfo.GetCount() && entry < visibleRows; ++entry) {
        const TGridSortField &sort = grid.SortInfo.Field(entry);
        QComboBox *field = FieldCombo(entry);
        // Items carry column names while the sort entry holds a field name, so each is translated
        // before comparing. Item 0 is [None] and is skipped; it stays selected if nothing matches.
        // With several matches the last one wins.
        for (int item = 1; item < field->count(); ++item)
            if (m_customizer.GetColumnFieldName(field->itemData(item, kColumnNameRole).toString())
                    .compare(sort.FieldName, Qt::CaseInsensitive)
                == 0)
                field->setCurrentIndex(item);
        const int direction = DirectionCombo(entry)->findData(sort.SortDirection);
        // findData gives -1 for an unknown direction, which becomes [None].
        DirectionCombo(entry)->setCurrentIndex(std::max(direction, 0));
    }
}

void TCustomizeInfoViewForm::LoadGeneral()
{
    const TGeneralViewSetting &general = m_setting.GetGeneralViewSetting();
    m_muteSides = true;
    ui->cbShowDetails->setChecked(general.ShowDetails);
    ui->cbShowComment->setChecked(general.ShowComment);
    ui->rbShowDetailsAtLeftSide->setChecked(general.ShowDetailsAtLeft);
    ui->rbShowDetailsAtRightSide->setChecked(!general.ShowDetailsAtLeft);
    ui->rbShowCommentAtLeftSide->setChecked(!general.ShowDetailsAtLeft);
    ui->rbShowCommentAtRightSide->setChecked(general.ShowDetailsAtLeft);
    m_muteSides = false;
    ui->cbShowDetailsFieldRange->clear();
    TInfoDetailsFrame::TFactory frameClass = TInfoAllFieldsFrame::AllFieldsFrameClassOf(m_infoClass);
    const bool ranges = general.AllowSetShowDetailsFieldRange && frameClass;
    if (ranges) {
        // A frame of the type is the one that knows its field groups.
        std::unique_ptr<TInfoDetailsFrame> frame(frameClass(nullptr));
        if (auto *allFields = dynamic_cast<TInfoAllFieldsFrame *>(frame.get()))
            for (const auto &range : allFields->GetFieldRanges())
                ui->cbShowDetailsFieldRange->addItem(range.first, range.second);
        // A stored range that is not offered leaves index -1, nothing chosen; WriteInto then falls
        // back to the default range.
        ui->cbShowDetailsFieldRange->setCurrentIndex(
            ui->cbShowDetailsFieldRange->findData(general.ShowDetailsFieldRange));
    }
    ui->lblShowDetailsFieldRange->setVisible(ranges);
    ui->cbShowDetailsFieldRange->setVisible(ranges);
    ui->glDetails->setVisible(general.AllowToggleShowDetails);
    ui->glComment->setVisible(general.AllowToggleShowComment);
    // The side buttons need both panes to be switchable; one alone still keeps the General tab
    // visible.
    const bool sides = general.AllowToggleShowDetails && general.AllowToggleShowComment;
    for (QRadioButton *side : {ui->rbShowDetailsAtLeftSide, ui->rbShowDetailsAtRightSide,
                               ui->rbShowCommentAtLeftSide, ui->rbShowCommentAtRightSide})
        side->setVisible(sides);
    ui->pcMain->setTabVisible(ui->pcMain->indexOf(ui->tsGeneral),
                              general.AllowToggleShowDetails || general.AllowToggleShowComment);
}

void TCustomizeInfoViewForm::UpdateApplyToItems()
{
    const TViewSettingType kind = m_setting.GetViewSettingType();
    // The kind is tested first, so HasChildren is asked for folder views only. The three lines
    // after this one hide the entry that would copy the view onto its own kind.
    m_actApplyToAllSubFoldersViews->setVisible(
        kind == vstFolder && TFolderGateway::HasChildren(m_setting.GetInfoTypeID(), m_setting.GetFolderID()));
    m_actApplyToAllInfosView->setVisible(kind != vstAllRecords);
    m_actApplyToDeletedInfosView->setVisible(kind != vstRecycleBin);
    m_actApplyToFindResultsView->setVisible(kind != vstFindResult);
}

// The two panes sit side by side: one on the left puts the other right.
void TCustomizeInfoViewForm::SideClicked(bool detailsLeft)
{
    if (m_muteSides)
        return;
    m_muteSides = true;
    // A click on comment at the left arrives as false, so details right and comment left are
    // checked.
    ui->rbShowDetailsAtLeftSide->setChecked(detailsLeft);
    ui->rbShowDetailsAtRightSide->setChecked(!detailsLeft);
    ui->rbShowCommentAtLeftSide->setChecked(!detailsLeft);
    ui->rbShowCommentAtRightSide->setChecked(detailsLeft);
    m_muteSides = false;
}

bool TCustomizeInfoViewForm::CheckSetting()
{
    if (!m_frame->Check())
        return false;
    for (int row = 0; row < SortRowCount; ++row) {
        QComboBox *field = FieldCombo(row);
        // isHidden looks at the combo's own flag; isVisible would also be false while another tab
        // covers it, and the check would then skip the row.
        if (field->isHidden() || field->currentIndex() <= 0)
            continue;
        for (int other = 0; other < row; ++other) {
            QComboBox *earlier = FieldCombo(other);
            // A [None] row has no data and so cannot equal a chosen column. With Name, Date, Name
            // the third row matches the first, takes the focus and is refused, whatever the
            // directions.
            if (!earlier->isHidden() && earlier->currentData() == field->currentData()) {
                field->setFocus();
                TMsgBoxUtils::ShowWarning(tr("Can not select the same sort field ."), this);
                return false;
            }
        }
    }
    return true;
}

void TCustomizeInfoViewForm::WriteInto(TViewSetting &setting)
{
    TGridViewSetting &grid = setting.GetGridViewSetting();
    m_frame->WriteToSetting(grid);
    // Rebuilt from scratch in row order, closing gaps: Name ascending, [None], Date descending
    // gives two entries, and a reload shows Date in the second row. A field without a direction is
    // left out as well.
    grid.SortInfo.Clear();
    for (int row = 0; row < SortRowCount; ++row) {
        QComboBox *field = FieldCombo(row);
        const int direction = DirectionCombo(row)->currentData().toInt();
        if (field->isHidden() || field->currentIndex() <= 0 || direction == 0)
            continue;
        grid.SortInfo.Add(m_customizer.GetColumnFieldName(field->currentData().toString()), direction);
    }
    TGeneralViewSetting &general = setting.GetGeneralViewSetting();
    general.ShowDetails = ui->cbShowDetails->isChecked();
    general.ShowDetailsAtLeft = ui->rbShowDetailsAtLeftSide->isChecked();
    // The combo is empty when the view offers no ranges, and may have nothing chosen; both give
    // index -1 and store the default of the record type.
    general.ShowDetailsFieldRange =
        ui->cbShowDetailsFieldRange->currentIndex() >= 0
            ? ui->cbShowDetailsFieldRange->currentData().toInt()
            : TViewSettingSources::Defaults().GetDefaultGeneralViewSetting(setting.GetInfoTypeID()).ShowDetailsFieldRange;
    general.ShowComment = ui->cbShowComment->isChecked();
}

void TCustomizeInfoViewForm::SaveToSetting()
{
    WriteInto(m_setting);
    // Calling an empty std::function would throw, so a caller may pass none.
    if (m_apply)
        m_apply();
}

// Saves at once and leaves the dialog open; a later Cancel does not take it back.
void TCustomizeInfoViewForm::Apply()
{
    if (CheckSetting())
        SaveToSetting();
}

void TCustomizeInfoViewForm::accept()
{
    if (!CheckSetting())
        return;
    SaveToSetting();
    QDialog::accept();
}

// The dialog's state written into copies of the stored setting, compared
// with it as text.
bool TCustomizeInfoViewForm::DiffersFromStored()
{
    const QString grid = m_setting.GetGridViewSettingText();
    const QString general = m_setting.GetGeneralViewSettingText();
    TViewSetting copy(TViewSettingSources::Store(), TViewSettingSources::Defaults(), m_setting.GetInfoTypeID(),
                      m_setting.GetFolderID(), m_setting.GetViewSettingType());
    // The copy starts with the same texts, so that a difference found below comes from the
    // controls.
    copy.SetGridViewSettingText(grid);
    copy.SetGeneralViewSettingText(general);
    WriteInto(copy);
    return copy.GetGridViewSettingText().compare(grid, Qt::CaseInsensitive) != 0
        || copy.GetGeneralViewSettingText().compare(general, Qt::CaseInsensitive) != 0;
}

void TCustomizeInfoViewForm::ApplyTo(QAction *action)
{
    const QString target = action->text();
    if (!CheckSetting())
        return;
    if (DiffersFromStored()) {
        const int answer = TMsgBoxUtils::AskYesNoCancel(
            Format(tr("Before applying to %s, you need save current view settings.\r\nDo you want to save current "
                      "view settings?"),
                   {target}),
            1, this);
        // No and Cancel both stop here, so nothing is copied while the controls hold unsaved
        // changes.
        if (answer != mbaYes)
            return;
        SaveToSetting();
    }
    // Refusing now keeps what was just saved.
    if (!TMsgBoxUtils::AskYesNo(Format(tr("Do you want to apply current view settings to %s?"), {target}), 1, this))
        return;
    TUIUtils::RunWithWaitCursor(false, [this, action]() {
        if (action == m_actApplyToAllSubFoldersViews)
            m_manager->ApplyToSubFolders();
        else if (action == m_actApplyToAllCongenerViews)
            m_manager->ApplyToAllViews();
        else if (action == m_actApplyToAllInfosView)
            m_manager->ApplyToViewType(vstAllRecords);
        else if (action == m_actApplyToDeletedInfosView)
            m_manager->ApplyToViewType(vstRecycleBin);
        else if (action == m_actApplyToFindResultsView)
            m_manager->ApplyToViewType(vstFindResult);
    });
    TMsgBoxUtils::ShowInfo(Format(tr("Successfully applied current view settings to %s."), {target}), this);
}

void TCustomizeInfoViewForm::ResetToDefault()
{
    if (!TMsgBoxUtils::AskYesNo(tr("Do you want to reset current view settings to the default?"), 1, this))
        return;
    // The order matters: the controls are reloaded after the reset, because SaveToSetting writes
    // what they show and would otherwise bring the old layout back. Saving also runs the callback,
    // and a later Cancel does not undo the reset.
    m_manager->ResetToDefault();
    LoadFromSetting();
    SaveToSetting();
}
