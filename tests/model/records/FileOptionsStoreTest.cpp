// The per-file options in a real data file: kept while the file is open,
// written at once by a save and when the file closes.

#include "RecordTestSupport.h"

#include "ycFileOptions.h"

namespace {

class FileOptionsStoreTest : public RecordFileTest
{
protected:
    TFileOptions &Options() const { return TFileOptions::Instance(); }
    QString StoredGeneral() const
    {
        return Scalar(QStringLiteral("SELECT C_GeneralFileOptions FROM T_FileOptions WHERE C_ID = 1")).toString();
    }
    // Written behind the options' back: they let the file go first, or the
    // close would write their kept row over the text.
    void SetStoredGeneral(const QString &text) const
    {
        Options().FileClosing();
        Exec(QStringLiteral("UPDATE T_FileOptions SET C_GeneralFileOptions = %1").arg(Connection().StrToSQL(text)));
    }
    void Reopen() const
    {
        THeDBFileBase::Instance()->Close();
        THeDBFileBase::Instance()->OpenFile(fileName, QString());
    }
};

TEST_F(FileOptionsStoreTest, StartPageIsSavedAtOnceAndAtCloseAndReadAfterReopening)
{
    ASSERT_TRUE(Options().IsFileOpen());
    TGeneralFileOptions &options = Options().GetGeneralFileOptions();
    EXPECT_EQ(options.StartupShowWorkPageKind, wpkCalendar); // a new file's options are the defaults
    EXPECT_EQ(options.ShowDaysInToday, 7);

    options.StartupShowWorkPageKind = wpkInfo;
    options.StartupShowInfoTypeGUIDString = QStringLiteral("{110E1CE1-5702-4992-8160-FE3E9D078F36}");
    Options().Save();
    EXPECT_EQ(TGeneralFileOptions::Create(StoredGeneral())->StartupShowWorkPageKind, wpkInfo);

    Options().GetGeneralFileOptions().ShowDaysInToday = 3;
    Options().GetCalendarTaskPaneGridViewSetting().AddColumn(QStringLiteral("grdC_Content"), 210, true, false);
    Reopen();

    ASSERT_TRUE(Options().IsFileOpen());
    const TGeneralFileOptions &read = Options().GetGeneralFileOptions();
    EXPECT_EQ(read.StartupShowWorkPageKind, wpkInfo);
    EXPECT_EQ(read.StartupShowInfoTypeGUIDString, QStringLiteral("{110E1CE1-5702-4992-8160-FE3E9D078F36}"));
    EXPECT_EQ(read.ShowDaysInToday, 3);
    ASSERT_EQ(Options().GetCalendarTaskPaneGridViewSetting().ColumnCount(), 1);
    EXPECT_EQ(Options().GetCalendarTaskPaneGridViewSetting().Column(0).Width, 210);
    EXPECT_EQ(Count(QStringLiteral("T_FileOptions")), 1);

    THeDBFileBase::Instance()->Close();
    EXPECT_FALSE(Options().IsFileOpen());
    EXPECT_THROW(Options().GetGeneralFileOptions(), EAssertionFailed);
}

TEST_F(FileOptionsStoreTest, ALostOptionsRowIsWrittenAgain)
{
    Options().GetGeneralFileOptions().StartupShowWorkPageKind = wpkRecycleBin;
    Exec(QStringLiteral("DELETE FROM T_FileOptions"));
    Options().Save();
    EXPECT_EQ(Count(QStringLiteral("T_FileOptions"), QStringLiteral("C_ID = 1")), 1);
    EXPECT_EQ(TGeneralFileOptions::Create(StoredGeneral())->StartupShowWorkPageKind, wpkRecycleBin);
}

TEST_F(FileOptionsStoreTest, AFailedSaveAtCloseIsReportedAndTheFileLetGo)
{
    Options().GetGeneralFileOptions().ShowDaysInToday = 2;
    Exec(QStringLiteral("DROP TABLE T_FileOptions"));
    EXPECT_THROW(THeDBFileBase::Instance()->Close(), Exception);
    EXPECT_FALSE(THeDBFileBase::Instance()->IsOpen());
    EXPECT_FALSE(Options().IsFileOpen());
    Options().Save(); // nothing kept: nothing to write, no error
}

} // namespace
