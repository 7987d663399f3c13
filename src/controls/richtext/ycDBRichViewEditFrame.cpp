/*
 * Builds the rich-text editor with its toolbars and popup menu, and turns their commands into
 * changes of the document. One table of named actions feeds the bars, the menu and the handlers,
 * so UpdateActions can set the state of them together. A triggered action runs its handler between
 * two calls of UpdateActions, and the handler checks CanChange before it alters text or relies on
 * the action being disabled. Editor signals flow back through RefreshFromFormat and
 * ReadPendingState into the combos and check marks. LoadBlob decides whether the text is locked,
 * which blocks editing and saving until another load.
 */
#include "ycDBRichViewEditFrame.h"

#include "util/ycDateTime.h"
#include "ycDialogs.h"
#include "util/ycException.h"
#include "widgets/ycGridSizePicker.h"
#include "util/ycMsgBox.h"
#include "widgets/ycPaletteGrid.h"
#include "ycRichEmoticons.h"
#include "ycRichTableBorders.h"
#include "ycRichTableCommands.h"
#include "ycRichTextCommands.h"
#include "ycRichTextDocument.h"
#include "ycRichTextFileReader.h"
#include "ycRichViewActions.h"
#include "ycRichViewEdit.h"
#include "ycRichViewIcons.h"
#include "ycRichViewPrinter.h"
#include "ycSplitCellsForm.h"
#include "ycTableSizeForm.h"
#include "ycUIUtils.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

const int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// These stay usable in a read-only or locked text, as they leave it unchanged. UpdateActions
// enables them after its general rule and then narrows Copy to a selection.
const char *const kReadOnlyActions[] = {"actEditCopy", "actEditSelectAll", "rvActionPageSetup",
                                        "rvActionPrintPreview", "rvActionPrint"};

const QString kNewerMessage = QStringLiteral(
    "This text was saved by a newer version of the program. It is shown read-only and will not be saved over.");
const QString kDamagedMessage = QStringLiteral(
    "This text is damaged and cannot be shown. It is kept as it is and will not be saved over.");

// Alignment is passed around as a code: 0 left, 1 right, 2 centre, 3 justify, with other values
// taken as left. AlignAbsolute keeps left and right from being swapped in right-to-left
// paragraphs.
Qt::Alignment AlignmentFlag(int alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

// The inverse of AlignmentFlag. It tests single bits because the value can carry AlignAbsolute
// too: AlignRight with AlignAbsolute still gives 1, and a value with none of the three bits gives
// 0.
int AlignmentCode(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return 1;
    if (alignment & Qt::AlignHCenter)
        return 2;
    if (alignment & Qt::AlignJustify)
        return 3;
    return 0;
}

// Packs four font properties into one bit set, so bold underlined text gives fsBold | fsUnderline.
// Weights below QFont::Bold, such as DemiBold, do not count as bold.
int FontStyleOf(const QTextCharFormat &format)
{
    return (format.fontWeight() >= QFont::Bold ? TycDBRichViewEditFrame::fsBold : 0)
        | (format.fontItalic() ? TycDBRichViewEditFrame::fsItalic : 0)
        | (format.fontUnderline() ? TycDBRichViewEditFrame::fsUnderline : 0)
        | (format.fontStrikeOut() ? TycDBRichViewEditFrame::fsStrikeout : 0);
}

// Adds the named actions to a toolbar or menu; nullptr is a separator.
template <typename Target>
void AddActions(Target *target, const QHash<QString, QAction *> &actions, std::initializer_list<const char *> names)
{
    // A name must be a key of the action table, because value() answers an unknown one with a null
    // pointer.
    for (const char *name : names) {
        if (name)
            target->addAction(actions.value(QString::fromLatin1(name)));
        else
            target->addSeparator();
    }
}

} // namespace

// The order matters: the actions must exist before the bars and the popup look them up, the table
// button before the picker that hangs on it, and the widgets before their signals are connected.
TycDBRichViewEditFrame::TycDBRichViewEditFrame(QWidget *parent)
    : QWidget(parent)
    , m_editor(new TycRichViewEdit(this))
    , m_fontColor(palette().color(QPalette::WindowText))
    , m_backColor(palette().color(QPalette::Window))
{
    setObjectName(QStringLiteral("TycDBRichViewEditFrame"));
    m_editor->setObjectName(QStringLiteral("rveMain"));
    m_editor->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    CreateActions();
    BuildToolbars();
    BuildPopup();
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("QLabel { background: #FFF4C0; border-bottom: 1px solid #D8C880; padding: 4px; }"));
    m_message->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_dock);
    layout->addWidget(m_message);
    // The stretch factor gives the spare height to the editor, so the bars and the message line
    // keep their natural height.
    layout->addWidget(m_editor, 1);
    m_picker = new TycGridSizePicker(m_tableButton);
    m_picker->setObjectName(QStringLiteral("TableSizePicker"));
    // The picker takes the focus away from the text, so it is handed back once the table size is
    // chosen.
    connect(m_picker, &TycGridSizePicker::LayoutChanged, this, [this](QObject *, int rows, int columns) {
        InsertTable(rows, columns);
        emit TableInserted(rows, columns);
        ReturnFocus();
    });
    ConnectActions();
    ConnectEditor();
    ConnectCombos();
    // No editor signal has reached the frame yet, so the combos and check marks are filled once by
    // hand.
    RefreshFromFormat(m_editor->currentCharFormat());
    UpdateActions();
}

TycDBRichViewEditFrame::~TycDBRichViewEditFrame() = default;

TycRichTextDocument *TycDBRichViewEditFrame::Document() const
{
    return m_editor->RichDocument();
}

// --- building -------------------------------------------------------------------------------

void TycDBRichViewEditFrame::CreateActions()
{
    // The definition's name becomes both the object name and the key in m_actions. The bars, the
    // menu, the handlers and the outer control find an action by this string, so a renamed
    // definition must be renamed in those places too.
    for (const TycRichActionDef &def : RichViewActionDefs()) {
        const QString name = QString::fromLatin1(def.Name);
        auto *action = new QAction(tr(def.Caption), this);
        action->setObjectName(name);
        action->setCheckable(def.Checkable);
        action->setVisible(!def.Hidden);
        action->setIcon(TycRichViewIcons::ForAction(name));
        // This tests the first character, so an empty text means no shortcut; the pointer itself
        // must not be null.
        if (*def.Shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(def.Shortcut)));
        // The shortcut works while the focus is in this frame or its children, so two frames in
        // one window do not compete for the same keys.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The main window's Ctrl+P prints the focused editor; the frame's own
        // Ctrl+P would make both shortcuts ambiguous, so Qt would fire neither.
        if (!def.Hidden && name != QLatin1String("rvActionPrint"))
            addAction(action);
        // Hidden actions and the print action are entered here as well, though they were not added
        // to the frame; the menus and handlers still look them up.
        m_actions.insert(name, action);
    }
    // The two colour buttons show a sample of the colour they will apply, so their general icons
    // are replaced.
    m_actions.value(QStringLiteral("actFmtFontColor"))->setIcon(TycRichViewIcons::ColorIcon(m_fontColor, false));
    m_actions.value(QStringLiteral("actFmtBackColor"))->setIcon(TycRichViewIcons::ColorIcon(m_backColor, true));
}

void TycDBRichViewEditFrame::ConnectActions()
{
    // The lambdas copy this pointer. Capturing by reference would leave them with a dead local
    // once the method returns.
    TycRichViewEdit *e = m_editor;
    // Maps action names to what they do. A new entry needs a definition of the same name, since
    // the loop below connects whatever action the name finds.
    const QHash<QString, std::function<void()>> handlers = {
        {QStringLiteral("actEditUndo"), [e] { e->undo(); }},
        {QStringLiteral("actEditRedo"), [e] { e->redo(); }},
        {QStringLiteral("actEditCut"), [e] { e->cut(); }},
        {QStringLiteral("actEditCopy"), [e] { e->copy(); }},
        {QStringLiteral("actEditPaste"), [e] { e->paste(); }},
        {QStringLiteral("actEditDelete"), [e] { e->textCursor().removeSelectedText(); }},
        {QStringLiteral("actEditSelectAll"), [e] { e->selectAll(); }},
        {QStringLiteral("actInsTextFromFile"), [this] { OpenTextFromFile(); }},
        {QStringLiteral("actInsPicture"), [this] { OpenPicture(); }},
        {QStringLiteral("actInsDateTime"), [this] { InsertDateTime(true, true); }},
        {QStringLiteral("actInsDate"), [this] { InsertDateTime(true, false); }},
        {QStringLiteral("actInsTime"), [this] { InsertDateTime(false, true); }},
        {QStringLiteral("actInsSeparator"), [e] { TycRichTextCommands::InsertSeparator(*e); }},
        {QStringLiteral("actInsFace"), [this] { InsertFace(m_faceIndex); }},
        {QStringLiteral("actFmtParaAlignLeft"), [this] { SetAlignment(0); }},
        {QStringLiteral("actFmtParaAlignRight"), [this] { SetAlignment(1); }},
        {QStringLiteral("actFmtParaAlignCenter"), [this] { SetAlignment(2); }},
        {QStringLiteral("actFmtParaAlignJustify"), [this] { SetAlignment(3); }},
        {QStringLiteral("actFmtParaIncIndent"), [e] { TycRichTextCommands::ChangeIndentBy(*e, TycRichTextCommands::IndentStep); }},
        {QStringLiteral("actFmtParaDecIndent"), [e] { TycRichTextCommands::ChangeIndentBy(*e, -TycRichTextCommands::IndentStep); }},
        {QStringLiteral("actFmtParaBullets"), [e] { TycRichTextCommands::ApplyBullets(*e); }},
        {QStringLiteral("actFmtParaNumbering"), [e] { TycRichTextCommands::ApplyNumbering(*e); }},
        {QStringLiteral("actFmtRemoveList"), [e] { TycRichTextCommands::RemoveList(*e); }},
        {QStringLiteral("actFmtFont"), [this] { ChooseFont(); }},
        {QStringLiteral("actFmtBold"), [this] { ToggleFontStyle(fsBold); }},
        {QStringLiteral("actFmtItalic"), [this] { ToggleFontStyle(fsItalic); }},
        {QStringLiteral("actFmtUnderline"), [this] { ToggleFontStyle(fsUnderline); }},
        {QStringLiteral("actFmtStrikeout"), [this] { ToggleFontStyle(fsStrikeout); }},
        {QStringLiteral("actFmtSuperscript"), [e] { TycRichTextCommands::ToggleVerticalAlignment(*e, QTextCharFormat::AlignSuperScript); }},
        {QStringLiteral("actFmtSubscript"), [e] { TycRichTextCommands::ToggleVerticalAlignment(*e, QTextCharFormat::AlignSubScript); }},
        {QStringLiteral("actFmtGrowFontByOnePt"), [this] { ChangeFontSizeBy(1); }},
        {QStringLiteral("actFmtShrinkFontByOnePt"), [this] { ChangeFontSizeBy(-1); }},
        {QStringLiteral("actFmtFontColor"), [this, e] { TycRichTextCommands::SetTextColor(*e, m_fontColor); }},
        {QStringLiteral("actFmtBackColor"), [this, e] { TycRichTextCommands::SetBackColor(*e, m_backColor); }},
        {QStringLiteral("actFmtMoreFontColor"), [this] {
             // The dialog starts from the last chosen colour, and cancelling it leaves both that
             // colour and the text as they were.
             TycColorDialog dialog(this);
             dialog.setCurrentColor(m_fontColor);
             if (dialog.exec() == QDialog::Accepted)
                 ChooseFontColor(dialog.selectedColor());
         }},
        {QStringLiteral("actFmtMoreBackColor"), [this] {
             TycColorDialog dialog(this);
             dialog.setCurrentColor(m_backColor);
             if (dialog.exec() == QDialog::Accepted)
                 ChooseBackColor(dialog.selectedColor());
         }},
        {QStringLiteral("actTabInsertTable"), [this] { RunTableSizeDialog(); }},
        {QStringLiteral("actTabAddRow"), [this] { ExecuteTableCommand(tcAddRow); }},
        {QStringLiteral("actTabAddColumn"), [this] { ExecuteTableCommand(tcAddColumn); }},
        {QStringLiteral("actTabDeleteRows"), [this] { ExecuteTableCommand(tcDeleteRows); }},
        {QStringLiteral("actTabDeleteColumns"), [this] { ExecuteTableCommand(tcDeleteColumns); }},
        {QStringLiteral("actTabMergeCells"), [this] { ExecuteTableCommand(tcMergeCells); }},
        {QStringLiteral("actTabUnmerge"), [this] { ExecuteTableCommand(tcUnmerge); }},
        {QStringLiteral("actTabSplitCells"), [this] { ExecuteTableCommand(tcSplitCells); }},
        {QStringLiteral("actTabCBLeft"), [this] { ExecuteTableCommand(tcLeftBorder); }},
        {QStringLiteral("actTabCBRight"), [this] { ExecuteTableCommand(tcRightBorder); }},
        {QStringLiteral("actTabCBTop"), [this] { ExecuteTableCommand(tcTopBorder); }},
        {QStringLiteral("actTabCBBottom"), [this] { ExecuteTableCommand(tcBottomBorder); }},
        {QStringLiteral("actTabCBAll"), [this] { ExecuteTableCommand(tcAllBorders); }},
        {QStringLiteral("actTabCBNo"), [this] { ExecuteTableCommand(tcNoBorders); }},
        {QStringLiteral("actTabAlignCellTop"), [this] { ExecuteTableCommand(tcAlignTop); }},
        {QStringLiteral("actTabAlignCellMiddle"), [this] { ExecuteTableCommand(tcAlignMiddle); }},
        {QStringLiteral("actTabAlignCellBottom"), [this] { ExecuteTableCommand(tcAlignBottom); }},
        {QStringLiteral("rvActionPageSetup"), [this] { PageSetup(); }},
        {QStringLiteral("rvActionPrintPreview"), [this] { PrintPreview(); }},
        {QStringLiteral("rvActionPrint"), [this] { Print(); }},
    };
    for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        // The copy goes into the lambda because the handler table is local and is gone by the time
        // an action fires.
        const std::function<void()> handler = it.value();
        connect(m_actions.value(it.key()), &QAction::triggered, this, [this, handler] {
            // Shortcuts reach hidden or stale actions too; the enabled state
            // is decided here once more.
            UpdateActions();
            handler();
            // Qt has already flipped a checkable action before the handler runs; this puts the
            // alignment and style marks back to the tracked state. Clicking Left in a left-aligned
            // paragraph would uncheck it, but m_alignment is still 0, so it is checked again.
            UpdateActions();
        });
    }
}

// Makes a split button: its main part runs the main action, its arrow opens a menu holding the
// palette. The QWidgetAction takes ownership of the palette, which is why callers create it
// without a parent, and the menu becomes the parent that the click handlers later close.
QToolButton *TycDBRichViewEditFrame::PaletteButton(const QString &name, QAction *main, QWidget *palette, QAction *more)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setDefaultAction(main);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(button);
    auto *holder = new QWidgetAction(menu);
    holder->setDefaultWidget(palette);
    menu->addAction(holder);
    // Without a further action, as for the faces, the menu holds just the palette and no
    // separator.
    if (more) {
        menu->addSeparator();
        menu->addAction(more);
    }
    button->setMenu(menu);
    return button;
}

// Needs m_dock as its parent and the filled action table. It also sets the font combos and colour
// palettes that ConnectEditor and ConnectCombos use later.
QToolBar *TycDBRichViewEditFrame::BuildFormatBar()
{
    auto *bar = new QToolBar(m_dock);
    bar->setObjectName(QStringLiteral("tbFormat"));
    bar->setIconSize(QSize(16, 16));
    m_fontName = new QFontComboBox(bar);
    m_fontName->setObjectName(QStringLiteral("cbFontName"));
    m_fontName->setMaximumWidth(170);
    m_fontSize = new QComboBox(bar);
    m_fontSize->setObjectName(QStringLiteral("cbFontSize"));
    m_fontSize->setEditable(true);
    // Text typed into the size box does not become a new entry in the list.
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->setMinimumContentsLength(3);
    for (int size : kFontSizes)
        m_fontSize->addItem(QString::number(size));
    bar->addWidget(m_fontName);
    bar->addWidget(m_fontSize);
    bar->addSeparator();
    for (const char *name : {"actFmtBold", "actFmtItalic", "actFmtUnderline", "actFmtStrikeout"})
        bar->addAction(m_actions.value(QString::fromLatin1(name)));
    // Both palettes take the same colour list in eight columns. ConnectEditor turns a clicked cell
    // back into a list index, and does so from Columns(), so the width can change here alone.
    m_fontPalette = new TycPaletteGrid(8, QSize(14, 14));
    m_fontPalette->setObjectName(QStringLiteral("colorFont"));
    m_fontPalette->SetColors(RichViewPaletteColors());
    m_backPalette = new TycPaletteGrid(8, QSize(14, 14));
    m_backPalette->setObjectName(QStringLiteral("colorFontBack"));
    m_backPalette->SetColors(RichViewPaletteColors());
    bar->addWidget(PaletteButton(QStringLiteral("btnFontColor"), m_actions.value(QStringLiteral("actFmtFontColor")),
                                 m_fontPalette, m_actions.value(QStringLiteral("actFmtMoreFontColor"))));
    bar->addWidget(PaletteButton(QStringLiteral("btnBackColor"), m_actions.value(QStringLiteral("actFmtBackColor")),
                                 m_backPalette, m_actions.value(QStringLiteral("actFmtMoreBackColor"))));
    bar->addSeparator();
    AddActions(bar, m_actions,
               {"actFmtParaAlignLeft", "actFmtParaAlignCenter", "actFmtParaAlignRight", "actFmtParaAlignJustify",
                nullptr, "actFmtParaBullets", "actFmtParaNumbering", "actFmtParaDecIndent", "actFmtParaIncIndent",
                nullptr, "actFmtSuperscript", "actFmtSubscript", "actFmtGrowFontByOnePt", "actFmtShrinkFontByOnePt"});
    return bar;
}

// Builds the second bar with the insert and table commands. It sets m_facePalette and
// m_tableButton, so it must run before the picker is created and before ConnectEditor.
QToolBar *TycDBRichViewEditFrame::BuildAdvanceBar()
{
    auto *bar = new QToolBar(m_dock);
    bar->setObjectName(QStringLiteral("tbAdvance"));
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    AddActions(bar, m_actions, {"actEditUndo", "actEditRedo", nullptr, "actInsPicture", "actInsDateTime",
                                "actInsSeparator"});
    m_facePalette = new TycPaletteGrid(TycRichEmoticons::PaletteColumns(), QSize(22, 22));
    m_facePalette->setObjectName(QStringLiteral("paletteFace"));
    m_facePalette->setToolTip(tr("Emotions"));
    // The pictures go in by emoticon index, so the position of a cell in the grid is the index
    // that InsertFace expects.
    QList<QImage> faces;
    for (int i = 0; i < TycRichEmoticons::Count(); ++i)
        faces.append(TycRichEmoticons::Image(i));
    m_facePalette->SetImages(faces);
    QAction *face = m_actions.value(QStringLiteral("actInsFace"));
    face->setIcon(QIcon(QPixmap::fromImage(TycRichEmoticons::Image(0))));
    bar->addWidget(PaletteButton(QStringLiteral("btnFace"), face, m_facePalette, nullptr));
    bar->addSeparator();
    m_tableButton = new QToolButton(bar);
    m_tableButton->setObjectName(QStringLiteral("btnTable"));
    m_tableButton->setDefaultAction(m_actions.value(QStringLiteral("actTabInsertTable")));
    bar->addWidget(m_tableButton);
    auto *drop = new QToolButton(bar);
    drop->setObjectName(QStringLiteral("btnTableSize"));
    drop->setArrowType(Qt::DownArrow);
    drop->setFixedWidth(14);
    drop->setToolTip(tr("Table"));
    // The picker opens as the mouse button goes down, without waiting for its release.
    connect(drop, &QToolButton::pressed, this, &TycDBRichViewEditFrame::ShowTablePicker);
    // The arrow has no action of its own, so it follows the enabled state of the insert-table
    // action.
    connect(m_actions.value(QStringLiteral("actTabInsertTable")), &QAction::enabledChanged, drop, &QWidget::setEnabled);
    bar->addWidget(drop);
    AddActions(bar, m_actions,
               {"actTabAddRow", "actTabAddColumn", "actTabDeleteRows", "actTabDeleteColumns", nullptr, "actTabCBAll",
                "actTabCBNo", "actTabCBLeft", "actTabCBRight", "actTabCBTop", "actTabCBBottom", nullptr,
                "actTabAlignCellTop", "actTabAlignCellMiddle", "actTabAlignCellBottom"});
    bar->addSeparator();
    AddActions(bar, m_actions, {"actTabMergeCells", "actTabUnmerge", "actTabSplitCells"});
    return bar;
}

void TycDBRichViewEditFrame::BuildToolbars()
{
    // The bars take this widget as their parent, so it must exist before they are built.
    m_dock = new QWidget(this);
    // The outer control finds this widget by the name dckMain and the second bar by tbAdvance, and
    // uses the results without a null check. Changing either name here must be matched there.
    m_dock->setObjectName(QStringLiteral("dckMain"));
    auto *layout = new QVBoxLayout(m_dock);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_formatBar = BuildFormatBar();
    m_advanceBar = BuildAdvanceBar();
    layout->addWidget(m_formatBar);
    layout->addWidget(m_advanceBar);
    // The second bar starts hidden; the control's AdvancedEdit property shows it.
    m_advanceBar->hide();
}

// The menu holds the same QAction objects as the bars, so a single UpdateActions sets the enabled
// and checked state in both.
void TycDBRichViewEditFrame::BuildPopup()
{
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popupMain"));
    const auto add = [this](QMenu *menu, std::initializer_list<const char *> names) {
        AddActions(menu, m_actions, names);
    };
    add(m_popup, {"actEditUndo", "actEditRedo", nullptr, "actEditCut", "actEditCopy", "actEditPaste",
                  "actEditDelete", nullptr, "actEditSelectAll", nullptr});
    add(m_popup->addMenu(tr("Insert")), {"actInsTextFromFile", "actInsPicture", nullptr, "actInsDateTime",
                                         "actInsDate", "actInsTime", nullptr, "actInsSeparator", "actInsFace"});
    add(m_popup->addMenu(tr("Font")), {"actFmtFont", nullptr, "actFmtBold", "actFmtItalic", "actFmtUnderline",
                                       "actFmtStrikeout", nullptr, "actFmtSuperscript", "actFmtSubscript",
                                       nullptr, "actFmtGrowFontByOnePt", "actFmtShrinkFontByOnePt"});
    add(m_popup->addMenu(tr("Paragraph")),
        {"actFmtParaAlignLeft", "actFmtParaAlignCenter", "actFmtParaAlignRight", "actFmtParaAlignJustify", nullptr,
         "actFmtParaIncIndent", "actFmtParaDecIndent", nullptr, "actFmtParaBullets", "actFmtParaNumbering",
         "actFmtRemoveList"});
    add(m_popup->addMenu(tr("Table")),
        {"actTabInsertTable", nullptr, "actTabAddRow", "actTabAddColumn", "actTabDeleteRows", "actTabDeleteColumns",
         nullptr, "actTabMergeCells", "actTabUnmerge", "actTabSplitCells", nullptr, "actTabCBLeft", "actTabCBRight",
         "actTabCBTop", "actTabCBBottom", "actTabCBAll", "actTabCBNo", nullptr, "actTabAlignCellTop",
         "actTabAlignCellMiddle", "actTabAlignCellBottom"});
    m_popup->addSeparator();
    add(m_popup, {"rvActionPageSetup", "rvActionPrintPreview", "rvActionPrint"});
}

// Connects the editor's signals to the state methods and the three palettes to their commands. It
// needs the palettes from the toolbar code.
void TycDBRichViewEditFrame::ConnectEditor()
{
    // This replaces the editor's standard context menu with a signal that opens the frame's own
    // popup.
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_editor, &QWidget::customContextMenuRequested, this, &TycDBRichViewEditFrame::ShowPopup);
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &TycDBRichViewEditFrame::RefreshFromFormat);
    // Moving between paragraphs of the same font need not change the character format, yet the
    // alignment can differ and a table can begin or end. Both are therefore read again on a cursor
    // move.
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, [this] {
        ReadPendingState();
        UpdateActions();
    });
    connect(m_editor, &QTextEdit::selectionChanged, this, &TycDBRichViewEditFrame::UpdateActions);
    connect(m_editor, &QTextEdit::undoAvailable, this, &TycDBRichViewEditFrame::UpdateActions);
    connect(m_editor, &QTextEdit::redoAvailable, this, &TycDBRichViewEditFrame::UpdateActions);
    // Whether Paste is possible depends on the clipboard, which can change while the editor itself
    // does nothing.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TycDBRichViewEditFrame::UpdateActions);
    connect(m_fontPalette, &TycPaletteGrid::CellClicked, this, [this](int row, int column) {
        // The palette's parent is the drop-down menu. A click inside an embedded widget does not
        // close it, so it is closed here before the colour is applied.
        m_fontPalette->parentWidget()->close();
        // Cells are counted row by row: with eight columns, row 2 and column 3 give 2 * 8 + 3 =
        // 19.
        ChooseFontColor(m_fontPalette->ColorAt(row * m_fontPalette->Columns() + column));
    });
    connect(m_backPalette, &TycPaletteGrid::CellClicked, this, [this](int row, int column) {
        m_backPalette->parentWidget()->close();
        ChooseBackColor(m_backPalette->ColorAt(row * m_backPalette->Columns() + column));
    });
    connect(m_facePalette, &TycPaletteGrid::CellClicked, this, [this](int row, int column) {
        m_facePalette->parentWidget()->close();
        m_faceIndex = row * m_facePalette->Columns() + column;
        // The index is stored first because the action's handler inserts the face in m_faceIndex.
        // Going through the action also gives the click the usual state updates, and a later press
        // of the button repeats the same face.
        m_actions.value(QStringLiteral("actInsFace"))->trigger();
    });
}

// These signals come from a choice by the user and not from setCurrentFont or setEditText, so
// showing the format at the cursor does not apply it to the text.
void TycDBRichViewEditFrame::ConnectCombos()
{
    connect(m_fontName, &QComboBox::activated, this, &TycDBRichViewEditFrame::ApplyFontName);
    connect(m_fontSize, &QComboBox::textActivated, this, &TycDBRichViewEditFrame::ApplyFontSizeText);
}

// --- state ------------------------------------------------------------------------------------

void TycDBRichViewEditFrame::RefreshFromFormat(const QTextCharFormat &format)
{
    // While this is set, ApplyFontName and ApplyFontSizeText return at once, so filling the combos
    // cannot format the text.
    m_refreshing = true;
    const QTextCharFormat::VerticalAlignment vertical = format.verticalAlignment();
    m_actions.value(QStringLiteral("actFmtSuperscript"))->setChecked(vertical == QTextCharFormat::AlignSuperScript);
    m_actions.value(QStringLiteral("actFmtSubscript"))->setChecked(vertical == QTextCharFormat::AlignSubScript);
    const QStringList families = format.fontFamilies().toStringList();
    // Text without a family of its own is drawn in the document's default font, so that name is
    // shown.
    const QString family = families.isEmpty() ? m_editor->document()->defaultFont().family() : families.first();
    m_fontName->setCurrentFont(QFont(family));
    // The box shows whole points: a size of 10.5 appears as 11, while the text keeps its 10.5.
    m_fontSize->setEditText(QString::number(qRound(TycRichTextCommands::FontSizeAt(*m_editor))));
    m_refreshing = false;
    // This comes after the combos are filled and before UpdateActions, which draws the check marks
    // from the values read here.
    ReadPendingState();
    UpdateActions();
}

// Copies the alignment and font style at the cursor into the fields that the check marks and
// ToggleFontStyle rely on. During a command it does nothing: the command has set the new state
// already, and signals sent halfway through would overwrite it with a partial one.
void TycDBRichViewEditFrame::ReadPendingState()
{
    if (m_applying)
        return;
    m_alignment = AlignmentCode(m_editor->alignment());
    m_fontStyle = FontStyleOf(m_editor->currentCharFormat());
}

// m_readOnly is set by the owner and m_locked by the loaded text. They are independent, so lifting
// one does not open a text that the other still blocks.
bool TycDBRichViewEditFrame::CanChange() const
{
    return !m_readOnly && !m_locked;
}

// Works from the general to the particular, so the order counts. In a locked text with a
// selection, the loop turns the actions off, the read-only list turns five back on, and Copy stays
// on because something is selected; without a selection the later line turns Copy off again.
void TycDBRichViewEditFrame::UpdateActions()
{
    const bool change = CanChange();
    const QTextCursor cursor = m_editor->textCursor();
    const bool selected = cursor.hasSelection();
    const bool inTable = cursor.currentTable() != nullptr;
    for (const TycRichActionDef &def : RichViewActionDefs()) {
        // Inserting a table belongs to the table group but must also work outside one, so it is
        // exempt from the rule that the cursor be in a table.
        const bool tableOnly = def.Group == TycRichActionGroup::Table
            && QLatin1String(def.Name) != QLatin1String("actTabInsertTable");
        m_actions.value(QString::fromLatin1(def.Name))->setEnabled(change && (!tableOnly || inTable));
    }
    for (const char *name : kReadOnlyActions)
        m_actions.value(QString::fromLatin1(name))->setEnabled(true);
    m_actions.value(QStringLiteral("actEditCopy"))->setEnabled(selected);
    m_actions.value(QStringLiteral("actEditCut"))->setEnabled(change && selected);
    m_actions.value(QStringLiteral("actEditDelete"))->setEnabled(change && selected);
    m_actions.value(QStringLiteral("actEditUndo"))->setEnabled(change && m_editor->document()->isUndoAvailable());
    m_actions.value(QStringLiteral("actEditRedo"))->setEnabled(change && m_editor->document()->isRedoAvailable());
    m_actions.value(QStringLiteral("actEditPaste"))->setEnabled(change && m_editor->canPaste());
    // The position in this array is the alignment code, so it must keep the order of
    // AlignmentFlag: right is 1 and centre is 2, unlike the order on the toolbar.
    const char *alignments[] = {"actFmtParaAlignLeft", "actFmtParaAlignRight", "actFmtParaAlignCenter",
                                "actFmtParaAlignJustify"};
    for (int i = 0; i < 4; ++i)
        m_actions.value(QString::fromLatin1(alignments[i]))->setChecked(m_alignment == i);
    // The marks come from m_fontStyle and not from the format at the cursor, so they agree with
    // the bit that the next toggle will flip.
    m_actions.value(QStringLiteral("actFmtBold"))->setChecked(m_fontStyle & fsBold);
    m_actions.value(QStringLiteral("actFmtItalic"))->setChecked(m_fontStyle & fsItalic);
    m_actions.value(QStringLiteral("actFmtUnderline"))->setChecked(m_fontStyle & fsUnderline);
    m_actions.value(QStringLiteral("actFmtStrikeout"))->setChecked(m_fontStyle & fsStrikeout);
    m_fontName->setEnabled(change);
    m_fontSize->setEnabled(change);
}

// --- loading and read-only --------------------------------------------------------------------

TycRichDocStatus TycDBRichViewEditFrame::LoadBlob(const QByteArray &blob)
{
    TycRichDocStatus status = TycRichDocStatus::Empty;
    // The callback fills status through a reference, and the lines below use it, so Reload must
    // have run it by the time it returns.
    m_editor->Reload([this, &blob, &status] { status = Document()->LoadBlob(blob); });
    // The lock is worked out afresh on each load, so a damaged record does not leave the next one
    // locked. An empty text is not locked and can be written in.
    m_locked = status == TycRichDocStatus::Newer || status == TycRichDocStatus::Damaged;
    m_lockStatus = status;
    m_editor->setReadOnly(m_readOnly || m_locked);
    m_message->setText(LockMessage());
    m_message->setVisible(m_locked);
    // The record is shown from its beginning, and the combos are then filled from the format at
    // that place.
    m_editor->moveCursor(QTextCursor::Start);
    RefreshFromFormat(m_editor->currentCharFormat());
    return status;
}

// Throws for a locked text, so that its stored bytes cannot be replaced by what the editor happens
// to hold. Callers test Locked() first, as the data-bound control does in PendingValue.
QByteArray TycDBRichViewEditFrame::SaveBlob() const
{
    if (m_locked)
        throw Exception(LockMessage());
    return Document()->SaveBlob();
}

// Gives an empty string when nothing is locked. LoadBlob therefore clears the old message with the
// same call that sets a new one, and SaveBlob uses the text for its exception.
QString TycDBRichViewEditFrame::LockMessage() const
{
    if (!m_locked)
        return QString();
    return m_lockStatus == TycRichDocStatus::Newer ? kNewerMessage : kDamagedMessage;
}

// Combines the owner's wish with the lock, so passing false does not make a damaged or newer text
// editable.
void TycDBRichViewEditFrame::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_editor->setReadOnly(m_readOnly || m_locked);
    UpdateActions();
}

// Answers for the combined state, so it can be true after SetReadOnly(false) while the text is
// locked.
bool TycDBRichViewEditFrame::ReadOnly() const
{
    return m_readOnly || m_locked;
}

// --- commands ---------------------------------------------------------------------------------

void TycDBRichViewEditFrame::ToggleFontStyle(int bit)
{
    // The bit argument must be a single flag, as the switch picks one command from it and treats
    // an unlisted value as strikeout.
    if (!CanChange())
        return;
    m_applying = true;
    // The tracked state decides the direction: with bold and italic set, toggling fsBold leaves
    // italic alone and makes on false, so bold is removed from the selection.
    m_fontStyle ^= bit;
    const bool on = m_fontStyle & bit;
    switch (bit) {
    case fsBold:
        TycRichTextCommands::SetBold(*m_editor, on);
        break;
    case fsItalic:
        TycRichTextCommands::SetItalic(*m_editor, on);
        break;
    case fsUnderline:
        TycRichTextCommands::SetUnderline(*m_editor, on);
        break;
    default:
        TycRichTextCommands::SetStrikeout(*m_editor, on);
        break;
    }
    m_applying = false;
}

void TycDBRichViewEditFrame::SetAlignment(int alignment)
{
    if (!CanChange())
        return;
    // As in ToggleFontStyle, the flag keeps signals sent by the command from replacing m_alignment
    // before the whole change is made.
    m_applying = true;
    m_alignment = alignment;
    TycRichTextCommands::SetAlignment(*m_editor, AlignmentFlag(alignment));
    m_applying = false;
}

void TycDBRichViewEditFrame::ChangeFontSizeBy(int delta)
{
    if (CanChange())
        TycRichTextCommands::ChangeFontSizeBy(*m_editor, delta);
}

void TycDBRichViewEditFrame::ChooseFont()
{
    if (!CanChange())
        return;
    // The dialog opens with the format at the cursor, and the text is changed only when the dialog
    // reports acceptance.
    const QTextCharFormat current = m_editor->currentCharFormat();
    QFont font = current.font();
    // Text never coloured is drawn in the editor's text colour.
    QColor color = current.foreground().style() == Qt::NoBrush ? m_editor->palette().color(QPalette::Text)
                                                                : current.foreground().color();
    if (TycFontDialog::Choose(this, font, color))
        TycRichTextCommands::SetFont(*m_editor, font, color);
}

void TycDBRichViewEditFrame::ApplyFontName(int index)
{
    if (m_refreshing || !CanChange() || index < 0)
        return;
    // The family must be installed; a name unknown to the font database leaves the text as it is.
    const QString family = m_fontName->itemText(index);
    if (!QFontDatabase::families().contains(family))
        return;
    TycRichTextCommands::SetFontFamily(*m_editor, family);
    ReturnFocus();
}

void TycDBRichViewEditFrame::ApplyFontSizeText(const QString &text)
{
    if (m_refreshing || !CanChange())
        return;
    const int size = TycRichTextCommands::ParseFontSize(text);
    // Zero is the parser's answer for text that is no usable size, and nothing is applied then.
    if (size == 0)
        return;
    TycRichTextCommands::SetFontSize(*m_editor, size);
    // The box is rewritten with the parsed number, so it shows the size that was really applied.
    m_fontSize->setEditText(QString::number(size));
    ReturnFocus();
}

// The colour is remembered and shown on the button even when the text cannot be changed, ready for
// the next use of the button. The text itself is coloured only if CanChange allows it.
void TycDBRichViewEditFrame::ChooseFontColor(const QColor &color)
{
    m_fontColor = color;
    m_actions.value(QStringLiteral("actFmtFontColor"))->setIcon(TycRichViewIcons::ColorIcon(color, false));
    if (CanChange())
        TycRichTextCommands::SetTextColor(*m_editor, color);
}

void TycDBRichViewEditFrame::ChooseBackColor(const QColor &color)
{
    m_backColor = color;
    // The true flag asks for the background form of the icon; ChooseFontColor passes false for the
    // text form.
    m_actions.value(QStringLiteral("actFmtBackColor"))->setIcon(TycRichViewIcons::ColorIcon(color, true));
    if (CanChange())
        TycRichTextCommands::SetBackColor(*m_editor, color);
}

// Sets how text without its own font or colour is displayed. The colour goes into the editor's
// palette and not into the document, so it is not stored as formatting.
void TycDBRichViewEditFrame::SetDefaultFont(const QFont &font, const QColor &color)
{
    m_editor->document()->setDefaultFont(font);
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Text, color);
    m_editor->setPalette(palette);
    // The family shown for unformatted text comes from the default font, so the combo has to be
    // filled again.
    RefreshFromFormat(m_editor->currentCharFormat());
}

void TycDBRichViewEditFrame::InsertFace(int index)
{
    // An index without a picture is refused before it is stored, so m_faceIndex keeps the last
    // face that could be inserted.
    if (!CanChange() || TycRichEmoticons::Image(index).isNull())
        return;
    m_faceIndex = index;
    // The picture is inserted by its emoticon name, not as image bytes like a picture from a file.
    TycRichTextCommands::InsertImage(*m_editor, TycRichTextDocument::EmoticonName(index));
}

void TycDBRichViewEditFrame::InsertDateTime(bool date, bool time)
{
    if (!CanChange())
        return;
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = DateTimeToQDateTime(Now());
    QStringList parts;
    if (date)
        parts.append(TycRichTextCommands::DateText(now));
    if (time)
        parts.append(TycRichTextCommands::TimeText(now));
    // With both parts the text is the date, a space and the time; with one part join adds no
    // space.
    TycRichTextCommands::InsertText(*m_editor, parts.join(QLatin1Char(' ')));
}

// Inserts at the cursor and returns whether it worked. A failure of the reader raises Exception,
// which becomes a warning and false; exceptions of other types pass on to the caller.
bool TycDBRichViewEditFrame::InsertTextFromFile(const QString &fileName, TycTextFileType type)
{
    if (!CanChange())
        return false;
    try {
        QTextCursor cursor = m_editor->textCursor();
        TUIUtils::RunWithWaitCursor(false, [&] { TycRichTextFileReader::Insert(fileName, type, cursor, *Document()); });
        // The reader worked on a copy of the cursor, so the editor's own is moved here, and only
        // after success.
        m_editor->setTextCursor(cursor);
        return true;
    } catch (const Exception &) {
        TMsgBoxUtils::ShowWarning(QStringLiteral("Invalid file format."), this);
        return false;
    }
}

void TycDBRichViewEditFrame::OpenTextFromFile()
{
    TycOpenDialog dialog(this);
    dialog.setWindowTitle(tr("Insert Text from File"));
    dialog.SetFilter(QStringLiteral("RTF Files (*.rtf)|*.rtf|Text Files - autodetect (*.txt)|*.txt|"
                                    "ANSI Text Files (*.txt)|*.txt|Unicode Text Files (*.txt)|*.txt|"
                                    "OEM Text Files (*.txt)|*.txt"));
    if (!dialog.Execute())
        return;
    // The position of the chosen filter is used as the TycTextFileType value, so the filters must
    // stay in the order of that enum. Choosing Unicode Text Files gives 3, and a filter that is
    // not found gives -1, which qMax turns into 0.
    const int type = qMax(0, dialog.nameFilters().indexOf(dialog.selectedNameFilter()));
    InsertTextFromFile(dialog.FileName(), TycTextFileType(type));
}

bool TycDBRichViewEditFrame::InsertPictureFromFile(const QString &fileName)
{
    if (!CanChange())
        return false;
    QFile file(fileName);
    try {
        // The size is tested before the file is opened, so an oversized one is not read into
        // memory. A missing file has size 0 and fails at open instead. Throwing here lets these
        // cases share the warning used when InsertPictureBytes rejects the data.
        if (QFileInfo(file).size() > TycRichTextDocument::MaxPictureBytes || !file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Invalid image format."));
        m_editor->InsertPictureBytes(file.readAll());
        return true;
    } catch (const Exception &) {
        TMsgBoxUtils::ShowWarning(QStringLiteral("Invalid image format."), this);
        return false;
    }
}

void TycDBRichViewEditFrame::OpenPicture()
{
    TycOpenPictureDialog dialog(this);
    dialog.setWindowTitle(tr("Insert Picture"));
    dialog.SetFilter(QStringLiteral("All (*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf)|"
                                    "*.jpg;*.jpeg;*.gif;*.bmp;*.ico;*.emf;*.wmf|"
                                    "JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF Image (*.gif)|*.gif|"
                                    "Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|Metafiles (*.emf;*.wmf)|*.emf;*.wmf"));
    if (dialog.Execute())
        InsertPictureFromFile(dialog.FileName());
}

// --- tables -----------------------------------------------------------------------------------

void TycDBRichViewEditFrame::InsertTable(int rows, int columns)
{
    if (!CanChange())
        return;
    QTextCursor cursor = m_editor->textCursor();
    // The editor's cursor moves only if a table was inserted; on refusal it stays where it was.
    if (TycRichTableCommands::InsertTable(cursor, rows, columns, palette().color(QPalette::WindowText)))
        m_editor->setTextCursor(cursor);
}

void TycDBRichViewEditFrame::ShowTablePicker()
{
    // The picker opens three pixels below the table button: for a button 22 pixels high, that is y
    // = 25 in the button's coordinates, mapped to the screen.
    if (CanChange())
        m_picker->Popup(m_tableButton->mapToGlobal(QPoint(0, m_tableButton->height() + 3)));
}

void TycDBRichViewEditFrame::RunTableSizeDialog()
{
    TycTableSizeForm form(this);
    // InsertTable checks CanChange itself, so the dialog's answer needs no further test here.
    if (form.ShowModal() == QDialog::Accepted)
        InsertTable(form.GetRowCount(), form.GetColCount());
}

// Reached through ExecuteTableCommand, which has already made sure that the text can be changed
// and that the cursor is in a table.
void TycDBRichViewEditFrame::SplitCells()
{
    TycSplitCellsForm form(this);
    if (form.ShowModal() != QDialog::Accepted)
        return;
    QTextCursor cursor = m_editor->textCursor();
    if (!TycRichTableCommands::SplitCells(cursor, form.GetRowCount(), form.GetColCount(), form.GetMergeBeforeSplit()))
        TMsgBoxUtils::ShowWarning(tr("A table can have at most %1 rows and %1 columns.")
                                      .arg(TycRichTableCommands::MaxRowsOrColumns),
                                  this);
}

void TycDBRichViewEditFrame::ExecuteTableCommand(int code)
{
    // textCursor() returns a copy, but the commands change the shared document through it. The
    // test for a table is repeated here because a command can be called without its action being
    // enabled.
    QTextCursor cursor = m_editor->textCursor();
    if (!CanChange() || !cursor.currentTable())
        return;
    const QColor ink = palette().color(QPalette::WindowText);
    switch (code) {
    case tcAddRow: TycRichTableCommands::AddRow(cursor); break;
    case tcAddColumn: TycRichTableCommands::AddColumn(cursor); break;
    case tcDeleteRows: TycRichTableCommands::DeleteRows(cursor); break;
    case tcDeleteColumns: TycRichTableCommands::DeleteColumns(cursor); break;
    case tcMergeCells: TycRichTableCommands::MergeCells(cursor); break;
    case tcUnmerge: TycRichTableCommands::UnmergeCells(cursor); break;
    // The split asks for its numbers in a dialog first and takes a fresh cursor afterwards, so
    // this one is not passed on.
    case tcSplitCells: SplitCells(); break;
    case tcLeftBorder: TycRichTableCommands::ToggleBorder(cursor, csLeft, ink); break;
    case tcRightBorder: TycRichTableCommands::ToggleBorder(cursor, csRight, ink); break;
    case tcTopBorder: TycRichTableCommands::ToggleBorder(cursor, csTop, ink); break;
    case tcBottomBorder: TycRichTableCommands::ToggleBorder(cursor, csBottom, ink); break;
    case tcAllBorders: TycRichTableCommands::AllBorders(cursor, ink); break;
    case tcNoBorders: TycRichTableCommands::NoBorders(cursor, ink); break;
    case tcAlignTop: TycRichTableCommands::AlignCells(cursor, QTextCharFormat::AlignTop); break;
    case tcAlignMiddle: TycRichTableCommands::AlignCells(cursor, QTextCharFormat::AlignMiddle); break;
    case tcAlignBottom: TycRichTableCommands::AlignCells(cursor, QTextCharFormat::AlignBottom); break;
    default: break;
    }
    // A command can change what is possible next: deleting the last row removes the table, and the
    // table actions must then go off.
    UpdateActions();
}

// --- printing and focus -----------------------------------------------------------------------

void TycDBRichViewEditFrame::PageSetup()
{
    // The three print commands do not ask CanChange, since a read-only or locked text may be
    // printed too.
    TycRichViewPrinter::PageSetup(this);
}

void TycDBRichViewEditFrame::Print()
{
    TycRichViewPrinter::Print(*m_editor->document(), this);
}

void TycDBRichViewEditFrame::PrintPreview()
{
    TycRichViewPrinter::PrintPreview(*m_editor->document(), this);
}

void TycDBRichViewEditFrame::ShowPopup(const QPoint &pos)
{
    // The menu shares its actions with the bars, so they are brought up to date just before it
    // opens.
    UpdateActions();
    // A scrolling editor reports the position relative to its viewport; mapping from the editor
    // itself would shift the menu by the frame around the viewport.
    m_popup->popup(m_editor->viewport()->mapToGlobal(pos));
}

void TycDBRichViewEditFrame::ReturnFocus()
{
    // After a choice in a combo or the table picker, typing goes on in the text without another
    // click.
    m_editor->setFocus(Qt::OtherFocusReason);
}
