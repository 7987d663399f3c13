// The main window as the record editors' navigator: it answers for the
// record view that is its page, and tells its listeners of the view's
// changes and of every page switch.
#include "pages/InfoViewBaseForm.h"
#include "MainForm.h"
#include "ViewTestSupport.h"

#include "Note.h"

namespace {

class MainFormRecordNavigatorTest : public ViewFileTest
{
};

} // namespace

TEST_F(MainFormRecordNavigatorTest, ForwardsToTheRecordViewAndTellsItsListeners)
{
    auto first = NewRecord<TNote>(QStringLiteral("A"));
    TMainForm form;
    ASSERT_EQ(CurrentInfoRecordNavigator(), &form);
    int told = 0;
    form.AddChangeListener(TInfoRecordNavigatorChange(TMethodId::Of(this, &told),
                                                      [&told](IInfoRecordNavigator *) { ++told; }));
    auto *view = dynamic_cast<TInfoViewBaseForm *>(
        form.ShowWorkPage(TInfoViewBaseForm::WorkPageClassOf(TNote::StaticInfoClass())));
    ASSERT_NE(view, nullptr);
    form.FinishShowWorkPage();
    view->ShowAll();
    EXPECT_GT(told, 0);
    EXPECT_EQ(form.GetInfoType(), TNote::StaticInfoClass().GetInfoTypeID());
    // One row: nothing to step to.
    EXPECT_FALSE(form.CanNext(first->GetID()));

    told = 0;
    auto second = NewRecord<TNote>(QStringLiteral("B"));
    EXPECT_GT(told, 0);
    EXPECT_TRUE(form.CanNext(first->GetID()));
    EXPECT_EQ(form.Last(first->GetID()), second->GetID());

    told = 0;
    form.ShowWorkPage(WorkPageClassOf<TPendingWorkPageForm>(QStringLiteral("TPendingWorkPageForm")));
    form.FinishShowWorkPage();
    EXPECT_GT(told, 0);
    EXPECT_EQ(form.GetInfoType(), NoneID);
    EXPECT_FALSE(form.CanFirst(first->GetID()));
    EXPECT_ANY_THROW(form.Next(first->GetID()));
}
