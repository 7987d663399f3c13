#pragma once
// The application's hint window: shown for a widget's tool tip in place of
// Qt's own, as a top-level window without a parent that never takes the focus
// and never leaves the desktop. Short hints appear with the desktop's tool tip
// animation unless hints follow each other quickly.

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

enum TycHintAnimation { haNone, haFade, haSlideDown, haSlideUp };

class TycHintWindow : public QWidget
{
    Q_OBJECT

public:
    TycHintWindow();
    ~TycHintWindow() override;

    QString Text() const { return m_text; }
    // Outside activation this also sizes the window to the text.
    void SetText(const QString &text);
    bool Activating() const { return m_activating; }
    TycHintAnimation LastAnimation() const { return m_lastAnimation; }

    // The window's size for a hint that wraps at maxWidth, placed at 0, 0.
    QRect CalcHintRect(int maxWidth, const QString &hint) const;
    void ActivateHint(QRect rect, const QString &hint);
    void ReleaseHint();

    static TycHintAnimation ChooseAnimation(qint64 msSinceLastActivation, qsizetype hintLength,
                                            bool canAnimate, bool animateHints, bool fadeHints,
                                            int mouseY, int hintTop);

    // Makes this class the application's hint window (needs a QApplication).
    static void Install();
    static void Uninstall();
    // The installed hint window, or nullptr.
    static TycHintWindow *Installed();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static qint64 TickCount();
    QRect KeptOnDesktop(QRect rect) const;
    void Animate(TycHintAnimation animation);

    QString m_text;
    bool m_activating = false;
    qint64 m_lastActive = -1; // never
    TycHintAnimation m_lastAnimation = haNone;
    QPropertyAnimation *m_animation = nullptr;
};
