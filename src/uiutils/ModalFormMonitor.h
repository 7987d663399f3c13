#pragma once
// Bringing a hidden modal window back. A modal form, a common dialog or a
// message box that went behind another program must come back to the front
// when the user returns to the program; the monitor knows which one is open.
// Modal windows nest (a dialog opened from the options dialog), so the
// monitor keeps every registration on a stack: when the inner one closes the
// outer one is still known.

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QDialog;
class QWidget;

// The application's modal loops as two signals: a modal window was shown,
// and one went away. Every modal window counts, whoever opened it.
class TycApplicationEvents : public QObject
{
    Q_OBJECT

public:
    explicit TycApplicationEvents(QObject *parent = nullptr);

    // Closes the shown modal windows, the newest first, each as its Cancel
    // would: a dialog is done with Rejected without the question a window
    // may ask first (a running import's "cancel?"), which would be asked of
    // work that cannot go on. A window that stays shown is left to the user.
    // Returns the event-loop level the oldest closed window was shown at:
    // once the thread is back at that level, every closed window's loop has
    // returned. -1 when none closed.
    int CloseModalWindows();

signals:
    void modalBegin();
    void modalEnd();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TShown
    {
        const QObject *key;
        QPointer<QWidget> window;
        int loopLevel;
    };

    void Forget(QObject *window);
    qsizetype IndexOf(const QObject *window) const;

    // In the order they were shown.
    QList<TShown> m_modalWindows;
};

class TModalFormMonitor : public TycApplicationEvents
{
    Q_OBJECT

public:
    // The one monitor, created on first use and freed with the application.
    static TModalFormMonitor *Instance();

    void ModalBegin() { ++m_modalCount; }
    void ModalEnd();
    bool IsModal() const { return m_modalCount > 0; }
    int ModalCount() const { return m_modalCount; }

    // Registrations. Setting pushes; nullptr drops the newest registration
    // of that kind. Clear drops the newest registration of that object, only
    // when it is there, so an outer form never removes an inner one's.
    void SetModalForm(QWidget *form);
    void ClearModalForm(const void *form);
    void SetModalDialog(QDialog *dialog);
    void ClearModalDialog(const void *dialog);
    // The owner window of a message box being shown.
    void SetModalWindow(QWidget *window);
    void ClearModalWindow(const void *window);

    QWidget *ModalForm() const;
    QDialog *ModalDialog() const;
    QWidget *ModalWindow() const;
    bool HasModalDialog() const { return ModalDialog() != nullptr; }
    bool HasModalWindow() const { return ModalWindow() != nullptr; }

    // The windows BringModalToFront raises, in order: the owners of the
    // newest registration first, then its window. Empty when nothing
    // modal is open.
    QList<QWidget *> FrontChain() const;
    void BringModalToFront();

    // Test seam: how one window is brought to the front (null: raise and
    // activate).
    static void SetRaiser(std::function<void(QWidget *)> raiser);

private:
    enum class TEntryKind { Form, Dialog, Window };
    struct TEntry
    {
        TEntryKind kind;
        const void *key;
        QPointer<QWidget> widget;
    };

    TModalFormMonitor();
    void Push(TEntryKind kind, QWidget *widget);
    void DropNewest(TEntryKind kind);
    void Remove(TEntryKind kind, const void *key);
    QWidget *Newest(TEntryKind kind) const;
    const TEntry *Top() const;

    int m_modalCount = 0;
    QList<TEntry> m_stack;
};
