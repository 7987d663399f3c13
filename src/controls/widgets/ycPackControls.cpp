/*
 * Adds small pieces of behaviour to ordinary Qt widgets; the classes do not depend on each other.
 * The colour button and the tray icon each accept a replacement function and fall back to Qt while
 * it is empty. The tab control puts a check by its owner between the tab bar's change and its own
 * Changed signal.
 */
#include "ycPackControls.h"

#include <QColorDialog>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

TycMenuButton::TycMenuButton(QWidget *parent)
    : QPushButton(parent)
{
}

TycMenuButton::TycMenuButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
}

namespace {

TycTrayIcon::TAvailability &TrayAvailability()
{
    static TycTrayIcon::TAvailability availability;
    return availability;
}

} // namespace

TycTrayIcon::TycTrayIcon(QObject *parent)
    : QSystemTrayIcon(parent)
{
}

bool TycTrayIcon::IsSystemTrayAvailable()
{
    const TAvailability &availability = TrayAvailability();
    return availability ? availability() : QSystemTrayIcon::isSystemTrayAvailable();
}

void TycTrayIcon::SetAvailability(TAvailability availability)
{
    TrayAvailability() = std::move(availability);
}

TycColorEdit::TycColorEdit(QWidget *parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The icon size must be set before UpdateSwatch runs, which creates its pixmap in that size.
    setIconSize(QSize(24, 12));
    connect(this, &QToolButton::clicked, this, &TycColorEdit::ChooseColor);
    UpdateSwatch();
}

void TycColorEdit::SetSelectedColor(const QColor &color)
{
    // A cancelled choice arrives as an invalid colour and leaves the old one in place. Setting the
    // current colour again emits no signal, which also ends loops between two controls that follow
    // each other.
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    UpdateSwatch();
    emit SelectedColorChanged(m_color);
}

void TycColorEdit::SetColorChooser(TColorChooser chooser)
{
    m_chooser = std::move(chooser);
}

void TycColorEdit::ChooseColor()
{
    const QColor chosen = m_chooser ? m_chooser(m_color, this) : QColorDialog::getColor(m_color, this);
    SetSelectedColor(chosen);
}

void TycColorEdit::UpdateSwatch()
{
    QPixmap swatch(iconSize());
    swatch.fill(m_color);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    setIcon(swatch);
    setText(m_color.name(QColor::HexRgb).toUpper());
}

TycSeparator::TycSeparator(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TycSeparator::SetShowGradient(bool value)
{
    m_showGradient = value;
    update();
}

void TycSeparator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    if (!m_showGradient) {
        painter.fillRect(0, 0, width(), 1, shadow);
        painter.fillRect(0, 1, width(), 1, highlight);
        return;
    }
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, shadow);
    gradient.setColorAt(1, palette().color(QPalette::Window));
    // Only the upper of the two rows is painted here; the lower one keeps showing the background.
    painter.fillRect(0, 0, width(), 1, gradient);
}

TycImageView::TycImageView(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

TycTabControl::TycTabControl(QWidget *parent)
    : QWidget(parent)
    , m_tabBar(new QTabBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
    connect(m_tabBar, &QTabBar::currentChanged, this, &TycTabControl::TabBarChanged);
}

void TycTabControl::SetClient(QWidget *client)
{
    // The old client only leaves the layout. It is neither hidden nor deleted, and it stays a
    // child of this widget until its owner deals with it.
    if (m_client)
        layout()->removeWidget(m_client);
    m_client = client;
    if (client)
        static_cast<QVBoxLayout *>(layout())->addWidget(client, 1);
}

void TycTabControl::TabBarChanged(int index)
{
    if (index == m_index)
        return;
    // The tab bar has already moved when this runs, so a refusal moves it back: going from tab 1
    // to a refused tab 2 returns the bar to 1, without Changed. Signals are blocked meanwhile so
    // that others connected to the bar do not hear of the return. While m_index is -1, as when the
    // first tab is added, the handler is not asked.
    if (m_changing && m_index >= 0 && !m_changing(index)) {
        const QSignalBlocker block(m_tabBar);
        m_tabBar->setCurrentIndex(m_index);
        return;
    }
    m_index = index;
    emit Changed(index);
}
