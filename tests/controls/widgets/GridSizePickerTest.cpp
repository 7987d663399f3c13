// The table-size picker: sweeping, keys, the bound and the reset.
#include "widgets/ycGridSizePicker.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The members are destroyed in reverse order, so the spy goes before the picker and the picker
// before the owner whose pointer it holds. A fixture is built anew for each test, so neither a
// grown grid nor a recorded signal carries over.
class GridSizePickerTest : public ::testing::Test
{
protected:
    QWidget owner;
    TycGridSizePicker picker{&owner};
    QSignalSpy chosen{&picker, &TycGridSizePicker::LayoutChanged};

    // The owner is shown before the picker opens over it, so a test body starts with the picker
    // already open.
    void SetUp() override
    {
        owner.show();
        picker.Popup(QPoint(10, 10));
    }

    // The centre of the cell, 1-based, as the sweep would pass over it.
    static QPoint CellCentre(int row, int column)
    {
        // With the pitch of 25 that the size checks use, row 10, column 6 gives x = 2 + 5 * 25 +
        // 11 = 138 and y = 2 + 9 * 25 + 11 = 238.
        return QPoint(2 + (column - 1) * TycGridSizePicker::CellPitch + 11,
                      2 + (row - 1) * TycGridSizePicker::CellPitch + 11);
    }

    void Drag(const QPoint &to, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // A move event names no button as its cause; the held ones go in the separate buttons
        // argument. The event is sent directly, so the real pointer plays no part and the picker
        // has handled it on return.
        QMouseEvent move(QEvent::MouseMove, to, picker.mapToGlobal(to), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&picker, &move);
    }

    // A sweep in small steps, as a hand moves: the grid grows whenever the
    // pointer reaches the picker's edge.
    void Sweep(const QPoint &to, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        const QPoint from(5, 5);
        // Steps stay below 3 pixels. To (138, 238) the longer way is 233, so 233 / 3 + 1 = 78
        // steps, and the last lands exactly on the target.
        const int steps = qMax(qAbs(to.x() - from.x()), qAbs(to.y() - from.y())) / 3 + 1;
        for (int i = 1; i <= steps; ++i)
            Drag(from + (to - from) * i / steps, buttons);
    }

    void Release(const QPoint &at)
    {
        QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, at);
    }
};

} // namespace

TEST_F(GridSizePickerTest, OpensAtThreeByThreeAndEnterAtOnceChoosesNothing)
{
    EXPECT_EQ(picker.RowCount(), 3);
    EXPECT_EQ(picker.ColCount(), 3);
    // 81 by 104 pixels.
    EXPECT_EQ(picker.size(), QSize(3 * 25 + 6, 3 * 25 + 29));
    EXPECT_EQ(picker.FooterText(), QStringLiteral("Cancel"));
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(chosen.count(), 0);
}

TEST_F(GridSizePickerTest, DraggingToRowTenColumnSixGrowsAndReportsIt)
{
    Sweep(CellCentre(10, 6));
    EXPECT_EQ(picker.RowCount(), 10);
    EXPECT_EQ(picker.ColCount(), 6);
    EXPECT_EQ(picker.FooterText(), QStringLiteral("10 x 6"));
    Release(CellCentre(10, 6));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(1).toInt(), 10);
    // Arguments 1 and 2 carry rows, then columns; argument 0 is not checked here.
    EXPECT_EQ(chosen.at(0).at(2).toInt(), 6);
    // The next opening starts small again.
    picker.Popup(QPoint(10, 10));
    EXPECT_EQ(picker.RowCount(), 3);
    EXPECT_EQ(picker.ColCount(), 3);
    EXPECT_EQ(picker.FooterText(), QStringLiteral("Cancel"));
}

TEST_F(GridSizePickerTest, NeverGrowsBeyondThirtySix)
{
    Sweep(CellCentre(36, 36));
    EXPECT_EQ(picker.SelectedRows(), 36);
    EXPECT_EQ(picker.SelectedCols(), 36);
    // At the bound a further arrow key leaves the selection as it is.
    QTest::keyClick(&picker, Qt::Key_Right);
    QTest::keyClick(&picker, Qt::Key_Down);
    EXPECT_EQ(picker.SelectedRows(), 36);
    EXPECT_EQ(picker.SelectedCols(), 36);
    // One jump to (1238, 1238), well outside the 906 pixels that 36 columns take.
    Drag(CellCentre(50, 50), Qt::RightButton); // the right button sweeps from anywhere
    EXPECT_EQ(picker.RowCount(), 36);
    EXPECT_EQ(picker.ColCount(), 36);
    EXPECT_EQ(picker.width(), 36 * 25 + 6);
}

TEST_F(GridSizePickerTest, KeysSweepAndEscCancels)
{
    // The first Right or Down only enters the grid at 1 x 1; later presses move by one. Down,
    // Down, Right thus gives 1 x 1, 2 x 1, 2 x 2. Up stops at row 1, and Left or Up before
    // entering selects nothing.
    const struct {
        std::vector<Qt::Key> keys;
        int rows;
        int columns;
    } cases[] = {
        {{Qt::Key_Right}, 1, 1},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}, 2, 2},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}, 1, 3},
        {{Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}, 1, 1},
        {{Qt::Key_Left, Qt::Key_Up}, 0, 0},
    };
    for (const auto &c : cases) {
        // Opening again clears the selection the previous case left.
        picker.Popup(QPoint(10, 10));
        for (Qt::Key key : c.keys)
            QTest::keyClick(&picker, key);
        EXPECT_EQ(picker.SelectedRows(), c.rows);
        EXPECT_EQ(picker.SelectedCols(), c.columns);
        picker.hide();
    }
    // The count below then covers only the opening that Esc closes.
    chosen.clear();
    picker.Popup(QPoint(10, 10));
    QTest::keyClick(&picker, Qt::Key_Down);
    QTest::keyClick(&picker, Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(chosen.count(), 0);
}
