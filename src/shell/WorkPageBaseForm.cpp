/*
 * Builds the caption bar and client area that work pages share, and routes edit commands between
 * the focused text editor and the current page. One static query decides which of the five
 * commands are possible; the static execute methods ask it again, try the focused editor, and turn
 * to the page's own virtual method only when no editor took the command. Two small pages complete
 * the set: a lazily made empty page, and a placeholder with a picture, a title and a text.
 */
#include "WorkPageBaseForm.h"

#include "widgets/YcPanel.h"
#include "ycUIUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kCaptionHeight = 22;

// The caption bar's gradient: from red 89, green 135, blue 214 to red 3,
// green 56, blue 147.
const QColor kCaptionStart(89, 135, 214);
const QColor kCaptionStop(3, 56, 147);

// The order matters: Execute uses these values as indexes into its array of flags, which is filled
// in the same order. Delete is 3, for example, so can[3] must be the delete flag.
enum class TEditCommand { Cut, Copy, Paste, Delete, SelectAll };

bool ClipboardHasText()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// The three Qt editor classes share these method names but no base class that declares them, hence
// a template. Deleting differs between them, so RunOnFocusedEdit handles it and the Delete case
// here does nothing.
template <typename Edit>
void RunOn(Edit *edit, TEditCommand command)
{
    switch (command) {
    case TEditCommand::Cut: edit->cut(); break;
    case TEditCommand::Copy: edit->copy(); break;
    case TEditCommand::Paste: edit->paste(); break;
    case TEditCommand::SelectAll: edit->selectAll(); break;
    case TEditCommand::Delete: break;
    }
}

// Sends the command to the focused text editor; false when none has focus.
bool RunOnFocusedEdit(TEditCommand command)
{
    QWidget *focused = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        // Without a selection del() would remove the character after the cursor, but Execute
        // passes Delete on only when the state query allows it, and for an editor that requires a
        // selection.
        command == TEditCommand::Delete ? line->del() : RunOn(line, command);
        return true;
    }
    if (auto *text = qobject_cast<QTextEdit *>(focused)) {
        command == TEditCommand::Delete ? text->textCursor().removeSelectedText() : RunOn(text, command);
        return true;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(focused)) {
        command == TEditCommand::Delete ? plain->textCursor().removeSelectedText() : RunOn(plain, command);
        return true;
    }
    return false;
}

void Execute(TWorkPageBaseForm *page, TEditCommand command)
{
    bool can[5] = {};
    TWorkPageBaseForm::GetEditCommandState(page, can[0], can[1], can[2], can[3], can[4]);
    // The permission check comes first, so a forbidden command does not reach the editor. If an
    // editor took the command the page is left alone, which keeps one command from acting twice.
    if (!can[int(command)] || RunOnFocusedEdit(command))
        return;
    switch (command) {
    case TEditCommand::Cut: page->Cut(); break;
    case TEditCommand::Copy: page->Copy(); break;
    case TEditCommand::Paste: page->Paste(); break;
    case TEditCommand::Delete: page->Delete(); break;
    case TEditCommand::SelectAll: page->SelectAll(); break;
    }
}

} // namespace

TWorkPageBaseForm::TWorkPageBaseForm(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pnlCaption = new TYcPanel(this);
    m_pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
    m_pnlCaption->setFixedHeight(kCaptionHeight);
    m_pnlCaption->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pnlCaption->SetBorderOuter(pbNone);
    m_pnlCaption->SetThemeAware(false);
    m_pnlCaption->SetUseGradients(true);
    m_pnlCaption->SetGradientColorStart(kCaptionStart);
    m_pnlCaption->SetGradientColorStop(kCaptionStop);
    m_pnlCaption->SetOffice2003CaptionStyle(true);
    QFont font = m_pnlCaption->font();
    font.setBold(true);
    font.setPixelSize(13);
    m_pnlCaption->setFont(font);
    QPalette palette = m_pnlCaption->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_pnlCaption->setPalette(palette);
    layout->addWidget(m_pnlCaption);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("pnlPageClient"));
    layout->addWidget(m_client, 1);
}

// Caption() returns the plain text, while GetCaptionTextWidth measures what the bar holds, leading
// blank included.
void TWorkPageBaseForm::SetCaption(const QString &caption)
{
    m_caption = caption;
    m_pnlCaption->SetCaption(QStringLiteral(" ") + caption);
}

int TWorkPageBaseForm::GetCaptionTextWidth() const
{
    return TUIUtils::TextWidthWithFont(m_pnlCaption->font(), m_pnlCaption->Caption());
}

// A page must override this as well as the command methods: while a flag stays false, Execute
// returns before it calls the matching method.
void TWorkPageBaseForm::GetPageEditState(bool &canCut, bool &canCopy, bool &canPaste, bool &canDelete,
                                         bool &canSelectAll)
{
    canCut = canCopy = canPaste = canDelete = canSelectAll = false;
}

bool TWorkPageBaseForm::CanLeave(QString &reason)
{
    reason.clear();
    return true;
}

void TWorkPageBaseForm::GetEditCommandState(TWorkPageBaseForm *page, bool &canCut, bool &canCopy,
                                            bool &canPaste, bool &canDelete, bool &canSelectAll)
{
    // Cleared first, so the flags are all false when the main window is missing or inactive, or
    // when there is neither a caret nor a page to ask.
    canCut = canCopy = canPaste = canDelete = canSelectAll = false;
    QWidget *mainForm = TUIUtils::MainForm();
    if (!mainForm || !mainForm->isActiveWindow())
        return;
    const int caret = TUIUtils::GetFocusedEditSelState();
    const bool writable = !TUIUtils::IsFocusedEditReadOnly();
    if (caret == 0) {
        if (page)
            page->GetPageEditState(canCut, canCopy, canPaste, canDelete, canSelectAll);
        return;
    }
    // A state of 2 means selected text; another nonzero state leaves only select all and, in a
    // writable editor with text on the clipboard, paste. A read-only editor with a selection still
    // allows copy.
    const bool selection = caret == 2;
    canCut = selection && writable;
    canCopy = selection;
    canDelete = selection && writable;
    canPaste = ClipboardHasText() && writable;
    canSelectAll = true;
}

void TWorkPageBaseForm::ExecuteCut(TWorkPageBaseForm *page)
{
    Execute(page, TEditCommand::Cut);
}

void TWorkPageBaseForm::ExecuteCopy(TWorkPageBaseForm *page)
{
    Execute(page, TEditCommand::Copy);
}

void TWorkPageBaseForm::ExecutePaste(TWorkPageBaseForm *page)
{
    Execute(page, TEditCommand::Paste);
}

void TWorkPageBaseForm::ExecuteDelete(TWorkPageBaseForm *page)
{
    Execute(page, TEditCommand::Delete);
}

void TWorkPageBaseForm::ExecuteSelectAll(TWorkPageBaseForm *page)
{
    Execute(page, TEditCommand::SelectAll);
}

// The guarded pointer becomes null if the page is destroyed elsewhere, so the next call with
// autoCreate makes a new one. With autoCreate false the result may be null.
TNullWorkPageForm *TNullWorkPageForm::Instance(bool autoCreate)
{
    // Freed with the application: it has no parent, so a guard object does it.
    static QPointer<TNullWorkPageForm> instance;
    if (!instance && autoCreate) {
        instance = new TNullWorkPageForm;
        if (QCoreApplication *app = QCoreApplication::instance())
            QObject::connect(app, &QObject::destroyed, [] { delete instance.data(); });
    }
    return instance;
}

TPendingWorkPageForm::TPendingWorkPageForm(QWidget *parent)
    : TWorkPageBaseForm(parent)
{
    QWidget *client = ClientArea();
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, QColor(0xfb, 0xfc, 0xfe));
    client->setPalette(palette);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(10);
    // Spare height is shared 2 to 3 with the stretch at the end, so the content sits a little
    // above the middle: of 100 spare pixels, 40 go above it and 60 below.
    layout->addStretch(2);
    m_picture = new QLabel(client);
    m_picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_picture);
    m_title = new QLabel(client);
    m_title->setObjectName(QStringLiteral("lblPendingTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: #1d3f73;"));
    layout->addWidget(m_title);
    m_text = new QLabel(client);
    m_text->setObjectName(QStringLiteral("lblPendingText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: #5a6474;"));
    layout->addWidget(m_text);
    layout->addStretch(3);
}

// The labels are the only store for both strings, and Title and Text read them back. The caption
// bar is not touched; SetCaption does that.
void TPendingWorkPageForm::SetMessage(const QString &title, const QString &text)
{
    m_title->setText(title);
    m_text->setText(text);
}

void TPendingWorkPageForm::SetPicture(const QPixmap &pixmap)
{
    m_picture->setPixmap(pixmap);
}

QString TPendingWorkPageForm::Title() const
{
    return m_title->text();
}

QString TPendingWorkPageForm::Text() const
{
    return m_text->text();
}
