/*
 * Runs whole imports of CSV data against a test database and reads the stored rows back with SQL
 * to check names, streets, dates, links and failures. The text form of Import wraps its text in a
 * reader and passes it to the reader form, which maps columns to fields by position and runs
 * TImporter::Execute. Its progress callback notes each position and can cancel. Tests that depend
 * on options write them to the options file before they import. Two parameterized suites at the
 * end cover how full names and name parts combine under different name settings and languages.
 */
#include "EventTaskTestSupport.h"
#include "ycAppInfo.h"
#include "ycCSVFileReader.h"
#include "util/ycIniFile.h"
#include "ycImportInfoHelper.h"
#include "ycImportOriginalDataParser.h"
#include "ycImporter.h"
#include "ycLocal.h"

namespace {

// Holds the import and query helpers that the tests and the two parameterized fixtures share. Any
// fixture built on it that overrides SetUp has to call this one, or the import helpers are not
// registered for its tests.
class ImporterTest : public EventTaskFileTest
{
protected:
    void SetUp() override
    {
        EventTaskFileTest::SetUp();
        ImportHelperClassMap::RegisterDefaults();
    }

    // Columns map to the given fields by position ("" skips a column).
    TImportResult Import(const TInfoClass &infoClass, const QString &csv, const QStringList &fields, int cancelAt = -1)
    {
        // The reader form takes a non-const reference, so the reader needs a name here; it lives
        // until the import has returned.
        TCSVFileReader reader = TCSVFileReader::FromText(csv);
        return Import(infoClass, reader, fields, cancelAt);
    }
    // Positions are reported from 0 up, so the default cancelAt of -1 matches none and the import
    // runs to its end. The caller keeps the reader, which has to be set at its first record when
    // it comes in.
    TImportResult Import(const TInfoClass &infoClass, TCSVFileReader &reader, const QStringList &fields, int cancelAt = -1)
    {
        // The mapping starts from a bare rule, and the loop then sets the targets, so a test's
        // result rests on the list it passes and not on header names. Fields are matched by index:
        // a column to be skipped still needs its empty entry, or the later fields shift to the
        // wrong columns.
        TImportFieldBaseMatchRule none;
        TImportTableDataFieldMapping mapping(reader.FieldNames(), none, {});
        for (int i = 0; i < fields.size(); ++i)
            mapping.SetTargetFieldAt(i, fields.at(i));
        // Cleared for each import, since a test may import twice and positions should describe the
        // last run.
        positions.clear();
        // Runs inside Execute and borrows the reader and cancelAt by reference, so it must not
        // outlive this call. It sets cancel on every call, to true just at the chosen position,
        // and checks that the total stays the reader's record count.
        auto progress = [&](TImporter &, int position, bool &cancel, int total) {
            positions << position;
            EXPECT_EQ(total, reader.GetRecordCount());
            cancel = position == cancelAt;
        };
        TImportOriginalDataParser converter(infoClass.TableName());
        return TImporter::Execute(mapping, reader, progress, infoClass.GetInfoTypeID(), RootFolderOf(infoClass), converter);
    }
    // Counts folder links by information type, not by record. A link left behind by a record that
    // was undone therefore shows as a surplus over the rows in the table.
    int Links(const TInfoClass &infoClass) const
    {
        return Count(QStringLiteral("T_InfoFolder"), QStringLiteral("C_InfoTypeID = %1").arg(infoClass.GetInfoTypeID()));
    }
    // The condition goes into the SQL as written, so text values bring their own quotes. The
    // callers that pass 1=1 rely on the table holding a single row. The three texts are filled in
    // one pass, so a percent sign in one of them is not taken for a placeholder.
    QVariant Column(const QString &table, const QString &column, const QString &where) const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(column, table, where));
    }

    // Positions reported by the last import, in order of arrival, repeats included.
    QList<int> positions;
};

// The lookup result is dereferenced at once, so TContact must be registered before a test calls
// this.
const TInfoClass &ContactClass()
{
    return *TInfoClass::FindByClassName(QStringLiteral("TContact"));
}

// Two columns may share one target field: both street columns go to C_HomeStreet and are joined by
// a line break. Each imported contact also gets a full name and one folder link.
TEST_F(ImporterTest, ContactsGetNamesStreetsAndFolder)
{
    const QString csv = QStringLiteral(
        "First,Last,Street,Street 2,Gender\r\n"
        "Ann,Lee,1 Main St,Flat 2,Female\r\n"
        "Bob,Stone,,Back door,7\r\n");
    const TImportResult result = Import(ContactClass(), csv,
        {QStringLiteral("C_FirstName"), QStringLiteral("C_LastName"), QStringLiteral("C_HomeStreet"),
         QStringLiteral("C_HomeStreet"), QStringLiteral("C_Gender")});
    EXPECT_EQ(result.Imported, 2);
    EXPECT_TRUE(result.Failures.isEmpty());
    // Two records give 0, 1 and 2, then a closing 2 that repeats the last position.
    EXPECT_EQ(positions, QList<int>({0, 1, 2, 2}));
    EXPECT_EQ(Count(QStringLiteral("T_Contact")), 2);
    EXPECT_EQ(Links(ContactClass()), 2);
    EXPECT_EQ(Column(QStringLiteral("T_Contact"), QStringLiteral("C_HomeStreet"), QStringLiteral("C_FirstName = 'Ann'")).toString(),
              QStringLiteral("1 Main St\nFlat 2"));
    // Bob's first street is empty, so the second stands alone, with no line break before it.
    EXPECT_EQ(Column(QStringLiteral("T_Contact"), QStringLiteral("C_HomeStreet"), QStringLiteral("C_FirstName = 'Bob'")).toString(),
              QStringLiteral("Back door"));
    EXPECT_FALSE(Column(QStringLiteral("T_Contact"), QStringLiteral("C_FullName"), QStringLiteral("C_FirstName = 'Ann'")).toString().isEmpty());
    // The 7 in the file is not stored as a number 7; the import puts 2 in its place.
    EXPECT_EQ(Column(QStringLiteral("T_Contact"), QStringLiteral("C_Gender"), QStringLiteral("C_FirstName = 'Bob'")).toInt(), 2);
}

// An imported contact holds what its file holds: no country it did not
// have, and a title from the company or the e-mail when it has no name.
TEST_F(ImporterTest, ContactsGetNoInventedCountryAndATitleWithoutAName)
{
    // Set before the import so that a default country exists to be filled in by mistake; without
    // it the checks for empty countries would prove nothing.
    TycIniFile settings(TAppInfo::GetOptionsFileName());
    settings.WriteString(QStringLiteral("Contact"), QStringLiteral("DefaultCountry"), QStringLiteral("United States"));
    const QString csv = QStringLiteral(
        "First,Company,Mail,Country\r\n"
        "Ann,,,\r\n"
        ",Acme Ltd,,\r\n"
        ",,desk@example.org,\r\n"
        "Bob,,,Canada\r\n");
    const TImportResult result = Import(ContactClass(), csv,
        {QStringLiteral("C_FirstName"), QStringLiteral("C_Company"), QStringLiteral("C_Email"), QStringLiteral("C_HomeCountry")});
    ASSERT_EQ(result.Imported, 4);
    const auto text = [this](const char *column, int id) {
        return Column(QStringLiteral("T_Contact"), QLatin1String(column), QStringLiteral("C_ID = %1").arg(id)).toString();
    };
    // The lowest ID stands for the first line of the file and the others follow by offset, so
    // first + 3 is Bob. This needs consecutive IDs in file order and all four records stored,
    // which the assertion above makes sure of.
    const int first = Scalar(QStringLiteral("SELECT MIN(C_ID) FROM T_Contact")).toInt();
    EXPECT_EQ(text("C_Title", first), QStringLiteral("Ann"));
    EXPECT_EQ(text("C_Title", first + 1), QStringLiteral("Acme Ltd"));
    EXPECT_EQ(text("C_Title", first + 2), QStringLiteral("desk@example.org"));
    // The file's country column goes to C_HomeCountry, so a business country could come just from
    // the default. A NULL does not satisfy the comparison, so both NULL and empty text pass.
    EXPECT_EQ(Count(QStringLiteral("T_Contact"), QStringLiteral("C_BusinessCountry <> ''")), 0);
    EXPECT_EQ(text("C_HomeCountry", first), QString());
    EXPECT_EQ(text("C_HomeCountry", first + 3), QStringLiteral("Canada"));
}

// The family name comes first in the file and in the result: 陈 and 建国 join without a blank into
// 陈建国. The initials C, J and G are stored as one entry with a semicolon on each side.
TEST_F(ImporterTest, ChineseNamePartsGiveFullNameAndInitials)
{
    TycIniFile settings(TAppInfo::GetOptionsFileName());
    settings.WriteString(QStringLiteral("Contact"), QStringLiteral("SurnameManager"), QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}"));
    settings.WriteString(QStringLiteral("Contact"), QStringLiteral("AbbrArithmetic"), QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}"));
    settings.WriteString(QStringLiteral("Contact"), QStringLiteral("DefaultFullNameOrder"), QStringLiteral("7"));
    const TImportResult result = Import(ContactClass(), QStringLiteral("姓,名\r\n陈,建国\r\n"),
                                        {QStringLiteral("C_LastName"), QStringLiteral("C_FirstName")});
    ASSERT_EQ(result.Imported, 1) << result.SummaryText().toStdString();
    EXPECT_EQ(Column(QStringLiteral("T_Contact"), QStringLiteral("C_FullName"), QStringLiteral("1=1")).toString(), QStringLiteral("陈建国"));
    EXPECT_EQ(Column(QStringLiteral("T_Contact"), QStringLiteral("C_FullNameAbbr"), QStringLiteral("1=1")).toString(), QStringLiteral(";CJG;"));
}

// One bad record does not stop the import. The 300-character name is refused, while Ann before it
// and Cid after it are stored.
TEST_F(ImporterTest, FailingRecordIsReportedAndLeavesNothing)
{
    const QString longName(300, QLatin1Char('x'));
    const QString csv = QStringLiteral("First\r\nAnn\r\n%1\r\nCid\r\n").arg(longName);
    const TImportResult result = Import(ContactClass(), csv, {QStringLiteral("C_FirstName")});
    EXPECT_EQ(result.Imported, 2);
    ASSERT_EQ(result.Failures.size(), 1);
    // Records are counted from 1 and the header is left out, so the long name on the file's third
    // line is record 2.
    EXPECT_EQ(result.Failures.first().Record, 2);
    EXPECT_EQ(Count(QStringLiteral("T_Contact")), 2);
    EXPECT_EQ(Links(ContactClass()), 2) << "the failed record's folder link went with it";
    EXPECT_TRUE(result.SummaryText().contains(QStringLiteral("Import Succeeded! 2 record(s) imported.")));
    EXPECT_TRUE(result.SummaryText().contains(QStringLiteral("1 record(s) could not be imported:\nRecord 2: ")));
}

// The same text of 52,428,800 characters is imported twice: into a memo field, which takes it
// whole, and into a short text field, where it becomes an ordinary failure of that record and not
// an exception.
TEST_F(ImporterTest, HugeValueFitsAMemoAndFailsAShortText)
{
    const QString big(50 * 1024 * 1024, QLatin1Char('x'));
    const TInfoClass &notes = *TInfoClass::FindByClassName(QStringLiteral("TStickyNote"));
    const TImportResult memo = Import(notes, QStringLiteral("Content\r\n\"%1\"\r\n").arg(big), {QStringLiteral("C_Content")});
    // Just the start of the summary is printed, so a failure message cannot flood the output with
    // the huge value.
    EXPECT_EQ(memo.Imported, 1) << memo.SummaryText().left(300).toStdString();
    // The database measures the text, which spares reading it all back into memory.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT length(C_Content) FROM T_StickyNote")).toLongLong(), big.size());

    const TImportResult text = Import(ContactClass(), QStringLiteral("First\r\n%1\r\n").arg(big), {QStringLiteral("C_FirstName")});
    EXPECT_EQ(text.Imported, 0);
    ASSERT_EQ(text.Failures.size(), 1);
    EXPECT_EQ(Count(QStringLiteral("T_Contact")), 0);
}

// An exception from the progress callback is not turned into a failed record. It leaves Execute,
// and the records and links of the whole import go with it.
TEST_F(ImporterTest, EscapingErrorRollsEverythingBack)
{
    // The import is set up by hand because the callback inside Import can cancel but not throw.
    TCSVFileReader reader = TCSVFileReader::FromText(QStringLiteral("First\r\nAnn\r\nBob\r\nCid\r\n"));
    TImportFieldBaseMatchRule none;
    TImportTableDataFieldMapping mapping(reader.FieldNames(), none, {});
    mapping.SetTargetFieldAt(0, QStringLiteral("C_FirstName"));
    auto progress = [](TImporter &, int position, bool &, int) {
        // Position 2 lies midway in a file of three records, so the import is under way when the
        // error comes.
        if (position == 2)
            throw Exception(QStringLiteral("disk gone"));
    };
    TImportOriginalDataParser converter(QStringLiteral("T_Contact"));
    EXPECT_THROW(TImporter::Execute(mapping, reader, progress, ContactClass().GetInfoTypeID(), RootFolderOf(ContactClass()), converter),
                 Exception);
    EXPECT_EQ(Count(QStringLiteral("T_Contact")), 0);
    EXPECT_EQ(Links(ContactClass()), 0);
}

// Cancelling also undoes the whole import, but Execute returns normally and the result says so,
// where an exception would reach the caller.
TEST_F(ImporterTest, CancelUndoesEveryRecordAndLink)
{
    const TImportResult result = Import(ContactClass(), QStringLiteral("First\r\nAnn\r\nBob\r\nCid\r\n"),
                                        {QStringLiteral("C_FirstName")}, 2);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(Count(QStringLiteral("T_Contact")), 0);
    EXPECT_EQ(Links(ContactClass()), 0);
}

// Date and time arrive in separate columns, with the end time ahead of every other part, so the
// parts can be joined only once the record's columns are known. For Review, 2024-03-05 and 11:30
// become one stored end time.
TEST_F(ImporterTest, EventDateAndTimeColumnsInAnyOrder)
{
    const QString csv = QStringLiteral(
        "End time,Subject,Start time,Start date,End date,Priority\r\n"
        "11:30,Review,10:00,2024-03-05,2024-03-05,High\r\n"
        "09:00,Backwards,10:00,2024-03-06,2024-03-06,zzz\r\n");
    const TImportResult result = Import(TEvent::StaticInfoClass(), csv,
        {QStringLiteral("EndTime_Time"), QStringLiteral("C_Content"), QStringLiteral("StartTime_Time"),
         QStringLiteral("StartTime_Date"), QStringLiteral("EndTime_Date"), QStringLiteral("C_Priority")});
    ASSERT_EQ(result.Imported, 2) << result.SummaryText().toStdString();
    const QString review = QStringLiteral("C_Content = 'Review'");
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("T_Event"), QStringLiteral("C_StartTime"), review).toDouble(), At(2024, 3, 5, 10, 0));
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("T_Event"), QStringLiteral("C_EndTime"), review).toDouble(), At(2024, 3, 5, 11, 30));
    EXPECT_EQ(Column(QStringLiteral("T_Event"), QStringLiteral("C_Priority"), review).toInt(), 2);
    const QString backwards = QStringLiteral("C_Content = 'Backwards'");
    // The file ends this event at 09:00, before its start at 10:00; the stored end is moved up to
    // the start.
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("T_Event"), QStringLiteral("C_EndTime"), backwards).toDouble(), At(2024, 3, 6, 10, 0));
}

// Times of day are dropped, so 2024-03-05 14:00 is stored as that day. The due date of 1 March
// lies before the start and is moved to 5 March, and the state 9 is stored as 0.
TEST_F(ImporterTest, TaskDatesAreWholeDays)
{
    const TImportResult result = Import(TTask::StaticInfoClass(),
        QStringLiteral("Task,Start,Due,State\r\nFile taxes,2024-03-05 14:00,2024-03-01 09:00,9\r\n"),
        {QStringLiteral("C_Content"), QStringLiteral("C_StartTime"), QStringLiteral("C_EndTime"), QStringLiteral("C_State")});
    ASSERT_EQ(result.Imported, 1) << result.SummaryText().toStdString();
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("T_Task"), QStringLiteral("C_StartTime"), QStringLiteral("1=1")).toDouble(), At(2024, 3, 5));
    EXPECT_DOUBLE_EQ(Column(QStringLiteral("T_Task"), QStringLiteral("C_EndTime"), QStringLiteral("1=1")).toDouble(), At(2024, 3, 5));
    EXPECT_EQ(Column(QStringLiteral("T_Task"), QStringLiteral("C_State"), QStringLiteral("1=1")).toInt(), 0);
}

// Compares the stored text with the file's and asks just that it is present and different, so the
// test does not depend on the form the scrambling gives it.
TEST_F(ImporterTest, PasswordsAreStoredScrambled)
{
    const TInfoClass &passwords = *TInfoClass::FindByClassName(QStringLiteral("TPassword"));
    const TImportResult result = Import(passwords, QStringLiteral("Title,Password\r\nBank,s3cret\r\n"),
                                        {QStringLiteral("C_Title"), QStringLiteral("C_Password")});
    ASSERT_EQ(result.Imported, 1) << result.SummaryText().toStdString();
    const QString stored = Column(QStringLiteral("T_Password"), QStringLiteral("C_Password"), QStringLiteral("1=1")).toString();
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_NE(stored, QStringLiteral("s3cret"));
}

// The Name column of the fixture, as written.
const char *const Names[] = {"Carlos Ruiz", "李娜", "佐藤 花子", "Dr. Ann Lee"};

// One name setup with one choice of mapped part columns. Entry n of both arrays belongs to row n
// of the fixture file and to Names[n], so the three must be changed together.
struct NameCase
{
    // "Chinese" selects the Chinese setup and any other text the Western one. It also becomes part
    // of the test's name, so it has to be made of letters and digits.
    const char *setup;
    const char *parts; // the part columns mapped: "FL" both, "L" the family name alone, "" none
    // With both parts mapped the orders are 1, 7, 2 and 0: Carlos Ruiz is first then last, 李娜 is
    // last then first without a blank, 佐藤 花子 is last then first with one. Ann and Lee in neither
    // order give "Dr. Ann Lee", hence 0.
    int orders[4]; // the stored full-name order of each row of the fixture
    const char *split[4]; // first|middle|last the rows get; the parts mapped are the file's
};

// A test calls UseSetup before its import and sets firstID after it; Text gives the right rows
// only then.
class ImportedNames : public ImporterTest, public ::testing::WithParamInterface<NameCase>
{
protected:
    // Names entered as full names and split by surname, Chinese default order;
    // or entered as parts, in the Western order.
    void UseSetup(const QString &setup)
    {
        TycIniFile settings(TAppInfo::GetOptionsFileName());
        const bool chinese = setup == QLatin1String("Chinese");
        const auto write = [&](const char *key, const QString &value) {
            settings.WriteString(QStringLiteral("Contact"), QLatin1String(key), value);
        };
        // Both setups write all five keys, so no case depends on a default or on what another case
        // wrote.
        write("DefaultFullNameOrder", chinese ? QStringLiteral("7") : QStringLiteral("1"));
        write("DefaultEngFullNameOrder", QStringLiteral("1"));
        write("DefaultContactTitleOrder", QStringLiteral("1"));
        write("EnterContactNameKind", chinese ? QStringLiteral("1") : QStringLiteral("0"));
        write("SurnameManager", chinese ? QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}") : QString());
    }
    QString Text(const char *column, int row) const
    {
        return Column(QStringLiteral("T_Contact"), QLatin1String(column), QStringLiteral("C_ID = %1").arg(firstID + row)).toString();
    }

    // ID of the contact from the file's first row; known only after the import.
    int firstID = 0;
};

// A Google Contacts export holds the full name before its parts. The full
// name and the title keep the file's text whatever order it is in; its
// order is found from that text, "Other" (0) when none gives it.
TEST_P(ImportedNames, KeepTheFileText)
{
    const NameCase &c = GetParam();
    UseSetup(QString::fromLatin1(c.setup));
    TCSVFileReader file(QStringLiteral(QV_TEST_DATA "/import/names/google-names.csv"));
    const QString parts = QString::fromLatin1(c.parts);
    // A part that is not mapped keeps its place as an empty entry, so the family name stays the
    // third column even when the given name is skipped.
    const QStringList fields = {QStringLiteral("C_FullName"),
                                parts.contains(u'F') ? QStringLiteral("C_FirstName") : QString(),
                                parts.contains(u'L') ? QStringLiteral("C_LastName") : QString()};
    const TImportResult result = Import(ContactClass(), file, fields);
    // Stops here on a shortfall, since the loop below reads four rows by consecutive ID.
    ASSERT_EQ(result.Imported, 4) << result.SummaryText().toStdString();
    firstID = Scalar(QStringLiteral("SELECT MIN(C_ID) FROM T_Contact")).toInt();
    for (int row = 0; row < 4; ++row) {
        const QString name = QString::fromUtf8(Names[row]);
        SCOPED_TRACE(Names[row]);
        EXPECT_EQ(Text("C_FullName", row), name);
        EXPECT_EQ(Text("C_Title", row), name);
        EXPECT_EQ(Text("C_FullNameOrder", row).toInt(), c.orders[row]);
        // The three parts are compared as one text, so a piece that landed in the wrong part shows
        // at once; three empty parts read "||".
        EXPECT_EQ(QStringList({Text("C_FirstName", row), Text("C_MiddleName", row), Text("C_LastName", row)}).join(u'|'),
                  QString::fromUtf8(c.split[row]));
    }
}

// The fixture's parts: Carlos Ruiz; 娜 李; 花子 佐藤; Ann Lee. Where the
// file holds the family name alone, the split gives the first name the
// piece of the full name the family name is not; where it holds both, the
// split's pieces ("Dr.") go nowhere.
INSTANTIATE_TEST_SUITE_P(Setups, ImportedNames, ::testing::Values(
    NameCase{"Western", "FL", {1, 7, 2, 0}, {"Carlos||Ruiz", "娜||李", "花子||佐藤", "Ann||Lee"}},
    NameCase{"Western", "", {0, 0, 0, 0}, {"||", "||", "||", "||"}},
    NameCase{"Chinese", "FL", {1, 7, 2, 0}, {"Carlos||Ruiz", "娜||李", "花子||佐藤", "Ann||Lee"}},
    NameCase{"Chinese", "", {0, 0, 0, 0}, {"Carlos||Ruiz", "娜||李", "佐藤||花子", "Dr.|Ann|Lee"}},
    NameCase{"Chinese", "L", {1, 7, 2, 1}, {"Carlos||Ruiz", "娜||李", "花子||佐藤", "Dr.|Ann|Lee"}}),
    [](const auto &info) {
        // Copied to a string so that the comparisons below look at the text and not at pointers.
        // Each pair of setup and parts must give its own name, such as ChineseFamilyNameOnly,
        // because test names in a suite have to be unique.
        const std::string parts = info.param.parts;
        return std::string(info.param.setup)
               + (parts == "FL" ? "WithParts" : parts.empty() ? "FullNameOnly" : "FamilyNameOnly");
    });

// Names entered as full names, in a language's own name order: the file
// holds the given name, the family name, both or neither beside the full
// name. A part the file lacks is the piece of the full name's split that
// the split made that part: Ruiz is Carlos Ruiz's family name, not a middle
// name, and 佐藤 is the family name of 佐藤 花子 when the file says 花子 is
// the given one, though the split, which cannot know, had them the other
// way round.
struct NamePartsCase
{
    // Written to the settings as the language, compared with the language in force, and used in
    // the test's name.
    const char *language;
    const char *parts; // the part columns mapped: F the given name, L the family name
    // Read just when parts is empty. The other cases leave it as null pointers, because the file's
    // own parts are then expected.
    const char *split[3]; // first|middle|last of each row when the file holds no part
};

// The test framework finds this by the argument's type, so it stays in the same namespace; without
// it a failing case would be printed as raw bytes.
void PrintTo(const NamePartsCase &c, std::ostream *out)
{
    *out << c.language << " " << c.parts;
}

// The rows are in the same order as FileParts and as each case's split, which are matched to them
// by index.
const char *const NamePartsCsv = "Name,Given Name,Family Name\r\n"
                                 "Carlos Ruiz,Carlos,Ruiz\r\n"
                                 "李娜,娜,李\r\n"
                                 "佐藤 花子,花子,佐藤\r\n";
const char *const FileParts[] = {"Carlos||Ruiz", "娜||李", "花子||佐藤"};

// Runs each case under its own program language. That language is shared state of the process, so
// SetUp puts it in force and TearDown takes it away again.
class ImportedNameParts : public ImporterTest, public ::testing::WithParamInterface<NamePartsCase>
{
protected:
    void SetUp() override
    {
        ImporterTest::SetUp();
        TAppInfo::SetAppPath(QStringLiteral(QV_TEST_DATA "/../../resources/"));
        TycIniFile settings(TAppInfo::GetOptionsFileName());
        settings.WriteString(QStringLiteral("General"), QStringLiteral("Language"), QLatin1String(GetParam().language));
        settings.WriteString(QStringLiteral("Contact"), QStringLiteral("EnterContactNameKind"), QStringLiteral("1"));
        // Both shared instances are dropped after the settings are written, so that their next use
        // starts from the new values. Dropped earlier, they could be built again from the old
        // ones.
        TLocal::FreeInstance();
        TOptions::FreeInstance();
    }
    // Undoes the resource path and the language before the base cleans up, so that later tests in
    // the same process do not run in this case's language.
    void TearDown() override
    {
        TAppInfo::SetAppPath({});
        TLocal::FreeInstance();
        ImporterTest::TearDown();
    }
    QString PartsOf(int id) const
    {
        QStringList parts;
        for (const char *column : {"C_FirstName", "C_MiddleName", "C_LastName"})
            parts << Column(QStringLiteral("T_Contact"), QLatin1String(column), QStringLiteral("C_ID = %1").arg(id)).toString();
        return parts.join(u'|');
    }
};

TEST_P(ImportedNameParts, GoToThePartsTheyBelongTo)
{
    const NamePartsCase &c = GetParam();
    // The expected splits depend on the language: 李娜 alone splits as 李||娜 under Eng and 娜||李 under
    // Chs. If the language was not loaded, the checks below would mislead, so the test ends here.
    ASSERT_EQ(TLocal::GetLanguageName(), QLatin1String(c.language));
    const QString parts = QString::fromLatin1(c.parts);
    const QStringList fields = {QStringLiteral("C_FullName"),
                                parts.contains(u'F') ? QStringLiteral("C_FirstName") : QString(),
                                parts.contains(u'L') ? QStringLiteral("C_LastName") : QString()};
    const TImportResult result = Import(ContactClass(), QString::fromUtf8(NamePartsCsv), fields);
    ASSERT_EQ(result.Imported, 3) << result.SummaryText().toStdString();
    const int firstID = Scalar(QStringLiteral("SELECT MIN(C_ID) FROM T_Contact")).toInt();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(FileParts[row]);
        // With any part mapped, the result is the same in each language. For Eng with the family
        // name alone, 李 is taken from the file, so 娜 becomes the given name, although the split by
        // itself would have had them the other way round.
        EXPECT_EQ(PartsOf(firstID + row), QString::fromUtf8(parts.isEmpty() ? c.split[row] : FileParts[row]));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ImportedNameParts, ::testing::Values(
    NamePartsCase{"Eng", "F", {}},
    NamePartsCase{"Eng", "L", {}},
    NamePartsCase{"Eng", "FL", {}},
    NamePartsCase{"Eng", "", {"Carlos||Ruiz", "李||娜", "佐藤||花子"}},
    NamePartsCase{"Chs", "F", {}},
    NamePartsCase{"Chs", "L", {}},
    NamePartsCase{"Chs", "FL", {}},
    NamePartsCase{"Chs", "", {"Carlos||Ruiz", "娜||李", "佐藤||花子"}}),
    [](const auto &info) {
        // Gives names such as EngGivenName or ChsNeither, one for each pair of language and parts.
        const std::string parts = info.param.parts;
        return std::string(info.param.language)
               + (parts == "FL" ? "Both" : parts == "F" ? "GivenName" : parts == "L" ? "FamilyName" : "Neither");
    });

} // namespace
