#pragma once
// One desktop note as a borderless window of its own: its text in the note's
// font on the note's colour, optionally a gradient to white and translucent.
// Without a frame the window answers where a press lands itself: the edges
// resize, everything else drags the window.

#include "StickyNote.h"
#include "domain/ycDomainNotificationMgr.h"

#include <QWidget>
#include <functional>

class QAction;
class QMenu;

class TDesktopStickyNoteForm : public QWidget, public IDomainObserver
{
    Q_OBJECT

public:
    enum class THitZone { Caption, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };

    // The widths of the invisible sizing frame and of the corner zones along
    // the edges.
    struct TFrameMetrics
    {
        int frameX = 4;
        int frameY = 4;
        int cornerX = 16;
        int cornerY = 16;
    };

    // Takes a private copy of the note; nothing outside changes it.
    explicit TDesktopStickyNoteForm(const TStickyNote &note);
    ~TDesktopStickyNoteForm() override;

    int GetNoteID() const { return m_note->GetID(); }
    const TStickyNote &GetNote() const { return *m_note; }

    // Placed at the bottom of the z-order and shown without taking the focus.
    void ShowOnDesktop();
    // Writes the window's bounds into the copy and straight into the file.
    void SaveWindowBounds();
    // The window is about to go: its bounds are saved for the last time
    // when the file can still take them.
    void Release(bool saveBounds);

    static THitZone HitTest(const QPoint &point, const QSize &size, const TFrameMetrics &metrics);
    static Qt::Edges EdgesOf(THitZone zone);
    TFrameMetrics FrameMetrics() const;

    // Deleting goes through the owner of all windows.
    void SetDeleteHandler(std::function<void(int id)> handler) { m_deleteNote = std::move(handler); }

    QMenu *PopupMenu() const { return m_pmMain; }
    QAction *actProperties = nullptr;
    QAction *actClose = nullptr;
    QAction *actDelete = nullptr;

    // --- IDomainObserver (updates only) ---
    void ObjectInserted(TDomainObject *) override {}
    void ObjectUpdated(TDomainObject *object) override;
    void ObjectDeleted(TDomainObject *) override {}

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void CreateActions();
    void ApplyAppearance();
    void actPropertiesExecute();
    void actCloseExecute();
    void actDeleteExecute();

    TStickyNote::TPtr m_note;
    QColor m_backColor;
    bool m_useGradient = false;
    bool m_released = false;
    QMenu *m_pmMain = nullptr;
    std::function<void(int id)> m_deleteNote;
};
