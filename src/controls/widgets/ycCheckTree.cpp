/*
 * Keeps check states consistent through the itemChanged signal: a change to column 0 is pushed
 * down to the descendants, then each ancestor is recomputed from its children. The m_cascading
 * flag stops the changes made on the way from starting cascades of their own. Row height comes
 * from a delegate that asks the tree, and Loaded raises it to the check image height at the first
 * polish.
 */
#include "ycCheckTree.h"

#include <QEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

// Gives every row at least the tree's item height.
class TItemHeightDelegate : public QStyledItemDelegate
{
public:
    // The tree is also the delegate's parent, so the pointer stays valid for as long as the
    // delegate is used.
    TItemHeightDelegate(TycCheckTree *tree)
        : QStyledItemDelegate(tree)
        , m_tree(tree)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(qMax(size.height(), m_tree->ItemHeight()));
        return size;
    }

private:
    TycCheckTree *m_tree;
};

} // namespace

TycCheckTree::TycCheckTree(QWidget *parent)
    : QTreeWidget(parent)
    , m_itemHeight(fontMetrics().height() + 2)
{
    setHeaderHidden(true);
    setItemDelegate(new TItemHeightDelegate(this));
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    m_stateImageSize = QSize(indicator, indicator);
    connect(this, &QTreeWidget::itemChanged, this, &TycCheckTree::ItemChanged);
}

void TycCheckTree::SetItemHeight(int value)
{
    m_itemHeight = value;
    // The view has to lay its rows out again to ask the delegate for the new height.
    scheduleDelayedItemsLayout();
}

void TycCheckTree::SetStateImageSize(const QSize &size)
{
    m_stateImageSize = size;
    // Before the first polish the size is just stored, as Loaded will look at it then.
    if (m_loaded)
        Loaded();
}

QTreeWidgetItem *TycCheckTree::AddCheckItem(QTreeWidgetItem *parent, const QString &text,
                                            Qt::CheckState state)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Setting text and state on an item already in the tree emits itemChanged, so with cascading
    // on, adding an unchecked child to a checked, childless parent unchecks that parent.
    item->setCheckState(0, state);
    return item;
}

void TycCheckTree::Loaded()
{
    m_loaded = true;
    // Raises the height and never lowers it: with images 16 high, a row height of 14 becomes 16
    // and one of 20 stays.
    if (!m_stateImageSize.isEmpty() && m_itemHeight < m_stateImageSize.height())
        SetItemHeight(m_stateImageSize.height());
}

bool TycCheckTree::event(QEvent *event)
{
    if (event->type() == QEvent::Polish && !m_loaded)
        Loaded();
    return QTreeWidget::event(event);
}

void TycCheckTree::ItemChanged(QTreeWidgetItem *item, int column)
{
    // The signal fires for changes in any column and also for those made by the cascade itself,
    // which would otherwise recurse.
    if (!m_cascadeChecks || m_cascading || column != 0)
        return;
    m_cascading = true;
    const Qt::CheckState state = item->checkState(0);
    // A partial state says nothing about single children, so it is not passed down.
    if (state != Qt::PartiallyChecked)
        CascadeDown(item, state);
    CascadeUp(item->parent());
    m_cascading = false;
}

void TycCheckTree::CascadeDown(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        if (child->flags() & Qt::ItemIsUserCheckable)
            child->setCheckState(0, state);
        // Descends even below a child that cannot be checked, so its checkable descendants still
        // follow.
        CascadeDown(child, state);
    }
}

void TycCheckTree::CascadeUp(QTreeWidgetItem *item)
{
    // Goes from the bottom up, so each level counts states already brought up to date. With two of
    // three children checked the parent becomes partial; a partial child adds to neither count and
    // so makes its parent partial too.
    for (; item; item = item->parent()) {
        int checked = 0;
        int unchecked = 0;
        for (int i = 0; i < item->childCount(); ++i) {
            const Qt::CheckState state = item->child(i)->checkState(0);
            checked += state == Qt::Checked;
            unchecked += state == Qt::Unchecked;
        }
        const int count = item->childCount();
        item->setCheckState(0, checked == count ? Qt::Checked
                                   : unchecked == count ? Qt::Unchecked
                                                        : Qt::PartiallyChecked);
    }
}
