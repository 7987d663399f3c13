// Open editors are asked whether they may close when the user switches the
// navigation bar's panel; a file just opened (a repair reopens its file
// under the editors it carried over) shows its start page without asking.

#include "ShellInfoTypes.h"
#include "ShellServices.h"
#include "ShellTestUtils.h"
#include "util/ycMsgBoxRecorder.h"
#include "ycNavBar.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(EditorsOnPanelSwitch, TheUsersSwitchAsksThemAFileJustOpenedDoesNot)
{
    TMsgBoxRecorder boxes;
    const std::unique_ptr<TMainForm> form = ShowMainForm();
    int asked = 0;
    TShellServices::SetEditorWindows([&asked]() { return ++asked, true; }, []() {});
    form->ShowWorkPageOfKind(wpkInfo, TShellInfoTypes::GetInfoTypeID(QStringLiteral("TContact")));
    EXPECT_EQ(asked, 1);

    form->FileClosing();
    form->FileOpened();
    EXPECT_EQ(form->NavBar()->ActivePanel()->objectName(), "pnlCalendars");
    EXPECT_EQ(asked, 1);

    QTest::mouseClick(form->findChild<QWidget *>(QStringLiteral("btnpnlTask")), Qt::LeftButton);
    EXPECT_EQ(form->NavBar()->ActivePanel()->objectName(), "pnlTask");
    EXPECT_EQ(asked, 2);
    TShellServices::SetEditorWindows({}, {});
}

} // namespace
