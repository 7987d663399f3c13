/*
 * Edits a desktop note, its looks included. Colour and font choices go into the note at once and
 * ShowNoteLooks then draws them again, while the size rule, gradient and transparency wait in
 * their controls until PrepareSave. Change events are switched off while the controls are filled,
 * so that showing a note does not count as the user's edit.
 */
#include "EditStickyNoteForm.h"

#include "ui_EditStickyNoteForm.h"

#include "EditInfoContactsCategoriesFrame.h"
#include "StickyNote.h"
#include "TranslucentWindows.h"
#include "ycDialogs.h"
#include "widgets/ycPaletteGrid.h"
#include "ycStickyNoteSettings.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// An invalid colour gives a white square. The outline is asked for at 15 by 15 because a one-pixel
// pen draws a rectangle one pixel larger, which just fills the 16-pixel icon.
QIcon ColorIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color.isValid() ? color : QColor(Qt::white));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

} // namespace

TEditStickyNoteForm::TEditStickyNoteForm()
    : m_form(std::make_unique<Ui::EditStickyNoteForm>())
    , m_actActionFont(new QAction(tr("Font..."), this))
{
    SetupContent(*m_form);
    m_actActionFont->setObjectName(QStringLiteral("actActionFont"));
    m_form->btnFont->setDefaultAction(m_actActionFont);
    connect(m_actActionFont, &QAction::triggered, this, &TEditStickyNoteForm::actActionFontExecute);
    BuildBackColorPalette();
    // Only the user's toggles count: ShowNoteLooks sets the box with change events disabled.
    connect(m_form->cbAutoSize, &QCheckBox::toggled, this, [this]() {
        if (!ChangeEventsDisabled())
            m_autoSizeModified = true;
    });
    resize(520, 400);
}

TEditStickyNoteForm::~TEditStickyNoteForm() = default;

const TInfoClass &TEditStickyNoteForm::StaticInfoClass()
{
    return TStickyNote::StaticInfoClass();
}

TStickyNote *TEditStickyNoteForm::Note() const
{
    // The cast relies on InfoClass() limiting this editor to sticky notes; a null record stays
    // null, and callers test for it.
    return static_cast<TStickyNote *>(Record());
}

void TEditStickyNoteForm::BuildBackColorPalette()
{
    // The placeholder of the form becomes the "Back Color" button with its palette.
    QWidget *placeholder = m_form->pnlBackColor;
    auto *button = new QToolButton(placeholder->parentWidget());
    button->setObjectName(QStringLiteral("cpBackColor"));
    button->setText(tr("Back Color"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    m_backColorMenu = new QMenu(button);
    auto *grid = new TycPaletteGrid(8, QSize(18, 18), m_backColorMenu);
    grid->SetColors(RichViewPaletteColors());
    auto *gridAction = new QWidgetAction(m_backColorMenu);
    gridAction->setDefaultWidget(grid);
    m_backColorMenu->addAction(gridAction);
    button->setMenu(m_backColorMenu);
    connect(grid, &TycPaletteGrid::CellClicked, this, [this, grid](int row, int column) {
        // A click inside a widget embedded in a menu does not close the menu by itself.
        m_backColorMenu->close();
        // Cells are numbered row by row: with 8 columns, row 2 and column 3 give index 19.
        cpBackColorChange(grid->ColorAt(row * grid->Columns() + column));
    });
    // The layout hands back the placeholder's item, which is ours to free.
    delete m_form->lytToolbar->replaceWidget(placeholder, button);
    m_form->lblBackColor->hide();
    // Deleted only once the layout has let go of it; m_form->pnlBackColor must not be used after
    // this.
    delete placeholder;
}

void TEditStickyNoteForm::SetupControls()
{
    TEditInfoBaseForm::SetupControls();
    for (const auto &item : TStickyNoteUtils::TransparencyItems())
        m_form->cbTransparency->addItem(item.first, item.second);
    m_form->cbTransparency->setMaxVisibleItems(m_form->cbTransparency->count());
    // PrepareSave reads this choice back through isHidden, so hiding the box also protects the
    // stored transparency from being overwritten.
    const bool translucent = TTranslucentWindows::Available();
    m_form->lblTransparency->setVisible(translucent);
    m_form->cbTransparency->setVisible(translucent);
}

void TEditStickyNoteForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    m_form->fraContactsCategories->SetInfo(Record());
    ShowNoteLooks();
}

void TEditStickyNoteForm::ShowNoteLooks()
{
    TStickyNote *note = Note();
    if (!note)
        return;
    // Found by the object name that BuildBackColorPalette sets; the two must stay the same.
    if (auto *button = findChild<QToolButton *>(QStringLiteral("cpBackColor")))
        button->setIcon(ColorIcon(note->GetBackColor()));
    QColor textColor;
    QFont font;
    note->AssignFontTo(font, &textColor);
    m_form->mmContent->setFont(font);
    QPalette palette = m_form->mmContent->palette();
    palette.setColor(QPalette::Base, note->GetBackColor());
    if (textColor.isValid())
        palette.setColor(QPalette::Text, textColor);
    m_form->mmContent->setPalette(palette);
    // From here to EnableChangeEvents the boxes take the note's values without setting
    // m_autoSizeModified.
    DisableChangeEvents();
    m_form->cbAutoSize->setChecked(note->IsAutoSized());
    m_form->cbUseGradientBackground->setChecked(note->GetSettings().GetFormUseGradientBackground());
    // A stored value not in the list gives -1: the box then shows no choice, and PrepareSave
    // leaves the value alone.
    const int transparency = m_form->cbTransparency->findData(note->GetSettings().GetFormTransparency());
    m_form->cbTransparency->setCurrentIndex(transparency);
    EnableChangeEvents();
    m_autoSizeModified = false;
}

void TEditStickyNoteForm::cpBackColorChange(const QColor &color)
{
    // An invalid colour is ignored, so the note keeps the one it has.
    if (!Note() || !color.isValid())
        return;
    Note()->SetBackColor(color);
    ShowNoteLooks();
}

void TEditStickyNoteForm::actActionFontExecute()
{
    if (!Note())
        return;
    QColor color;
    QFont font;
    // The dialog starts from the note's present font and colour and hands its result back in the
    // same variables; on cancel nothing is written.
    Note()->AssignFontTo(font, &color);
    if (!TycFontDialog::Choose(this, font, color))
        return;
    Note()->AssignFontFrom(font, color);
    ShowNoteLooks();
}

QWidget *TEditStickyNoteForm::GetInitialFocusControl() const
{
    return m_form->mmContent;
}

void TEditStickyNoteForm::PrepareSave()
{
    TEditInfoBaseForm::PrepareSave();
    TStickyNote *note = Note();
    if (!note)
        return;
    // A box ticked only by ShowNoteLooks writes nothing, as the flag is then not set.
    if (m_autoSizeModified && m_form->cbAutoSize->isChecked())
        note->SetAutoSize(true);
    TStickyNoteSettings &settings = note->GetSettings();
    settings.SetFormUseGradientBackground(m_form->cbUseGradientBackground->isChecked());
    // Hidden without translucent windows: the stored value stays.
    if (!m_form->cbTransparency->isHidden() && m_form->cbTransparency->currentIndex() >= 0)
        settings.SetFormTransparency(m_form->cbTransparency->currentData().toInt());
}

void TEditStickyNoteForm::ClearModified()
{
    m_autoSizeModified = false;
}

bool TEditStickyNoteForm::IsExtraModified() const
{
    return m_autoSizeModified;
}
