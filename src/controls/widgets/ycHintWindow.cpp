/*
 * Shows tool tips in a window of its own. Install puts an event filter on the application; on a
 * tool tip event the filter measures the text with CalcHintRect, places the rectangle below the
 * cursor and passes it to ActivateHint, which sizes, shows and animates the window. Input events,
 * leaving the hinted widget or the timer lead to ReleaseHint. The filter object owns the window
 * and lives from Install until Uninstall.
 */
#include "ycHintWindow.h"

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <chrono>
#include <limits>

namespace {

constexpr int kBottomExtra = 4;
constexpr qint64 kQuickSuccessionMs = 250;
constexpr int kAnimateBelowLength = 100;
constexpr int kAnimationMs = 100;
constexpr int kTextMargin = 2;
constexpr int kCursorHeight = 20;

int TextFlags()
{
    return Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
}

// Shows the installed hint window for tool tips and hides it again on any
// mouse press, key press or wheel, when the hinted widget is left, or after
// the desktop's usual tool tip time.
class THintInstaller : public QObject
{
public:
    THintInstaller()
    {
        m_hideTimer.setSingleShot(true);
        connect(&m_hideTimer, &QTimer::timeout, &m_window, &TycHintWindow::ReleaseHint);
    }

    TycHintWindow &Window() { return m_window; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        // Returning true ends the event here, so Qt shows no tool tip of its own; an empty text
        // returns false and lets the event go on. The type check guards the cast, since a filter
        // on the application also sees objects that are not widgets.
        case QEvent::ToolTip:
            return watched->isWidgetType()
                && ShowHint(static_cast<QWidget *>(watched), static_cast<QHelpEvent *>(event));
        case QEvent::Leave:
            if (watched == m_hinted.data())
                Hide();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::ApplicationDeactivate:
            Hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool ShowHint(QWidget *widget, QHelpEvent *event)
    {
        const QString text = widget->toolTip();
        if (text.isEmpty()) {
            Hide();
            return false;
        }
        const QScreen *screen = widget->screen();
        const int maxWidth = screen ? screen->geometry().width() : 800;
        QRect rect = m_window.CalcHintRect(maxWidth, text);
        rect.moveTopLeft(event->globalPos() + QPoint(0, kCursorHeight));
        m_hinted = widget;
        m_window.ActivateHint(rect, text);
        // A text of 150 characters stays for 10000 + 40 * 50 = 12000 ms. A timer that is still
        // running starts over, so a new hint gets its full time.
        m_hideTimer.start(10000 + 40 * qMax<qsizetype>(0, text.size() - 100));
        return true;
    }

    void Hide()
    {
        m_hideTimer.stop();
        m_hinted = nullptr;
        if (m_window.isVisible())
            m_window.ReleaseHint();
    }

    TycHintWindow m_window;
    QPointer<QWidget> m_hinted;
    QTimer m_hideTimer;
};

THintInstaller *g_installer = nullptr;

} // namespace

TycHintWindow::TycHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFont(QToolTip::font());
    setPalette(QToolTip::palette());
}

TycHintWindow::~TycHintWindow() = default;

void TycHintWindow::SetText(const QString &text)
{
    m_text = text;
    // During activation ActivateHint sets the geometry itself, from a rectangle that may hold
    // several wrapped lines; this size is for a single line.
    if (!m_activating) {
        const QFontMetrics metrics(font());
        resize(metrics.horizontalAdvance(text) + 6, metrics.height() + 4);
    }
    update();
}

QRect TycHintWindow::CalcHintRect(int maxWidth, const QString &hint) const
{
    QRect rect = fontMetrics().boundingRect(QRect(0, 0, maxWidth, 0), TextFlags(), hint);
    rect.moveTopLeft(QPoint(0, 0));
    // A text box of 100 by 16 becomes 106 by 18. ActivateHint adds 4 rows, and the margins of 2 in
    // paintEvent then leave 102 by 18 for the text.
    rect.adjust(0, 0, 6, 2);
    return rect;
}

qint64 TycHintWindow::TickCount()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed. Only differences between two
    // results have a meaning.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TycHintAnimation TycHintWindow::ChooseAnimation(qint64 msSinceLastActivation, qsizetype hintLength,
                                                bool canAnimate, bool animateHints, bool fadeHints,
                                                int mouseY, int hintTop)
{
    // Exactly 250 ms still counts as quick, and 99 characters is the longest hint that can be
    // animated.
    if (msSinceLastActivation <= kQuickSuccessionMs || hintLength >= kAnimateBelowLength)
        return haNone;
    if (!canAnimate || !animateHints)
        return haNone;
    if (fadeHints)
        return haFade;
    // The window opens away from the cursor. With the cursor at y 300, a hint whose top is at 320
    // slides down, and one that was pushed up to 280 slides up.
    return mouseY < hintTop ? haSlideDown : haSlideUp;
}

void TycHintWindow::ActivateHint(QRect rect, const QString &hint)
{
    m_activating = true;
    // A hint that fails to show still counts as shown: the next one must not
    // animate as if after a pause.
    const auto finish = qScopeGuard([this] {
        m_lastActive = TickCount();
        m_activating = false;
    });
    SetText(hint);
    rect.setBottom(rect.bottom() + kBottomExtra);
    // This must come before ChooseAnimation, because the slide direction depends on the final top
    // edge.
    rect = KeptOnDesktop(rect);
    setGeometry(rect);
    // The first hint has no predecessor, so it counts as coming after the longest possible pause.
    const qint64 since = m_lastActive < 0 ? std::numeric_limits<qint64>::max()
                                          : TickCount() - m_lastActive;
    m_lastAnimation = ChooseAnimation(since, hint.size(),
                                      QApplication::isEffectEnabled(Qt::UI_General),
                                      QApplication::isEffectEnabled(Qt::UI_AnimateTooltip),
                                      QApplication::isEffectEnabled(Qt::UI_FadeTooltip),
                                      QCursor::pos().y(), rect.top());
    show();
    raise();
    Animate(m_lastAnimation);
    update();
}

QRect TycHintWindow::KeptOnDesktop(QRect rect) const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return rect;
    const QRect desktop = screen->virtualGeometry();
    // Bottom and right are corrected first, left and top last, so a hint larger than the desktop
    // keeps its top left corner in view. On a desktop whose last column is 1919, a hint 300 wide
    // at x 1800 moves to 1620.
    if (rect.bottom() > desktop.bottom())
        rect.moveBottom(desktop.bottom());
    if (rect.right() > desktop.right())
        rect.moveRight(desktop.right());
    if (rect.left() < desktop.left())
        rect.moveLeft(desktop.left());
    if (rect.top() < desktop.top())
        rect.moveTop(desktop.top());
    return rect;
}

void TycHintWindow::Animate(TycHintAnimation animation)
{
    // The target and property of an animation cannot be changed while it runs. Stopping leaves the
    // property at its current value, so the opacity is set back to 1.0 below; a fade cut short
    // would otherwise leave the window translucent.
    if (m_animation)
        m_animation->stop();
    setWindowOpacity(1.0);
    if (animation == haNone)
        return;
    if (!m_animation)
        m_animation = new QPropertyAnimation(this);
    m_animation->setTargetObject(this);
    m_animation->setDuration(kAnimationMs);
    const QRect target = geometry();
    if (animation == haFade) {
        m_animation->setPropertyName("windowOpacity");
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
    } else {
        // The slide starts as a strip one pixel high: for rows 100 to 119, sliding down starts at
        // row 100 and sliding up at row 119.
        QRect start = target;
        if (animation == haSlideDown)
            start.setBottom(start.top());
        else
            start.setTop(start.bottom());
        m_animation->setPropertyName("geometry");
        m_animation->setStartValue(start);
        m_animation->setEndValue(target);
    }
    m_animation->start();
}

void TycHintWindow::ReleaseHint()
{
    if (m_animation)
        m_animation->stop();
    hide();
}

void TycHintWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::ToolTipBase));
    painter.setPen(pal.color(QPalette::ToolTipText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setFont(font());
    painter.drawText(rect().adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin),
                     TextFlags(), m_text);
}

void TycHintWindow::Install()
{
    if (g_installer)
        return;
    g_installer = new THintInstaller;
    qApp->installEventFilter(g_installer);
    // Widgets must go before the application object does.
    qAddPostRoutine(&TycHintWindow::Uninstall);
}

void TycHintWindow::Uninstall()
{
    // The routine registered by Install also runs after an explicit call, and then finds nothing
    // left to do.
    if (!g_installer)
        return;
    qApp->removeEventFilter(g_installer);
    delete g_installer;
    g_installer = nullptr;
}

TycHintWindow *TycHintWindow::Installed()
{
    return g_installer ? &g_installer->Window() : nullptr;
}
