/*
 * Shows one sticky note as a frameless desktop window and writes its place and size back to the
 * data file. The window works on its own copy of the note, which ObjectUpdated replaces when a
 * notice for the same id arrives, and painting reads from that copy. Mouse handling rests on
 * HitTest, which sorts a point into zones, and EdgesOf, which turns a zone into the edges to
 * resize. Closing and deleting change the stored note, and the manager that owns the windows
 * reacts to the notices by releasing this one. Release must come before destruction when the
 * bounds are not to be saved again.
 */
#include "DesktopStickyNoteForm.h"

#include "editors/EditInfoBaseForm.h"
#include "HeDBFileBase.h"
#include "domain/ycDataMapper.h"
#include "util/ycException.h"
#include "ycFontUtils.h"
#include "ycStickyNoteSettings.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

namespace {

constexpr int GradientSteps = 64;
// Applied at the left and top only; the text area runs to the right and bottom borders of the
// window.
constexpr int TextMargin = 2;

// One mapper is made on first use and shared by all note windows. The cast is needed because the
// registry hands out the base type, so a sticky note mapper must be registered before any bounds
// are saved.
TStickyNoteMapper &NoteMapper()
{
    static std::unique_ptr<TDataMapper> mapper = TMapperRegistry::Find(TStickyNote::StaticClassName())();
    auto *noteMapper = dynamic_cast<TStickyNoteMapper *>(mapper.get());
    YC_ASSERT(noteMapper != nullptr);
    return *noteMapper;
}

// Instance(false) can give nullptr, which counts as no open file.
bool DataFileOpen()
{
    THeDBFileBase *dataFile = THeDBFileBase::Instance(false);
    return dataFile != nullptr && dataFile->IsOpen();
}

} // namespace

TDesktopStickyNoteForm::TDesktopStickyNoteForm(const TStickyNote &note)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint),
      m_note(TStickyNote::CreateCopy(note, true))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("DesktopStickyNoteForm"));
    // Without tracking, Qt reports mouse moves only while a button is held, and the cursor would
    // not change when it merely passes over an edge.
    setMouseTracking(true);
    CreateActions();
    ApplyAppearance();
}

// A last chance to keep the bounds if nobody called Release. After Release the flag prevents a
// second write, and without an open file there is nowhere to write.
TDesktopStickyNoteForm::~TDesktopStickyNoteForm()
{
    if (!m_released && DataFileOpen())
        SaveWindowBounds();
}

void TDesktopStickyNoteForm::CreateActions()
{
    actProperties = new QAction(tr("Edit"), this);
    actProperties->setObjectName(QStringLiteral("actProperties"));
    actProperties->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    actClose = new QAction(tr("Close"), this);
    actClose->setObjectName(QStringLiteral("actClose"));
    actDelete = new QAction(tr("Delete"), this);
    actDelete->setObjectName(QStringLiteral("actDelete"));
    actDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Every note window has its own Ctrl+O and Ctrl+D; this context limits them to the window that
    // holds the focus.
    for (QAction *action : {actProperties, actClose, actDelete})
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcuts work only for actions added to the widget itself.
    addActions({actProperties, actClose, actDelete});
    connect(actProperties, &QAction::triggered, this, &TDesktopStickyNoteForm::actPropertiesExecute);
    connect(actClose, &QAction::triggered, this, &TDesktopStickyNoteForm::actCloseExecute);
    connect(actDelete, &QAction::triggered, this, &TDesktopStickyNoteForm::actDeleteExecute);
    m_pmMain = new QMenu(this);
    m_pmMain->setObjectName(QStringLiteral("pmMain"));
    m_pmMain->addActions({actProperties, actClose, actDelete});
}

void TDesktopStickyNoteForm::ShowOnDesktop()
{
    show();
    lower();
}

// Only what differs is applied, so a window the user just moved is not
// pushed back by an update that kept its place.
void TDesktopStickyNoteForm::ApplyAppearance()
{
    const QRect bounds = m_note->GetFormBounds();
    if (bounds.topLeft() != pos())
        move(bounds.topLeft());
    if (bounds.size() != size())
        resize(bounds.size());
    m_backColor = m_note->GetBackColor();
    setFont(m_note->GetFont());
    TStickyNoteSettings &settings = m_note->GetSettings();
    m_useGradient = settings.GetFormUseGradientBackground();
    // The alpha value runs up to 255 for opaque: 128 gives 128 / 255.0, about 0.50. A note that is
    // not transparent gets exactly 1.0, whatever alpha it stores.
    setWindowOpacity(settings.IsTransparent() ? settings.GetAlphaBlendValue() / 255.0 : 1.0);
    update();
}

// Needs an open data file and does not test for one itself; the destructor does so before calling.
void TDesktopStickyNoteForm::SaveWindowBounds()
{
    m_note->SetFormLeft(x());
    m_note->SetFormTop(y());
    m_note->SetFormWidth(width());
    m_note->SetFormHeight(height());
    NoteMapper().SaveWindowBounds(m_note.get());
}

// Saves at most once: a further call finds the flag set and writes nothing. With saveBounds false
// it only keeps the destructor from saving.
void TDesktopStickyNoteForm::Release(bool saveBounds)
{
    if (!m_released && saveBounds)
        SaveWindowBounds();
    m_released = true;
}

// The place is the user's: a fresh copy keeps where the window stands now,
// and its size too unless the note follows its text.
void TDesktopStickyNoteForm::ObjectUpdated(TDomainObject *object)
{
    auto *note = dynamic_cast<TStickyNote *>(object);
    if (note == nullptr || note->GetID() != m_note->GetID())
        return;
    // Suppose the window was dragged to 300,200 while the incoming note still holds 100,100. The
    // copy is given 300,200, so ApplyAppearance sees no difference and leaves the window where it
    // is. An auto-sized note keeps its incoming width and height, and the window is resized to
    // them.
    TStickyNote::TPtr copy = TStickyNote::CreateCopy(*note, true);
    copy->SetFormLeft(x());
    copy->SetFormTop(y());
    if (!copy->IsAutoSized()) {
        copy->SetFormWidth(width());
        copy->SetFormHeight(height());
    }
    m_note = std::move(copy);
    ApplyAppearance();
}

void TDesktopStickyNoteForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backColor);
    if (m_useGradient)
        TGraphicsUtils::GradientFill(painter, m_backColor, Qt::white, GradientSteps, rect(), false);
    QColor textColor;
    QFont textFont;
    // Called for the colour alone; the font it fills in is not used, as ApplyAppearance has
    // already set the widget's. An invalid colour falls back to the palette's text colour.
    m_note->AssignFontTo(textFont, &textColor);
    painter.setPen(textColor.isValid() ? textColor : palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QRect area = rect().adjusted(TextMargin, TextMargin, 0, 0);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, m_note->GetContent());
}

// The corner zones follow the style's scroll bar width, while the edge thickness keeps its default
// of 4.
TDesktopStickyNoteForm::TFrameMetrics TDesktopStickyNoteForm::FrameMetrics() const
{
    TFrameMetrics metrics;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    metrics.cornerX = scrollBar;
    metrics.cornerY = scrollBar;
    return metrics;
}

// Tests top, bottom, left and right in that order, so the top wins when a tiny window makes zones
// overlap. With size 200x100, frame 4 and corner 16, the point 100,2 is Top and 190,2 is TopRight,
// since 190 is not below 184. The point 2,10 lies under the top strip but still gives TopLeft,
// because a corner reaches 16 pixels down the side. The point 100,50 is Caption.
TDesktopStickyNoteForm::THitZone TDesktopStickyNoteForm::HitTest(const QPoint &point, const QSize &size,
                                                                 const TFrameMetrics &metrics)
{
    const int x = point.x();
    const int y = point.y();
    const int w = size.width();
    const int h = size.height();
    if (y <= metrics.frameY)
        return x <= metrics.cornerX ? THitZone::TopLeft : x < w - metrics.cornerX ? THitZone::Top : THitZone::TopRight;
    if (y >= h - metrics.frameY)
        return x <= metrics.cornerX       ? THitZone::BottomLeft
               : x < w - metrics.cornerX ? THitZone::Bottom
                                         : THitZone::BottomRight;
    if (x <= metrics.frameX)
        return y <= metrics.cornerY ? THitZone::TopLeft : y < h - metrics.cornerY ? THitZone::Left : THitZone::BottomLeft;
    if (x >= w - metrics.frameX)
        return y <= metrics.cornerY       ? THitZone::TopRight
               : y < h - metrics.cornerY ? THitZone::Right
                                         : THitZone::BottomRight;
    return THitZone::Caption;
}

Qt::Edges TDesktopStickyNoteForm::EdgesOf(THitZone zone)
{
    switch (zone) {
    case THitZone::TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case THitZone::Top:
        return Qt::TopEdge;
    case THitZone::TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case THitZone::Left:
        return Qt::LeftEdge;
    case THitZone::Right:
        return Qt::RightEdge;
    case THitZone::BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case THitZone::Bottom:
        return Qt::BottomEdge;
    case THitZone::BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    case THitZone::Caption:
        break;
    }
    return {};
}

void TDesktopStickyNoteForm::mouseMoveEvent(QMouseEvent *event)
{
    // Opposite corners share a diagonal cursor. Caption has no edges and gives the key 0, which is
    // not in the table, so the lookup falls back to the arrow.
    static const QHash<int, Qt::CursorShape> cursors = {
        {int(Qt::TopEdge | Qt::LeftEdge), Qt::SizeFDiagCursor},  {int(Qt::BottomEdge | Qt::RightEdge), Qt::SizeFDiagCursor},
        {int(Qt::TopEdge | Qt::RightEdge), Qt::SizeBDiagCursor}, {int(Qt::BottomEdge | Qt::LeftEdge), Qt::SizeBDiagCursor},
        {int(Qt::TopEdge), Qt::SizeVerCursor},                   {int(Qt::BottomEdge), Qt::SizeVerCursor},
        {int(Qt::LeftEdge), Qt::SizeHorCursor},                  {int(Qt::RightEdge), Qt::SizeHorCursor}};
    const Qt::Edges edges = EdgesOf(HitTest(event->position().toPoint(), size(), FrameMetrics()));
    setCursor(cursors.value(int(edges), Qt::ArrowCursor));
    QWidget::mouseMoveEvent(event);
}

void TDesktopStickyNoteForm::mousePressEvent(QMouseEvent *event)
{
    // The system move and resize need the native window, which windowHandle() gives only once it
    // exists.
    if (event->button() != Qt::LeftButton || windowHandle() == nullptr)
        return QWidget::mousePressEvent(event);
    const THitZone zone = HitTest(event->position().toPoint(), size(), FrameMetrics());
    if (zone == THitZone::Caption)
        windowHandle()->startSystemMove();
    else
        windowHandle()->startSystemResize(EdgesOf(zone));
}

void TDesktopStickyNoteForm::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton)
        return QWidget::mouseReleaseEvent(event);
    // The menu opens on release and only over the inner area. popup() returns at once, so the
    // handler does not wait for a choice.
    if (HitTest(event->position().toPoint(), size(), FrameMetrics()) == THitZone::Caption)
        m_pmMain->popup(event->globalPosition().toPoint());
}

void TDesktopStickyNoteForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton
        && HitTest(event->position().toPoint(), size(), FrameMetrics()) == THitZone::Caption)
        actProperties->trigger();
}

void TDesktopStickyNoteForm::actPropertiesExecute()
{
    // The editor is given only the note's id, so the current bounds are stored before it opens.
    SaveWindowBounds();
    TEditInfoBaseForm::OpenInfo(TStickyNote::StaticInfoClass(), NoneID, m_note->GetID());
}

// The update notice of the save makes the owner close this window.
void TDesktopStickyNoteForm::actCloseExecute()
{
    SaveWindowBounds();
    // Saving this separate object makes the manager release this window while the method is still
    // running. That works because the manager deletes it through deleteLater.
    TStickyNote::TPtr note = TStickyNote::Create(m_note->GetID());
    note->SetShowOnDesktop(false);
    note->Save();
}

void TDesktopStickyNoteForm::actDeleteExecute()
{
    // The owner must set the handler before the action can run; the manager does so right after
    // creating the window.
    YC_ASSERT(m_deleteNote != nullptr);
    m_deleteNote(m_note->GetID());
}
