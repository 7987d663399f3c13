// The record grid over a data set: one model notice per data-set change,
// display and edit values, the sort header, bands, double-clicks, the focused
// row as the data set's cursor, and the selection kept by row key.

#include "GridTestSupport.h"

#include "util/ycDateTime.h"
#include "grid/ycGridHeader.h"
#include "grid/ycGridModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

// One change to the four sample people and the model notices it may cause, counted by the test
// below.
struct TNoticeCase
{
    const char *name;
    std::function<void(TDataSet &)> change;
    int inserted, removed, reset; // model notices expected
    int changedRow;               // a dataChanged row expected, -1: none at all
    int rowsAfter;
};

void AppendPerson(TDataSet &d)
{
    d.Append();
    // The sample ids run from 1 to 4, so 9 clashes with none of them. The new person becomes row
    // 4.
    d.FieldByName(QStringLiteral("C_ID")).SetValue(9);
    d.FieldByName(QStringLiteral("C_Name")).SetValue(QStringLiteral("Eve"));
    d.Post();
}

void EditThirdName(TDataSet &d)
{
    // Row 2 is Carla. No sort is active, so the new name leaves her where she is and the edit can
    // be told as a change of one row.
    d.SetRecNo(2);
    d.Edit();
    d.FieldByName(QStringLiteral("C_Name")).SetValue(QStringLiteral("Carlotta"));
    d.Post();
}

void DeleteSecond(TDataSet &d)
{
    d.SetRecNo(1);
    d.Delete();
}

// Rows change places all over, and the model is expected to report that as one reset and not as a
// series of moves.
void SortByCompany(TDataSet &d) { d.SetSort(QStringLiteral("C_Company")); }

void FilterAcme(TDataSet &d)
{
    // The filter text is set while filtering is still off. The case allows one reset for both
    // calls, so this one must pass without a notice. Bert and Carla remain.
    d.SetFilter(QStringLiteral("C_Company = 'Acme'"));
    d.SetFiltered(true);
}

// An append is expected to give an insertion and also a change of the new row 4, whereas a delete,
// a sort or a filter may send no dataChanged at all.
const TNoticeCase NoticeCases[] = {
    {"append", AppendPerson, 1, 0, 0, 4, 5},
    {"edit", EditThirdName, 0, 0, 0, 2, 4},
    {"delete", DeleteSecond, 0, 1, 0, -1, 3},
    {"sort", SortByCompany, 0, 0, 1, -1, 4},
    {"filter", FilterAcme, 0, 0, 1, -1, 2},
};

class GridModelNotices : public ::testing::TestWithParam<TNoticeCase>
{
};

} // namespace

TEST_P(GridModelNotices, EachDataSetChangeIsExactlyOneModelNotice)
{
    const TNoticeCase &c = GetParam();
    auto dataSet = MakePeople(SamplePeople());
    TycGridModel model;
    TycGridColumn name;
    name.name = QStringLiteral("grdPeopleC_Name");
    name.fieldName = QStringLiteral("C_Name");
    model.AddColumn(name);
    model.SetDataSet(dataSet.get(), QStringLiteral("C_ID"));
    // Watches the model through the change and aborts the run if a notice contradicts the row
    // count or the indexes, which the counts below would not catch.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spies are attached after SetDataSet, so the notices caused by binding the data are not
    // counted.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    c.change(*dataSet);

    EXPECT_EQ(inserted.count(), c.inserted);
    EXPECT_EQ(removed.count(), c.removed);
    EXPECT_EQ(reset.count(), c.reset);
    EXPECT_EQ(model.rowCount(), c.rowsAfter);
    if (c.inserted) {
        // The arguments of rowsInserted and rowsRemoved are parent, first row and last row, so
        // number 1 is the first row concerned.
        EXPECT_EQ(inserted.front().at(1).toInt(), 4);
    }
    if (c.removed) {
        EXPECT_EQ(removed.front().at(1).toInt(), 1);
    }
    if (c.changedRow < 0) {
        EXPECT_EQ(changed.count(), 0);
    } else {
        // An edit may send more than one dataChanged, so their number is left open and the last
        // one has to name the row.
        EXPECT_EQ(changed.back().at(0).toModelIndex().row(), c.changedRow);
    }
    // Right counts could still hide stale rows, so each name is held against field 1 of the data
    // set after the change.
    for (int row = 0; row < model.rowCount(); row++)
        EXPECT_EQ(model.index(row, 0).data(), dataSet->ValueAt(row, 1)) << "row " << row;
}

INSTANTIATE_TEST_SUITE_P(Grid, GridModelNotices, ::testing::ValuesIn(NoticeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PeopleGridTest, CellsShowDisplayValuesAndEditStoredValues)
{
    const QAbstractItemModel &model = *grid->model();
    EXPECT_EQ(model.index(0, pcBirthday).data().toString(),
              QLocale().toString(QDate(1980, 3, 14), QLocale::ShortFormat));
    // The edit role gives the stored day count, while the display role above gives text in the
    // locale's short format. An editor therefore never has to parse the shown text.
    EXPECT_EQ(model.index(0, pcBirthday).data(Qt::EditRole).toDouble(), EncodeDate(1980, 3, 14));
    EXPECT_EQ(model.index(1, pcBirthday).data().toString(), QString()); // the empty date shows nothing
    EXPECT_EQ(model.index(0, pcGender).data().toString(), QStringLiteral("Female"));
    EXPECT_EQ(model.index(0, pcGender).data(Qt::EditRole).toInt(), 1);
    // A check column speaks through the check-state role alone. Its display text stays empty, so
    // no "true" is drawn beside the box.
    EXPECT_EQ(model.index(1, pcPrivate).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model.index(1, pcPrivate).data().toString(), QString());

    // Editing writes the value, not the shown text, through the cursor row.
    ASSERT_TRUE(grid->model()->setData(model.index(2, pcGender), 0, Qt::EditRole));
    // A second write to the same row joins the edit already open. The data set has moved to row 2
    // and is still in the Edit state, so nothing is posted yet.
    ASSERT_TRUE(grid->model()->setData(model.index(2, pcPrivate), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(dataSet->RecNo(), 2);
    EXPECT_EQ(dataSet->State(), TDataSetState::Edit);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_Gender")).AsInteger(), 0);
    EXPECT_TRUE(dataSet->FieldByName(QStringLiteral("C_Private")).AsBoolean());
    EXPECT_EQ(model.index(2, pcGender).data().toString(), QStringLiteral("Male"));

    // A text that is no date is refused with the reason, and the row keeps its value.
    EXPECT_FALSE(grid->model()->setData(model.index(2, pcBirthday), QStringLiteral("soon"), Qt::EditRole));
    // The reason goes to a message box, which TMsgBoxRecorder takes down so that the test does not
    // stop at a dialog.
    EXPECT_EQ(messages.Boxes().size(), 1);
    EXPECT_EQ(dataSet->FieldByName(QStringLiteral("C_Birthday")).AsFloat(), EncodeDate(1975, 12, 1));
}

TEST_F(PeopleGridTest, DisplayTextOfAColumnCanHideTheEditedValue)
{
    TycGridColumn masked;
    masked.name = QStringLiteral("grdPeopleMasked");
    masked.caption = QStringLiteral("Secret");
    masked.fieldName = QStringLiteral("C_Company");
    // Applies to the display role only: "Acme" is drawn as four stars, while the edit role still
    // returns the company.
    masked.displayText = [](const QVariant &v) { return QString(v.toString().size(), QLatin1Char('*')); };
    const int column = grid->AddColumn(masked);
    EXPECT_EQ(grid->model()->index(1, column).data().toString(), QStringLiteral("****"));
    EXPECT_EQ(grid->model()->index(1, column).data(Qt::EditRole).toString(), QStringLiteral("Acme"));
}

TEST_F(PeopleGridTest, HeaderClicksSortAloneAndShiftClicksAddColumns)
{
    struct TStep
    {
        int column;
        Qt::KeyboardModifiers modifiers;
        std::vector<TycGridSortColumn> expected;
    };
    // Each step starts from the sort the one before it left. A plain click on the only sorted
    // column turns it round. With Shift a column is added last or turned round in its place. A
    // plain click on Company in the sixth step drops the other columns and starts it ascending,
    // although it was descending before.
    const TStep steps[] = {
        {pcName, {}, {{pcName, sdAscending}}},
        {pcName, {}, {{pcName, sdDescending}}},
        {pcCompany, Qt::ShiftModifier, {{pcName, sdDescending}, {pcCompany, sdAscending}}},
        {pcCompany, Qt::ShiftModifier, {{pcName, sdDescending}, {pcCompany, sdDescending}}},
        {pcBirthday, Qt::ShiftModifier, {{pcName, sdDescending}, {pcCompany, sdDescending}, {pcBirthday, sdAscending}}},
        {pcCompany, {}, {{pcCompany, sdAscending}}},
        {pcNote, {}, {{pcCompany, sdAscending}}}, // not sortable: nothing changes
        {pcNote, Qt::ShiftModifier, {{pcCompany, sdAscending}}},
    };
    QSignalSpy sortingChanged(grid.get(), &TycGridView::sortingChanged);
    int expectedSignals = 0;
    for (const TStep &step : steps) {
        const auto before = grid->SortColumns();
        ClickHeader(step.column, step.modifiers);
        EXPECT_EQ(grid->SortColumns(), step.expected) << "click on column " << step.column;
        // A signal is due only when the sort really changed. That holds for the first six steps
        // and not for the two clicks on the note column.
        expectedSignals += before == step.expected ? 0 : 1;
    }
    EXPECT_EQ(sortingChanged.count(), expectedSignals);
    // The grid only says so; the rows stay in the data set's order.
    EXPECT_EQ(NamesInViewOrder(), QStringList({"Anna", "Bert", "Carla", "Dirk"}));
    // The rank counts from 0 for the leading sort column; -1 means the column takes no part in the
    // sort.
    EXPECT_EQ(grid->SortRankOf(pcCompany), 0);
    EXPECT_EQ(grid->SortRankOf(pcName), -1);
}

TEST_F(PeopleGridTest, ColumnLayoutOutlivesResetsOfTheRows)
{
    grid->SetColumnVisible(pcBirthday, false);
    grid->SetColumnPosition(pcGender, 0);
    grid->SetColumnWidth(pcCompany, 211);
    const QList<int> order = grid->ColumnOrder();
    // Sorting resets the model, and binding the same data set again is the stronger case. Neither
    // may bring back the default order, widths or visibility.
    dataSet->SetSort(QStringLiteral("C_Company"));
    grid->SetDataSet(dataSet.get());
    EXPECT_EQ(grid->ColumnOrder(), order);
    EXPECT_TRUE(grid->isColumnHidden(pcBirthday));
    EXPECT_EQ(grid->columnWidth(pcCompany), 211);
}

TEST_F(PeopleGridTest, RowsFollowTheListFont)
{
    QFont large = grid->font();
    // Twice the size makes the new row height clearly different from the old one, so rows that
    // ignored the font could not pass.
    large.setPointSizeF(large.pointSizeF() * 2);
    grid->setFont(large);
    EXPECT_EQ(grid->rowHeight(0), QFontMetrics(large).height() + 6);
}

namespace {

// Pixels of a cell drawn in a colour where the one channel leads the others.
int PixelsLedBy(TycGridView &grid, const QRect &cell, int channel)
{
    const QImage image = grid.viewport()->grab(cell).toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // In the order of the channel numbers, so that the two others can be reached by
            // counting on modulo 3.
            const int rgb[] = {c.red(), c.green(), c.blue()};
            // The lead of 60 leaves out greys, whose channels are equal, but keeps softened edges:
            // a half blend of (0, 150, 0) with white is about (127, 202, 127), where green still
            // leads by 75.
            count += rgb[channel] > rgb[(channel + 1) % 3] + 60 && rgb[channel] > rgb[(channel + 2) % 3] + 60;
        }
    return count;
}

} // namespace

TEST_F(PeopleGridTest, TextTakesTheListColourWhereNoRowColourOrSelectionHasItsOwn)
{
    // The values serve as channel numbers for PixelsLedBy.
    enum { red, green };
    // Only the text colour of row 2 is answered. The invalid QVariant for all else leaves a cell
    // to its usual look.
    grid->Model().SetCellHandler([](int row, int, int role) {
        return row == 2 && role == Qt::ForegroundRole ? QVariant(QColor(220, 0, 0)) : QVariant();
    });
    QFont bold = grid->font();
    bold.setBold(true);
    grid->SetTextFont(bold, QColor(0, 150, 0));
    // Row 0 becomes the selected row, row 2 has its own red, and row 1 is left as the plain one.
    // One picture thus covers all three sources of a text colour.
    ASSERT_TRUE(grid->SetFocusedRow(0));
    grid->SelectFocusedRow();
    EXPECT_TRUE(grid->font().bold());
    EXPECT_GT(PixelsLedBy(*grid, CellRect(1, pcName), green), 0);
    EXPECT_EQ(PixelsLedBy(*grid, CellRect(0, pcName), green), 0);
    // Checked together with the red below: without it, a cell that drew no text at all would also
    // have no green pixels.
    EXPECT_EQ(PixelsLedBy(*grid, CellRect(2, pcName), green), 0);
    EXPECT_GT(PixelsLedBy(*grid, CellRect(2, pcName), red), 0);

    // No colour of its own: the palette's text again.
    grid->SetTextFont(bold, QColor());
    EXPECT_EQ(grid->TextColor(), QApplication::palette(grid.get()).color(QPalette::Text));
    EXPECT_EQ(PixelsLedBy(*grid, CellRect(1, pcName), green), 0);
}

TEST_F(PeopleGridTest, DoubleClickOnACellIsToldApartFromOneBelowTheRows)
{
    QSignalSpy onCell(grid.get(), &TycGridView::cellDoubleClicked);
    QSignalSpy onEmpty(grid.get(), &TycGridView::emptyAreaDoubleClicked);
    // Puts the cursor on row 1 first, so that the last check can tell whether the double-click
    // below the rows moved it.
    ClickCell(1, pcCompany);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellRect(1, pcCompany).center());
    ASSERT_EQ(onCell.count(), 1);
    EXPECT_EQ(onCell.front().at(0).toInt(), 1);
    EXPECT_EQ(onCell.front().at(1).toInt(), pcCompany);
    EXPECT_EQ(onEmpty.count(), 0);

    // Row 3 is the last of the sample rows, so 40 pixels under its lower edge lies in the empty
    // part of the viewport.
    const QPoint below(CellRect(3, pcName).center().x(), CellRect(3, pcName).bottom() + 40);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(onEmpty.count(), 1);
    EXPECT_EQ(onCell.count(), 1);
    EXPECT_EQ(dataSet->RecNo(), 1); // the click below the rows moved nothing
}

TEST_F(PeopleGridTest, FocusedRowIsTheDataSetCursorBothWays)
{
    QSignalSpy focused(grid.get(), &TycGridView::focusedRowChanged);
    ClickCell(2, pcName);
    EXPECT_EQ(dataSet->RecNo(), 2);
    // The key goes to the grid itself, which holds the focus, and not to the viewport as the mouse
    // clicks do.
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(dataSet->RecNo(), 3);
    // At least two, one for the click and one for the key. The exact number is left open and the
    // last signal has to name the row reached.
    ASSERT_GE(focused.count(), 2);
    EXPECT_EQ(focused.back().at(0).toInt(), 3);

    // The data set moving by itself (a locate) takes the focus and the selection along.
    dataSet->Locate(QStringLiteral("C_Name"), QStringLiteral("Anna"));
    // The locate moves the data set without any input to the grid, so focus, selection and signal
    // must all come from the data set's own notice.
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->SelectedRows(), QList<int>{0});
    EXPECT_EQ(focused.back().at(0).toInt(), 0);
}

TEST_F(PeopleGridTest, SelectionFollowsRowKeysThroughSortsAndDeletes)
{
    ClickCell(0, pcName);                         // Anna, key 1
    ClickCell(3, pcName, Qt::ControlModifier);    // Dirk, key 4
    ClickCell(2, pcName, Qt::ControlModifier);    // Carla, key 3, focused
    // Keys come in the order of the clicks, not in that of the rows.
    EXPECT_EQ(grid->SelectedKeys(), QStringList({"1", "4", "3"}));

    dataSet->SetSort(QStringLiteral("C_Name DESC")); // Dirk, Carla, Bert, Anna
    EXPECT_EQ(grid->SelectedKeys(), QStringList({"1", "4", "3"}));
    // The keys stay as they were while their rows change: Dirk is now row 0, Carla 1 and Anna 3.
    // Rows are listed in rising order, and the cursor stays with Carla.
    EXPECT_EQ(grid->SelectedRows(), QList<int>({0, 1, 3}));
    EXPECT_EQ(dataSet->RecNo(), 1);
    EXPECT_EQ(grid->currentIndex().row(), 1);

    dataSet->Delete(); // Carla goes; the focus moves on, the others stay selected
    EXPECT_EQ(grid->SelectedKeys(), QStringList({"1", "4"}));
    // With Carla gone the rows are Dirk, Bert, Anna, so the two selected keys are found at 0 and
    // 2.
    EXPECT_EQ(grid->SelectedRows(), QList<int>({0, 2}));
    EXPECT_EQ(grid->currentIndex().row(), dataSet->RecNo());

    // Visiting rows with controls off and coming back changes nothing shown.
    {
        // Works until the end of the block. With the controls on, First and Last would each take
        // the focus and the selection along, as the locate in the test above does. The checks come
        // after the block, when the grid follows the data set again.
        TDataSetControlsOff off(*dataSet);
        const TBookmark back = dataSet->GetBookmark();
        dataSet->First();
        dataSet->Last();
        dataSet->GotoBookmark(back);
    }
    EXPECT_EQ(grid->SelectedKeys(), QStringList({"1", "4"}));

    ClickCell(1, pcName, Qt::ControlModifier); // Bert joins
    ClickCell(0, pcName, Qt::ControlModifier); // Dirk leaves
    // Dirk's key leaves from the middle of the list and Bert's, clicked last, stands at the end.
    // Dirk's row still has the focus although it is no longer selected.
    EXPECT_EQ(grid->SelectedKeys(), QStringList({"1", "2"}));

    grid->SelectAllRows();
    EXPECT_EQ(grid->SelectedRowCount(), 3);
    grid->SelectFocusedRow();
    // One key is left, that of the cursor row, whatever was selected before.
    EXPECT_EQ(grid->SelectedKeys(), QStringList{grid->Model().KeyAt(dataSet->RecNo())});
}

TEST_F(PeopleGridTest, AGridWithoutDataSetHasNoRowsAndNoFocus)
{
    grid->SetDataSet(nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->FocusedRow(), -1);
    // Without rows even row 0 is out of range, and the refusal comes as false and not as an error.
    EXPECT_FALSE(grid->SetFocusedRow(0));
    dataSet.reset(); // the grid no longer listens

    auto shortLived = MakePeople(SamplePeople());
    grid->SetDataSet(shortLived.get());
    ASSERT_EQ(grid->model()->rowCount(), 4);
    // Unlike above, the data set dies while it is still bound, so the grid has to learn of it from
    // the data set's own end.
    shortLived.reset(); // freed under the grid: it lets go
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->DataSet(), nullptr);
    // Makes the grid paint at once, so any cell that still reached for the freed rows would show
    // up here.
    grid->viewport()->repaint();
}

TEST_F(PeopleGridTest, AnOpenCellEditorHandsItsValueOverBeforeAPostOrAMove)
{
    // The two passes differ in what ends the edit: a Post in the first and a move to another row
    // in the second.
    for (const bool byMove : {false, true}) {
        const QModelIndex company = grid->model()->index(1, pcCompany);
        grid->SetFocusedRow(1);
        grid->setCurrentIndex(company);
        grid->edit(company);
        // An open cell editor is a child of the viewport, so it can be found there without asking
        // the grid for it.
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        const QString typed = byMove ? QStringLiteral("Moved Ltd") : QStringLiteral("Posted Ltd");
        // The text is set without Enter and without leaving the editor. Until the data set asks
        // for it, the new value is in the line edit alone.
        editor->setText(typed);
        if (byMove) {
            dataSet->Edit();
            dataSet->SetRecNo(3);
        } else {
            dataSet->Edit();
            dataSet->Post();
        }
        // Row 1, field 2 is Bert's company. In the second pass the cursor is already on row 3, and
        // the value must still have landed in the row it was typed for.
        EXPECT_EQ(dataSet->ValueAt(1, 2).toString(), typed);
        // Processing the deferred deletes now keeps the next pass from finding the editor of this
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed editors go later
        EXPECT_EQ(grid->viewport()->findChild<QLineEdit *>(), nullptr);
    }
}

namespace {

// Replaces SetUp to build a grid with two bands and takes the teardown and the click helpers from
// PeopleGridTest unchanged.
class BandedGridTest : public PeopleGridTest
{
protected:
    void SetUp() override
    {
        dataSet = MakePeople(SamplePeople());
        grid = std::make_unique<TycGridView>();
        // The bands are set before the columns, each of which names its band by its index in this
        // list.
        grid->SetBands({{QStringLiteral("bndPerson"), QStringLiteral("Person")},
                        {QStringLiteral("bndWork"), QStringLiteral("Work")}});
        for (const auto &[field, band] : {std::pair{"C_Name", 0}, std::pair{"C_Birthday", 0},
                                          std::pair{"C_Company", 1}, std::pair{"C_Gender", 1}}) {
            TycGridColumn column;
            column.name = QStringLiteral("grdPeople") + QString::fromLatin1(field);
            column.caption = QString::fromLatin1(field).mid(2);
            column.fieldName = QString::fromLatin1(field);
            column.band = band;
            grid->AddColumn(column);
        }
        grid->SetDataSet(dataSet.get());
        grid->resize(600, 200);
        grid->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    }
    // Columns: 0 Name, 1 Birthday (Person); 2 Company, 3 Gender (Work).
};

} // namespace

TEST_F(BandedGridTest, ColumnsMoveOnlyInsideTheirBand)
{
    QHeaderView *header = grid->horizontalHeader();
    QSignalSpy moved(grid.get(), &TycGridView::columnPositionChanged);
    EXPECT_EQ(grid->ColumnOrder(), QList<int>({0, 1, 2, 3}));

    // moveSection takes positions on screen, not column indexes. Here the two are still the same.
    header->moveSection(0, 1); // Name after Birthday: same band
    EXPECT_EQ(grid->ColumnOrder(), QList<int>({1, 0, 2, 3}));
    EXPECT_EQ(moved.count(), 1);

    // The order is back to 1, 0, 2, 3 before each try. The pairs carry Birthday into Work, Gender
    // to the very front, and Company just over the border between the bands.
    for (const auto &[from, to] : {std::pair{0, 2}, std::pair{3, 0}, std::pair{2, 1}}) {
        header->moveSection(from, to); // into the other band: undone
        EXPECT_EQ(grid->ColumnOrder(), QList<int>({1, 0, 2, 3})) << from << "->" << to;
    }
    // A move that is undone must not be told as a change, so the count stays at the one real move.
    EXPECT_EQ(moved.count(), 1);

    grid->SetBandPosition(1, 0);
    // Work moves to the front with its columns in their own order, and Person keeps the order
    // given to it above. Name is therefore second in its band.
    EXPECT_EQ(grid->ColumnOrder(), QList<int>({2, 3, 1, 0}));
    EXPECT_EQ(grid->PositionInBand(0), 1);
    // Counts positions inside the band: Gender goes before Company, and the columns of Person stay
    // where they are.
    grid->SetPositionInBand(3, 0);
    EXPECT_EQ(grid->ColumnOrder(), QList<int>({3, 2, 1, 0}));
}

TEST_F(BandedGridTest, HeaderHasABandRowThatNeitherSortsNorDrags)
{
    auto *header = static_cast<TycGridHeader *>(grid->horizontalHeader());
    ASSERT_GT(header->BandRowHeight(), 0);
    // The header has to hold the band row and under it a row of titles at least as high.
    EXPECT_GE(header->height(), 2 * header->BandRowHeight());
    const int x = header->sectionViewportPosition(0) + 10;
    // Half the band row's height lies inside the band row, and the second click uses the same x
    // near the lower edge. Only the height tells the two clicks apart, so the band row is what
    // keeps the first from sorting.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->BandRowHeight() / 2));
    EXPECT_TRUE(grid->SortColumns().empty());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() - 4));
    EXPECT_EQ(grid->SortColumns(), (std::vector<TycGridSortColumn>{{0, sdAscending}}));
}

// --------------------------------------------------------------- on a data file

TEST_F(ContactGridTest, AnInvalidPendingEditKeepsTheFocusAndShowsWhy)
{
    AddContact(QStringLiteral("Ada"), QStringLiteral("Engines"));
    AddContact(QStringLiteral("Ben"), QStringLiteral("Mills"));
    AddContact(QStringLiteral("Cy"), QStringLiteral("Docks"));
    OpenView();
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->SelectedRows(), QList<int>{0}); // a new data set: its cursor row is the selection
    const QModelIndex title = grid->model()->index(0, 0);
    // The empty title is accepted into the open edit. The title rule is asked only when the row is
    // to be saved, which the click on another row brings about.
    ASSERT_TRUE(grid->model()->setData(title, QString(), Qt::EditRole));

    // Attached once the edit is open, so a focus change that was made and then taken back would be
    // counted.
    QSignalSpy focused(grid.get(), &TycGridView::focusedRowChanged);
    const QRect target = grid->visualRect(grid->model()->index(2, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center());
    // Cursor, current cell and selection are checked one by one: the refused save must leave all
    // three on the row with the error.
    EXPECT_EQ(view->DataSet().RecNo(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_EQ(grid->SelectedRows(), QList<int>{0});
    EXPECT_EQ(focused.count(), 0);
    ASSERT_EQ(messages.Boxes().size(), 1);
    EXPECT_EQ(messages.LastText(), QStringLiteral("Title cannot be empty!"));

    // The keyboard is another way off the row and has to be held back too, with a second message.
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(view->DataSet().RecNo(), 0);
    EXPECT_EQ(messages.Boxes().size(), 2);

    // Put right, the edit is saved when the row is left.
    ASSERT_TRUE(grid->model()->setData(title, QStringLiteral("Ada Lovelace"), Qt::EditRole));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center());
    EXPECT_EQ(view->DataSet().RecNo(), 2);
    // Read from the data file by SQL and found by company, so it shows that leaving the row saved
    // the contact and did not just change the view.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Title FROM T_Contact WHERE C_Company = 'Engines'")).toString(),
              QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(messages.Boxes().size(), 2);
}

TEST_F(ContactGridTest, ContactsSavedElsewhereReachTheGridAsSingleRows)
{
    AddContact(QStringLiteral("Ada"), QStringLiteral("Engines"));
    OpenView();
    // The spies start after OpenView, so filling the grid for the first time is not counted.
    QSignalSpy inserted(grid->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(grid->model(), &QAbstractItemModel::modelReset);
    // Saved through a contact of its own and not through the view. The view has to take the new
    // row in by itself, and the grid must tell it as one insertion, which keeps focus and
    // selection free of a reset.
    AddContact(QStringLiteral("Ben"), QStringLiteral("Mills"));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), QStringLiteral("Ben"));
}
