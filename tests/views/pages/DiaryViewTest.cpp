// The diary page: the date-range navigator over the diary view, the tree
// kept current as entries are saved, the range surviving a reload, and the
// entry pane's contact and category links saved with the entry.
#include "navigators/DateRangeTreeNode.h"
#include "navigators/DiaryNavigatorFrame.h"
#include "pages/DiaryViewForm.h"
#include "editors/EditDiaryFrame.h"
#include "editors/EditInfoContactsCategoriesFrame.h"
#include "dialogs/SelectCategoriesForm.h"
#include "dialogs/SelectContactsForm.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "Diary.h"
#include "db/ycDB.h"
#include "databound/ycDBEdit.h"
#include "ycFolder.h"
#include "grid/ycGridModel.h"
#include "grid/ycGridView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

using Node = TDateRangeTreeNode;

// Sunday 15 March 2026, in the afternoon.
const TDateTime Afternoon = EncodeDateTime(2026, 3, 15, 15, 30, 0, 0);

// A page listener whose page refuses to be left.
class TRefusingListener : public TTestPageListener
{
public:
    bool CanLeaveWorkPage(QString &reason) override
    {
        if (!refuse)
            return TTestPageListener::CanLeaveWorkPage(reason);
        reason = QStringLiteral("Finish the row first.");
        return false;
    }
    bool refuse = false;
};

class DiaryViewTest : public ViewFileTest
{
protected:
    void SetUp() override
    {
        ViewFileTest::SetUp();
        SetNowProvider([]() { return Afternoon; });
    }
    void TearDown() override
    {
        // The view saves its state while the file is still open.
        navigator.reset();
        listener.ShowWorkPage(WorkPageClassOf<TWorkPageBaseForm>(QStringLiteral("TWorkPageBaseForm")));
        listener.FinishShowWorkPage();
        SetNowProvider({});
        ViewFileTest::TearDown();
    }

    int NewDiary(int year, int month, int day, const QString &title)
    {
        auto diary = TDiary::Create();
        diary->SetDate(EncodeDate(year, month, day));
        diary->SetName(title);
        diary->GetFolders().Add(RootFolderOf(TDiary::StaticInfoClass()), QStringLiteral("Diary"));
        diary->Save();
        return diary->GetID();
    }

    // The navigator with the diary page shown.
    void Show()
    {
        navigator = std::make_unique<TDiaryNavigatorFrame>();
        navigator->SetListener(&listener);
        navigator->Activate();
        QCoreApplication::processEvents();
    }
    TDiaryViewForm *View() { return dynamic_cast<TDiaryViewForm *>(listener.GetCurrentWorkPage()); }

    void Select(int year, int low)
    {
        QTreeWidget *tree = navigator->DateRangeTree();
        TDateRangeTreeNode *node = year == 0 ? Fixed(low) : navigator->FindNode(year, low);
        ASSERT_NE(node, nullptr);
        tree->setCurrentItem(node);
    }
    TDateRangeTreeNode *Fixed(int kind) const
    {
        QTreeWidgetItem *root = navigator->DateRangeTree()->topLevelItem(0);
        return static_cast<TDateRangeTreeNode *>(kind == 0 ? root : root->child(kind - 1));
    }

    QStringList ShownTitles()
    {
        TycGridView *grid = View()->GetGridView();
        const int column = grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Title"));
        QStringList titles;
        for (int row = 0; row < grid->Model().rowCount(); ++row)
            titles << grid->Model().data(grid->Model().index(row, column), Qt::DisplayRole).toString();
        titles.sort();
        return titles;
    }

    // The values of the root's children after the fixed ranges, each year
    // followed by its months.
    QList<quint32> DatedNodes() const
    {
        QList<quint32> values;
        QTreeWidgetItem *root = navigator->DateRangeTree()->topLevelItem(0);
        for (int i = Node::FixedKindCount - 1; i < root->childCount(); ++i) {
            auto *year = static_cast<TDateRangeTreeNode *>(root->child(i));
            values << year->Value();
            for (int j = 0; j < year->childCount(); ++j)
                values << static_cast<TDateRangeTreeNode *>(year->child(j))->Value();
        }
        return values;
    }

    TRefusingListener listener;
    std::unique_ptr<TDiaryNavigatorFrame> navigator;
};

} // namespace

TEST_F(DiaryViewTest, TreeListsTheFixedRangesThenTheYearsAndMonthsWithEntries)
{
    NewDiary(2026, 3, 1, QStringLiteral("March"));
    NewDiary(2025, 11, 2, QStringLiteral("November"));
    NewDiary(2025, 11, 20, QStringLiteral("November again"));
    const int deleted = NewDiary(2024, 6, 1, QStringLiteral("Binned"));
    TDiary::Create(deleted)->Delete();
    Show();
    QTreeWidget *tree = navigator->DateRangeTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("All Diaries"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(tree->currentItem(), root);
    QStringList fixed;
    for (int i = 0; i < Node::FixedKindCount - 1; ++i)
        fixed << root->child(i)->text(0);
    EXPECT_EQ(fixed, QStringList({"Today", "Current Month", "Current Year", "Last 7 Days", "Last 30 Days"}));
    // The binned entry's year is not listed.
    EXPECT_EQ(DatedNodes(), QList<quint32>({Node::YearValue(2025), Node::MonthValue(2025, 11), Node::YearValue(2026),
                                            Node::MonthValue(2026, 3)}));
    EXPECT_EQ(navigator->FindNode(2025, 11)->text(0), QLocale::system().standaloneMonthName(11));
    EXPECT_EQ(listener.captions.last(), QStringLiteral("Diary"));
    EXPECT_EQ(ShownTitles(), QStringList({"March", "November", "November again"}));
}

TEST_F(DiaryViewTest, RangesFilterTheViewAndTheRangeSurvivesARefresh)
{
    for (const auto &[day, title] : {std::pair{8, "8 March"}, std::pair{9, "9 March"}, std::pair{15, "15 March"},
                                     std::pair{16, "16 March"}})
        NewDiary(2026, 3, day, QString::fromLatin1(title));
    NewDiary(2026, 2, 20, QStringLiteral("20 February"));
    Show();
    ASSERT_NE(View(), nullptr);

    // On 15 March the last seven days are 9 March up to, not including, 16 March.
    Select(0, Node::drkLast7Days);
    EXPECT_EQ(ShownTitles(), QStringList({"15 March", "9 March"}));
    Select(2026, 2);
    EXPECT_EQ(ShownTitles(), QStringList({"20 February"}));
    Select(0, Node::drkToday);
    EXPECT_EQ(ShownTitles(), QStringList({"15 March"}));
    // A reload (an import, a changed layout) asks the navigator again.
    View()->Refresh();
    EXPECT_EQ(ShownTitles(), QStringList({"15 March"}));
    EXPECT_EQ(navigator->GetFilterCondition(), Node::Condition(Node::FixedValue(Node::drkToday), Afternoon,
                                                                *GetCurrentConnection()));
    Select(0, Node::drkAll);
    EXPECT_TRUE(navigator->GetFilterCondition().isEmpty());
    EXPECT_EQ(ShownTitles().size(), 5);
}

TEST_F(DiaryViewTest, ARefusalToLeaveThePageSelectsThePreviousRangeAgain)
{
    NewDiary(2026, 3, 15, QStringLiteral("Today"));
    Show();
    Select(0, Node::drkToday);
    listener.refuse = true;
    Select(0, Node::drkCurrentYear);
    // The selection goes back once the tree's change is over.
    QCoreApplication::processEvents();
    EXPECT_EQ(navigator->SelectedNode(), Fixed(Node::drkToday));
    EXPECT_EQ(messages->LastText(), QStringLiteral("Finish the row first."));
    EXPECT_EQ(ShownTitles(), QStringList({"Today"}));
}

namespace {

struct TNewMonthCase
{
    const char *name;
    int year;
    int month;
    QList<quint32> nodes;
};

class DiaryNewMonth : public DiaryViewTest, public ::testing::WithParamInterface<TNewMonthCase>
{
};

} // namespace

// The tree starts with November 2025 and March 2026.
TEST_P(DiaryNewMonth, AFirstEntryOfANewMonthAddsItsNodeInOrder)
{
    NewDiary(2025, 11, 2, QStringLiteral("November"));
    NewDiary(2026, 3, 1, QStringLiteral("March"));
    Show();
    NewDiary(GetParam().year, GetParam().month, 10, QStringLiteral("New"));
    EXPECT_EQ(DatedNodes(), GetParam().nodes);
    // A second entry of that month adds nothing.
    NewDiary(GetParam().year, GetParam().month, 11, QStringLiteral("Another"));
    EXPECT_EQ(DatedNodes(), GetParam().nodes);
}

INSTANTIATE_TEST_SUITE_P(
    Months, DiaryNewMonth,
    ::testing::Values(
        TNewMonthCase{"BeforeALaterMonth", 2026, 1,
                      {Node::YearValue(2025), Node::MonthValue(2025, 11), Node::YearValue(2026),
                       Node::MonthValue(2026, 1), Node::MonthValue(2026, 3)}},
        TNewMonthCase{"AfterTheLastMonthOfItsYear", 2025, 12,
                      {Node::YearValue(2025), Node::MonthValue(2025, 11), Node::MonthValue(2025, 12),
                       Node::YearValue(2026), Node::MonthValue(2026, 3)}},
        TNewMonthCase{"NewYearBeforeTheOthers", 2024, 5,
                      {Node::YearValue(2024), Node::MonthValue(2024, 5), Node::YearValue(2025),
                       Node::MonthValue(2025, 11), Node::YearValue(2026), Node::MonthValue(2026, 3)}},
        TNewMonthCase{"NewYearAtTheEnd", 2027, 2,
                      {Node::YearValue(2025), Node::MonthValue(2025, 11), Node::YearValue(2026),
                       Node::MonthValue(2026, 3), Node::YearValue(2027), Node::MonthValue(2027, 2)}}),
    [](const ::testing::TestParamInfo<TNewMonthCase> &info) { return std::string(info.param.name); });

TEST_F(DiaryViewTest, AnEntryMovedToANewMonthAddsItsNode)
{
    const int id = NewDiary(2026, 3, 1, QStringLiteral("March"));
    Show();
    auto diary = TDiary::Create(id);
    diary->SetDate(EncodeDate(2026, 7, 4));
    diary->Save();
    EXPECT_NE(navigator->FindNode(2026, 7), nullptr);
    EXPECT_NE(navigator->FindNode(2026, 3), nullptr); // months stay
}

TEST_F(DiaryViewTest, ViewShowsIconDateAndTitleWithoutFolderCommands)
{
    NewDiary(2026, 3, 15, QStringLiteral("Sunny day"));
    Show();
    TDiaryViewForm *view = View();
    ASSERT_NE(view, nullptr);
    TycGridView *grid = view->GetGridView();
    QStringList captions;
    for (int column : grid->ColumnOrder())
        captions << grid->Column(column).caption;
    EXPECT_EQ(captions, QStringList({"Icon", "Date", "Title"}));
    EXPECT_FALSE(view->IsCopyToFolderVisible());
    EXPECT_FALSE(view->IsFoldersVisible());
    // An editor is registered: New and Open work.
    grid->SetFocusedRow(0);
    grid->SelectFocusedRow();
    EXPECT_TRUE(view->CanNew());
    EXPECT_TRUE(view->CanOpen());
    // The date is not edited in the grid, yet found, imported and exported.
    const int date = grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Date"));
    EXPECT_FALSE(grid->Column(date).editable);
    EXPECT_TRUE(view->IsFindableColumn(date));
    EXPECT_TRUE(view->IsImportableColumn(date));
    EXPECT_TRUE(view->IsExportableColumn(date));
    QStringList importable;
    for (const auto &pair : view->GetImportableFields())
        importable << pair.FieldName;
    EXPECT_EQ(importable, QStringList({"C_IconKind", "C_Date", "C_Title"}));
    bool dateFindable = false;
    for (const auto &field : view->GetFindFields(1))
        dateFindable = dateFindable || field.FieldNames.contains(QStringLiteral("C_Date"));
    EXPECT_TRUE(dateFindable);
    // The lower pane is the entry's own frame, naming its day.
    auto *pane = dynamic_cast<TEditDiaryFrame *>(view->CommentFrame());
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->DayLabel()->text().isEmpty());
    EXPECT_TRUE(pane->WeekDayLabel()->text().startsWith(QStringLiteral("Week")));
    EXPECT_EQ(pane->TitleEdit()->text(), QStringLiteral("Sunny day"));
}

TEST_F(DiaryViewTest, LinksChosenInThePaneAreSavedWhenTheRowChanges)
{
    const int first = NewDiary(2026, 3, 14, QStringLiteral("First"));
    NewDiary(2026, 3, 15, QStringLiteral("Second"));
    NewRecord<TContact>(QStringLiteral("Ann"));
    auto category = TCategory::Create();
    category->SetInfoTypeID(TDiary::StaticInfoClass().GetInfoTypeID());
    category->SetName(QStringLiteral("Travel"));
    category->Save();
    Show();
    TDiaryViewForm *view = View();
    TycGridView *grid = view->GetGridView();
    ASSERT_EQ(grid->Model().rowCount(), 2);
    const int titleColumn = grid->ColumnIndexByName(QStringLiteral("grdListMainViewC_Title"));
    int firstRow = 0;
    while (grid->Model().data(grid->Model().index(firstRow, titleColumn), Qt::DisplayRole).toString()
           != QLatin1String("First"))
        ++firstRow;
    ASSERT_TRUE(grid->SetFocusedRow(firstRow));
    auto *pane = dynamic_cast<TEditDiaryFrame *>(view->CommentFrame());
    TEditInfoContactsCategoriesFrame *strip = pane->ContactsCategoriesFrame();

    QTimer::singleShot(0, []() {
        auto *form = qobject_cast<TSelectContactsForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        form->findChild<TycGridView *>(QStringLiteral("grdContactsMainView"))->SelectAllRows();
        form->findChild<QAction *>(QStringLiteral("actSelect"))->trigger();
        form->accept();
    });
    strip->findChild<QPushButton *>(QStringLiteral("btnContacts"))->click();
    QTimer::singleShot(0, []() {
        auto *form = qobject_cast<TSelectCategoriesForm *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        auto *list = form->findChild<QListWidget *>(QStringLiteral("lbCategories"));
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(Qt::Checked);
        form->accept();
    });
    strip->findChild<QPushButton *>(QStringLiteral("btnCategories"))->click();
    EXPECT_EQ(strip->ContactsEdit()->text(), QStringLiteral("Ann"));
    EXPECT_EQ(strip->CategoriesEdit()->text(), QStringLiteral("Travel"));

    const auto count = [first, this](const char *table) {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE C_InfoID = %2 AND C_InfoTypeID = %3")
                          .arg(QLatin1String(table))
                          .arg(first)
                          .arg(TDiary::StaticInfoClass().GetInfoTypeID()))
            .toInt();
    };
    EXPECT_EQ(count("T_InfoContact"), 0);
    // Leaving the row saves the entry with its links.
    ASSERT_TRUE(grid->SetFocusedRow(1 - firstRow));
    EXPECT_EQ(count("T_InfoContact"), 1);
    EXPECT_EQ(count("T_InfoCategory"), 1);
    listener.ShowWorkPage(WorkPageClassOf<TWorkPageBaseForm>(QStringLiteral("TWorkPageBaseForm")));
    listener.FinishShowWorkPage();
    Reopen();
    EXPECT_EQ(count("T_InfoContact"), 1);
    EXPECT_EQ(count("T_InfoCategory"), 1);
}
