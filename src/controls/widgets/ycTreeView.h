#pragma once
// A tree that can be told never to scroll: used where the tree is sized to
// show all of its items and a scroll bar would only flicker in and out.

#include <QTreeWidget>

class TycTreeView : public QTreeWidget
{
    Q_OBJECT
    Q_PROPERTY(bool NoScroll READ NoScroll WRITE SetNoScroll)

public:
    explicit TycTreeView(QWidget *parent = nullptr);

    bool NoScroll() const { return m_noScroll; }
    void SetNoScroll(bool value);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void ClampScrollRanges();

    bool m_noScroll = false;
};
