/*
 * Checks a tree view that can be kept from scrolling and a check tree that fits its rows to the
 * images and passes checks up and down. The scrolling and row height tests show the tree and wait
 * for it, since they look at the laid-out view. The cascade tests work on the items alone: setting
 * a state on one item is enough to update its relatives.
 */
#include "widgets/ycCheckTree.h"
#include "widgets/ycTreeView.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Passing the tree as parent adds the item and gives the tree ownership.
void FillTree(QTreeWidget &tree, int count)
{
    for (int i = 0; i < count; ++i)
        new QTreeWidgetItem(&tree, QStringList(QStringLiteral("Folder %1").arg(i)));
}

TEST(TreeView, NoScrollKeepsTheTopItemsInPlace)
{
    TycTreeView tree;
    tree.resize(150, 100);
    // A hundred rows cannot fit into 100 pixels, so without the setting the view would scroll.
    FillTree(tree, 100);
    tree.SetNoScroll(true);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    EXPECT_FALSE(tree.verticalScrollBar()->isVisible());
    // From here four ways of scrolling are tried: a new current item, the End key, a direct call
    // and the wheel, whose -480 is four notches of 120 down.
    tree.setCurrentItem(tree.topLevelItem(99));
    QTest::keyClick(&tree, Qt::Key_End);
    tree.scrollToItem(tree.topLevelItem(80));
    QWheelEvent wheel(QPointF(10, 10), tree.mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, -480), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tree.viewport(), &wheel);
    EXPECT_EQ(tree.verticalScrollBar()->value(), 0);
    // Also checks the drawn position, as the bar's value alone would not show a moved view.
    EXPECT_EQ(tree.itemAt(5, 5), tree.topLevelItem(0));

    tree.SetNoScroll(false);
    tree.scrollToItem(tree.topLevelItem(99));
    EXPECT_TRUE(tree.verticalScrollBar()->isVisible());
    EXPECT_GT(tree.verticalScrollBar()->value(), 0);
}

TEST(CheckTree, RowsGrowToFitTheCheckImages)
{
    TycCheckTree tree;
    tree.SetItemHeight(10);
    tree.SetStateImageSize(QSize(24, 24));
    QTreeWidgetItem *item = tree.AddCheckItem(nullptr, QStringLiteral("Personal"));
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // The row height is the larger of the two: 10 set against images of 24 gives 24.
    EXPECT_EQ(tree.ItemHeight(), 24);
    EXPECT_GE(tree.visualItemRect(item).height(), 24);

    // Taller rows than the images stay as they are.
    TycCheckTree tall;
    tall.SetItemHeight(40);
    tall.SetStateImageSize(QSize(16, 16));
    // This tree is never shown; the call stands in for the end of loading.
    tall.Loaded();
    EXPECT_EQ(tall.ItemHeight(), 40);
}

class CheckTreeCascade : public ::testing::Test
{
protected:
    // Builds Folders with the children Work and Home, and Garden below Home. The tree owns the
    // items, so the pointers are valid as long as it lives.
    void SetUp() override
    {
        root = tree.AddCheckItem(nullptr, QStringLiteral("Folders"));
        first = tree.AddCheckItem(root, QStringLiteral("Work"));
        second = tree.AddCheckItem(root, QStringLiteral("Home"));
        grandChild = tree.AddCheckItem(second, QStringLiteral("Garden"));
    }

    TycCheckTree tree;
    QTreeWidgetItem *root = nullptr;
    QTreeWidgetItem *first = nullptr;
    QTreeWidgetItem *second = nullptr;
    QTreeWidgetItem *grandChild = nullptr;
};

TEST_F(CheckTreeCascade, ParentChecksChildrenAndShowsTheirMix)
{
    root->setCheckState(0, Qt::Checked);
    EXPECT_EQ(first->checkState(0), Qt::Checked);
    EXPECT_EQ(grandChild->checkState(0), Qt::Checked);

    grandChild->setCheckState(0, Qt::Unchecked);
    // Garden is Home's only child, so Home becomes unchecked. Folders then has Work checked and
    // Home not, which makes it partial: the change climbs two levels.
    EXPECT_EQ(second->checkState(0), Qt::Unchecked);
    EXPECT_EQ(root->checkState(0), Qt::PartiallyChecked);

    first->setCheckState(0, Qt::Unchecked);
    // Both children are now unchecked, so the mix is gone.
    EXPECT_EQ(root->checkState(0), Qt::Unchecked);
}

TEST_F(CheckTreeCascade, WithoutCascadeOnlyTheClickedItemChanges)
{
    tree.SetCascadeChecks(false);
    root->setCheckState(0, Qt::Checked);
    EXPECT_EQ(first->checkState(0), Qt::Unchecked);
    grandChild->setCheckState(0, Qt::Checked);
    EXPECT_EQ(second->checkState(0), Qt::Unchecked);
    // Unaffected by the states below it: still checked, not partial.
    EXPECT_EQ(root->checkState(0), Qt::Checked);
}

} // namespace
