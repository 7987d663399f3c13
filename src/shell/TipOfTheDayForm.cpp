/*
 * Shows one tip at a time in a single modeless window. The position lives in the options object,
 * not in the window: each step computes an index, stores it there and then shows whatever the
 * options hold. The constructor makes the actions, loads the tips and registers the window as the
 * current instance; the destructor moves the stored position on and clears that registration.
 */
#include "TipOfTheDayForm.h"

#include "ui_TipOfTheDayForm.h"

#include "ShellIcons.h"
#include "util/ycFileUtils.h"
#include "util/ycTextFile.h"
#include "ycOptions.h"
#include "ycUIUtils.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {
TTipOfTheDayForm *g_instance = nullptr;

QObject *OwnerOrMainWindow(QObject *owner)
{
    if (owner)
        return owner;
    return TUIUtils::MainForm();
}

// A button that shows and runs an action, following its text and state.
void BindButton(QPushButton *button, QAction *action)
{
    // The lambda runs once now and again at each change of the action. Naming the button as
    // context below ends the connection when the button is destroyed.
    auto update = [button, action]() {
        button->setText(action->text());
        button->setEnabled(action->isEnabled());
    };
    update();
    QObject::connect(action, &QAction::changed, button, update);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
}
} // namespace

TTipOfTheDayForm::TTipOfTheDayForm(const QString &tipsFileName, ITipsOptions *options, QObject *owner)
    : TycAppWindowBaseForm(owner)
    , m_ui(std::make_unique<Ui::TipOfTheDayForm>())
    , m_options(options)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("TipOfTheDayForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape hides a dialog without closing it; the window goes either way.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    // Freed at the end of the program at the latest, while widgets still work.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &QObject::deleteLater);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(TShellIcons::Icon(TShellGlyph::Application));
    m_ui->pnlTip->SetBorderOuter(pbRoundedFlat);
    m_ui->pnlTip->setAutoFillBackground(true);
    m_ui->pnlTip->setBackgroundRole(QPalette::Base);
    m_ui->mmTip->setBackgroundRole(QPalette::Base);
    m_ui->imgTip->setPixmap(TShellIcons::Pixmap(TShellGlyph::About, 40));
    QFont titleFont = m_ui->lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_ui->lblTitle->setFont(titleFont);
    setFixedSize(480, 290);
    CreateActions();
    // Must follow CreateActions, because loading ends by enabling or disabling the actions made
    // there.
    LoadTips(tipsFileName);
    g_instance = this;
}

TTipOfTheDayForm::~TTipOfTheDayForm()
{
    // Moves on so that the next window opens with the following tip: closing on index 9 of 10
    // stores 0. With fewer than two tips nothing is written, which keeps the -1 of an empty list.
    // The options are used here, so they must still exist.
    if (m_tips.size() >= 2)
        m_options->SetCurrTipIndex(NextTipIndex(m_options->GetCurrTipIndex(), int(m_tips.size())));
    if (g_instance == this)
        g_instance = nullptr;
}

void TTipOfTheDayForm::CreateActions()
{
    m_actNextTip = new QAction(QStringLiteral("Next Tip"), this);
    m_actNextTip->setObjectName(QStringLiteral("actNextTip"));
    m_actPreviousTip = new QAction(QStringLiteral("Previous Tip"), this);
    m_actPreviousTip->setObjectName(QStringLiteral("actPreviousTip"));
    m_actClose = new QAction(QStringLiteral("Close"), this);
    m_actClose->setObjectName(QStringLiteral("actClose"));
    BindButton(m_ui->btnNextTip, m_actNextTip);
    BindButton(m_ui->btnPreviousTip, m_actPreviousTip);
    BindButton(m_ui->btnClose, m_actClose);
    m_ui->btnNextTip->setDefault(true);
    // The index is read from the options at each press, so the step starts from the position
    // stored at that moment.
    connect(m_actNextTip, &QAction::triggered, this, [this]() {
        GotoTip(NextTipIndex(m_options->GetCurrTipIndex(), int(m_tips.size())));
    });
    connect(m_actPreviousTip, &QAction::triggered, this, [this]() {
        GotoTip(PriorTipIndex(m_options->GetCurrTipIndex(), int(m_tips.size())));
    });
    connect(m_actClose, &QAction::triggered, this, &QWidget::close);
    // Connected to clicked, which setChecked does not emit, so filling the box in LoadTips does
    // not write the option back.
    connect(m_ui->cbShowTipsAtStartup, &QCheckBox::clicked, this,
            [this](bool checked) { m_options->SetShowTipsAtStartup(checked); });
}

void TTipOfTheDayForm::LoadTips(const QString &tipsFileName)
{
    // Without a tips file the list stays empty and the window still opens, with blank text and
    // both step buttons disabled.
    if (QFileInfo(tipsFileName).isFile()) {
        m_tips = TTextFile::SplitText(TFileUtils::ReadTextFile(tipsFileName));
        // An empty last piece is not a tip. Just one is dropped; empty lines elsewhere remain as
        // blank tips.
        if (!m_tips.isEmpty() && m_tips.last().isEmpty())
            m_tips.removeLast();
    }
    const int stored = m_options->GetCurrTipIndex();
    // The stored index may come from a longer list: 12 with 10 tips becomes 9, and without tips it
    // becomes -1.
    const int clamped = ClampTipIndex(stored, int(m_tips.size()));
    if (clamped != stored)
        m_options->SetCurrTipIndex(clamped);
    m_ui->cbShowTipsAtStartup->setChecked(m_options->GetShowTipsAtStartup());
    ShowCurrentTip();
    UpdateButtons();
}

void TTipOfTheDayForm::ShowTips(const QString &tipsFileName, ITipsOptions *options, QObject *owner)
{
    // The existing window keeps its tips, options and owner; the arguments of this call are
    // ignored.
    if (g_instance) {
        TUIUtils::ShowOrRestore(g_instance);
        TUIUtils::BringToFront(g_instance);
        return;
    }
    auto *form = new TTipOfTheDayForm(tipsFileName, options, OwnerOrMainWindow(owner));
    // Centres the window in the area that taskbars and panels leave free. Without a screen the
    // position is left alone.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = form->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        form->move(frame.topLeft());
    }
    form->show();
}

TTipOfTheDayForm *TTipOfTheDayForm::Instance()
{
    return g_instance;
}

int TTipOfTheDayForm::ClampTipIndex(int index, int count)
{
    // Also needed because std::clamp requires the lower bound not to exceed the upper, and count -
    // 1 would be -1 here.
    if (count <= 0)
        return -1;
    return std::clamp(index, 0, count - 1);
}

int TTipOfTheDayForm::NextTipIndex(int index, int count)
{
    // Wraps at the end: with 5 tips, 3 gives 4 and 4 gives 0.
    return index + 1 >= count ? 0 : index + 1;
}

int TTipOfTheDayForm::PriorTipIndex(int index, int count)
{
    // Wraps at the start: with 5 tips, 0 gives 4 and 3 gives 2.
    return index <= 0 ? count - 1 : index - 1;
}

void TTipOfTheDayForm::GotoTip(int index)
{
    // Stored first, since ShowCurrentTip takes no index and reads it back from the options.
    m_options->SetCurrTipIndex(index);
    ShowCurrentTip();
}

void TTipOfTheDayForm::ShowCurrentTip()
{
    const int index = m_options->GetCurrTipIndex();
    // An index outside the list, such as the -1 of an empty one, shows blank text.
    m_ui->mmTip->setPlainText(index >= 0 && index < m_tips.size() ? m_tips[index] : QString());
}

void TTipOfTheDayForm::UpdateButtons()
{
    // With a single tip both directions would lead back to it.
    const bool several = m_tips.size() >= 2;
    m_actNextTip->setEnabled(several);
    m_actPreviousTip->setEnabled(several);
}
