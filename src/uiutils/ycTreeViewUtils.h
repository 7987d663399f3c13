#pragma once
// Trees and lists whose items carry a value (an id) in Qt::UserRole of
// their first column.

#include <QVariant>

class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

class TTreeViewUtils
{
public:
    TTreeViewUtils() = delete;

    // The first item, in tree order, whose value equals the given one.
    static QTreeWidgetItem *FindNodeByData(QTreeWidget *tree, const QVariant &value);
    static int GetNodeData(const QTreeWidgetItem *node);
    // The value of the first selected item, else NoneID.
    static int GetSelectedData(const QTreeWidget *tree);
    static void SelectNodeByData(QTreeWidget *tree, const QVariant &value);
};

class TListViewUtils
{
public:
    TListViewUtils() = delete;

    static QListWidgetItem *FindItemByData(QListWidget *list, const QVariant &value);
    // For lists shown as columns: the top-level items of the tree.
    static QTreeWidgetItem *FindItemByData(QTreeWidget *list, const QVariant &value);
};
