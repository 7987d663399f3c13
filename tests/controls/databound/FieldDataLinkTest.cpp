/*
 * Tests the link between a control and one field of a data set, with a fake editor in place of a
 * widget. Data flows two ways: the link calls the editor's load handler when the row or field
 * changes, and asks the editor for its value when a pending change must be written. Typing only
 * marks the link as modified and starts the edit; the value reaches the field on UpdateRecord, a
 * post, a move or a rebinding. The tests check when each step happens, what is refused, and how
 * the link lets go when its source or data set is destroyed.
 */
#include "BindingTestUtils.h"
#include "ycDataChecker.h"
#include "databound/ycDataSource.h"
#include "databound/ycFieldDataLink.h"
#include "util/ycMsgBoxRecorder.h"

#include <gtest/gtest.h>

namespace {

// A control without widgets: it shows what the link loads and holds what
// "the person" typed.
class TFakeEditor : public QObject
{
public:
    // The link is a child of the editor and is destroyed with it.
    explicit TFakeEditor(TDataSource *source, const QString &field)
        : link(new TFieldDataLink(this))
    {
        // The three handlers are set before the source and field name, so that the first load and
        // the first read-only notice already reach the editor.
        link->SetOnDataChange([this] {
            value = link->Value();
            loads++;
        });
        link->SetOnUpdateData([this] {
            asked++;
            return value;
        });
        link->SetOnReadOnlyChange([this](bool ro) { readOnly = ro; });
        link->SetDataSource(source);
        link->SetFieldName(field);
    }
    void Type(const QVariant &typed)
    {
        // The value is stored before the link is told. A refused change makes the link load the
        // field again inside Modified, and storing afterwards would put the refused text back over
        // it.
        value = typed;
        link->Modified();
    }

    TFieldDataLink *link;
    QVariant value;
    int loads = 0;
    int asked = 0;
    // Starts as true, so a test that finds false knows that the link reported a writable field.
    bool readOnly = true;
};

class FieldDataLinkTest : public ::testing::Test
{
protected:
    FieldDataLinkTest() { source.SetDataSet(dataSet.get()); }

    TField &F(const char *name) { return dataSet->FieldByName(QString::fromLatin1(name)); }

    // The source is destroyed before the data set it points to, as members go in reverse order.
    std::unique_ptr<TDataSet> dataSet = NoteRows();
    TDataSource source;
};

TEST_F(FieldDataLinkTest, ShowsTheCurrentRowAndFollowsMovesAndRereads)
{
    TFakeEditor title(&source, QStringLiteral("C_Title"));
    EXPECT_EQ(title.value.toString(), QStringLiteral("first"));
    EXPECT_FALSE(title.readOnly);

    dataSet->Next();
    EXPECT_EQ(title.value.toString(), QStringLiteral("second"));
    dataSet->Last();
    EXPECT_EQ(title.value.toString(), QStringLiteral("third"));

    // Deleting moves to another row without a scroll notice.
    dataSet->Delete();
    EXPECT_EQ(title.value.toString(), QStringLiteral("second"));

    // A reread that leaves the row and field as they were does not reload.
    const int loads = title.loads;
    dataSet->Refresh();
    EXPECT_EQ(title.loads, loads);
}

TEST_F(FieldDataLinkTest, ReloadsOnlyForItsOwnField)
{
    TFakeEditor title(&source, QStringLiteral("C_Title"));
    TFakeEditor note(&source, QStringLiteral("C_Note"));
    const int noteLoads = note.loads;

    dataSet->Edit();
    F("C_Title").SetValue(QStringLiteral("renamed"));
    // The new value shows while the edit is still open; it does not wait for the post.
    EXPECT_EQ(title.value.toString(), QStringLiteral("renamed"));
    dataSet->Post();
    EXPECT_EQ(note.loads, noteLoads) << "a title change must not reload the note";

    dataSet->Edit();
    F("C_Note").SetValue(QByteArray("new body"));
    EXPECT_EQ(note.value.toByteArray(), QByteArray("new body"));
    dataSet->Cancel();
    EXPECT_EQ(note.value.toByteArray(), QByteArray("body 1")) << "a cancel shows the old value again";
}

TEST_F(FieldDataLinkTest, TwoEditorsOfOneColumnSeeEachOthersWrites)
{
    TFakeEditor a(&source, QStringLiteral("C_Title"));
    TFakeEditor b(&source, QStringLiteral("C_Title"));
    a.Type(QStringLiteral("from a"));
    EXPECT_EQ(b.value.toString(), QStringLiteral("first")) << "nothing is written while typing";
    // Writing the pending value is enough for the other editor to see it. The row is not posted
    // until the end of the test.
    a.link->UpdateRecord();
    EXPECT_EQ(b.value.toString(), QStringLiteral("from a"));
    b.Type(QStringLiteral("from b"));
    b.link->UpdateRecord();
    EXPECT_EQ(a.value.toString(), QStringLiteral("from b"));
    dataSet->Post();
    EXPECT_EQ(F("C_Title").AsString(), QStringLiteral("from b"));
}

TEST_F(FieldDataLinkTest, LoadingNeverEditsTheRow)
{
    // A control whose change handler fires while it loads reports a change.
    TFieldDataLink *link = nullptr;
    QObject control;
    link = new TFieldDataLink(&control);
    // Calls Modified from inside the load. The link has to ignore that call, or just moving
    // through the rows would put each one into edit.
    link->SetOnDataChange([&link] { link->Modified(); });
    link->SetOnUpdateData([] { return QVariant(QStringLiteral("x")); });
    link->SetDataSource(&source);
    link->SetFieldName(QStringLiteral("C_Title"));
    // Binding has loaded once already; this move makes the handler run again on another row.
    dataSet->Next();
    EXPECT_EQ(dataSet->State(), TDataSetState::Browse);
    EXPECT_FALSE(link->IsModified());
    EXPECT_FALSE(dataSet->Modified());
}

// Each way of leaving the edit takes the pending value along first.
struct TPendingCase
{
    const char *name;
    std::function<void(TDataSet &, TDataSource &)> leave;
    // The row number is fixed because the cursor may have moved on: Next ends on row 1 and Locate
    // on row 2, while the text was typed in row 0.
    int rowAfter; // where the typed value must be found
};

class PendingValueTest : public FieldDataLinkTest, public ::testing::WithParamInterface<TPendingCase>
{
};

TEST_P(PendingValueTest, IsWrittenBeforeTheRowIsLeft)
{
    TFakeEditor title(&source, QStringLiteral("C_Title"));
    // Stays -1 if BeforePost is not heard or comes while the row is unmodified. Otherwise it holds
    // how often the editor had been asked by then, so 1 means exactly once and in time.
    int heardBeforePost = -1;
    dataSet->SetEventHandler(TDataSetEvent::BeforePost,
                             [&](TDataSet &ds) { heardBeforePost = ds.Modified() ? title.asked : -1; });
    title.Type(QStringLiteral("typed"));
    EXPECT_EQ(dataSet->State(), TDataSetState::Edit) << "the first change starts the edit";
    GetParam().leave(*dataSet, source);
    EXPECT_EQ(dataSet->ValueAt(GetParam().rowAfter, F("C_Title").Index()).toString(), QStringLiteral("typed"));
    EXPECT_EQ(heardBeforePost, 1) << "the value is asked for ahead of BeforePost";
    EXPECT_FALSE(title.link->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, PendingValueTest,
    ::testing::Values(TPendingCase{"Post", [](TDataSet &ds, TDataSource &) { ds.Post(); }, 0},
                      TPendingCase{"Next", [](TDataSet &ds, TDataSource &) { ds.Next(); }, 0},
                      TPendingCase{"Locate",
                                   [](TDataSet &ds, TDataSource &) { ds.Locate(QStringLiteral("C_ID"), 3); }, 0},
                      TPendingCase{"ControlsDisabled",
                                   [](TDataSet &ds, TDataSource &) {
                                       // With the controls switched off for this scope, the post
                                       // must still collect what the editor holds.
                                       TDataSetControlsOff off(ds);
                                       ds.Post();
                                   },
                                   0},
                      TPendingCase{"AnotherDataSet",
                                   [](TDataSet &ds, TDataSource &src) {
                                       // Taking the data set from the source writes the pending
                                       // value, so the later post finds it in the row although no
                                       // editor is attached any more.
                                       src.SetDataSet(nullptr);
                                       ds.Post();
                                   },
                                   0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FieldDataLinkTest, RebindingWritesThePendingValueToTheOldField)
{
    TFakeEditor editor(&source, QStringLiteral("C_Title"));
    editor.Type(QStringLiteral("for the title"));
    editor.link->SetFieldName(QStringLiteral("C_Upper"));
    // The typed text belongs to the field that was bound while typing, so it goes to C_Title.
    // C_Upper still loads "FIRST", as no rule in this test derives it from the title.
    EXPECT_EQ(F("C_Title").AsString(), QStringLiteral("for the title"));
    EXPECT_EQ(editor.value.toString(), QStringLiteral("FIRST"));
    EXPECT_THROW(editor.link->SetFieldName(QStringLiteral("C_Missing")), EycDBException);

    // A field the source's data set lacks is refused however the binding is made.
    auto other = std::make_unique<TDataSet>();
    other->SetFieldDefs({NoteColumn("C_Other", TFieldType::String)});
    TDataSource otherSource;
    otherSource.SetDataSet(other.get());
    // The link is bound to C_Upper, which the other data set does not have. The refusal must leave
    // the old binding in place, as the next check shows.
    EXPECT_THROW(editor.link->SetDataSource(&otherSource), EycDBException);
    EXPECT_EQ(editor.link->DataSource(), &source);
}

TEST_F(FieldDataLinkTest, ACancelledEditShowsTheFieldAgain)
{
    TFakeEditor title(&source, QStringLiteral("C_Title"));
    title.Type(QStringLiteral("typed"));
    dataSet->Cancel();
    EXPECT_EQ(title.value.toString(), QStringLiteral("first"));
    EXPECT_FALSE(title.link->IsModified());
    // The move would write a value that was still pending, so row 0 keeping "first" shows that the
    // cancel really dropped it.
    dataSet->Next();
    EXPECT_EQ(dataSet->ValueAt(0, F("C_Title").Index()).toString(), QStringLiteral("first"));
}

TEST_F(FieldDataLinkTest, ShowsWhatTheRecordsOwnRulesMake)
{
    // The record keeps an upper-case copy of the title and trims the title.
    F("C_Title").SetOnChange([this](TField &field) {
        // Setting the title here can run this handler again. By then the text is already trimmed,
        // so the comparison stops the recursion: "  spaced  " becomes "spaced", and C_Upper
        // becomes "SPACED".
        const QString trimmed = field.AsString().trimmed();
        if (trimmed != field.AsString())
            field.SetValue(trimmed);
        F("C_Upper").SetValue(trimmed.toUpper());
    });
    TFakeEditor title(&source, QStringLiteral("C_Title"));
    TFakeEditor upper(&source, QStringLiteral("C_Upper"));
    title.Type(QStringLiteral("  spaced  "));
    title.link->UpdateRecord();
    // The editor must show what the field ended up with, not the text it handed over itself.
    EXPECT_EQ(title.value.toString(), QStringLiteral("spaced"));
    EXPECT_EQ(upper.value.toString(), QStringLiteral("SPACED"));
}

TEST_F(FieldDataLinkTest, ReadOnlyDataSetOrFieldRefusesChanges)
{
    TFakeEditor title(&source, QStringLiteral("C_Title"));
    TFakeEditor count(&source, QStringLiteral("C_Count"));
    EXPECT_FALSE(title.readOnly);

    // Read-only can come from the field, the data set or the link. The first affects the editor of
    // that field, the second both editors, the third the one link.
    F("C_Title").SetReadOnly(true);
    EXPECT_TRUE(title.readOnly);
    EXPECT_FALSE(count.readOnly);
    title.Type(QStringLiteral("refused"));
    EXPECT_EQ(title.value.toString(), QStringLiteral("first")) << "a refused change shows the field again";
    EXPECT_EQ(dataSet->State(), TDataSetState::Browse);
    // A typed change is turned down quietly, but setting a value through the link in code throws.
    EXPECT_THROW(title.link->SetValue(QStringLiteral("refused")), EycDBException);

    // The field is made writable first, so that the data set alone accounts for the title being
    // read-only below.
    F("C_Title").SetReadOnly(false);
    dataSet->SetReadOnly(true);
    EXPECT_TRUE(title.readOnly);
    EXPECT_TRUE(count.readOnly);
    dataSet->SetReadOnly(false);
    EXPECT_FALSE(count.readOnly);

    count.link->SetReadOnly(true);
    EXPECT_TRUE(count.readOnly);
}

TEST_F(FieldDataLinkTest, AValueTheColumnCannotHoldStaysPendingAndStopsThePost)
{
    // Has to exist before the failing update, so that the message box is recorded and can be
    // counted.
    TMsgBoxRecorder boxes;
    TFakeEditor count(&source, QStringLiteral("C_Count"));
    count.Type(QStringLiteral("many"));
    // The same bad value is reported in two ways: TryUpdateRecord shows a box and returns false,
    // while Post lets the conversion error out. In both cases the text stays pending and the edit
    // stays open, so it can be corrected.
    EXPECT_FALSE(count.link->TryUpdateRecord());
    EXPECT_EQ(boxes.Boxes().size(), 1);
    EXPECT_TRUE(count.link->IsModified());
    EXPECT_THROW(dataSet->Post(), EConvertError);
    EXPECT_EQ(dataSet->State(), TDataSetState::Edit);
    count.Type(QString()); // emptied: the number is cleared
    dataSet->Post();
    EXPECT_TRUE(F("C_Count").IsNull());
}

TEST_F(FieldDataLinkTest, TypingIntoAnEmptyDataSetKeepsTheTypedValue)
{
    auto empty = NoteRows(0);
    // The local data set is destroyed before the fixture's source. That works because a source
    // drops a data set that goes away, as the last test checks.
    source.SetDataSet(empty.get());
    TFakeEditor title(&source, QStringLiteral("C_Title"));
    title.Type(QStringLiteral("new note"));
    // There is no row to edit, so the first change starts an insert.
    EXPECT_EQ(empty->State(), TDataSetState::Insert);
    // The new row begins with an empty field, which must not be loaded over the text that started
    // the insert.
    EXPECT_EQ(title.value.toString(), QStringLiteral("new note"));
    empty->Post();
    EXPECT_EQ(empty->RecordCount(), 1);
    EXPECT_EQ(empty->FieldByName(QStringLiteral("C_Title")).AsString(), QStringLiteral("new note"));
}

TEST_F(FieldDataLinkTest, DetachesWhenTheSourceOrTheDataSetGoes)
{
    // A source of its own, because the test destroys it halfway while the data set lives on.
    auto ownSource = std::make_unique<TDataSource>();
    ownSource->SetDataSet(dataSet.get());
    TFakeEditor title(ownSource.get(), QStringLiteral("C_Title"));
    EXPECT_EQ(title.property("dataSource").value<QObject *>(), ownSource.get());
    // The link makes its binding known on the control itself, and the lookup ignores the case of
    // the field name.
    EXPECT_TRUE(TycDataChecker::ControlService().IsBoundTo(&title, QStringLiteral("c_title")));

    title.Type(QStringLiteral("kept"));
    // Destroying the source with a change pending has to write the value first and detach
    // afterwards. The editor is then left read-only and without a value.
    ownSource.reset();
    EXPECT_EQ(title.link->DataSource(), nullptr);
    EXPECT_EQ(F("C_Title").AsString(), QStringLiteral("kept")) << "the pending value reached the row";
    EXPECT_TRUE(title.readOnly);
    EXPECT_FALSE(title.value.isValid());
    EXPECT_FALSE(TycDataChecker::ControlService().IsBoundTo(&title, QStringLiteral("C_Title")));
    dataSet->Next(); // no listener of the gone source is left behind

    TFakeEditor other(&source, QStringLiteral("C_Title"));
    // The other way round: here the data set goes first, while the source and the link are still
    // alive.
    dataSet.reset();
    EXPECT_EQ(source.DataSet(), nullptr);
    EXPECT_TRUE(other.readOnly);
    EXPECT_FALSE(other.value.isValid());
}

} // namespace
