/*
 * Keeps a stack of panels and gives each panel one button, drawn large in a column or small in a
 * row depending on the splitter position. A click goes through SetActivePanel, where the
 * activation query may refuse it; otherwise stack, header and button highlights are updated before
 * the change is signalled. Dragging the grip leads through DragGrip to SetSplitterPosition, which
 * moves buttons between the two layouts. The panel and button lists run in parallel, sorted by
 * falling panel index, and the splitter position cuts the button list in two.
 */
#include "ycNavBar.h"

#include "widgets/YcPanel.h"
#include "widgets/ycOffice2003Colors.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Also the distance the grip must be dragged to add or remove one large button, see DragGrip.
constexpr int kLargeHeight = 32;
constexpr int kSmallSize = 28;
constexpr int kGripHeight = 7;
constexpr int kHeaderHeight = 26;
constexpr int kLargeIcon = 24;
constexpr int kSmallIcon = 16;

// The highlight of the hot and the active button, as Office 2003 draws it.
const QColor kHotTop(0xff, 0xf7, 0xcc);
const QColor kHotBottom(0xff, 0xd8, 0x8c);
const QColor kActiveTop(0xfc, 0xd7, 0x94);
const QColor kActiveBottom(0xf5, 0xa0, 0x42);
const QColor kPressedTop(0xf0, 0x9c, 0x3c);
const QColor kPressedBottom(0xfb, 0xd4, 0x8c);

QColor BorderColor()
{
    return TycOffice2003Colors::GradientStopColor();
}

void FillGradient(QPainter &painter, const QRect &rect, const QColor &top, const QColor &bottom)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(rect, gradient);
}

} // namespace

TycNavBarPanel::TycNavBarPanel(const QString &name, const QString &caption, int panelIndex, const QIcon &icon,
                               QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_panelIndex(panelIndex)
    , m_icon(icon)
{
    setObjectName(name);
    setToolTip(caption);
}

// The button keeps a pointer and reads the icon and caption from the panel at each paint, so the
// panel must outlive it.
TycNavBarButton::TycNavBarButton(TycNavBarPanel *panel, QWidget *parent)
    : QWidget(parent)
    , m_panel(panel)
{
    setObjectName(QStringLiteral("btn") + panel->objectName());
    setToolTip(panel->Caption());
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

int TycNavBarButton::LargeHeight()
{
    return kLargeHeight;
}

// A large button may stretch to the width of the bar, while a small one stays at its hint of 28 by
// 28 pixels. The size hint depends on m_large, so the layout has to be told to ask again.
void TycNavBarButton::SetLarge(bool large)
{
    m_large = large;
    setSizePolicy(large ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
    update();
}

void TycNavBarButton::SetActive(bool active)
{
    m_active = active;
    update();
}

QSize TycNavBarButton::sizeHint() const
{
    return m_large ? QSize(120, kLargeHeight) : QSize(kSmallSize, kSmallSize);
}

void TycNavBarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = rect();
    // The first matching state wins: pressed under the mouse, then active, then hot. An idle small
    // button fills nothing, so the gradient of the row behind it shows through.
    if (m_pressed && m_hot)
        FillGradient(painter, area, kPressedTop, kPressedBottom);
    else if (m_active)
        FillGradient(painter, area, m_hot ? kHotBottom : kActiveTop, m_hot ? kActiveBottom : kActiveBottom);
    else if (m_hot)
        FillGradient(painter, area, kHotTop, kHotBottom);
    else if (m_large)
        FillGradient(painter, area, TycOffice2003Colors::PaneLightColor(), TycOffice2003Colors::PaneDarkColor());
    if (m_large) {
        painter.setPen(BorderColor());
        painter.drawLine(area.topLeft(), area.topRight());
    }
    const int iconSize = m_large ? kLargeIcon : kSmallIcon;
    const int iconLeft = m_large ? 8 : (width() - iconSize) / 2;
    const QRect iconRect(iconLeft, (height() - iconSize) / 2, iconSize, iconSize);
    m_panel->Icon().paint(&painter, iconRect);
    if (!m_large)
        return;
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x10, 0x1c, 0x3a));
    // With the icon at 8 and 24 pixels wide, the text starts at 8 + 24 + 8 = 40 and ends 4 pixels
    // before the right edge; a longer caption is cut with an ellipsis.
    const QRect textRect = area.adjusted(iconLeft + iconSize + 8, 0, -4, 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(m_panel->Caption(), Qt::ElideRight, textRect.width()));
}

void TycNavBarButton::enterEvent(QEnterEvent *)
{
    m_hot = true;
    update();
}

void TycNavBarButton::leaveEvent(QEvent *)
{
    m_hot = false;
    update();
}

void TycNavBarButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void TycNavBarButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    update();
    // Releasing the mouse outside the button cancels the click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

// From top to bottom: header, panel stack, grip, large buttons, small row. Only the stack has a
// stretch factor, so it gives up 32 pixels for each large button added. The event filter sits on
// the grip and the small row because both are plain widgets that this class paints, and the grip's
// mouse events are handled there too.
TycNavBar::TycNavBar(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_header = new TYcPanel(this);
    m_header->setObjectName(QStringLiteral("pnlNavBarHeader"));
    m_header->setFixedHeight(kHeaderHeight);
    m_header->SetBorderOuter(pbNone);
    m_header->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->SetUseGradients(true);
    m_header->SetOffice2003CaptionStyle(true);
    QFont headerFont = m_header->font();
    headerFont.setBold(true);
    headerFont.setPixelSize(15);
    m_header->setFont(headerFont);
    QPalette headerPalette = m_header->palette();
    headerPalette.setColor(QPalette::WindowText, Qt::white);
    m_header->setPalette(headerPalette);
    layout->addWidget(m_header);

    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);

    m_grip = new QWidget(this);
    m_grip->setObjectName(QStringLiteral("spltrNavBarButtons"));
    m_grip->setFixedHeight(kGripHeight);
    m_grip->setCursor(Qt::SizeVerCursor);
    m_grip->installEventFilter(this);
    layout->addWidget(m_grip);

    auto *largeArea = new QWidget(this);
    m_largeLayout = new QVBoxLayout(largeArea);
    m_largeLayout->setContentsMargins(0, 0, 0, 0);
    m_largeLayout->setSpacing(0);
    layout->addWidget(largeArea);

    m_smallRow = new QWidget(this);
    m_smallRow->setObjectName(QStringLiteral("pnlNavBarSmallButtons"));
    m_smallRow->installEventFilter(this);
    m_smallLayout = new QHBoxLayout(m_smallRow);
    m_smallLayout->setContentsMargins(4, 1, 2, 1);
    m_smallLayout->setSpacing(0);
    // The stretch pushes the small buttons to the right. The menu button must stay the last item,
    // since RebuildButtons inserts just before it.
    m_smallLayout->addStretch(1);
    m_menuButton = new QToolButton(m_smallRow);
    m_menuButton->setObjectName(QStringLiteral("btnNavBarMenu"));
    m_menuButton->setText(QStringLiteral("»"));
    m_menuButton->setToolTip(QStringLiteral("Configure Buttons"));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setFixedSize(16, kSmallSize);
    connect(m_menuButton, &QToolButton::clicked, this,
            [this]() { ShowPopupMenu(m_menuButton->mapToGlobal(QPoint(m_menuButton->width(), 0))); });
    m_smallLayout->addWidget(m_menuButton);
    layout->addWidget(m_smallRow);
}

// Panels are placed by index whatever the order of the calls. A panel with an equal index goes
// above the earlier one: with 30, 20, 10 present, a second 20 lands at position 1. The first panel
// becomes active without the query and without a signal.
void TycNavBar::AddPanel(TycNavBarPanel *panel)
{
    qsizetype at = 0;
    while (at < m_panels.size() && m_panels[at]->PanelIndex() > panel->PanelIndex())
        ++at;
    m_panels.insert(at, panel);
    m_stack->addWidget(panel);
    auto *button = new TycNavBarButton(panel, this);
    connect(button, &TycNavBarButton::clicked, this, [this, panel]() { SetActivePanel(panel); });
    m_buttons.insert(at, button);
    if (!m_active) {
        m_active = panel;
        m_stack->setCurrentWidget(panel);
    }
    RebuildButtons();
    UpdateHeader();
}

TycNavBarPanel *TycNavBar::FindPanel(const QString &name) const
{
    for (TycNavBarPanel *panel : m_panels) {
        if (panel->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return panel;
    }
    return nullptr;
}

bool TycNavBar::SetActivePanel(TycNavBarPanel *panel, bool notify)
{
    // Null gives false; the panel that is already active gives true with no query and no signal.
    if (!panel || panel == m_active)
        return panel != nullptr;
    // Asked before anything changes, so a refusal leaves stack, header and highlights as they
    // were.
    if (m_activateQuery && !m_activateQuery(panel))
        return false;
    m_active = panel;
    m_stack->setCurrentWidget(panel);
    UpdateHeader();
    UpdateButtonStates();
    if (notify)
        emit activePanelChanged(panel);
    return true;
}

void TycNavBar::SetSplitterPosition(int position)
{
    // The limit is the number of panels at this moment, so a stored position must be set after the
    // panels are added; with none yet, it becomes 0.
    position = std::clamp(position, 0, PanelCount());
    if (position == m_splitterPosition)
        return;
    m_splitterPosition = position;
    RebuildButtons();
    emit splitterPositionChanged(position);
}

QList<TycNavBarButton *> TycNavBar::LargeButtons() const
{
    // The position starts at 7 and can exceed the number of buttons, hence the limit. With 5
    // buttons and position 7, all 5 are large and SmallButtons is empty.
    return m_buttons.mid(0, std::min<qsizetype>(m_splitterPosition, m_buttons.size()));
}

QList<TycNavBarButton *> TycNavBar::SmallButtons() const
{
    return m_buttons.mid(std::min<qsizetype>(m_splitterPosition, m_buttons.size()));
}

// Takes the buttons out one by one and adds each again in list order, so the order holds however
// many change sides. removeWidget has no effect on the layout that does not hold the button.
void TycNavBar::RebuildButtons()
{
    const int large = std::min(m_splitterPosition, PanelCount());
    for (int i = 0; i < m_buttons.size(); ++i) {
        TycNavBarButton *button = m_buttons[i];
        m_largeLayout->removeWidget(button);
        m_smallLayout->removeWidget(button);
        button->SetLarge(i < large);
        if (i < large)
            m_largeLayout->addWidget(button);
        else
            m_smallLayout->insertWidget(m_smallLayout->count() - 1, button);
    }
    UpdateButtonStates();
}

void TycNavBar::UpdateHeader()
{
    m_header->SetCaption(m_active ? QStringLiteral(" ") + m_active->Caption() : QString());
}

void TycNavBar::UpdateButtonStates()
{
    for (TycNavBarButton *button : std::as_const(m_buttons))
        button->SetActive(button->Panel() == m_active);
}

void TycNavBar::contextMenuEvent(QContextMenuEvent *event)
{
    ShowPopupMenu(event->globalPos());
}

void TycNavBar::ShowPopupMenu(const QPoint &globalPos)
{
    if (m_popupMenu)
        m_popupMenu->popup(globalPos);
}

bool TycNavBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grip) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Screen coordinates are needed because the grip itself moves when the buttons are
            // rearranged during the drag.
            m_dragStartY = int(mouse->globalPosition().y());
            m_dragStartPosition = m_splitterPosition;
            return true;
        }
        if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
            DragGrip(int(static_cast<QMouseEvent *>(event)->globalPosition().y()));
            return true;
        }
        if (event->type() == QEvent::Paint) {
            QPainter painter(m_grip);
            const QRect area = m_grip->rect();
            FillGradient(painter, area, TycOffice2003Colors::GradientStartColor(),
                         TycOffice2003Colors::GradientStopColor());
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 200));
            for (int i = -3; i <= 3; ++i)
                painter.drawRect(area.center().x() + i * 4, area.center().y() - 1, 2, 2);
            return true;
        }
    }
    if (watched == m_smallRow && event->type() == QEvent::Paint) {
        QPainter painter(m_smallRow);
        const QRect area = m_smallRow->rect();
        FillGradient(painter, area, TycOffice2003Colors::PaneLightColor(), TycOffice2003Colors::PaneDarkColor());
        painter.setPen(BorderColor());
        painter.drawLine(area.topLeft(), area.topRight());
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// Steps are counted from where the drag began, not from the last move, so rounding does not add
// up. The division drops the remainder toward zero: 70 pixels up gives 70 / 32 = 2 more large
// buttons, 31 pixels either way gives none.
void TycNavBar::DragGrip(int globalY)
{
    // Dragging up by one button height shows one more large button.
    const int steps = (m_dragStartY - globalY) / kLargeHeight;
    SetSplitterPosition(m_dragStartPosition + steps);
}
