/*
 * Checks the export path from the text of a single value up to a complete file on disk. The first
 * tests take the parts alone: the joining of a CSV line, the CSV writer, the formatter that turns
 * a stored value into text, and the HTML writer with its template. The later ones run
 * TExporter::Execute over events saved in a data file, where a formatter and a writer work
 * together. A test that drives a writer itself calls WriteHeader, then WriteRecord for each row,
 * then Close, and reads the target's content after that.
 */
#include "EventTaskTestSupport.h"
#include "EventTaskUtils.h"
#include "ycContactTypes.h"
#include "util/ycDateUtils.h"
#include "ycCommaText.h"
#include "ycExportFieldFormatter.h"
#include "ycExportFileWriter.h"
#include "ycExportInfoHelper.h"
#include "ycExporter.h"
#include "ycViewSettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened gives the same empty bytes as an empty one, so a missing target
// shows up as a failed comparison with the expected content.
QByteArray ReadAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The macro has to expand to a string literal, since the path is joined to it by the compiler. The
// tests that use it read the template from the resource tree, so an edit there can change what
// they see.
const QString Template = QStringLiteral(QV_TEST_DATA "/../../resources/Report/ReportTemplate.htm");

// An item is quoted when it holds a comma, a quote, a space or a line break; quotes inside are
// doubled and nothing is trimmed. So say "hi" becomes "say ""hi""" and the space of " lead"
// survives.
TEST(CsvExport, LineRuleKeepsEveryValueAsItIs)
{
    // A lone empty item is written as a pair of quotes, so the line is not blank, while an empty
    // item between others stays bare, as in a,,b. The phone number is quoted for its spaces, not
    // its plus sign: =1+1 has a plus too and stays as it is.
    const struct { QStringList items; const char *line; } cases[] = {
        {{QStringLiteral("a,b"), QStringLiteral("say \"hi\""), QStringLiteral(" lead"), QStringLiteral("in ner")},
         "\"a,b\",\"say \"\"hi\"\"\",\" lead\",\"in ner\""},
        {{QStringLiteral("l1\nl2"), QStringLiteral("l1\r\nl2")}, "\"l1\nl2\",\"l1\r\nl2\""},
        {{QStringLiteral("plain")}, "plain"},
        {{QString()}, "\"\""},
        {{QStringLiteral("a"), QString(), QStringLiteral("b")}, "a,,b"},
        {{QStringLiteral("+86 10 6552 9988"), QStringLiteral("=1+1"), QStringLiteral("@x")}, "\"+86 10 6552 9988\",=1+1,@x"},
        {{QStringLiteral("张三")}, "张三"},
        {{QStringLiteral("张 三"), QStringLiteral("\"张\"")}, "\"张 三\",\"\"\"张\"\"\""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TCommaText::Join(c.items), QString::fromUtf8(c.line)) << c.line;
        // The buffer already holds a line, so an append that cleared or overwrote earlier output
        // would fail here.
        QByteArray bytes("before\r\n");
        TCommaText::AppendJoinedUtf8(bytes, c.items);
        EXPECT_EQ(bytes, "before\r\n" + QByteArray(c.line)) << c.line;
    }
    // Halves of surrogate pairs at an item's edges come out as the whole
    // line's encoding gives them.
    const QStringList broken = {QString(QChar(0xD83D)), QChar(0xDE00) + QStringLiteral("a b"), QStringLiteral("\U0001F600")};
    QByteArray bytes;
    TCommaText::AppendJoinedUtf8(bytes, broken);
    // The comma between the high half D83D and the low half DE00 keeps them from forming a pair in
    // the joined line. An encoder that carried a pending half from one item to the next would give
    // other bytes than Join does.
    EXPECT_EQ(bytes, TCommaText::Join(broken).toUtf8());
}

// The writer keeps its output to itself until Close. The file then starts with the three bytes of
// the UTF-8 mark, its header shows the display name rather than the field name C_Name, and CR LF
// ends the last line as well.
TEST(CsvExport, FileIsUtf8WithMarkAndCrLf)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("out.csv"));
    TCSVFileWriter writer(name);
    writer.WriteHeader({{QStringLiteral("C_Name"), QStringLiteral("Name"), QStringLiteral("colName")}});
    writer.WriteRecord({QStringLiteral("张三")});
    EXPECT_FALSE(QFile::exists(name)) << "nothing is written before Close";
    writer.Close();
    EXPECT_EQ(ReadAll(name), QByteArray("\xEF\xBB\xBFName\r\n") + QStringLiteral("张三").toUtf8() + "\r\n");
}

struct FormatCase
{
    const char *table;
    const char *field;
    QVariant value;
    // The type matters as much as the value: 1 reads as Yes under Boolean, but as a gender's name
    // or a bare "1" under Integer, depending on the column.
    TFieldType type;
    QString text;
};

// The rule is chosen by table, column and type together, and the lower-case t_task and c_state
// show that names match in either case. A null date and an invalid QVariant both give an empty
// text.
TEST(ExportFormatter, TextsByColumn)
{
    // The default locale belongs to the whole process. It is fixed before any expected text is
    // made and set to the C locale at the end, so the tests that run later do not inherit the
    // American one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A TDateTime counts days and keeps the time of day as the fraction, so day + 0.5 below is
    // noon and day + 0.75 is 18:00 on 31 January 2008.
    const TDateTime day = EncodeDate(2008, 1, 31);
    // The expected texts mostly come from the utility classes, so the table checks which rule is
    // picked, not its wording. The split into _Date and _Time counts only for events here: noon in
    // T_Contact's StartTime_Date keeps its date and time, while T_Event's StartTime_Time shows the
    // time alone. C_Birthday drops the time and C_CreationTime keeps it.
    const FormatCase cases[] = {
        {"T_Contact", "C_RemindBirthday", 1, TFieldType::Boolean, QStringLiteral("Yes")},
        {"T_Contact", "C_RemindBirthday", 0, TFieldType::Boolean, QStringLiteral("No")},
        {"T_Task", "C_Priority", 2, TFieldType::Integer, TEventTaskUtils::GetPriorityName(2)},
        {"t_task", "c_state", 1, TFieldType::Integer, TEventTaskUtils::GetStateName(1)},
        {"T_Contact", "C_Gender", 1, TFieldType::Integer, TContactTypesUtils::GetGenderText(1)},
        {"T_Note", "C_Order", 7, TFieldType::Integer, QStringLiteral("7")},
        {"T_Event", "C_State", 1, TFieldType::Integer, QStringLiteral("1")}, // a task's word only in tasks
        {"T_Contact", "StartTime_Date", day + 0.5, TFieldType::DateTime,
         TDateUtils::DateTimeToText(day + 0.5, TDateUtils::TDateTextKind::DateTime)},
        {"T_Event", "StartTime_Time", day + 0.5, TFieldType::DateTime, TDateUtils::FormatShortTime(day + 0.5)},
        {"T_Event", "StartTime_Date", day, TFieldType::DateTime, TDateUtils::DateTimeToText(day, TDateUtils::TDateTextKind::Date)},
        {"T_Contact", "C_Birthday", day, TFieldType::DateTime, TDateUtils::DateTimeToText(day, TDateUtils::TDateTextKind::Date)},
        {"T_Note", "C_CreationTime", day + 0.75, TFieldType::DateTime, TDateUtils::DateTimeToText(day + 0.75, TDateUtils::TDateTextKind::DateTime)},
        {"T_Contact", "C_Birthday", NullDate, TFieldType::DateTime, QString()},
        {"T_Contact", "C_Birthday", QVariant(), TFieldType::DateTime, QString()},
    };
    for (const FormatCase &c : cases) {
        // The table is given at construction, so each case needs a formatter of its own.
        TExportFieldFormatter formatter(QString::fromUtf8(c.table));
        EXPECT_EQ(formatter.FormatValue(QString::fromUtf8(c.field), c.value, c.type), c.text) << c.table << "." << c.field;
    }
    // The dates above are compared with the helper's own output. This check ties that output to
    // something fixed: the year has to appear with four digits.
    EXPECT_TRUE(TDateUtils::DateTimeToText(day, TDateUtils::TDateTextKind::Date).contains(QStringLiteral("2008")));
    QLocale::setDefault(QLocale::c());
}

// Writes small two-column pages and hands back their text. The second column carries the marker
// words "Hidden" and "secret", so a test can tell from the page whether that column was written.
class HtmlExport : public ::testing::Test
{
protected:
    // The writer gets the address of a local view setting, so the setting has to live until Close
    // has run. Every call writes to the same out.htm, so a second call in one test replaces the
    // first page.
    QString Page(const QStringList &values, const QString &caption = QStringLiteral("Name"), bool hideSecond = true)
    {
        THtmlFileWriter writer(dir.filePath(QStringLiteral("out.htm")), QStringLiteral("Contacts <all>"), Template);
        TGridViewSetting setting;
        // The setting and the exported fields meet through the column name: colName and colHidden
        // here are the third member of the fields passed to WriteHeader.
        setting.AddColumn(QStringLiteral("colName"), 100, true, false);
        setting.AddColumn(QStringLiteral("colHidden"), 100, !hideSecond, false);
        writer.SetGridViewSetting(&setting);
        writer.WriteHeader({{QStringLiteral("C_Name"), caption, QStringLiteral("colName")},
                            {QStringLiteral("C_Secret"), QStringLiteral("Hidden"), QStringLiteral("colHidden")}});
        for (const QString &value : values)
            writer.WriteRecord({value, QStringLiteral("secret")});
        writer.Close();
        return QString::fromUtf8(ReadAll(dir.filePath(QStringLiteral("out.htm"))));
    }
    QTemporaryDir dir;
};

// Values, captions and the title are data, not markup. A caption that reads %gridcontent% or a
// value with %title% must come out literally instead of being filled in like the template's own
// marks. CR LF and a lone LF both become one <br>, and an empty value becomes &nbsp; so that its
// cell is not empty.
TEST_F(HtmlExport, EscapesTextsAndShowsOnlyShownColumns)
{
    const QString page = Page({QStringLiteral("<b>x</b>"), QStringLiteral("<script>alert(1)</script>"), QString(),
                               QStringLiteral("line 1\r\nline 2\nline 3"), QStringLiteral("A<B & %title%")},
                              QStringLiteral("%gridcontent%"));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>&lt;b&gt;x&lt;/b&gt;</td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>&nbsp;</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>line 1<br>line 2<br>line 3</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>A&lt;B &amp; %title%</td>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<th>%gridcontent%</th>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Contacts &lt;all&gt;</title>")));
    EXPECT_FALSE(page.contains(QStringLiteral("secret")));
    EXPECT_FALSE(page.contains(QStringLiteral("Hidden")));
    // The counterpart of the two checks above: with the second column shown its value does appear,
    // so its absence before came from the setting.
    EXPECT_TRUE(Page({QStringLiteral("a")}, QStringLiteral("Name"), false).contains(QStringLiteral("<td>secret</td>")));
}

// A template's opening part together with the opening the finished page must have.
struct TDeclarationCase
{
    // Also becomes the test's name suffix, so it has to be unique and made of letters, digits and
    // underscores only.
    const char *name;
    QString before; // the template, saved in UTF-8 by an editor that kept its declaration
    QString declares; // the page's head as written
};

// GoogleTest finds this function through the argument's namespace and prints a failing case by its
// name instead of dumping its bytes.
void PrintTo(const TDeclarationCase &c, std::ostream *os)
{
    *os << c.name;
}

class HtmlDeclaration : public ::testing::TestWithParam<TDeclarationCase>
{
protected:
    QTemporaryDir dir;
};

// The encoding a browser takes for the page: the first one its meta tags
// name (the page's bytes are ASCII up to there).
QString DeclaredEncoding(const QByteArray &page)
{
    // Matches both forms, charset='x' and content="text/html; charset=x", and [^>]* keeps the
    // search inside one tag. The capture ends at a quote, space, semicolon, slash or closing
    // bracket. Latin-1 gives one character per byte, so the page can be searched before its
    // encoding is known.
    static const QRegularExpression charset(QStringLiteral("<meta\\b[^>]*\\bcharset\\s*=\\s*[\"']?([^\"'\\s;/>]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return charset.match(QString::fromLatin1(page)).captured(1);
}

// Whatever the template declared, the page declares UTF-8, which it is
// written in, and reads so in a browser.
TEST_P(HtmlDeclaration, IsWhatIsWritten)
{
    const TDeclarationCase &c = GetParam();
    const QString templateFile = dir.filePath(QStringLiteral("Report.htm"));
    QFile out(templateFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write((c.before + QStringLiteral("<h1>Отчёт: %title%</h1>%gridheader%%gridcontent%</body></html>")).toUtf8());
    // Closed before the writer is built, so that the template is on disk in full when it is read.
    out.close();
    const QString target = dir.filePath(QStringLiteral("out.htm"));
    THtmlFileWriter writer(target, QStringLiteral("Контакты"), templateFile);
    writer.WriteHeader({{QStringLiteral("C_Name"), QStringLiteral("Имя"), QStringLiteral("colName")}});
    writer.WriteRecord({QStringLiteral("Иван Петров")});
    writer.Close();
    const QByteArray page = ReadAll(target);
    // Comparing the start of the page, not just the charset, shows that the rest of the head is
    // kept, down to the capitals of the tags.
    ASSERT_TRUE(page.startsWith(c.declares.toUtf8())) << page.constData();
    // Decoding by the page's own declaration is the point of the test: with a leftover
    // windows-1251 the UTF-8 bytes of the Cyrillic heading would read as other letters and the
    // checks below would fail.
    QStringDecoder decoder(DeclaredEncoding(page).toLatin1().constData());
    ASSERT_TRUE(decoder.isValid()) << DeclaredEncoding(page).toStdString();
    const QString shown = decoder.decode(page);
    EXPECT_TRUE(shown.contains(QStringLiteral("<h1>Отчёт: Контакты</h1>"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("<td>Иван Петров</td>"))) << shown.toStdString();
}

// A declared charset is replaced where it stands, in the XML declaration as well as in the meta
// tag. With none, a meta tag is put right after <head>, or after the doctype when there is no
// head. A declaration that already says UTF-8 keeps its spelling, and a lone LF in the template
// comes out as CR LF.
INSTANTIATE_TEST_SUITE_P(
    Templates, HtmlDeclaration,
    ::testing::Values(
        TDeclarationCase{"http_equiv",
                         QStringLiteral("<html><head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1251\"></head><body>"),
                         QStringLiteral("<html><head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\"></head>")},
        TDeclarationCase{"meta_charset", QStringLiteral("<!DOCTYPE html><html><head><meta charset='windows-1251'></head><body>"),
                         QStringLiteral("<!DOCTYPE html><html><head><meta charset='utf-8'></head>")},
        TDeclarationCase{"xml_declaration",
                         QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<html><head><meta http-equiv=\"Content-Type\" "
                                        "content=\"text/html; charset=cp1251\" /></head><body>"),
                         QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<html><head><meta http-equiv=\"Content-Type\" "
                                        "content=\"text/html; charset=utf-8\" /></head>")},
        TDeclarationCase{"none_in_head", QStringLiteral("<html><head><title>%title%</title></head><body>"),
                         QStringLiteral("<html><head><meta charset=\"utf-8\"><title>")},
        TDeclarationCase{"none_without_head", QStringLiteral("<!DOCTYPE html>\n<body>"),
                         QStringLiteral("<!DOCTYPE html><meta charset=\"utf-8\">\r\n<body>")},
        TDeclarationCase{"utf8_already", QStringLiteral("<html><head><meta charset=\"UTF-8\"></head><body>"),
                         QStringLiteral("<html><head><meta charset=\"UTF-8\"></head>")}),
    [](const auto &info) { return std::string(info.param.name); });

// --- the exporter on a real data file -------------------------------------------------------

class ExporterTest : public EventTaskFileTest
{
protected:
    // The helper classes have to be registered before an export runs, and since this happens for
    // each test, registration is repeated within one process.
    void SetUp() override
    {
        EventTaskFileTest::SetUp();
        ExportHelperClassMap::RegisterDefaults();
    }
    // Sorting by C_Content fixes the row order, Holiday before Meeting, whatever order they were
    // saved in. The caller keeps the returned pointer for as long as it uses the data set.
    IDataSetSourcePtr Events()
    {
        return Connection().OpenQuery(QStringLiteral("SELECT * FROM T_Event ORDER BY C_Content"), ckDetached);
    }
    // Runs one export with five fixed event columns and returns what the target file then holds.
    // The writer passed in must have been built on target, since the text is read from there. The
    // default cancelAt of -1 matches no position, so such a run is never cancelled.
    QString Export(IExportFileWriter &writer, TDataSet &dataSet, int cancelAt = -1)
    {
        const TExportableFieldInfoDynArray fields = {
            {QStringLiteral("C_Content"), QStringLiteral("Subject"), QStringLiteral("colContent")},
            {QStringLiteral("StartTime_Date"), QStringLiteral("Start Date"), QStringLiteral("colStartDate")},
            {QStringLiteral("StartTime_Time"), QStringLiteral("Start Time"), QStringLiteral("colStartTime")},
            {QStringLiteral("EndTime_Date"), QStringLiteral("End Date"), QStringLiteral("colEndDate")},
            {QStringLiteral("EndTime_Time"), QStringLiteral("End Time"), QStringLiteral("colEndTime")}};
        TExportFieldFormatter formatter(QStringLiteral("T_Event"));
        // A test may export more than once, so the positions of the previous run are dropped.
        positions.clear();
        auto progress = [&](TExporter &, int position, bool &cancel, int) {
            positions << position;
            cancel = position == cancelAt;
        };
        exported = TExporter::Execute(TEvent::StaticInfoClass().GetInfoTypeID(), dataSet, progress, formatter, writer, fields, nullptr);
        return QString::fromUtf8(ReadAll(target));
    }
    // Holiday runs from midnight on 4 March to midnight on 6 March, so it covers two full days and
    // its stored end is the first moment after it. Meeting has clock times on a single day.
    void AddEvents()
    {
        NewEvent(QStringLiteral("Holiday"), At(2024, 3, 4), At(2024, 3, 6))->Save();
        NewEvent(QStringLiteral("Meeting"), At(2024, 3, 4, 9, 30), At(2024, 3, 4, 10, 0))->Save();
    }

    // Initialised from the base class's dir, which is ready by then because bases are constructed
    // before members.
    QString target = dir.filePath(QStringLiteral("events.out"));
    QList<int> positions;
    bool exported = false;
};

// The same rows are told in two ways. HTML gives the last day the holiday covers and "All Day" for
// its times, while CSV gives the stored end, 6 March at midnight.
TEST_F(ExporterTest, AllDayEventsReadForPeopleInHtmlAndStoredInCsv)
{
    AddEvents();
    IDataSetSourcePtr rows = Events();
    TDataSet &dataSet = rows->GetDataSet();
    // Starting on the last record shows that the exporter goes back to the first by itself:
    // without that the positions below would not cover both rows.
    dataSet.Last();
    const QString current = dataSet.FieldByName(QStringLiteral("C_Content")).Value().toString();

    THtmlFileWriter html(target, QStringLiteral("Events"), Template);
    const QString page = Export(html, dataSet);
    EXPECT_TRUE(exported);
    // Two records report 0, 1 and 2, and then 2 once more, so a progress listener has to cope with
    // the final position arriving twice.
    EXPECT_EQ(positions, QList<int>({0, 1, 2, 2}));
    const QString lastDay = TDateUtils::DateTimeToText(At(2024, 3, 5), TDateUtils::TDateTextKind::Date);
    EXPECT_TRUE(page.contains(QStringLiteral("<td>All Day</td><td>%1</td><td>All Day</td>").arg(lastDay))) << page.toStdString();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("C_Content")).Value().toString(), current) << "the current record is kept";

    TCSVFileWriter csv(target);
    const QString text = Export(csv, dataSet);
    const QString storedEnd = TDateUtils::DateTimeToText(At(2024, 3, 6), TDateUtils::TDateTextKind::Date);
    const QString midnight = TDateUtils::FormatShortTime(0);
    // The date or time text may hold a space or comma, depending on the locale, so the expected
    // items are quoted by the rule the writer follows. The CR LF pins them to the end of a line,
    // where the two end columns stand.
    EXPECT_TRUE(text.contains(QStringLiteral(",%1,%2\r\n").arg(TCommaText::QuoteItem(storedEnd), TCommaText::QuoteItem(midnight)))) << text.toStdString();
}

// The target already has content, and both ways of not finishing, a cancel and an exception, must
// leave those bytes alone.
TEST_F(ExporterTest, CancelledOrFailingExportLeavesTargetUnchanged)
{
    AddEvents();
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();
    IDataSetSourcePtr rows = Events();
    TCSVFileWriter cancelled(target);
    // Cancelling at position 1 stops the run between the two events, after it has begun.
    EXPECT_EQ(Export(cancelled, rows->GetDataSet(), 1), QStringLiteral("old content"));
    EXPECT_FALSE(exported);

    TCSVFileWriter failing(target);
    const TExportableFieldInfoDynArray badFields = {{QStringLiteral("C_NoSuchColumn"), QStringLiteral("X"), QStringLiteral("colX")}};
    TExportFieldFormatter formatter(QStringLiteral("T_Event"));
    EXPECT_ANY_THROW(TExporter::Execute(TEvent::StaticInfoClass().GetInfoTypeID(), rows->GetDataSet(), {}, formatter, failing, badFields, nullptr));
    EXPECT_EQ(ReadAll(target), QByteArray("old content"));
    // The filter matches any file name that contains events.out, so a temporary file named after
    // the target would raise the count above 1.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("events.out")).size(), 1) << "nothing left beside the target";
}

} // namespace
