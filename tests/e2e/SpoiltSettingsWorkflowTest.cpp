// The sample file after a damaged copy was repaired: its stored settings are
// cut short and padded with NULs where their overflow pages were lost, or
// garbage. The program opens it with the defaults in their place, says so
// once per open, shows its pages and leaves what it could not read as it was.

#include "WholeProgram.h"

#include "HeDBFileBase.h"
#include "db/ycDB.h"
#include "desktopnotes/DesktopStickyNoteForm.h"
#include "grid/ycGridView.h"
#include "pages/InfoViewBaseForm.h"
#include "ycFileOptions.h"
#include "ycInfoClass.h"
#include "ycSpoiltSettings.h"
#include "ycViewSettings.h"

#include <QAbstractItemModel>
#include <QRegularExpression>

namespace {

// Every stored setting the program reads from the file, but the events'
// grid layouts, which carry the spoilt filter of their pane instead.
struct StoredColumn
{
    const char *table;
    const char *column;
};
constexpr StoredColumn SpoiltColumns[] = {
    {"T_FileOptions", "C_GeneralFileOptions"},
    {"T_FileOptions", "C_CalendarTaskPaneGridViewSetting"},
    {"T_ViewSetting", "C_GeneralViewSetting"},
    {"T_ViewSetting", "C_GridViewSetting"},
    {"T_StickyNote", "C_Settings"},
};

using Spoil = QString (*)(const QString &whole);

// What a lost overflow page leaves: the start of the value, then NULs to its
// full length.
QString CutThenNULs(const QString &whole)
{
    const qsizetype kept = whole.size() * 3 / 5;
    return whole.left(kept) + QString(std::max<qsizetype>(whole.size() - kept, 64), QChar(0));
}

QString Garbage(const QString &)
{
    return QString(QChar(0xFFFD)) + QStringLiteral("\x01\x02 page of another table ") + QChar(0xFFFD);
}

QString WrongRoot(const QString &)
{
    return QStringLiteral("<TSomethingElse CalendarViewKind=\"2\"><TGridColumnInfo IsListItem=\"true\"/>"
                          "</TSomethingElse>");
}

struct SpoiltCase
{
    const char *name;
    Spoil spoil;
    // Whole XML of another root reads as far as it fits: nothing to tell.
    bool told;
};

class SpoiltSettingsWorkflow : public WholeProgram, public ::testing::WithParamInterface<SpoiltCase> {
protected:
    bool StartsInSetUp() const override { return false; }

    // Opened through the program's own data-file layer, spoilt, closed
    // before the program starts on it.
    void SpoilTheStoredSettings()
    {
        TAppComposition::Compose();
        THeDBFileBase &file = *THeDBFileBase::Instance();
        file.OpenFile(fileName, QString());
        ASSERT_TRUE(QTest::qWaitFor([&file]() { return !file.IsCheckPending(); }, 20000));
        // The options let the file go first, or the close would write their kept row back.
        TFileOptions::Instance().FileClosing();
        for (const StoredColumn &stored : SpoiltColumns)
            SpoilColumn(QString::fromLatin1(stored.table), QString::fromLatin1(stored.column));
        SpoilTheEventsFilter();
        spoilt = KeptTexts();
        file.Close();
    }

    void SpoilColumn(const QString &table, const QString &column)
    {
        TycConnectionBase &connection = *GetCurrentConnection();
        const QString events = column == QStringLiteral("C_GridViewSetting")
            ? QStringLiteral(" WHERE C_InfoTypeID <> %1").arg(EventType())
            : QString();
        IDataSetSourcePtr rows = connection.OpenQuery(
            QStringLiteral("SELECT C_ID, %1 FROM %2%3").arg(column, table, events), ckReadOnly);
        QList<QPair<int, QString>> values;
        for (rows->GetDataSet().First(); !rows->GetDataSet().Eof(); rows->GetDataSet().Next())
            values.append({rows->GetDataSet().FieldByName(QStringLiteral("C_ID")).AsInteger(),
                           rows->GetDataSet().FieldByName(column).AsString()});
        ASSERT_FALSE(values.isEmpty()) << table.toStdString();
        for (const auto &[id, value] : values)
            connection.ExecPrepared(QStringLiteral("UPDATE %1 SET %2 = ? WHERE C_ID = ?").arg(table, column),
                                    {GetParam().spoil(value), id});
    }

    void SpoilTheEventsFilter()
    {
        TGridViewSetting grid;
        // The layout's own XML cannot carry NULs and control characters in its text.
        grid.FilterInfo = GetParam()
                              .spoil(QStringLiteral("<TEventViewFilter FilterKind=\"1\"/>"))
                              .remove(QRegularExpression(QStringLiteral("[\\x00-\\x08]")));
        GetCurrentConnection()->ExecPrepared(
            QStringLiteral("UPDATE T_ViewSetting SET C_GridViewSetting = ? WHERE C_InfoTypeID = ?"),
            {grid.SaveToXML(), EventType()});
    }

    static int EventType() { return TInfoClass::FindByClassName(QStringLiteral("TEvent"))->GetInfoTypeID(); }

    static QStringList StoredTexts(const StoredColumn &stored)
    {
        QStringList texts;
        IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY C_ID")
                .arg(QString::fromLatin1(stored.column), QString::fromLatin1(stored.table)),
            ckReadOnly);
        for (rows->GetDataSet().First(); !rows->GetDataSet().Eof(); rows->GetDataSet().Next())
            texts << rows->GetDataSet().Fields().front()->AsString();
        return texts;
    }
    // The texts the program keeps while nobody changes them: the file's
    // options and the desktop notes' settings. The layouts of the views
    // shown are saved as shown when they are left.
    static QList<QStringList> KeptTexts()
    {
        return {StoredTexts(SpoiltColumns[0]), StoredTexts(SpoiltColumns[4])};
    }

    // The pages that read the spoilt settings, shown as a person would.
    void ShowThePages()
    {
        Go(QStringLiteral("Calendar"));
        Go(QStringLiteral("Contacts"));
        ShowTopFolder("pnlContact");
        ASSERT_GT(View()->GetGridView()->model()->rowCount(), 0);
        Go(QStringLiteral("Events"));
        ShowTopFolder("pnlEvent"); // its filter pane reads the spoilt filter
        QTest::qWait(50);
    }

    static int ShownDesktopNotes()
    {
        int shown = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            shown += qobject_cast<TDesktopStickyNoteForm *>(window) && window->isVisible() ? 1 : 0;
        return shown;
    }

    // One message for the open, sent once the start has shown its pages;
    // what is met later in the same open is not told again.
    void ExpectToldOnce() const
    {
        if (!GetParam().told) {
            EXPECT_TRUE(boxes->Texts().isEmpty()) << boxes->Texts().join(u'|').toStdString();
            return;
        }
        ASSERT_EQ(boxes->Texts().size(), 1) << boxes->Texts().join(u'|').toStdString();
        EXPECT_EQ(boxes->Boxes().front().kind, TMsgBoxKind::Warning);
        const QString told = boxes->Texts().front();
        for (const QString &name : {TSpoiltSettings::FileOptionsName(), TSpoiltSettings::DesktopNoteName()})
            EXPECT_TRUE(told.contains(name)) << name.toStdString() << " missing in: " << told.toStdString();
    }

    QList<QStringList> spoilt;
};

TEST_P(SpoiltSettingsWorkflow, TheFileOpensWithTheDefaultsAndTheUserIsToldOnce)
{
    SpoilTheStoredSettings();
    ASSERT_FALSE(HasFatalFailure());
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ShownDesktopNotes(), Scalar(QStringLiteral("SELECT COUNT(*) FROM T_StickyNote WHERE "
                                                         "C_ShowOnDesktop = 1 AND C_DeletedFlag = 0"))
                                       .toInt());
    ShowThePages();
    ASSERT_FALSE(HasFatalFailure());
    ExpectToldOnce();

    // The file's options are the defaults; the close writes none of them
    // over what could not be read.
    if (GetParam().told)
        EXPECT_EQ(TFileOptions::Instance().GetGeneralFileOptions().SaveToXML(),
                  TGeneralFileOptions::Create({})->SaveToXML());
    Restart();
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().told)
        EXPECT_TRUE(KeptTexts() == spoilt);
    ShowThePages();
    ASSERT_FALSE(HasFatalFailure());
    ExpectToldOnce();
}

INSTANTIATE_TEST_SUITE_P(Damage, SpoiltSettingsWorkflow,
                         ::testing::Values(SpoiltCase{"CutThenNULs", &CutThenNULs, true},
                                           SpoiltCase{"Garbage", &Garbage, true},
                                           SpoiltCase{"WrongRoot", &WrongRoot, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
