#pragma once
// The navigation bar on the left of the main window: one panel per area of
// the program, one of them shown at a time. The panels appear as large
// buttons (as many as the splitter position says) and, below them, a row of
// small buttons; a grip above the buttons drags the splitter position. The
// bar asks before it changes the active panel, so a page that may not be
// left keeps its panel.

#include <QIcon>
#include <QWidget>
#include <functional>

class QMenu;
class QStackedWidget;
class QVBoxLayout;
class QHBoxLayout;
class TYcPanel;
class TycNavBarButton;

class TycNavBarPanel : public QWidget
{
    Q_OBJECT

public:
    // The object name is the panel name ("pnlContact"); the caption is also
    // the hint. Panels with a higher index are shown higher up.
    TycNavBarPanel(const QString &name, const QString &caption, int panelIndex, const QIcon &icon,
                   QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    int PanelIndex() const { return m_panelIndex; }
    QIcon Icon() const { return m_icon; }

private:
    QString m_caption;
    int m_panelIndex;
    QIcon m_icon;
};

class TycNavBar : public QWidget
{
    Q_OBJECT

public:
    explicit TycNavBar(QWidget *parent = nullptr);

    // The bar takes the panel; the first panel added becomes active.
    void AddPanel(TycNavBarPanel *panel);
    // Display order, top first.
    QList<TycNavBarPanel *> Panels() const { return m_panels; }
    int PanelCount() const { return int(m_panels.size()); }
    TycNavBarPanel *FindPanel(const QString &name) const;
    TycNavBarPanel *ActivePanel() const { return m_active; }

    // Makes the panel active when the activation query allows; the change
    // notification is sent only when notify is set. True when the panel is
    // active afterwards.
    bool SetActivePanel(TycNavBarPanel *panel, bool notify = true);
    // Asked before every change of the active panel.
    void SetActivateQuery(std::function<bool(TycNavBarPanel *)> query) { m_activateQuery = std::move(query); }

    // The number of panels shown as large buttons, kept within 0 .. count.
    int SplitterPosition() const { return m_splitterPosition; }
    void SetSplitterPosition(int position);

    // Shown on a right click on the buttons and by the small-button row's
    // menu button.
    void SetPopupMenu(QMenu *menu) { m_popupMenu = menu; }
    QMenu *PopupMenu() const { return m_popupMenu; }

    // The buttons, for the tests: large ones top first, then small ones.
    QList<TycNavBarButton *> LargeButtons() const;
    QList<TycNavBarButton *> SmallButtons() const;

signals:
    // The user (or SetActivePanel with notify) made another panel active.
    void activePanelChanged(TycNavBarPanel *panel);
    void splitterPositionChanged(int position);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RebuildButtons();
    void UpdateHeader();
    void UpdateButtonStates();
    void DragGrip(int globalY);
    void ShowPopupMenu(const QPoint &globalPos);

    QList<TycNavBarPanel *> m_panels;
    QList<TycNavBarButton *> m_buttons; // one per panel, same order
    TycNavBarPanel *m_active = nullptr;
    int m_splitterPosition = 7;
    std::function<bool(TycNavBarPanel *)> m_activateQuery;
    QMenu *m_popupMenu = nullptr;

    TYcPanel *m_header = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_grip = nullptr;
    QVBoxLayout *m_largeLayout = nullptr;
    QWidget *m_smallRow = nullptr;
    QHBoxLayout *m_smallLayout = nullptr;
    class QToolButton *m_menuButton = nullptr;
    int m_dragStartY = 0;
    int m_dragStartPosition = 0;
};

// One button of the bar, large (icon and caption) or small (icon only).
class TycNavBarButton : public QWidget
{
    Q_OBJECT

public:
    TycNavBarButton(TycNavBarPanel *panel, QWidget *parent = nullptr);

    TycNavBarPanel *Panel() const { return m_panel; }
    bool IsLarge() const { return m_large; }
    void SetLarge(bool large);
    bool IsActive() const { return m_active; }
    void SetActive(bool active);

    QSize sizeHint() const override;

    static int LargeHeight();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TycNavBarPanel *m_panel;
    bool m_large = true;
    bool m_active = false;
    bool m_hot = false;
    bool m_pressed = false;
};
