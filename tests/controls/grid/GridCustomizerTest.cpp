// Grid layouts stored and applied by component name, and what the table-view
// extender answers about selection and sort.

#include "GridTestSupport.h"

#include "grid/ycCxGridTableViewExtender.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridViewCustomizer.h"
#include "ycViewSettings.h"

#include <QTest>

namespace {

// A snapshot of what a user can arrange in a grid, taken by LayoutOf, so that two grids or two
// moments of one grid can be compared in one step.
struct TLayout
{
    // Column indexes listed by position: with Company moved to the front it starts 1, 0, 2.
    QList<int> order;
    // Listed by column index and not by position, so moving a column leaves it unchanged.
    QList<bool> visible;
    // With a column hidden the entries no longer line up with column indexes. When Birthday,
    // column 2, is hidden, entry 2 is the width of Private, column 3.
    QList<int> widths; // of the visible columns
    std::vector<TycGridSortColumn> sort;
    bool operator==(const TLayout &) const = default;
};

TLayout LayoutOf(const TycGridView &grid)
{
    TLayout layout{grid.ColumnOrder(), {}, {}, grid.SortColumns()};
    for (int column = 0; column < grid.ColumnCount(); column++) {
        layout.visible << grid.IsColumnVisible(column);
        if (grid.IsColumnVisible(column))
            layout.widths << grid.ColumnWidth(column);
    }
    return layout;
}

// Used by googletest when layouts differ. It writes the order and then each sort key as
// column/direction, the most significant key first.
void PrintTo(const TLayout &layout, std::ostream *os)
{
    *os << "order";
    for (int c : layout.order)
        *os << ' ' << c;
    *os << " sort";
    for (const auto &s : layout.sort)
        *os << ' ' << s.column << '/' << int(s.direction);
}

// The grid is neither shown nor given a data set; a test adds these where it needs them. The fixed
// size lets two grids made here start from the same layout.
std::unique_ptr<TycGridView> PeopleGrid()
{
    auto grid = std::make_unique<TycGridView>();
    AddPeopleColumns(*grid);
    grid->resize(800, 200);
    return grid;
}

// The names come in the order in which the setting holds its columns, which SaveTo takes from the
// positions on screen.
QStringList EntryNames(const TGridViewSetting &setting)
{
    QStringList names;
    for (int i = 0; i < setting.ColumnCount(); i++)
        names << setting.Column(i).ColumnName;
    return names;
}

} // namespace

TEST(GridViewCustomizer, ALayoutSurvivesTheRoundTripThroughItsXml)
{
    // Position, width, visibility and a sort over two columns are all changed, so each part of
    // TLayout has something to lose on the way through the XML.
    auto people = MakePeople(SamplePeople());
    auto arranged = PeopleGrid();
    arranged->SetDataSet(people.get());
    arranged->SetColumnPosition(pcCompany, 0);
    arranged->SetColumnWidth(pcName, 180);
    arranged->SetColumnVisible(pcBirthday, false);
    arranged->SetSortColumns({{pcCompany, sdDescending}, {pcName, sdAscending}});

    TGridViewSetting saved;
    TcxGridViewCustomizer(*arranged).SaveTo(saved);
    // Company leads because it was moved to position 0. The hidden Birthday keeps its entry and
    // its place, and is only marked as not visible.
    EXPECT_EQ(EntryNames(saved).first(3), QStringList({"grdPeopleC_Company", "grdPeopleC_Name", "grdPeopleC_Birthday"}));
    EXPECT_FALSE(saved.FindColumn(QStringLiteral("grdPeopleC_Birthday"))->Visible);
    ASSERT_EQ(saved.SortInfo.GetCount(), 2);
    // Sort keys are stored by field name, while the column entries go by component name.
    EXPECT_EQ(saved.SortInfo.Field(0).FieldName, QStringLiteral("C_Company"));
    EXPECT_EQ(saved.SortInfo.Field(0).SortDirection, int(sdDescending));

    const TGridViewSetting reread(QString(), saved.SaveToXML());
    auto fresh = PeopleGrid();
    // Without this difference the comparison after ApplyFrom would hold even if ApplyFrom did
    // nothing.
    ASSERT_NE(LayoutOf(*fresh), LayoutOf(*arranged));
    TcxGridViewCustomizer(*fresh).ApplyFrom(reread);
    EXPECT_EQ(LayoutOf(*fresh), LayoutOf(*arranged));
    EXPECT_EQ(TcxGridViewCustomizer::GetSettingXml(*fresh), TcxGridViewCustomizer::GetSettingXml(*arranged));

    // ReadSetting is asked about the second grid, so its answer matches only if the applied layout
    // is read back just as SaveTo stored the first one.
    TGridViewSetting read;
    TcxGridViewCustomizer::ReadSetting(*fresh, read);
    EXPECT_EQ(read.SaveToXML(), saved.SaveToXML());
}

TEST(GridViewCustomizer, ASettingForOtherColumnsOrOtherFieldsIsLeftOut)
{
    auto grid = PeopleGrid();
    TGridViewSetting setting;
    TcxGridViewCustomizer customizer(*grid);
    customizer.SaveTo(setting);
    const TLayout before = LayoutOf(*grid);

    // A copy made through the XML, so that cutting its columns down to one leaves the first
    // setting whole for the second half of the test.
    TGridViewSetting shorter(QString(), setting.SaveToXML());
    shorter.ClearColumns();
    shorter.AddColumn(QStringLiteral("grdPeopleC_Gender"), 50, true, false);
    // This key is valid by itself. The unchanged layout, which includes the sort, shows that a
    // setting whose columns do not match loses its sort as well.
    shorter.SortInfo.Add(QStringLiteral("C_Name"), sdDescending);
    customizer.ApplyFrom(shorter); // a column more in the program since: ignored whole
    EXPECT_EQ(LayoutOf(*grid), before);

    setting.SortInfo.Add(QStringLiteral("C_Gone"), sdAscending);   // no such column any more
    setting.SortInfo.Add(QStringLiteral("C_Name"), sdNone);        // no direction
    // Field names are matched without regard to case, so this entry sorts by C_Company. The two
    // before it are dropped one by one and do not spoil the rest of the setting.
    setting.SortInfo.Add(QStringLiteral("c_company"), sdDescending);
    // Entry 0 is the Name column, as the setting was saved before anything was moved. The new
    // width shows that the setting was applied despite its two unusable sort keys.
    setting.Column(0).Width = 222;
    customizer.ApplyFrom(setting);
    EXPECT_EQ(grid->SortColumns(), (std::vector<TycGridSortColumn>{{pcCompany, sdDescending}}));
    EXPECT_EQ(grid->ColumnWidth(pcName), 222);
}

TEST(GridViewCustomizer, ACaptionlessColumnIsFixedAndComesBackFirst)
{
    auto grid = PeopleGrid();
    TycGridColumn select;
    select.name = QStringLiteral("grdPeopleSelect");
    select.fieldName = QStringLiteral("C_Private");
    select.kind = TycGridColumnKind::Check;
    // The people grid already has columns 0 to 5, so the new one gets index 6 and at first stands
    // at position 6.
    const int selectColumn = grid->AddColumn(select);
    TGridViewSetting setting;
    TcxGridViewCustomizer customizer(*grid);
    customizer.SaveTo(setting);
    EXPECT_TRUE(setting.FindColumn(QStringLiteral("grdPeopleSelect"))->Fixed);
    EXPECT_FALSE(setting.FindColumn(QStringLiteral("grdPeopleC_Name"))->Fixed);
    EXPECT_EQ(grid->ColumnPosition(selectColumn), 6);

    // The setting now runs from Gender and Name to the select column at the end. Applying it puts
    // the fixed column in front all the same, which moves Gender to 1 and Name to 2.
    setting.MoveColumnByName(QStringLiteral("grdPeopleC_Gender"), 0);
    customizer.ApplyFrom(setting);
    EXPECT_EQ(grid->ColumnPosition(selectColumn), 0);
    EXPECT_EQ(grid->ColumnPosition(pcGender), 1);
    EXPECT_EQ(grid->ColumnPosition(pcName), 2);
}

TEST(GridViewCustomizer, BandsFollowTheFirstAppearanceOfTheirColumns)
{
    TycGridView grid;
    grid.SetBands({{QStringLiteral("bndPerson"), QStringLiteral("Person")},
                   {QStringLiteral("bndWork"), QStringLiteral("Work")}});
    for (const auto &[field, band] : {std::pair{"C_Name", 0}, std::pair{"C_Birthday", 0}, std::pair{"C_Company", 1},
                                      std::pair{"C_Gender", 1}}) {
        TycGridColumn column;
        column.name = QStringLiteral("grdPeople") + QString::fromLatin1(field);
        // The caption is the field name without its "C_" prefix, so C_Company is shown as Company.
        column.caption = QString::fromLatin1(field).mid(2);
        column.fieldName = QString::fromLatin1(field);
        column.band = band;
        grid.AddColumn(column);
    }
    TcxGridViewCustomizer customizer(grid);
    // In a grid with bands the caption carries the band's caption in front, parted by a bar.
    EXPECT_EQ(customizer.GetColumnCaption(QStringLiteral("grdPeopleC_Company")), QStringLiteral("Work|Company"));

    TGridViewSetting setting;
    // The setting holds nothing about bands. Gender comes first and belongs to Work, so Work has
    // to move in front of Person.
    for (const char *name : {"C_Gender", "C_Company", "C_Birthday", "C_Name"})
        setting.AddColumn(QStringLiteral("grdPeople") + QLatin1String(name), 90, true, false);
    customizer.ApplyFrom(setting);
    EXPECT_EQ(grid.ColumnOrder(), QList<int>({3, 2, 1, 0}));
    EXPECT_EQ(grid.BandPosition(1), 0);

    TGridViewSetting saved;
    customizer.SaveTo(saved);
    EXPECT_EQ(EntryNames(saved), EntryNames(setting));
}

TEST(GridViewCustomizer, ColumnQuestionsByComponentName)
{
    auto grid = PeopleGrid();
    TycGridColumn hidden;
    hidden.name = QStringLiteral("grdPeopleC_ID");
    hidden.caption = QStringLiteral("ID");
    hidden.fieldName = QStringLiteral("C_ID");
    // The column has a field and is not marked unsortable, yet it must answer that it cannot be
    // sorted, because it is hidden.
    hidden.hidden = true;
    hidden.visible = false;
    grid->AddColumn(hidden);
    TcxGridViewCustomizer customizer(*grid);
    struct TCase
    {
        const char *name;
        const char *caption;
        const char *field;
        bool sortable;
    };
    // The upper-case name must find its column. The unbound Note has a caption but no field, and
    // an unknown name gives empty texts and false, not an error.
    for (const TCase &c : {TCase{"grdPeopleC_Name", "Name", "C_Name", true}, TCase{"GRDPEOPLEC_COMPANY", "Company", "C_Company", true},
                           TCase{"grdPeopleNote", "Note", "", false}, TCase{"grdPeopleC_ID", "ID", "C_ID", false},
                           TCase{"grdPeopleMissing", "", "", false}}) {
        EXPECT_EQ(customizer.GetColumnCaption(QLatin1String(c.name)), QLatin1String(c.caption)) << c.name;
        EXPECT_EQ(customizer.GetColumnFieldName(QLatin1String(c.name)), QLatin1String(c.field)) << c.name;
        EXPECT_EQ(customizer.IsColumnSortable(QLatin1String(c.name)), c.sortable) << c.name;
    }

    // The viewport gets its real width only once the window is laid out, and FillColumnWidth is
    // measured against that width.
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    // A hidden column takes no room, so the note column has to fill its share too. The sum below
    // skips it for the same reason.
    grid->SetColumnVisible(pcBirthday, false);
    customizer.FillColumnWidth(QStringLiteral("grdPeopleNote"));
    int total = 0;
    for (int column = 0; column < grid->ColumnCount(); column++)
        total += grid->IsColumnVisible(column) ? grid->ColumnWidth(column) : 0;
    EXPECT_EQ(total, grid->viewport()->width());
}

// --------------------------------------------------------------- extender

TEST_F(ContactGridTest, ExtenderAnswersFromTheSelectionInItsOrder)
{
    const int ada = AddContact(QStringLiteral("Ada"), QStringLiteral("Engines"));
    AddContact(QStringLiteral("Ben"), QStringLiteral("Mills"));
    const int cy = AddContact(QStringLiteral("Cy"), QStringLiteral("Docks"));
    OpenView();
    TycCxGridTableViewExtender extender(*grid, view.get());
    // An extender on the same grid without a view must answer as if nothing were selected,
    // whatever the grid shows.
    TycCxGridTableViewExtender detached(*grid, nullptr);
    EXPECT_TRUE(extender.HasSelection());
    EXPECT_TRUE(extender.IsSingleSelection());
    EXPECT_FALSE(detached.HasSelection());

    auto click = [this](int row, Qt::KeyboardModifiers modifiers) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                          grid->visualRect(grid->model()->index(row, 0)).center());
    };
    // Cy is clicked before Ada, so the keys must come in the order of the clicks and not in that
    // of the rows.
    click(2, {});
    click(0, Qt::ControlModifier);
    EXPECT_EQ(extender.GetSelectedKeys(), QStringList({QString::number(cy), QString::number(ada)}));
    EXPECT_TRUE(detached.GetSelectedKeys().isEmpty());
    EXPECT_FALSE(extender.IsSingleSelection());

    // Starts a new selection from Ben, the middle row. The two clicks then add Cy and Ada and
    // leave the cursor on row 0, away from the row selected first.
    view->DataSet().SetRecNo(1);
    grid->SelectFocusedRow(); // as a view does after a delete
    click(2, Qt::ControlModifier);
    click(0, Qt::ControlModifier);
    ASSERT_EQ(view->DataSet().RecNo(), 0);
    // Ben's id was not kept when he was added, so it is read from the first field of row 1. The
    // ids follow the order of selection, while SelectedRows below is sorted by row.
    EXPECT_EQ(extender.GetSelectedIDs(), QList<int>({view->DataSet().ValueAt(1, 0).toInt(), cy, ada}));
    EXPECT_EQ(view->DataSet().RecNo(), 0); // the cursor is back where it was
    EXPECT_EQ(grid->SelectedRows(), QList<int>({0, 1, 2}));
    EXPECT_TRUE(detached.GetSelectedIDs().isEmpty());

    extender.SelectFocusedRow();
    EXPECT_TRUE(extender.IsSingleSelection());

    grid->SetSortColumns({{1, sdDescending}, {0, sdAscending}});
    TDataSetSortInfo sortInfo;
    // A leftover key that GetSortInfo has to clear. The clause then holds only the grid's two
    // columns, with DESC written out and ascending left unmarked.
    sortInfo.Add(QStringLiteral("C_Stale"), sdAscending);
    extender.GetSortInfo(sortInfo);
    EXPECT_EQ(sortInfo.GetOrderByClause(), QStringLiteral(" ORDER BY C_Company DESC,C_Title"));
}
