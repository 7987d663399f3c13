#pragma once
// The folder trees of the folder dialogs: one record type's root folder and
// sub-folders, fully expanded, in the folder font.

#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

class TFolderDialogTrees
{
public:
    TFolderDialogTrees() = delete;

    // The none id selects the type's root folder.
    static void Fill(QTreeWidget *tree, int infoTypeID, int selectedID);
    static QTreeWidgetItem *FindNode(QTreeWidget *tree, int folderID);
    // The none id without a selection.
    static int SelectedID(const QTreeWidget *tree);
    static int IDOf(const QTreeWidgetItem *node);
};
