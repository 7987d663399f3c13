// A file whose start is wiped (the key's salt zeroed, a first sector or
// first 4 KB of zeros, a file of zeros) is damaged, never "Invalid
// password.". With the salt kept from an earlier open on this computer the
// password is still checked, and a repair keeps the rows of the pages after
// the zeros; without it, or in a file of zeros, nothing can be rescued and
// the message says so.

#include "DataFileTestSupport.h"
#include "HeSaltStore.h"
#include "db/ycSQLiteDB.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString Password = QStringLiteral("pw");
constexpr int Notes = 60;

struct TWipe
{
    const char *name;
    qint64 zeros;      // bytes zeroed from the start
    qint64 zeroFile;   // or: the file replaced by this many zeros
};

class WipedStart : public DataFileTest, public ::testing::WithParamInterface<std::tuple<TWipe, bool>>
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        store = FilePath(QStringLiteral("salts"));
        if (std::get<1>(GetParam()))
            THeSaltStore::SetFileNameProvider([this] { return store; });
        fileName = MakeFileWithNotes(QStringLiteral("wiped.hef"), Password, Notes,
                                     QStringLiteral("'Text of ' || hex(randomblob(40))"));
        TycSQLiteConnection c;
        c.OpenForReading(fileName, Password);
        notes = Scalar(c, NotesText).toString();
    }
    void TearDown() override
    {
        THeSaltStore::SetFileNameProvider({});
        DataFileTest::TearDown();
    }

    void Wipe(const TWipe &wipe)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        if (wipe.zeroFile > 0) {
            ASSERT_TRUE(file.resize(0));
            ASSERT_EQ(file.write(QByteArray(wipe.zeroFile, '\0')), wipe.zeroFile);
        } else {
            ASSERT_EQ(file.write(QByteArray(wipe.zeros, '\0')), wipe.zeros);
        }
    }

    static inline const QString NotesText = QStringLiteral(
        "SELECT group_concat(C_ID || ':' || C_Title || ':' || C_Content, '|') FROM (SELECT * FROM T_Note ORDER BY C_ID)");
    QString store;
    QString fileName;
    QString notes;
};

} // namespace

TEST_P(WipedStart, IsDamageAndWithTheKeptSaltItsIntactPagesAreRescued)
{
    const auto &[wipe, kept] = GetParam();
    if (kept) {
        EXPECT_EQ(QFile::permissions(store), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    Wipe(wipe);
    const bool rescuable = kept && wipe.zeroFile == 0;
    // With the kept salt the password can be tried, and is asked for.
    EXPECT_EQ(dataFile.NeedsPassword(fileName), rescuable);
    EXPECT_FALSE(dataFile.IsInvalidDataFile(fileName));
    if (rescuable) {
        EXPECT_THROW(dataFile.CheckOpen(fileName, QStringLiteral("wrong")), EycDBInvalidPassword);
    }
    try {
        dataFile.OpenFile(fileName, Password);
        ADD_FAILURE() << "opened";
    } catch (const EHeDBFileDamaged &error) {
        EXPECT_EQ(error.Rescuable(), rescuable) << error.Message().toStdString();
    } catch (const Exception &error) {
        ADD_FAILURE() << error.Message().toStdString();
    }
    if (!rescuable)
        return;
    ASSERT_NO_THROW(dataFile.RepairDamaged(fileName, Password, fileName + QStringLiteral(".bak")));
    TycSQLiteConnection c;
    c.OpenForReading(fileName, Password);
    EXPECT_EQ(Scalar(c, NotesText).toString(), notes) << "no note was on the wiped pages";
}

INSTANTIATE_TEST_SUITE_P(Wipes, WipedStart,
                         ::testing::Combine(::testing::Values(TWipe{"Salt", 16, 0}, TWipe{"FirstSector", 512, 0},
                                                              TWipe{"First4K", 4096, 0}, TWipe{"ZerosOf1K", 0, 1024},
                                                              TWipe{"ZerosOf64K", 0, 65536}),
                                            ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "SaltKept" : "");
                         });

// A copy of a file (a backup, the file moved to another disk) was never
// opened under its own name, but has the salt of the file it copies. With
// its start wiped, the password is asked for and tried with every salt kept;
// the right one rescues its intact pages, a wrong one is told apart from a
// forgotten password by nothing, and the message says so.
class WipedCopy : public DataFileTest, public ::testing::WithParamInterface<qint64>
{
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        THeSaltStore::SetFileNameProvider([this] { return FilePath(QStringLiteral("salts")); });
    }
    void TearDown() override
    {
        THeSaltStore::SetFileNameProvider({});
        DataFileTest::TearDown();
    }
};

TEST_P(WipedCopy, IsRescuedWithTheSaltKeptForTheFileItCopies)
{
    const QString original = MakeFileWithNotes(QStringLiteral("original.hef"), Password, 30,
                                               QStringLiteral("'Text of ' || hex(randomblob(40))"));
    MakeFile(QStringLiteral("opened-later.hef"), QStringLiteral("other"));
    const QString copy = CopyOf(original, FilePath(QStringLiteral("backup of original.hef")));
    {
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(QByteArray(GetParam(), '\0')), GetParam());
    }
    EXPECT_TRUE(dataFile.NeedsPassword(copy));
    try {
        dataFile.OpenFile(copy, QStringLiteral("wrong"));
        ADD_FAILURE() << "opened";
    } catch (const EHeDBFileDamaged &error) {
        EXPECT_FALSE(error.Rescuable());
        EXPECT_TRUE(error.Message().contains(QStringLiteral("with this password"))) << error.Message().toStdString();
    }
    try {
        dataFile.OpenFile(copy, Password);
        ADD_FAILURE() << "opened";
    } catch (const EHeDBFileDamaged &error) {
        EXPECT_TRUE(error.Rescuable()) << error.Message().toStdString();
    }
    ASSERT_NO_THROW(dataFile.RepairDamaged(copy, Password, copy + QStringLiteral(".bak")));
    TycSQLiteConnection rescued, kept;
    rescued.OpenForReading(copy, Password);
    kept.OpenForReading(original, Password);
    const QString notes = QStringLiteral("SELECT group_concat(C_ID || ':' || C_Content, '|') FROM "
                                         "(SELECT * FROM T_Note ORDER BY C_ID)");
    EXPECT_EQ(Scalar(rescued, notes).toString(), Scalar(kept, notes).toString());
}

INSTANTIATE_TEST_SUITE_P(Wipes, WipedCopy, ::testing::Values(qint64(16), qint64(4096)));
