#pragma once
// A label that acts as a link: drawn underlined in the link colour with a
// hand cursor, and running its handler on a left click. A disabled link
// shows the plain disabled text and an arrow cursor.

#include <QObject>
#include <functional>

class QLabel;

class TLinkLabel : public QObject
{
    Q_OBJECT

public:
    // The label owns what is attached to it.
    static TLinkLabel *Attach(QLabel *label, std::function<void()> handler);
    static void SetLinkEnabled(QLabel *label, bool enabled);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TLinkLabel(QLabel *label, std::function<void()> handler);

    QLabel *m_label;
    std::function<void()> m_handler;
};
