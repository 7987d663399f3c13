/*
 * Checks diary entries, desktop notes and plain notes against a real data file, mostly by saving a
 * record and loading it again by ID. For the diary it is the derived year and month and the
 * queries by date that matter. For desktop notes it is the font columns, the settings and above
 * all the window bounds. Those are written from two sides, by the editor's Save and by
 * SaveWindowBounds, and the tests settle which side wins for place and for size.
 */
#include "Diary.h"
#include "Note.h"
#include "SecretsTestSupport.h"
#include "StickyNote.h"
#include "ycOptions.h"

#include <QFontMetrics>

namespace {

// --- diary ----------------------------------------------------------------------------

TEST_F(SecretsFileTest, NewDiaryEntryIsTodaysWithoutIcon)
{
    auto diary = TDiary::Create();
    EXPECT_EQ(diary->GetDate(), EncodeDate(2009, 12, 31)); // the clock says 21:30
    EXPECT_EQ(diary->GetYear(), 2009);
    EXPECT_EQ(diary->GetMonth(), 12);
    EXPECT_EQ(diary->GetIconKind(), 0);
    EXPECT_EQ(diary->GetName(), QStringLiteral("Diary"));
}

TEST_F(SecretsFileTest, DiaryYearAndMonthFollowTheDate)
{
    auto diary = TDiary::Create();
    // The time of day is dropped, so the entry holds the plain date that the queries by day look
    // for.
    diary->SetDate(EncodeDateTime(2010, 1, 1, 8, 15, 0, 0));
    EXPECT_EQ(diary->GetDate(), EncodeDate(2010, 1, 1));
    EXPECT_EQ(diary->GetYear(), 2010);
    EXPECT_EQ(diary->GetMonth(), 1);
    diary->Save();
    // One number checks both stored columns: 2010 * 100 + 1 = 201001.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT C_Year * 100 + C_Month FROM T_Diary")).toInt(), 201001);

    auto loaded = TDiary::Create(diary->GetID());
    loaded->SetDate(EncodeDate(2009, 12, 31));
    EXPECT_EQ(loaded->GetYear(), 2009);
    EXPECT_EQ(loaded->GetMonth(), 12);
}

TEST_F(SecretsFileTest, ADiaryEntryWithoutIconKindReadsAsNoIcon)
{
    auto diary = TDiary::Create();
    diary->SetIconKind(2);
    diary->Save();
    // NULL is written by SQL, to give a row with no icon kind at all. It must read as 0, the value
    // for no icon.
    Exec(QStringLiteral("UPDATE T_Diary SET C_IconKind = NULL"));
    EXPECT_EQ(TDiary::Create(diary->GetID())->GetIconKind(), 0);
    EXPECT_THROW(diary->SetIconKind(12), EAssertionFailed);
}

TEST_F(SecretsFileTest, DiaryQueriesSkipDeletedEntries)
{
    // Returns the ID, so that the expected lists can name the entries saved here.
    auto save = [](TDateTime date) {
        auto diary = TDiary::Create();
        diary->SetDate(date);
        diary->Save();
        return diary->GetID();
    };
    const int a = save(EncodeDate(2010, 3, 5));
    const int b = save(EncodeDate(2010, 3, 5));
    save(EncodeDate(2009, 12, 31));
    save(EncodeDate(2010, 1, 9));
    const int deleted = save(EncodeDate(2011, 7, 1));
    Exec(QStringLiteral("UPDATE T_Diary SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(deleted));

    // The query is asked with a time of noon and still finds both entries of the day, in the order
    // they were saved.
    EXPECT_EQ(TDiaryGateway::GetIDsOfDate(EncodeDateTime(2010, 3, 5, 12, 0, 0, 0)), (QList<int>{a, b}));
    EXPECT_TRUE(TDiaryGateway::GetIDsOfDate(EncodeDate(2011, 7, 1)).isEmpty());
    // March 2010 has two entries but is listed once, and the months come in ascending order
    // although 2009 was saved later. July 2011 is missing, as its one entry is deleted.
    EXPECT_EQ(TDiaryGateway::GetYearMonths(),
              (QList<TYearMonthPair>{{2009, 12}, {2010, 1}, {2010, 3}}));
}

// --- desktop notes --------------------------------------------------------------------

class StickyNoteTest : public SecretsFileTest
{
protected:
    void SetUp() override
    {
        SecretsFileTest::SetUp();
        // These values are set before a test creates its notes, so the defaults test can see that
        // a new note takes its color and font from the options.
        TOptions::Instance().SetDefaultStickyNoteBackColor(QColor(0x12, 0x34, 0x56));
        TOptions::Instance().SetFont(ofDefaultStickyNote, QFont(QStringLiteral("DejaVu Sans"), 11),
                                     QColor(0x80, 0, 0));
    }
    static QSize TextSize(const TStickyNote &note)
    {
        return TStickyNoteUtils::CalcAutoSize(note.GetContent(), note.GetFont());
    }
    static void SetText(TStickyNote &note, const QString &text)
    {
        note.FieldByName(QStringLiteral("C_Content")).SetAsString(text);
    }
};

TEST_F(StickyNoteTest, NewNoteDefaults)
{
    auto note = TStickyNote::Create();
    EXPECT_TRUE(note->GetShowOnDesktop());
    // A new note gets this small size to begin with; one with text is sized to it when saved.
    EXPECT_EQ(note->GetFormBounds(), QRect(10, 10, 20, 20));
    EXPECT_EQ(note->GetBackColor(), QColor(0x12, 0x34, 0x56));
    QFont font;
    QColor color;
    note->AssignFontTo(font, &color);
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.pointSize(), 11);
    EXPECT_EQ(color, QColor(0x80, 0, 0));
    EXPECT_TRUE(note->GetSettings().GetFormUseGradientBackground());
    EXPECT_EQ(note->GetSettings().GetFormTransparency(), 30);
    // The settings column is filled from the start, not just when a setting is first changed.
    EXPECT_EQ(note->FieldByName(QStringLiteral("C_Settings")).AsString(), note->GetSettings().SaveToXML());
    EXPECT_EQ(note->GetName(), QString());
}

TEST_F(StickyNoteTest, FontRoundTripsThroughTheColumns)
{
    auto note = TStickyNote::Create();
    QFont font(QStringLiteral("DejaVu Sans Mono"), 14);
    font.setBold(true);
    font.setStrikeOut(true);
    font.setFixedPitch(true);
    note->AssignFontFrom(font, QColor(Qt::blue));
    // The styles are added up as bits: 1 for bold and 8 for strikeout.
    EXPECT_EQ(note->GetInteger(QStringLiteral("C_FontStyle")), 1 | 8);
    EXPECT_EQ(note->GetInteger(QStringLiteral("C_FontPitch")), 2);
    // The height is stored in pixels with a minus sign. At 96 dots per inch, 14 points are 14 * 96
    // / 72 = 18.67, rounded to 19.
    EXPECT_EQ(note->GetInteger(QStringLiteral("C_FontHeight")), -19);
    QFont read;
    QColor color;
    note->AssignFontTo(read, &color);
    EXPECT_EQ(read.family(), font.family());
    EXPECT_EQ(read.pointSize(), 14);
    EXPECT_TRUE(read.bold() && read.strikeOut() && read.fixedPitch());
    EXPECT_FALSE(read.italic() || read.underline());
    EXPECT_EQ(color, QColor(Qt::blue));
}

TEST_F(StickyNoteTest, NameIsTheFirstLineAndCopiesSayCopyOf)
{
    auto note = TStickyNote::Create();
    SetText(*note, QStringLiteral("Buy milk\nand bread"));
    EXPECT_EQ(note->GetName(), QStringLiteral("Buy milk"));
    note->MakeCopyName();
    // The prefix goes into the content, because the name is just its first line and isn't stored
    // by itself here. The second line stays as it was.
    EXPECT_EQ(note->GetContent(), QStringLiteral("Copy of Buy milk\nand bread"));
}

TEST_F(StickyNoteTest, AnAutoSizedNoteFollowsItsTextUntilTheUserResizesIt)
{
    auto note = TStickyNote::Create();
    SetText(*note, QStringLiteral("one\ntwo, the longest line\nthree"));
    note->Save();
    EXPECT_EQ(QSize(note->GetFormWidth(), note->GetFormHeight()), TextSize(*note));
    // Checks CalcAutoSize itself, which TextSize otherwise takes as given: three lines of text
    // plus 8 pixels.
    EXPECT_EQ(TextSize(*note).height(), 3 * QFontMetrics(note->GetFont()).lineSpacing() + 8);

    // An editor opens the note, the user drags its window away, and the
    // editor saves a longer text: the window keeps its place and, still
    // sized to its text, grows with it.
    auto editor = TStickyNote::Create(note->GetID());
    // The note compares its bounds with its text on loading, and a later Save goes by that result.
    EXPECT_TRUE(editor->WasAutoSizedWhenLoaded());
    auto window = TStickyNote::Create(note->GetID());
    window->SetFormLeft(300);
    window->SetFormTop(200);
    // Stores the place of the window while the editor still holds the old one, 10, 10.
    TStickyNoteMapper().SaveWindowBounds(window.get());
    SetText(*editor, QStringLiteral("one\ntwo, the longest line\nthree\nfour"));
    editor->Save();
    const QSize fourLines = TextSize(*editor);
    // The editor's save must not bring back its outdated position, so 300, 200 stays. The size
    // does change, to that of four lines.
    EXPECT_EQ(TStickyNote::Create(note->GetID())->GetFormBounds(), QRect(QPoint(300, 200), fourLines));

    // Once the user resized the window, its size stays the user's.
    window->SetFormWidth(500);
    window->SetFormHeight(400);
    TStickyNoteMapper().SaveWindowBounds(window.get());
    auto later = TStickyNote::Create(note->GetID());
    // 500 by 400 isn't the size of the text, so the note no longer counts as sized to it.
    EXPECT_FALSE(later->WasAutoSizedWhenLoaded());
    SetText(*later, QStringLiteral("short"));
    later->Save();
    auto stored = TStickyNote::Create(note->GetID());
    // Sizing to "short" would have shrunk the window. The text is saved and the bounds are left
    // alone.
    EXPECT_EQ(stored->GetFormBounds(), QRect(300, 200, 500, 400));
    EXPECT_EQ(stored->GetContent(), QStringLiteral("short"));
}

TEST_F(StickyNoteTest, ChangedSettingsMakeTheNoteModifiedAndAreSaved)
{
    auto note = TStickyNote::Create();
    note->Save();
    auto loaded = TStickyNote::Create(note->GetID());
    EXPECT_FALSE(loaded->GetModified());
    loaded->GetSettings().SetFormTransparency(95);
    // The settings are an object of their own, so a change there has to reach the note's modified
    // flag, or Save would have nothing to do.
    EXPECT_TRUE(loaded->GetModified());
    loaded->Save();
    EXPECT_FALSE(loaded->GetModified());
    // 95 was asked for but 90 is kept: the transparency is capped.
    EXPECT_EQ(TStickyNote::Create(note->GetID())->GetSettings().GetFormTransparency(), 90);
}

TEST_F(StickyNoteTest, DesktopNotesAndStoredBounds)
{
    auto shown = TStickyNote::Create();
    shown->Save();
    auto hidden = TStickyNote::Create();
    hidden->SetShowOnDesktop(false);
    hidden->Save();
    auto deleted = TStickyNote::Create();
    deleted->Save();
    Exec(QStringLiteral("UPDATE T_StickyNote SET C_DeletedFlag = 1 WHERE C_ID = %1").arg(deleted->GetID()));

    IDataSetSourcePtr rows = TStickyNoteGateway::FindDesktopNotes(ckReadOnly);
    // Of the three notes one is hidden and one deleted, so a single row is left.
    ASSERT_EQ(rows->GetDataSet().RecordCount(), 1);
    EXPECT_EQ(rows->GetDataSet().FieldByName(QStringLiteral("C_ID")).AsInteger(), shown->GetID());

    QRect bounds;
    EXPECT_TRUE(TStickyNoteGateway::GetWindowBounds(shown->GetID(), bounds));
    EXPECT_EQ(bounds, QRect(10, 10, 20, 20));
    // An ID without a row is reported by the return value, not by an exception.
    EXPECT_FALSE(TStickyNoteGateway::GetWindowBounds(shown->GetID() + 100, bounds));
}

TEST_F(SecretsFileTest, NotesKeepTheirTitle)
{
    auto note = TNote::Create();
    note->SetName(QStringLiteral("Shopping"));
    note->Save();
    EXPECT_EQ(TNote::Create(note->GetID())->GetName(), QStringLiteral("Shopping"));
}

} // namespace
