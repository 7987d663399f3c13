// Typed dates through the bound date editor, as the contact editor uses it,
// in the locales people run the program in, each in a child process started
// with LC_ALL set, as a desktop starts the program.
#include "BindingTestUtils.h"
#include "LocaleChild.h"
#include "databound/ycDataSource.h"
#include "dateedit/ycDBDateEdit.h"
#include "dateedit/ycDateBox.h"
#include "ycUIUtils.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The day that most dated rows expect however they spell it. It is the ISO form, so CheckRow can
// parse it like the dates written out in the rows.
constexpr char Read[] = "1990-03-15";
// A marker and not a date: CheckRow compares the pointer, so a row has to name this constant. The
// separate literal "today" in the date column would be parsed as an ISO date and fail.
constexpr char IsToday[] = "today";
// Null marks a text the box must refuse. CheckRow tests for it before it builds an expected date,
// so the null pointer never reaches the parser.
constexpr const char *NotRead = nullptr;

struct TTypedRow
{
    // UTF-8, since the rows hold Chinese, Japanese, Korean, Thai and German words. CheckRow
    // decodes it with fromUtf8.
    const char *text;
    // The Thai rows show the two ways a year is taken: "1/1/2401" expects 1858-01-01, which is 543
    // years less, while "31/12/2400" keeps its year as typed.
    const char *date; // yyyy-MM-dd, IsToday, or NotRead
};

struct TLocaleTable
{
    // It also becomes the last part of the test's name, so it has to be unique among the tables
    // and made of letters, digits and underscores.
    const char *name; // as QLocale::system() names it
    const char *lcAll;
    std::vector<TTypedRow> rows;
};

// "3/4/1990" is read in the order of the locale's short format, never another.
// A year of three digits is a typo. An English month name puts the numbers
// in the English orders whatever the locale's. A Thai desktop writes years
// of the Christian era and reads one above 2400 as of the Buddhist era.
const TLocaleTable Tables[] = {
    {"C", "C",
     {{"15 Mar 1990", Read}, {"March 15, 1990", Read}, {"15.03.1990", Read}, {"1990-03-15", Read},
      {"3/15/90", NotRead}, {"15/3/1990", Read}, {"1990年3月15日", NotRead}, {"today", IsToday},
      {"31 Feb 1990", NotRead}, {"soon", NotRead}, {"3/4/1990", "1990-04-03"}, {"15 Mar 199", NotRead},
      {"15/3/199", NotRead}, {"4 March 12", "2012-03-04"}, {"March 4 12", "2012-03-04"}}},
    {"en_US", "en_US.UTF-8",
     {{"15 Mar 1990", Read}, {"March 15, 1990", Read}, {"15.03.1990", NotRead}, {"1990-03-15", Read},
      {"3/15/90", Read}, {"15/3/1990", NotRead}, {"1990年3月15日", NotRead}, {"today", IsToday},
      {"31 Feb 1990", NotRead}, {"soon", NotRead}, {"3/4/1990", "1990-03-04"}, {"15 Mar 199", NotRead},
      {"3/15/199", NotRead}, {"4 March 12", "2012-03-04"}, {"March 4 12", "2012-03-04"}}},
    {"en_GB", "en_GB.UTF-8",
     {{"15 Mar 1990", Read}, {"March 15, 1990", Read}, {"15.03.1990", Read}, {"1990-03-15", Read},
      {"3/15/90", NotRead}, {"15/3/1990", Read}, {"1990年3月15日", NotRead}, {"today", IsToday},
      {"31 Feb 1990", NotRead}, {"soon", NotRead}, {"3/4/1990", "1990-04-03"}, {"15 Mar 199", NotRead},
      {"15/3/199", NotRead}, {"4 March 12", "2012-03-04"}, {"March 4 12", "2012-03-04"}}},
    {"de_DE", "de_DE.UTF-8",
     {{"15 Mar 1990", Read}, {"March 15, 1990", Read}, {"15.03.1990", Read}, {"1990-03-15", Read},
      {"3/15/90", NotRead}, {"15/3/1990", Read}, {"1990年3月15日", NotRead}, {"today", IsToday},
      {"heute", IsToday}, {"15. März 1990", Read}, {"31 Feb 1990", NotRead}, {"31.02.1990", NotRead},
      {"soon", NotRead}, {"3/4/1990", "1990-04-03"}, {"15 Mar 199", NotRead}, {"15/3/199", NotRead},
      {"15.3.199", NotRead}}},
    {"zh_CN", "zh_CN.UTF-8",
     {{"15 Mar 1990", Read}, {"March 15, 1990", Read}, {"15.03.1990", NotRead}, {"1990-03-15", Read},
      {"3/15/90", NotRead}, {"15/3/1990", NotRead}, {"1990年3月15日", Read}, {"today", IsToday},
      {"今天", IsToday}, {"31 Feb 1990", NotRead}, {"soon", NotRead}, {"3/4/1990", NotRead},
      {"1990/3/4", "1990-03-04"}, {"15 Mar 199", NotRead}, {"4 March 12", "2012-03-04"},
      {"March 4 12", "2012-03-04"}, {"12/3/4", "2012-03-04"}}},
    {"ja_JP", "ja_JP.UTF-8",
     {{"15 Mar 1990", Read}, {"1990/03/15", Read}, {"1990年3月15日", Read}, {"15 Mar 199", NotRead},
      {"4 March 12", "2012-03-04"}, {"March 4 12", "2012-03-04"}, {"12/3/4", "2012-03-04"}}},
    {"ko_KR", "ko_KR.UTF-8",
     {{"15 Mar 1990", Read}, {"90. 3. 15.", Read}, {"1990년 3월 15일", Read}, {"15 Mar 199", NotRead},
      {"4 March 12", "2012-03-04"}, {"March 4 12", "2012-03-04"}, {"12. 3. 4.", "2012-03-04"}}},
    {"th_TH", "th_TH.UTF-8",
     {{"15/3/2567", "2024-03-15"}, {"15/3/2024", "2024-03-15"}, {"15/3/1990", Read},
      {"15 มีนาคม 2567", "2024-03-15"}, {"15 มีนาคม 2533", Read}, {"29/2/2567", "2024-02-29"},
      {"29/2/2566", NotRead}, {"1/1/2401", "1858-01-01"}, {"31/12/2400", "2400-12-31"},
      {"15/3/199", NotRead}, {"15 Mar 199", NotRead}}},
};

// googletest finds this by argument lookup, so it must stay in the namespace of TLocaleTable. A
// failed case is then described by its locale and not by the raw bytes of the struct.
void PrintTo(const TLocaleTable &table, std::ostream *os)
{
    *os << table.name;
}

const QDate Today(2009, 7, 1);
// No row expects this day, and it differs from Today. A refused text that was saved after all
// therefore shows as a changed field.
const QDate Kept(1985, 5, 20);

class TypedDatesInLocale : public ::testing::TestWithParam<TLocaleTable>
{
protected:
    // Pins the clock and binds both the date and the calendar field of the editor to one source.
    // CheckRow can then follow a typed text through the box into the data set.
    TypedDatesInLocale()
    {
        // Half a day past midnight, so a row that expects IsToday also checks that the time of day
        // is dropped: the stored value must equal the whole day exactly.
        SetNowProvider([] { return QDateToDateTime(Today) + 0.5; });
        source.SetDataSet(dataSet.get());
        edit.SetDataSourceOfDate(&source);
        edit.SetDataFieldOfDate(QStringLiteral("C_Date"));
        edit.SetDataSourceOfCalendar(&source);
        edit.SetDataFieldOfCalendar(QStringLiteral("C_Calendar"));
        edit.SetAllowSelectCalendar(true);
    }
    // The provider is set outside the fixture and would otherwise outlive it. An empty function
    // takes it back for tests that run later in the same process.
    ~TypedDatesInLocale() override { SetNowProvider({}); }

    void CheckRow(const TTypedRow &row);
    // The row holds the kept birthday, shown afresh.
    void ShowKeptRow()
    {
        // The source lets go of the row while it changes and takes it up again at the end. After a
        // refused text the field already holds the kept day, so writing it again changes no value;
        // attaching the set anew is what replaces the text left in the box.
        source.SetDataSet(nullptr);
        dataSet->Edit();
        dataSet->FieldByName(QStringLiteral("C_Date")).SetValue(QDateToDateTime(Kept));
        dataSet->Post();
        source.SetDataSet(dataSet.get());
    }
    // Latin letters as keys, the rest as the input method hands it over.
    static void TypeAndLeave(TycDateBox &box, const QString &text)
    {
        // The old text goes by one keystroke, as a user would replace it, and not by a call that
        // sets the text.
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        for (const QChar c : text) {
            // In "15. März 1990" the ä alone arrives as committed text and the rest as key clicks.
            // The loop takes one UTF-16 unit at a time, which is a whole character for the letters
            // in the tables.
            if (c.unicode() < 0x80) {
                QTest::keyClicks(&box, QString(c));
                continue;
            }
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QCoreApplication::sendEvent(&box, &event);
        }
        TUIUtils::SendExit(&box);
    }
    TDateTime StoredDate() { return dataSet->FieldByName(QStringLiteral("C_Date")).AsFloat(); }

    // Declared before the source and the editor, so it is destroyed after them and they never
    // point to a freed data set.
    std::unique_ptr<TDataSet> dataSet = NoteRows();
    TDataSource source;
    TycDBDateEdit edit;
};

// Runs one row through the whole path: show the kept day, type, leave the box, save. Each call
// starts from ShowKeptRow, so the rows do not depend on one another.
void TypedDatesInLocale::CheckRow(const TTypedRow &row)
{
    const QString text = QString::fromUtf8(row.text);
    ShowKeptRow();
    TycDateBox &box = *edit.DateBox();
    TypeAndLeave(box, text);
    // The row is saved for refused texts too. The checks below then show that neither the
    // hand-over nor the Post lets a half-read date through.
    source.UpdateRecord();
    dataSet->Post();
    if (row.date == NotRead) {
        EXPECT_EQ(StoredDate(), QDateToDateTime(Kept)) << "nothing is saved from an unread text";
        EXPECT_EQ(box.text(), text);
        EXPECT_TRUE(edit.HasUnreadText());
        const QString hint = edit.HintLabel()->text();
        EXPECT_FALSE(edit.HintPanel()->isHidden());
        // The hint has to name the date that stays in force, the format expected and an example of
        // it, all in the form of the running locale.
        EXPECT_TRUE(hint.contains(TycDateText::Format(QDateToDateTime(Kept)))) << hint.toStdString();
        EXPECT_TRUE(hint.contains(TycDateText::ShortFormat())) << hint.toStdString();
        EXPECT_TRUE(hint.contains(TycDateText::Example())) << hint.toStdString();
        return;
    }
    const QDate expected = row.date == IsToday ? Today : QDate::fromString(QString::fromLatin1(row.date), Qt::ISODate);
    EXPECT_EQ(StoredDate(), QDateToDateTime(expected)) << expected.toString(Qt::ISODate).toStdString();
    // A text that was read is rewritten in the locale's own format, so "March 15, 1990" does not
    // stay in the box as typed.
    EXPECT_EQ(box.text(), TycDateText::Format(QDateToDateTime(expected)));
    EXPECT_FALSE(edit.HasUnreadText());
    EXPECT_TRUE(edit.HintPanel()->isHidden());
}

TEST_P(TypedDatesInLocale, ReadAsTheLocaleWritesThem)
{
    // The parent process only starts this same test again with LC_ALL set and returns. The checks
    // below run in the child, where IsLocaleChild is true.
    if (!IsLocaleChild()) {
        RunCurrentTestInLocale(GetParam().lcAll);
        return;
    }
    // Fatal on purpose: under another locale the rows would be held against the wrong
    // expectations, and each failure would mislead.
    ASSERT_EQ(QLocale::system().name().toStdString(), GetParam().name);
    for (const TTypedRow &row : GetParam().rows) {
        // CheckRow fails at the same lines for each row, so the trace is what tells which text was
        // typed.
        SCOPED_TRACE(std::string(GetParam().name) + ": \"" + row.text + "\"");
        CheckRow(row);
    }
    // What the box shows reads back as the same day.
    ShowKeptRow();
    EXPECT_EQ(edit.DateBox()->text(), TycDateText::Format(QDateToDateTime(Kept)));
    TycDateBox &box = *edit.DateBox();
    // Day and month are both at most 12 here, so a box that wrote one order and read the other
    // would turn 11 September into 9 November. The value is taken from the editor, without a Post.
    TypeAndLeave(box, TycDateText::Format(QDateToDateTime(QDate(2001, 9, 11))));
    EXPECT_EQ(edit.Date(), QDateToDateTime(QDate(2001, 9, 11)));
}

// The generator names the cases after their locales, giving ReadAsTheLocaleWritesThem/de_DE in
// place of a bare number, so one locale can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Locales, TypedDatesInLocale, ::testing::ValuesIn(Tables),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
