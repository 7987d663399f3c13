// Object lists that a dialog edits before writing, and the record clipboard.
#include "DomainDataSetTestSupport.h"

#include "domain/ycDomainClipboard.h"
#include "domain/ycDomainObjectList.h"

namespace {

class DomainObjectListTest : public DomainViewTest
{
protected:
    int AddPlain(const QString &title)
    {
        auto plain = TPlain::Create();
        plain->SetName(title);
        plain->Save();
        return plain->GetID();
    }
    // Compares names exactly, including case, and returns null when no item matches.
    static TDomainObject *ItemNamed(const TDomainObjectList &list, const QString &name)
    {
        for (TDomainObject *object : list)
            if (object->GetName() == name)
                return object;
        return nullptr;
    }
};

TEST_F(DomainObjectListTest, MarkedItemsAreDeletedBeforeTheOthersAreSaved)
{
    rule.unique = true;
    // As in a category table: the file itself refuses a second "Work".
    connection->ExecSQL(QStringLiteral("CREATE UNIQUE INDEX IX_PlainTitle ON T_Plain (C_Title)"));
    // The id of the old "Work" is kept to tell it from its replacement of the same name after
    // saving.
    const int work = AddPlain("Work");
    AddPlain("Home");
    TDomainDataSet rows(connection->OpenQuery(QStringLiteral("SELECT * FROM T_Plain ORDER BY C_ID"), ckDetached),
                        QStringLiteral("TPlain"));
    auto list = TDomainObjectList::CreateFromDataSet(rows);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_FALSE(list->HasChanges());

    // A dialog replaces "Work" by a new entry of the same name.
    list->MarkDeleted(ItemNamed(*list, "Work"));
    auto fresh = TPlain::Create();
    fresh->SetName(QStringLiteral("Work"));
    // The list takes ownership, and the returned plain pointer stays usable for as long as the
    // item is in the list.
    TPlain *replacement = list->Add(std::move(fresh));
    EXPECT_NO_THROW(list->ValidateItem(replacement)) << "marked items do not count as duplicates";
    auto another = TPlain::Create();
    // Differs from the kept item "Home" only in case, so the duplicate check has to ignore case.
    // The object is validated without being added to the list.
    another->SetName(QStringLiteral("home"));
    EXPECT_THROW(list->ValidateItem(another.get()), Exception) << "kept items do";

    auto scratch = TPlain::Create();
    scratch->SetName(QStringLiteral("Scratch"));
    // An item that is both new and marked has no row in the file, so saving must neither insert
    // nor delete anything for it.
    list->MarkDeleted(list->Add(std::move(scratch)));
    list->Add(TPlain::Create()); // new and untouched: nothing to write
    EXPECT_TRUE(list->HasChanges());

    // The old "Work" must leave the file before the new one is inserted, or the unique index would
    // refuse the insert. Two rows remain: "Home" and the replacement, which the next check finds
    // by its different id.
    list->SaveChanges();
    EXPECT_EQ(CountRows("T_Plain"), 2);
    EXPECT_EQ(CountRows("T_Plain", QStringLiteral("C_Title = 'Work' AND C_ID <> %1").arg(work)), 1);
    EXPECT_FALSE(list->HasChanges());
    // Saving again must write nothing; an item still taken for new would be inserted a second
    // time.
    list->SaveChanges();
    EXPECT_EQ(CountRows("T_Plain"), 2);
}

TEST_F(DomainObjectListTest, ItemsAreGuarded)
{
    TDomainObjectList list;
    TPlain *item = list.Add(TPlain::Create());
    auto outsider = TPlain::Create();
    for (const auto &misuse : std::initializer_list<std::function<void()>>{
             [&] { list.Add(static_cast<TDomainObject *>(item)); },
             [&] { list.MarkDeleted(outsider.get()); },
         }) {
        try {
            misuse();
            ADD_FAILURE() << "misuse was accepted";
        } catch (const EAssertionFailed &e) {
            EXPECT_TRUE(e.Message().contains("ycDomainObjectList")) << e.Message().toStdString();
        }
    }
    list.MarkDeleted(item);
    // Delete frees the item, so a pointer left in the marked list would dangle and be used by the
    // next save.
    list.Delete(0);
    EXPECT_EQ(list.DeletedCount(), 0) << "a freed item leaves the marked list too";
}

class DomainClipboardTest : public DomainViewTest
{
protected:
    void SetUp() override
    {
        DomainViewTest::SetUp();
        TDomainClipboard::Instance().Clear();
    }
    void TearDown() override
    {
        TDomainClipboard::Instance().Clear();
        DomainViewTest::TearDown();
    }
    // The clipboard is a single shared instance that outlives each test, so the fixture clears it
    // before and after.
    TDomainClipboard &clipboard = TDomainClipboard::Instance();
};

TEST_F(DomainClipboardTest, PastingTheSameCopyTwiceGivesTwoNewRecords)
{
    const int a = AddSample("a", 5);
    auto view = OpenView();
    EXPECT_FALSE(clipboard.Paste("TSample", {}, nullptr)) << "nothing stored";

    clipboard.CopyObject(*TSample::Create(a));
    EXPECT_TRUE(clipboard.HasData("TSample"));
    EXPECT_FALSE(clipboard.HasData("TPlain"));

    QList<int> idsBeforeSave;
    // The callback runs on each new object before it is saved, which is why it sees NoneID both
    // times. Its count of 9 replaces the copied 5, and that tells the two pasted records from the
    // original.
    const auto intoFolder = [&idsBeforeSave](TDomainObject *object) {
        idsBeforeSave << object->GetID();
        object->SetInteger(QStringLiteral("C_Count"), 9);
    };
    EXPECT_TRUE(clipboard.Paste("TSample", intoFolder, nullptr));
    EXPECT_TRUE(clipboard.Paste("TSample", intoFolder, nullptr));
    EXPECT_EQ(idsBeforeSave, (QList<int>{NoneID, NoneID}));
    EXPECT_EQ(CountRows("T_Sample", QStringLiteral("C_Name = 'a' AND C_Count = 9 AND C_ID <> %1").arg(a)), 2);
    EXPECT_EQ(ValueOf("SELECT COUNT(DISTINCT C_ID) FROM T_Sample").toInt(), 3);
    EXPECT_EQ(Names(*view), (QStringList{"a", "a", "a"}));
}

TEST_F(DomainClipboardTest, CuttingStopsWithoutChangeWhenOneRecordRefuses)
{
    const int a = AddSample("a"), keep = AddSample("keep me"), c = AddSample("c");
    auto view = OpenView();
    // Record a comes before the refusing one and must still be there afterwards, so a refusal may
    // not leave a part of the cut done. The clipboard stays empty too.
    EXPECT_FALSE(clipboard.CutObjects("TSample", {a, keep, c}, nullptr));
    EXPECT_EQ(messages.LastText(), "This record is in use.");
    EXPECT_EQ(CountRows("T_Sample"), 3);
    EXPECT_FALSE(clipboard.HasData("TSample"));
    EXPECT_FALSE(clipboard.CutObject(*TSample::Create(keep), nullptr));
    EXPECT_FALSE(clipboard.HasData("TSample"));

    // The ids are given as c, a, and the clipboard keeps that order; the pastes below rely on c
    // coming first.
    EXPECT_TRUE(clipboard.CutObjects("TSample", {c, a}, nullptr));
    EXPECT_EQ(Names(*view), (QStringList{"keep me"}));

    // Pasting stops at the first record that fails validation; the ones
    // before it stay saved.
    int calls = 0;
    // Blanks the name of the second record, a, so c is saved and the name rule then refuses a.
    const auto blankSecond = [&calls](TDomainObject *object) {
        if (++calls == 2)
            object->SetName(QString());
    };
    messages.Clear();
    EXPECT_FALSE(clipboard.Paste("TSample", blankSecond, nullptr));
    EXPECT_EQ(messages.Texts(), (QStringList{"Name cannot be empty!"}));
    EXPECT_EQ(Names(*view), (QStringList{"keep me", "c"}));
    // A failed paste leaves the clipboard as it was, blanked name included: both records come out
    // again with their stored names, which adds a second c and then a.
    EXPECT_TRUE(clipboard.Paste("TSample", {}, nullptr));
    EXPECT_EQ(Names(*view), (QStringList{"keep me", "c", "c", "a"}));
}

} // namespace
