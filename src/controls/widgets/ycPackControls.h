#pragma once
// The program's names for ordinary controls, so that forms refer to these and
// the controls behind them can change in one place.

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QToolButton>
#include <functional>

// A push button that drops down its menu (QPushButton::setMenu).
class TycMenuButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TycMenuButton(QWidget *parent = nullptr);
    explicit TycMenuButton(const QString &text, QWidget *parent = nullptr);
};

class TycTrayIcon : public QSystemTrayIcon
{
    Q_OBJECT

public:
    // Answers whether the desktop shows tray icons right now.
    using TAvailability = std::function<bool()>;

    explicit TycTrayIcon(QObject *parent = nullptr);

    // Asked each time it matters: a tray may appear or go while the program
    // runs (a panel restarted, an extension switched on).
    static bool IsSystemTrayAvailable();
    // Replaces the desktop's answer; an empty one restores it.
    static void SetAvailability(TAvailability availability);
};

// A button showing a colour swatch and the colour's name; a click lets the
// user choose another colour.
class TycColorEdit : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QColor SelectedColor READ SelectedColor WRITE SetSelectedColor NOTIFY SelectedColorChanged)

public:
    // Returns the chosen colour, or an invalid one when the user cancels.
    using TColorChooser = std::function<QColor(const QColor &current, QWidget *parent)>;

    explicit TycColorEdit(QWidget *parent = nullptr);

    QColor SelectedColor() const { return m_color; }
    void SetSelectedColor(const QColor &color);
    // Replaces the colour dialog (an empty chooser restores it).
    void SetColorChooser(TColorChooser chooser);

signals:
    void SelectedColorChanged(const QColor &color);

private:
    void ChooseColor();
    void UpdateSwatch();

    QColor m_color = Qt::white;
    TColorChooser m_chooser;
};

// A thin separator line, optionally fading out to the right.
class TycSeparator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ShowGradient READ ShowGradient WRITE SetShowGradient)

public:
    explicit TycSeparator(QWidget *parent = nullptr);

    bool ShowGradient() const { return m_showGradient; }
    void SetShowGradient(bool value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_showGradient = false;
};

// A picture control; QLabel::setMovie shows animated pictures.
class TycImageView : public QLabel
{
    Q_OBJECT

public:
    explicit TycImageView(QWidget *parent = nullptr);
};

// A row of tabs above one client widget that the owner refills when the tab
// changes. The owner may refuse a change (for example while a save fails).
class TycTabControl : public QWidget
{
    Q_OBJECT

public:
    using TChangingHandler = std::function<bool(int newIndex)>;

    explicit TycTabControl(QWidget *parent = nullptr);

    QTabBar *TabBar() const { return m_tabBar; }
    QWidget *Client() const { return m_client; }
    void SetClient(QWidget *client);
    int TabIndex() const { return m_tabBar->currentIndex(); }
    void SetTabIndex(int index) { m_tabBar->setCurrentIndex(index); }
    void SetChangingHandler(TChangingHandler handler) { m_changing = std::move(handler); }

signals:
    // Only for changes the handler allowed.
    void Changed(int index);

private:
    void TabBarChanged(int index);

    QTabBar *m_tabBar;
    QWidget *m_client = nullptr;
    int m_index = -1;
    TChangingHandler m_changing;
};
