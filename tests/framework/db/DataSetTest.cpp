/*
 * Pins down how a data set behaves as a cursor over rows in memory: moving, editing, sorting,
 * filtering, locating and telling its listeners. Many tests start from the same five contacts, act
 * through the public calls and compare visible ids, the current row or a log of what fired. An
 * edit opens with Edit, Insert or Append and ends with Post or Cancel; moving away ends it too, by
 * posting a modified row or dropping an untouched new one. The storage tests load rows through
 * lower-level calls and keep their own list of what each position should hold.
 */
#include "DataSetFixtures.h"
#include "db/ycDBUtils.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// Ids follow the load order and RecNo counts from 0, so id 3 is at RecNo 2 until a sort or filter
// changes that. "bob" and "Bob", "Acme" and "acme" are equal without case; row 4 has a NULL name;
// the photo of row 3 is empty while those of rows 2, 4 and 5 are NULL.
std::unique_ptr<TDataSet> Contacts()
{
    return MakeDataSet({Def("C_ID", TFieldType::Integer), Def("C_Name", TFieldType::String, 50),
                        Def("C_Company", TFieldType::String, 50), Def("C_Birthday", TFieldType::DateTime),
                        Def("C_Photo", TFieldType::Blob)},
                       {
                           {1, "bob", "Acme", 30000.0, QByteArray("\x01\x02", 2)},
                           {2, "Alice", "Zeta", QVariant(), QVariant()},
                           {3, "ärne", "acme", 30000.5, QByteArray()},
                           {4, QVariant(), "Beta", 1.0, QVariant()},
                           {5, "Bob", "Acme", 2.0, QVariant()},
                       });
}

// Records the events of a data set in order.
struct EventLog
{
    QStringList entries;
    void Attach(TDataSet &ds)
    {
        const std::pair<TDataSetEvent, const char *> names[] = {
            {TDataSetEvent::BeforePost, "BeforePost"},     {TDataSetEvent::AfterPost, "AfterPost"},
            {TDataSetEvent::BeforeDelete, "BeforeDelete"}, {TDataSetEvent::AfterDelete, "AfterDelete"},
            {TDataSetEvent::BeforeScroll, "BeforeScroll"}, {TDataSetEvent::AfterScroll, "AfterScroll"}};
        for (const auto &[event, name] : names) {
            const QString text = QString::fromLatin1(name);
            // The handler keeps a pointer to this log, so the log must stay where it is while the
            // data set can still fire events.
            ds.SetEventHandler(event, [this, text](TDataSet &) { entries << text; });
        }
    }
};

TEST(DataSetNavigation, FollowsTheCursorRulesOfBofAndEof)
{
    auto ds = Contacts();
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    QList<int> walked;
    // Eof turns true only when Next finds no further row, not on arriving at the last one, so the
    // loop still visits id 5.
    for (ds->First(); !ds->Eof(); ds->Next())
        walked << ds->FieldByName("C_ID").AsInteger();
    EXPECT_EQ(walked, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ds->RecNo(), 4) << "Next past the end stays on the last row";
    // One step back from the end state clears Eof and really moves, from the last row to the one
    // before it.
    ds->Prior();
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 4);
    ds->Last();
    EXPECT_TRUE(ds->Eof());
    // MoveBy returns the distance it covered: from RecNo 4 only four rows lie before, so -10 gives
    // -4, and running into the start sets Bof.
    EXPECT_EQ(ds->MoveBy(-10), -4);
    EXPECT_TRUE(ds->Bof());

    // With no rows both ends are true at once, moving changes nothing, and a field reads as NULL
    // instead of throwing.
    auto empty = MakeDataSet({Def("C_ID", TFieldType::Integer)}, {});
    EXPECT_TRUE(empty->Bof() && empty->Eof());
    empty->Next();
    EXPECT_TRUE(empty->Bof() && empty->Eof());
    EXPECT_TRUE(empty->FieldByName("C_ID").IsNull());
}

// Narrow data sets find a column by comparing names, wide ones (a contact
// row has some seventy columns) through an index: both must answer alike.
class DataSetFieldLookup : public ::testing::TestWithParam<int>
{
};

TEST_P(DataSetFieldLookup, FindsTheLastColumnOfANameInAnyLetterCase)
{
    std::vector<TFieldDef> defs;
    for (int i = 0; i < GetParam(); ++i)
        defs.push_back(Def(QStringLiteral("C_Column%1").arg(i).toUtf8().constData(), TFieldType::Integer));
    // Columns 0 and 2 of these last three differ only in case, so a lookup has two candidates; the
    // later one must win even when the earlier is spelled exactly as asked.
    defs.push_back(Def("C_Name", TFieldType::String, 20));
    defs.push_back(Def("C_Straße", TFieldType::String, 20));
    defs.push_back(Def("c_name", TFieldType::String, 20)); // a query may name a column twice
    auto ds = MakeDataSet(std::move(defs), {});
    const int last = ds->FieldCount() - 1;
    EXPECT_EQ(ds->FieldIndex("C_Column0"), 0);
    EXPECT_EQ(ds->FieldIndex("c_column0"), 0);
    EXPECT_EQ(ds->FieldIndex("C_Name"), last) << "the exact spelling finds the last namesake too";
    EXPECT_EQ(ds->FieldIndex("C_NAME"), last);
    EXPECT_EQ(ds->FieldIndex("c_name"), last);
    EXPECT_EQ(ds->FieldIndex("c_straße"), last - 1);
    // A missing name gives -1 or nullptr here, while FieldByName throws for it.
    EXPECT_EQ(ds->FieldIndex("C_Missing"), -1);
    EXPECT_EQ(ds->FindField("C_Missing"), nullptr);
}

// With the three named columns added, the sets have 6 and 73 columns.
INSTANTIATE_TEST_SUITE_P(NarrowAndWide, DataSetFieldLookup, ::testing::Values(3, 70));

// Rows share blocks of memory, and blocks freed by one data set serve the
// next whatever its columns; a loaded row keeps its non-NULL values only.
// Every value must stay with its own row and column across block edges,
// after deletes, inserts and edits (which may fill a NULL column), and a
// reused block must hold nothing of its former rows.
struct DataSetRowsCase
{
    int columns;
    int rows;
};

class DataSetRows : public ::testing::TestWithParam<DataSetRowsCase>
{
protected:
    // Even rows take the plain form with one slot per column. Odd rows pass a bit mask of their
    // non-NULL columns and get slots for those alone, so both ways of loading are mixed within one
    // data set.
    static std::unique_ptr<TDataSet> Load(int columns, int rows)
    {
        auto ds = std::make_unique<TDataSet>();
        std::vector<TFieldDef> defs;
        for (int c = 0; c < columns; ++c)
            defs.push_back(Def(QStringLiteral("C_%1").arg(c).toUtf8().constData(), TFieldType::String, 20));
        ds->SetFieldDefs(std::move(defs));
        // Sized after SetFieldDefs, since the number of mask words depends on the columns.
        std::vector<quint64> present(size_t(ds->LoadedRowWords()));
        for (int r = 0; r < rows; ++r) {
            if (r % 2 == 0) { // a row with a place for every value
                QVariant *values = ds->NewLoadedRow();
                for (int c = 0; c < columns; ++c)
                    values[c] = Expected(r, c);
                continue;
            }
            // The mask buffer is used again for each odd row; a bit left from the row before would
            // announce a value that is never written.
            std::fill(present.begin(), present.end(), 0);
            for (int c = 0; c < columns; ++c)
                if (!Text(r, c).isNull())
                    present[size_t(c) / 64] |= quint64(1) << (c % 64);
            // The slots are packed in column order, without holes for NULLs. In row 1 of seven
            // columns, columns 2 and 5 are NULL, so the five slots belong to 0, 1, 3, 4 and 6. In
            // the mask, column 69 is bit 5 of word 1.
            QVariant *next = ds->NewLoadedRow(present.data());
            for (int c = 0; c < columns; ++c)
                if (!Text(r, c).isNull())
                    *next++ = Text(r, c);
        }
        ds->EndLoad();
        return ds;
    }
    // NULL in a third of the odd rows' columns.
    static QString Text(int row, int column)
    {
        // The text names its own row and column, so a value that strays to another place is
        // noticed; a null QString stands for NULL.
        return row % 2 == 1 && (row + column) % 3 == 0 ? QString() : QStringLiteral("%1/%2").arg(row).arg(column);
    }
    static QVariant Expected(int row, int column)
    {
        // A null QString inside a QVariant would still be a valid variant of text type, so NULL is
        // given as an empty QVariant.
        const QString text = Text(row, column);
        return text.isNull() ? QVariant() : QVariant(text);
    }
    // The first wrong value, empty when all are right.
    static QString FirstWrong(const TDataSet &ds, const std::vector<int> &loadedRows)
    {
        // loadedRows maps a position to the number whose values it should hold, which lets the
        // check go on working after rows were deleted, added or rewritten. NULL is compared
        // separately, so that it cannot pass for an empty text.
        for (int r = 0; r < ds.RecordCount(); ++r)
            for (int c = 0; c < ds.FieldCount(); ++c)
                if (ds.ValueAt(r, c) != Expected(loadedRows[size_t(r)], c)
                    || ds.ValueAt(r, c).isNull() != Expected(loadedRows[size_t(r)], c).isNull())
                    return QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(ds.ValueAt(r, c).toString());
        return QString();
    }
};

TEST_P(DataSetRows, KeepEveryValueInPlaceAcrossBlocksAndReuse)
{
    const auto [columns, rows] = GetParam();
    std::vector<int> loaded(static_cast<size_t>(rows));
    // At first each position holds the row of its own number; every later change to the data set
    // is repeated in this list.
    std::iota(loaded.begin(), loaded.end(), 0);
    {
        // Leaves freed full blocks of rows of another shape behind.
        auto other = Load(211, 2000);
    }
    auto ds = Load(columns, rows);
    EXPECT_EQ(FirstWrong(*ds, loaded), QString());

    ds->SetRecNo(rows / 2);
    ds->Delete();
    loaded.erase(loaded.begin() + rows / 2);
    ds->Append();
    for (int c = 0; c < columns; ++c)
        EXPECT_TRUE(ds->Field(c).IsNull()) << "a new row holds nothing of a former one, column " << c;
    // The number of rows is even in all the shapes, so the appended row has a value in each
    // column. The number after it, used for the edit below, is odd and may bring NULLs.
    for (int c = 0; c < columns; ++c)
        ds->Field(c).SetValue(Expected(rows, c));
    ds->Post();
    loaded.push_back(rows);
    EXPECT_EQ(FirstWrong(*ds, loaded), QString());

    // A row with gaps: a cancelled edit leaves it as loaded, a posted one
    // holds every value given, the NULL columns' too.
    const auto gaps = size_t(std::find_if(loaded.begin(), loaded.end(), [](int r) { return Text(r, 0).isNull(); })
                             - loaded.begin());
    // Without a match the search gives the list's size, which would be out of range below. The row
    // found is number 3, the first that is odd and divisible by 3; it has moved up to position 2
    // when only four rows were loaded and row 2 was deleted.
    ASSERT_LT(gaps, loaded.size());
    ds->SetRecNo(int(gaps));
    ds->Edit();
    for (int c = 0; c < columns; ++c)
        ds->Field(c).SetAsString(QStringLiteral("edited"));
    ds->Cancel();
    EXPECT_EQ(FirstWrong(*ds, loaded), QString());
    ds->Edit();
    // This turns NULLs into values and values into NULLs: column 0 was NULL in the loaded row and
    // gets a text in all the shapes.
    for (int c = 0; c < columns; ++c)
        ds->Field(c).SetValue(Expected(rows + 1, c));
    ds->Post();
    loaded[gaps] = rows + 1;
    EXPECT_EQ(FirstWrong(*ds, loaded), QString());

    ds->SetFieldDefs({Def("C_ID", TFieldType::Integer)}); // other columns: the rows go
    EXPECT_EQ(ds->RecordCount(), 0);
    ds->EndLoad();
    ds->Append();
    EXPECT_TRUE(ds->Field(0).IsNull());
}

// One column (many rows to a shared block), a narrow row, a row of more than
// one mask word, and a row larger than a whole shared block.
INSTANTIATE_TEST_SUITE_P(Shapes, DataSetRows,
                         ::testing::Values(DataSetRowsCase{1, 3000}, DataSetRowsCase{7, 1000},
                                           DataSetRowsCase{70, 600},
                                           DataSetRowsCase{int(TDataSetRows::FullBlockBytes / sizeof(QVariant)) + 1, 4}));

TEST(DataSetFields, ConvertValuesAndKeepNulls)
{
    auto ds = Contacts();
    TField &name = ds->FieldByName("c_name"); // names are found without case
    // The field is found and readable in browse state; only the assignment is refused.
    EXPECT_THROW(name.SetAsString("x"), EycDBException) << "writing needs edit state";
    EXPECT_THROW(ds->FieldByName("C_Missing"), EycDBException);
    ds->Edit();
    TField &id = ds->FieldByName("C_ID");
    id.SetAsString("42");
    EXPECT_EQ(id.Value(), QVariant(42));
    EXPECT_THROW(id.SetAsString("4x2"), EConvertError);
    // Empty text means NULL in a number column, but stays an empty value in a text column, as
    // C_Name shows below.
    id.SetAsString("");
    EXPECT_TRUE(id.IsNull());
    EXPECT_EQ(id.AsInteger(), 0);
    TField &birthday = ds->FieldByName("C_Birthday");
    // The added 0.4 ms is rounded away, leaving exactly noon, so an exact comparison works.
    birthday.SetAsDateTime(45366.0 + 0.5 + 0.4 / 86400000.0);
    EXPECT_EQ(birthday.AsDateTime(), 45366.5) << "times keep whole milliseconds";
    birthday.SetValue(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    EXPECT_EQ(birthday.AsDateTime(), 45366.5);
    name.SetAsString(QString());
    EXPECT_FALSE(name.IsNull()) << "an empty text is not NULL";
    // While the edit is open, OldValue still gives what the row held before it.
    EXPECT_EQ(name.OldValue(), QVariant("bob"));
    // A read-only field refuses even though the data set is in edit state.
    name.SetReadOnly(true);
    EXPECT_THROW(name.SetAsString("y"), EycDBException);
}

TEST(DataSetEditing, PostCancelAndTheModifiedFlag)
{
    auto ds = Contacts();
    ds->Edit();
    EXPECT_EQ(ds->State(), TDataSetState::Edit);
    // Entering edit state does not count as a change; the first assignment does.
    EXPECT_FALSE(ds->Modified());
    ds->FieldByName("C_Name").SetAsString("Robert");
    EXPECT_TRUE(ds->Modified());
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName("C_Name").AsString(), "bob");
    EXPECT_EQ(ds->State(), TDataSetState::Browse);

    ds->Edit();
    ds->FieldByName("C_Name").SetAsString("Robert");
    ds->Post();
    EXPECT_FALSE(ds->Modified());
    EXPECT_EQ(ds->FieldByName("C_Name").AsString(), "Robert");

    ds->Next(); // on Alice
    // The row goes in at position 1, where Alice was, and pushes her to 2; Cancel takes it out and
    // makes her current again.
    ds->Insert();
    EXPECT_EQ(ds->RecNo(), 1) << "Insert puts the new row before the current one";
    EXPECT_EQ(ds->RecordCount(), 6);
    ds->Cancel();
    EXPECT_EQ(ds->RecordCount(), 5);
    EXPECT_EQ(ds->FieldByName("C_Name").AsString(), "Alice") << "Cancel returns to the row that was current";

    ds->Append();
    ds->FieldByName("C_ID").SetAsInteger(6);
    // No Post is called: First finds a modified new row and posts it before it moves, so id 6 is
    // kept.
    ds->First(); // moving posts a modified row
    EXPECT_EQ(ds->State(), TDataSetState::Browse);
    EXPECT_EQ(Ids(*ds), (QList<int>{1, 2, 3, 4, 5, 6}));

    ds->Last();
    ds->Append(); // an unmodified insert is dropped on the next move
    ds->First();
    EXPECT_EQ(ds->RecordCount(), 6);
}

TEST(DataSetEditing, EditOfAnEmptyDataSetInsertsAndReadOnlyRefuses)
{
    auto ds = MakeDataSet({Def("C_ID", TFieldType::Integer)}, {});
    // There is no row to edit, so Edit opens a new one, and code that fills fields after Edit
    // works on an empty set too.
    ds->Edit();
    EXPECT_EQ(ds->State(), TDataSetState::Insert);
    ds->Cancel();
    ds->SetReadOnly(true);
    EXPECT_THROW(ds->Insert(), EycDBException);
    EXPECT_THROW(ds->Delete(), EycDBException);
}

TEST(DataSetEditing, DeleteMovesToTheNextRowAndEndsAtEof)
{
    auto ds = Contacts();
    // RecNo 1 is id 2; deleting it brings id 3 to the same position.
    ds->SetRecNo(1);
    ds->Delete();
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 3);
    ds->Last();
    // Nothing follows the last row, so the cursor falls back to id 4 with Eof set, and that is
    // what lets a deleting loop end.
    ds->Delete();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 4);
    // The usual loop that deletes some rows ends.
    ds->First();
    // Delete already brings the next row under the cursor, so Next belongs only to the other
    // branch; calling both would skip a row. Of the remaining 1, 3 and 4, the loop deletes 1,
    // steps over 3, deletes 4 and meets Eof.
    while (!ds->Eof()) {
        if (ds->FieldByName("C_ID").AsInteger() != 3)
            ds->Delete();
        else
            ds->Next();
    }
    EXPECT_EQ(Ids(*ds), (QList<int>{3}));
}

TEST(DataSetEvents, FireInTheClassicOrder)
{
    auto ds = Contacts();
    EventLog log;
    log.Attach(*ds);
    ds->Next();
    ds->Edit();
    ds->FieldByName("C_Name").SetAsString("x");
    ds->Post();
    ds->Delete();
    ds->Next();
    // Delete contains a move of its own: BeforeScroll fires after BeforeDelete, and both After
    // events follow once the row is gone. The first pair comes from Next, the second from Post and
    // the last from the final Next.
    EXPECT_EQ(log.entries, (QStringList{"BeforeScroll", "AfterScroll", "BeforePost", "AfterPost", "BeforeDelete",
                                        "BeforeScroll", "AfterDelete", "AfterScroll", "BeforeScroll", "AfterScroll"}));
}

TEST(DataSetEvents, BeforeHandlersRefuseAndSwitchOffsNest)
{
    auto ds = Contacts();
    bool refuse = true;
    // Throwing EDataSetAbort from a Before handler is how a handler says no; the exception reaches
    // the caller and the cursor stays.
    ds->SetEventHandler(TDataSetEvent::BeforeScroll, [&](TDataSet &) {
        if (refuse)
            throw EDataSetAbort();
    });
    EXPECT_THROW(ds->Next(), EDataSetAbort);
    EXPECT_EQ(ds->RecNo(), 0) << "a refused move stays";

    // Switch-offs are counted, so nested code can silence an event without the inner part
    // switching it on too early for the outer one.
    ds->DisableEvent(TDataSetEvent::BeforeScroll);
    ds->DisableEvent(TDataSetEvent::BeforeScroll);
    ds->Next();
    ds->EnableEvent(TDataSetEvent::BeforeScroll);
    ds->Next(); // still off: two switch-offs, one switch-on
    EXPECT_EQ(ds->RecNo(), 2);
    ds->EnableEvent(TDataSetEvent::BeforeScroll);
    EXPECT_THROW(ds->Next(), EDataSetAbort);
    // The count is back at zero, so one more switch-on has no partner and is a programming error.
    EXPECT_THROW(ds->EnableEvent(TDataSetEvent::BeforeScroll), EAssertionFailed);

    ds->SetEventHandler(TDataSetEvent::BeforePost, [](TDataSet &) { throw EDataSetAbort(); });
    // The scroll handler is still attached; this stops it from refusing, so that only the post
    // handler matters from here on.
    refuse = false;
    ds->Edit();
    ds->FieldByName("C_Name").SetAsString("changed");
    EXPECT_THROW(ds->Post(), EDataSetAbort);
    EXPECT_EQ(ds->State(), TDataSetState::Edit) << "a refused post keeps the edit";
    {
        // The guard silences the event until the block ends, so the edit that was refused can now
        // be posted as it stands; afterwards the event is on again.
        TDataSetEventOff off(*ds, {TDataSetEvent::BeforePost});
        ds->Post();
    }
    EXPECT_EQ(ds->FieldByName("C_Name").AsString(), "changed");
    EXPECT_TRUE(ds->EventEnabled(TDataSetEvent::BeforePost));
}

TEST(DataSetEvents, FieldChangeRunsOnEveryAssignment)
{
    auto ds = Contacts();
    int calls = 0;
    ds->FieldByName("C_Name").SetOnChange([&](TField &f) {
        calls++;
        EXPECT_EQ(f.FieldName(), "C_Name");
    });
    ds->Edit();
    // The row already holds "bob", yet the handler runs, because it answers the assignment and not
    // a difference in value. The write to C_Company is not counted, as the handler belongs to one
    // field.
    ds->FieldByName("C_Name").SetAsString("bob");
    ds->FieldByName("C_Company").SetAsString("Other");
    EXPECT_EQ(calls, 1);
}

TEST(DataSetBookmarks, SurviveSortAndFilterAndDieWithTheirRow)
{
    auto ds = Contacts();
    ds->SetRecNo(2); // ärne
    // A bookmark names the row, not its position, so it still leads to id 3 after the sort and the
    // filter have moved things around.
    const TBookmark mark = ds->GetBookmark();
    ds->SetSort("C_Name DESC");
    ds->SetFilter("C_Company = 'ACME'");
    ds->SetFiltered(true);
    ds->First();
    ASSERT_TRUE(ds->BookmarkValid(mark));
    ds->GotoBookmark(mark);
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 3);
    ds->SetFilter("C_Company = 'Beta'");
    EXPECT_FALSE(ds->BookmarkValid(mark)) << "filtered out";
    // The data set's own method throws for a row that cannot be reached; the helper in TDBUtils
    // reports the same case with false.
    EXPECT_THROW(ds->GotoBookmark(mark), EycDBException);
    EXPECT_FALSE(TDBUtils::GotoBookmark(*ds, mark));
    // Being filtered out does not end the bookmark: it works again once the row is visible, and
    // only deleting the row makes it invalid for good.
    ds->SetFiltered(false);
    EXPECT_TRUE(TDBUtils::GotoBookmark(*ds, mark));
    ds->Delete();
    EXPECT_FALSE(ds->BookmarkValid(mark));
    // Empty or foreign text is answered with false, so callers can check a bookmark of unknown
    // origin.
    EXPECT_FALSE(ds->BookmarkValid(QString()));
    EXPECT_FALSE(ds->BookmarkValid("garbage"));
}

TEST(DataSetFilter, KeepsTheCurrentRowWhenStillVisible)
{
    auto ds = Contacts();
    ds->SetRecNo(4); // id 5, Acme
    ds->SetFilter("C_Company = 'acme'");
    ds->SetFiltered(true);
    EXPECT_EQ(Ids(*ds), (QList<int>{1, 3, 5}));
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 5);
    // With filtering on, a new text takes effect at once. It leaves ids 2 and 4, so the current id
    // 5 has gone.
    ds->SetFilter("C_Company <> 'acme'");
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 2) << "gone: the first visible row";
    // An empty filter shows all rows although filtering is still switched on.
    ds->SetFilter(QString());
    EXPECT_EQ(ds->RecordCount(), 5);
}

struct SortCase
{
    const char *order;
    QList<int> ids;
};

void PrintTo(const SortCase &c, std::ostream *os) { *os << c.order; }

class DataSetSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(DataSetSort, OrdersRowsLikeTheDataFile)
{
    auto ds = Contacts();
    ds->SetSort(QString::fromUtf8(GetParam().order));
    EXPECT_EQ(Ids(*ds), GetParam().ids);
}

// Equal keys keep their load order in both directions: id 1 comes before 5 under C_Name DESC too.
// "ärne" sorts after "bob", not among the names with a. In "C_Company, C_Name DESC" the three Acme
// rows come first as ärne, bob, Bob, then Beta and Zeta. An empty blob sorts between NULL and real
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Orders, DataSetSort,
    ::testing::Values(SortCase{"C_Name", {4, 2, 1, 5, 3}},          // NULL first, no case, stable for bob/Bob
                      SortCase{"C_Name DESC", {3, 1, 5, 2, 4}},     // NULL last
                      SortCase{"C_Company, C_Name DESC", {3, 1, 5, 4, 2}},
                      SortCase{"[C_Company] ASC, C_ID DESC", {5, 3, 1, 4, 2}},
                      SortCase{"T_Contact.C_Birthday", {2, 4, 5, 1, 3}},
                      SortCase{"C_Photo", {2, 4, 5, 3, 1}},         // blobs: NULL, then bytes
                      SortCase{"", {1, 2, 3, 4, 5}}));

TEST(DataSetSort, RejectsUnknownColumns)
{
    auto ds = Contacts();
    EXPECT_THROW(ds->SetSort("C_Nope"), EycDBException);
    // A comma is missing between the two keys. After a refused text the former sort, here none, is
    // kept.
    EXPECT_THROW(ds->SetSort("C_Name DESC C_ID"), EycDBException);
    EXPECT_TRUE(ds->Sort().isEmpty());
}

TEST(DataSetLocate, FindsByOneOrSeveralColumns)
{
    auto ds = Contacts();
    // Both id 1 and id 5 match without case, and the first one wins; adding C_ID as a second
    // column singles out id 5.
    EXPECT_TRUE(ds->Locate("C_Name", "BOB"));
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 1);
    EXPECT_TRUE(ds->Locate("C_Name;C_ID", QVariantList{"bob", 5}));
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 5);
    EXPECT_TRUE(ds->Locate("C_ID", "3")) << "the value is converted to the column's type";
    EXPECT_EQ(ds->FieldByName("C_Name").AsString(), QString::fromUtf8("ärne"));
    // loPartialKey accepts a beginning of the text; without it the whole value has to match.
    EXPECT_TRUE(ds->Locate("C_Name", "ÄR", loPartialKey));
    EXPECT_FALSE(ds->Locate("C_Name", "ÄR"));
    // NULL can be searched for and finds the row whose name is NULL.
    EXPECT_TRUE(ds->Locate("C_Name", QVariant()));
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 4);
    // A value that cannot become a number is simply not found, unlike an assignment, which throws.
    EXPECT_FALSE(ds->Locate("C_ID", "abc"));
    EXPECT_TRUE(ds->Locate("C_Birthday", 30000.5));
    EXPECT_EQ(ds->FieldByName("C_ID").AsInteger(), 3);
    // Two columns need a list of two values; a single one is a mistake in the call and throws.
    EXPECT_THROW(ds->Locate("C_Name;C_ID", "bob"), EycDBException);
}

TEST(DataSetViews, ListenersHearChangesAndOneResetAfterDisabledControls)
{
    auto ds = Contacts();
    QList<TDataChangeKind> heard;
    // The token is what identifies this listener when it is removed below.
    const int token = ds->AddChangeListener([&](const TDataChange &c) { heard << c.kind; });
    ds->Next();
    EXPECT_EQ(heard, QList<TDataChangeKind>{TDataChangeKind::CurrentChanged});
    heard.clear();
    {
        // While the guard lives, notices are held back. The sort moves all rows, so single row
        // notices would be of no use to a view, and one Reset replaces them.
        TDataSetControlsOff off(*ds);
        ds->Append();
        ds->FieldByName("C_ID").SetAsInteger(9);
        ds->Post();
        ds->SetSort("C_ID DESC");
    }
    // The post still asks bound controls for the values they hold.
    EXPECT_EQ(heard, (QList<TDataChangeKind>{TDataChangeKind::UpdateData, TDataChangeKind::Reset}));
    ds->RemoveChangeListener(token);
    heard.clear();
    ds->Next();
    EXPECT_TRUE(heard.isEmpty());
}

// Views keep their selection through a record saved elsewhere: the row
// notices held while controls were off come afterwards, in order.
TEST(DataSetViews, RowChangesWithControlsOffAreToldInOrderAfterwards)
{
    QList<std::pair<TDataChangeKind, int>> heard; // outlives the data set's last notice
    auto ds = Contacts();
    ds->AddChangeListener([&](const TDataChange &c) {
        if (c.kind != TDataChangeKind::UpdateData) // asked of bound controls at once, by design
            heard << std::pair{c.kind, c.row};
    });
    ds->SetRecNo(2);
    // Drops the notice of the move above, so the list holds only what follows.
    heard.clear();
    {
        TDataSetControlsOff off(*ds);
        // Marks id 3 at position 2, so the work in between can return to the row that was current.
        const TBookmark back = ds->GetBookmark();
        ds->Append();
        ds->FieldByName("C_ID").SetAsInteger(9);
        ds->FieldByName("C_Name").SetAsString("Zoe");
        ds->Post();
        ds->GotoBookmark(back);
        ds->Edit();
        ds->FieldByName("C_Name").SetAsString("Arne");
        ds->Post();
        ds->First();
        ds->GotoBookmark(back);
        EXPECT_TRUE(heard.isEmpty());
    }
    using K = TDataChangeKind;
    // The new row arrives at position 5 and is changed there by its post; the edit then changes
    // position 2. The cursor ends where it began, so no CurrentChanged is told for the moves in
    // between. StateChanged concerns no row and carries -1.
    EXPECT_EQ(heard, (QList<std::pair<K, int>>{{K::RowInserted, 5}, {K::RowChanged, 5}, {K::RowChanged, 2},
                                                 {K::StateChanged, -1}}));
    heard.clear();
    {
        TDataSetControlsOff off(*ds);
        ds->Next();
    }
    // This time the cursor really ends elsewhere, at 3, so the move is told once the guard is
    // gone.
    EXPECT_EQ(heard, (QList<std::pair<K, int>>{{K::CurrentChanged, 3}}));
}

TEST(DBUtils, NullConventionsAndBlobComparison)
{
    EXPECT_TRUE(TDBUtils::IsNullDate(3000000.0));
    // The null date is one exact number: even a value a billionth of a day later counts as a real
    // time.
    EXPECT_FALSE(TDBUtils::IsNullDateTime(3000000.0 + 1e-9));
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    // Zero is an ordinary id.
    EXPECT_TRUE(TDBUtils::IsNullID(-2147483647 - 1));
    EXPECT_FALSE(TDBUtils::IsNullID(0));
    auto a = Contacts();
    auto b = Contacts();
    EXPECT_TRUE(TDBUtils::SameBlobFields(a->FieldByName("C_Photo"), b->FieldByName("C_Photo")));
    // The three steps compare bytes with NULL, then NULL with an empty blob, then two empty blobs;
    // only the last pair is the same, so NULL and empty stay distinct.
    b->Next(); // NULL
    EXPECT_FALSE(TDBUtils::SameBlobFields(a->FieldByName("C_Photo"), b->FieldByName("C_Photo")));
    b->Next(); // empty, not NULL
    a->Last(); // NULL
    EXPECT_FALSE(TDBUtils::SameBlobFields(a->FieldByName("C_Photo"), b->FieldByName("C_Photo")));
    a->SetRecNo(2);
    EXPECT_TRUE(TDBUtils::SameBlobFields(a->FieldByName("C_Photo"), b->FieldByName("C_Photo")));
}

} // namespace
