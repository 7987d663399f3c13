// The Contact options page: the IM-title checks, the day counts and which
// saves report a change.
#include "options/ContactOptionsFrame.h"
#include "OptionsPageRegistry.h"
#include "ViewTestSupport.h"

#include "util/ycMsgBoxRecorder.h"
#include "ycOptions.h"
#include "ycOptionsNotification.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

class ContactOptionsFrameTest : public ViewFileTest
{
protected:
    void SetUp() override
    {
        ViewFileTest::SetUp();
        TOptionsPageFactory factory = TOptionsPageRegistry::Factory(opiContact);
        ASSERT_TRUE(factory);
        page.reset(dynamic_cast<TContactOptionsFrame *>(factory(nullptr)));
        ASSERT_NE(page, nullptr);
        page->LoadOptions();
    }
    void TearDown() override
    {
        page.reset();
        ViewFileTest::TearDown();
    }

    QLineEdit *Edit(const char *name) const { return page->findChild<QLineEdit *>(QString::fromLatin1(name)); }

    std::unique_ptr<TContactOptionsFrame> page;
};

} // namespace

TEST_F(ContactOptionsFrameTest, IMTitlesMustBeFilledAndDistinct)
{
    struct Case
    {
        const char *name;
        QStringList titles;
        QString message; // empty: the page may be left
        const char *focus;
    };
    const QList<Case> cases = {
        {"distinct", {"ICQ", "MSN", "AIM", "Yahoo"}, {}, nullptr},
        {"blank third", {"ICQ", "MSN", "  ", "Yahoo"}, "Name cannot be empty!", "edtIM3Title"},
        {"case only", {"ICQ", "msn", "AIM", " MSN "}, "Name cannot be duplicate!", "edtIM2Title"},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < 4; ++i)
            Edit(qPrintable(QStringLiteral("edtIM%1Title").arg(i + 1)))->setText(c.titles[i]);
        messages->Clear();
        TOptionsBaseFrame *shown = nullptr;
        const bool leaves = page->CheckBeforeLeave([&shown](TOptionsBaseFrame *p) { shown = p; });
        EXPECT_EQ(leaves, c.message.isEmpty()) << c.name;
        if (c.message.isEmpty())
            continue;
        EXPECT_EQ(messages->LastText(), c.message) << c.name;
        EXPECT_EQ(shown, page.get()) << c.name;
        EXPECT_EQ(Edit(c.focus)->selectedText(), Edit(c.focus)->text()) << c.name;
    }
}

TEST_F(ContactOptionsFrameTest, DayCountsAreClampedWithoutAnError)
{
    const QList<QPair<QString, int>> cases = {{"250", 100}, {"abc", 0}, {"-5", 0}, {" 42 ", 42}};
    for (const auto &[typed, kept] : cases) {
        QLineEdit *days = Edit("edtDefaultRemindBirthdayBeforeDays");
        days->setText(typed);
        emit days->editingFinished();
        EXPECT_EQ(days->text(), QString::number(kept)) << qPrintable(typed);
    }
    EXPECT_EQ(messages->Boxes().size(), 0);
    page->SaveOptions();
    EXPECT_EQ(TOptions::Instance().GetDefaultRemindBirthdayBeforeDays(), 42);
}

TEST_F(ContactOptionsFrameTest, SaveReportsTheContactBitOnlyWhenAValueDiffers)
{
    EXPECT_EQ(page->SaveOptions(), 0);
    page->findChild<QComboBox *>(QStringLiteral("cbEnterContactNameKind"))->setCurrentIndex(1);
    Edit("edtIM1Title")->setText(QStringLiteral("  Chat  "));
    EXPECT_EQ(page->SaveOptions(), ockContact);
    EXPECT_EQ(TOptions::Instance().GetEnterContactNameKind(), 1);
    EXPECT_EQ(TOptions::Instance().GetIMTitle(1), QStringLiteral("Chat"));
    page->LoadOptions();
    EXPECT_EQ(page->SaveOptions(), 0);
}
