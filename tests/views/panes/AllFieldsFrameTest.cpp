// The details pane: field ranges, category rows, the contact's own ranges
// and masked secrets.
#include "panes/ContactAllFieldsFrame.h"
#include "lists/InfoViewDataSet.h"
#include "panes/RecordAllFieldsFrames.h"
#include "ViewTestSupport.h"

#include "Contact.h"
#include "EmailAccount.h"

#include <QStandardItem>

namespace {

class AllFieldsFrameTest : public ViewFileTest
{
protected:
    // The caller owns the data set and has to keep it alive while a frame shows its cursor object,
    // because SetInfo is given a plain pointer to it.
    std::unique_ptr<TInfoViewDataSet> AllOf(const TInfoClass &infoClass)
    {
        TInfoViewDataSet::TArgs args{NoneID};
        args.showAll = true;
        return TInfoViewDataSet::Create(infoClass, args);
    }
};

} // namespace

TEST_F(AllFieldsFrameTest, FilledRangeHidesEmptyCategoriesAndAllBringsThemBack)
{
    auto account = TEmailAccount::Create();
    Prepare(*account, QStringLiteral("me@example.com"), NoneID);
    account->DataSet().FieldByName(QStringLiteral("C_IncomingHost")).SetAsString(QStringLiteral("imap.example.com"));
    // Only blanks count as empty too.
    account->DataSet().FieldByName(QStringLiteral("C_WebmailURL")).SetAsString(QString());
    account->Save();
    auto rows = AllOf(TEmailAccount::StaticInfoClass());
    // The lookup yields a factory, called at once with a null parent, so the unique_ptr is the
    // sole owner and the cast pointer below merely borrows the frame.
    std::unique_ptr<TInfoDetailsFrame> made(
        TInfoDetailsFrame::DetailsFrameClassOf(TEmailAccount::StaticInfoClass())(nullptr));
    auto *frame = dynamic_cast<TInfoAllFieldsFrame *>(made.get());
    ASSERT_NE(frame, nullptr);
    frame->SetInfo(dynamic_cast<TInfoObject *>(&rows->CursorObject()));
    // The expectations fix the meaning of the numbers: range 1 shows filled fields, range 2 empty
    // ones and range 0 everything.
    frame->SetFieldRange(1);
    EXPECT_TRUE(frame->IsRowVisible(QStringLiteral("grdAllFieldsIncomingServer")));
    EXPECT_TRUE(frame->IsRowVisible(QStringLiteral("grdAllFieldsC_IncomingHost")));
    EXPECT_FALSE(frame->IsRowVisible(QStringLiteral("grdAllFieldsC_WebmailURL")));
    // A category shows exactly when one of its rows does.
    for (int range : {1, 2}) {
        frame->SetFieldRange(range);
        bool anyVisible = false;
        // A category row stands before its own rows, so walking backwards meets the rows first and
        // the category has its answer ready. For A, a1, a2, B, b1 the walk is b1, B, a2, a1, A: B
        // is checked against b1, then the flag is reset and gathers a2 and a1 for A.
        for (auto row = frame->Rows().rbegin(); row != frame->Rows().rend(); ++row) {
            if (!row->category) {
                anyVisible = anyVisible || frame->IsRowVisible(row->name);
                continue;
            }
            EXPECT_EQ(frame->IsRowVisible(row->name), anyVisible) << row->name.toStdString();
            anyVisible = false;
        }
    }
    frame->SetFieldRange(2);
    EXPECT_TRUE(frame->IsRowVisible(QStringLiteral("grdAllFieldsC_WebmailURL")));
    EXPECT_FALSE(frame->IsRowVisible(QStringLiteral("grdAllFieldsC_IncomingHost")));
    frame->SetFieldRange(0);
    for (const auto &row : frame->Rows())
        EXPECT_TRUE(frame->IsRowVisible(row.name)) << row.name.toStdString();
}

// One expectation: with the given range set, the named row is visible or not.
struct ContactRangeCase
{
    int range;
    const char *row;
    bool visible;
};

class ContactRanges : public AllFieldsFrameTest, public ::testing::WithParamInterface<ContactRangeCase>
{
};

// Only the gender, the home phone and what Prepare sets are filled in, so the other rows named in
// the cases stand for empty fields.
TEST_P(ContactRanges, RowBelongsToRange)
{
    auto contact = TContact::Create();
    Prepare(*contact, QStringLiteral("Ms"), NoneID);
    contact->DataSet().FieldByName(QStringLiteral("C_Gender")).SetAsInteger(2);
    contact->DataSet().FieldByName(QStringLiteral("C_HomePhone")).SetAsString(QStringLiteral("555"));
    contact->Save();
    auto rows = AllOf(TContact::StaticInfoClass());
    TContactAllFieldsFrame frame;
    frame.SetInfo(dynamic_cast<TInfoObject *>(&rows->CursorObject()));
    frame.SetFieldRange(GetParam().range);
    EXPECT_EQ(frame.IsRowVisible(QString::fromLatin1(GetParam().row)), GetParam().visible);
}

// Ranges 3 and 4 choose by kind of field, not by content: the home fax is empty and still belongs
// to range 4. The home phone is in range 4 and, being filled, in range 1 as well.
INSTANTIATE_TEST_SUITE_P(
    Contact, ContactRanges,
    ::testing::Values(ContactRangeCase{4, "grdAllFieldsC_HomePhone", true},
                      ContactRangeCase{4, "grdAllFieldsC_HomeFax", true},
                      ContactRangeCase{4, "grdAllFieldsC_PersonalWebPage", false},
                      ContactRangeCase{3, "grdAllFieldsC_BusinessFax", true},
                      ContactRangeCase{3, "grdAllFieldsC_Company", false},
                      ContactRangeCase{3, "grdAllFieldsC_Email", false},
                      // Gender 2 is "not given": empty, not filled.
                      ContactRangeCase{1, "grdAllFieldsC_Gender", false},
                      ContactRangeCase{2, "grdAllFieldsC_Gender", true},
                      ContactRangeCase{1, "grdAllFieldsC_HomePhone", true}));

TEST_F(AllFieldsFrameTest, SecretsShowMaskedAndStayClearInTheRow)
{
    auto account = TEmailAccount::Create();
    Prepare(*account, QStringLiteral("me@example.com"), NoneID);
    account->DataSet().FieldByName(QStringLiteral("C_IncomingPassword")).SetAsString(QStringLiteral("s3cret"));
    account->Save();
    auto rows = AllOf(TEmailAccount::StaticInfoClass());
    // The frame is built directly, with the names of the encrypted fields as its second argument;
    // the password is one of the fields expected to be masked.
    TRecordAllFieldsFrame frame(RecordViewTables::EmailAccountBands(), TEmailAccount::GetEncryptedFieldNames());
    frame.SetInfo(dynamic_cast<TInfoObject *>(&rows->CursorObject()));
    // Secret and mask are both six characters long, so this does not settle whether the mask
    // follows the length of the value.
    EXPECT_EQ(frame.RowText(QStringLiteral("grdAllFieldsC_IncomingPassword")), QStringLiteral("******"));
    // Masking is a matter of display: the data set behind the frame still has to return the clear
    // text.
    EXPECT_EQ(rows->DataSet().FieldByName(QStringLiteral("C_IncomingPassword")).AsString(), QStringLiteral("s3cret"));
}

// What the pane shows is the record's value now: at once while it is shown,
// on showing when it was hidden, and nothing once the record is gone.
TEST_F(AllFieldsFrameTest, ShownValuesFollowTheRecordUntilItGoes)
{
    auto contact = TContact::Create();
    Prepare(*contact, QStringLiteral("Ms"), NoneID);
    TContactAllFieldsFrame frame;
    frame.SetInfo(contact.get());
    frame.show();
    // Reads the value column beside the row's name item. A missing row gives "no row", so it
    // cannot pass for the empty value expected at the end.
    const auto shown = [&frame]() {
        const TInfoAllFieldsFrame::TRow *row = frame.FindRow(QStringLiteral("grdAllFieldsC_Title"));
        return row ? row->item->index().siblingAtColumn(1).data().toString() : QStringLiteral("no row");
    };
    // This reference points into the contact's data set and must not be used once the contact is
    // reset.
    TField &title = contact->DataSet().FieldByName(QStringLiteral("C_Title"));
    title.SetAsString(QStringLiteral("Dr"));
    EXPECT_EQ(shown(), QStringLiteral("Dr"));
    frame.hide();
    title.SetAsString(QStringLiteral("Prof"));
    frame.show();
    EXPECT_EQ(shown(), QStringLiteral("Prof"));

    // The record is destroyed while the frame still has it as its info. The refresh must then find
    // it gone and leave the row in place with an empty value.
    contact.reset();
    frame.RefreshInfo();
    EXPECT_EQ(shown(), QString());
    frame.SetInfo(nullptr);
}
