/*
 * Checks the helpers that act on widgets and on state shared by the whole program: the wait
 * cursor, silenced events, focus, enabling and tree lookups. The wait cursor is counted and also
 * replaces the main form's own cursor, so each switch on needs its switch off. The focus test
 * builds tabs within tabs and needs a shown, active window. The others work on widgets that are
 * never shown.
 */
#include "ycUIUtils.h"
#include "util/ycException.h"
#include "ycTreeViewUtils.h"
#include "util/ycDateTime.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(UIUtils, WaitCursorNestsAndRestores)
{
    QMainWindow main;
    // The form gets a cursor of its own, so the test can tell a restored cursor from a default
    // one.
    main.setCursor(Qt::IBeamCursor);
    TUIUtils::SetMainForm(&main);
    TUIUtils::SetWaitCursor(true);
    TUIUtils::SetWaitCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(main.cursor().shape(), Qt::WaitCursor);
    // Undoes only one of the two calls, so the wait cursor stays until the second.
    TUIUtils::SetWaitCursor(false);
    EXPECT_EQ(main.cursor().shape(), Qt::WaitCursor);
    TUIUtils::SetWaitCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(main.cursor().shape(), Qt::IBeamCursor);
    // The count is back at zero, and one switch off too many is an assertion, not a silent no-op.
    EXPECT_THROW(TUIUtils::SetWaitCursor(false), EAssertionFailed);
    TUIUtils::SetMainForm(nullptr);
}

TEST(UIUtils, RunWithWaitCursorRestoresWhenTheMethodFails)
{
    bool ran = false;
    TUIUtils::RunWithWaitCursorArg<int>(3, false, [&](int n) {
        ran = n == 3;
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    });
    EXPECT_TRUE(ran);
    // The exception reaches the caller, but the cursor is restored on its way out.
    EXPECT_THROW(TUIUtils::RunWithWaitCursor(false, []() { throw Exception(QStringLiteral("boom")); }), Exception);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(UIUtils, BoundEventIsSilencedWhileCodeSetsTheValue)
{
    QLineEdit edit;
    int changes = 0;
    TUIUtils::BindEvent(&edit, QStringLiteral("OnChange"), &QLineEdit::textChanged, [&]() { ++changes; });
    edit.setText(QStringLiteral("user"));
    EXPECT_EQ(changes, 1);
    // The event name is matched without regard to case: "onchange" silences the handler bound as
    // "OnChange".
    TUIUtils::DisableEvent(&edit, QStringLiteral("onchange"), true);
    edit.setText(QStringLiteral("code"));
    TUIUtils::DisableEvent(&edit, QStringLiteral("OnChange"), false);
    EXPECT_EQ(changes, 1);
    // A real key press shows that the handler is live again after the silenced change.
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(changes, 2);
    // Nothing was bound under OnExit, so there is no event to silence.
    EXPECT_THROW(TUIUtils::DisableEvent(&edit, QStringLiteral("OnExit"), true), EAssertionFailed);
}

TEST(UIUtils, FocusControlShowsTheTabPagesOnTheWay)
{
    QWidget form;
    auto *outer = new QTabWidget(&form);
    auto *layout = new QVBoxLayout(&form);
    layout->addWidget(outer);
    // The page added first is the current one, here and in the inner tabs. The edit sits on the
    // second page of both, so index 1 below means that the page was switched.
    outer->addTab(new QWidget, QStringLiteral("First"));
    auto *page = new QWidget;
    outer->addTab(page, QStringLiteral("Second"));
    auto *inner = new QTabWidget(page);
    (new QVBoxLayout(page))->addWidget(inner);
    inner->addTab(new QWidget, QStringLiteral("A"));
    auto *innerPage = new QWidget;
    inner->addTab(innerPage, QStringLiteral("B"));
    auto *edit = new QLineEdit(QStringLiteral("text"), innerPage);
    form.show();
    // A widget has the focus only while its window is active, so the test cannot go on before
    // that.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    TUIUtils::FocusAndSelectAll(edit);
    EXPECT_EQ(outer->currentIndex(), 1);
    EXPECT_EQ(inner->currentIndex(), 1);
    EXPECT_TRUE(edit->hasFocus());
    // 2 means that the focused edit has a selection, 1 that it has text but none selected.
    EXPECT_EQ(TUIUtils::GetFocusedEditSelState(), 2);
    edit->deselect();
    EXPECT_EQ(TUIUtils::GetFocusedEditSelState(), 1);
    EXPECT_FALSE(TUIUtils::IsFocusedEditReadOnly());
    TUIUtils::SetEditReadOnly(edit, true);
    EXPECT_TRUE(TUIUtils::IsFocusedEditReadOnly());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette(edit).color(QPalette::Button));
    EXPECT_EQ(TUIUtils::GetForm(edit), &form);
    EXPECT_EQ(TUIUtils::GetForm(&form), &form);
    // GetForm gives a top-level window itself, whereas GetParentForm looks only above it and finds
    // nothing.
    EXPECT_EQ(TUIUtils::GetParentForm(&form), nullptr);
    EXPECT_EQ(TUIUtils::GetActiveRichViewEdit(), nullptr);
}

TEST(UIUtils, DisableControlWithChildren)
{
    QWidget panel;
    auto *box = new QCheckBox(&panel);
    auto *inner = new QWidget(&panel);
    auto *deep = new QLineEdit(inner);
    // With the last argument true, the widgets inside are disabled themselves, down to the edit
    // two levels deep.
    TUIUtils::DisableControl(&panel, true, true);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(deep->isEnabled());
    TUIUtils::DisableControl(&panel, false, false);
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_FALSE(deep->isEnabled()); // children keep their own state
}

TEST(UIUtils, DropDownRowCountIsClamped)
{
    // 100 is cut to 64 and 0 becomes 8; 20 lies between and stays.
    EXPECT_EQ(TUIUtils::GetDropDownRowCount(100), 64);
    EXPECT_EQ(TUIUtils::GetDropDownRowCount(0), 8);
    EXPECT_EQ(TUIUtils::GetDropDownRowCount(20), 20);
}

TEST(TreeViewUtils, FindAndSelectByData)
{
    QTreeWidget tree;
    auto *root = new QTreeWidgetItem(&tree, {QStringLiteral("root")});
    root->setData(0, Qt::UserRole, 1);
    auto *child = new QTreeWidgetItem(root, {QStringLiteral("child")});
    child->setData(0, Qt::UserRole, 7);
    // With nothing selected the answer is NoneID, not the data of the first node.
    EXPECT_EQ(TTreeViewUtils::GetSelectedData(&tree), NoneID);
    // The search goes through the whole tree, so it finds the child below the root.
    EXPECT_EQ(TTreeViewUtils::FindNodeByData(&tree, 7), child);
    EXPECT_EQ(TTreeViewUtils::FindNodeByData(&tree, 8), nullptr);
    TTreeViewUtils::SelectNodeByData(&tree, 7);
    EXPECT_EQ(TTreeViewUtils::GetSelectedData(&tree), 7);
    EXPECT_EQ(TListViewUtils::FindItemByData(&tree, 1), root);
    EXPECT_EQ(TListViewUtils::FindItemByData(&tree, 7), nullptr); // not a top-level item
}

} // namespace
