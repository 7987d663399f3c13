#pragma once
// A tree whose items carry check boxes. Checks may cascade (a parent checks
// its children and shows whether all, some or none of them are checked) or
// stay on the item clicked. Rows are never lower than the check images.

#include <QSize>
#include <QTreeWidget>

class TycCheckTree : public QTreeWidget
{
    Q_OBJECT
    Q_PROPERTY(bool CascadeChecks READ CascadeChecks WRITE SetCascadeChecks)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE SetItemHeight)

public:
    explicit TycCheckTree(QWidget *parent = nullptr);

    bool CascadeChecks() const { return m_cascadeChecks; }
    void SetCascadeChecks(bool value) { m_cascadeChecks = value; }
    int ItemHeight() const { return m_itemHeight; }
    void SetItemHeight(int value);
    // The size of the check images; an empty size means the tree has none.
    QSize StateImageSize() const { return m_stateImageSize; }
    void SetStateImageSize(const QSize &size);

    QTreeWidgetItem *AddCheckItem(QTreeWidgetItem *parent, const QString &text,
                                  Qt::CheckState state = Qt::Unchecked);

    // Runs once the form has set the tree up (at its first polish).
    void Loaded();

protected:
    bool event(QEvent *event) override;

private:
    void ItemChanged(QTreeWidgetItem *item, int column);
    void CascadeDown(QTreeWidgetItem *item, Qt::CheckState state);
    void CascadeUp(QTreeWidgetItem *item);

    bool m_cascadeChecks = true;
    bool m_cascading = false;
    bool m_loaded = false;
    int m_itemHeight = 0;
    QSize m_stateImageSize;
};
