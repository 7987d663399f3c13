/*
 * Gives the data file tests fixed starting rows, files in a temporary folder, single-value queries
 * and a way to spoil pages. SetUp registers the row provider that file creation needs; TearDown
 * takes it away again along with the step hook, as both are set for the whole class and not for
 * one object. The helpers that make files leave them closed, so a test can copy, damage or reopen
 * them by name.
 */
#include "DataFileTestSupport.h"

#include <QFile>
#include <QRandomGenerator>

// The position sets the id a new file gives the type: index 10 becomes 11, the value of
// ContactsType. PluralNames runs in the same order, so an entry moved here has to move there and
// in the header's constants too.
const char *const TTestRowsProvider::Guids[11] = {
    "{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}", "{51D66487-9855-47B3-9A37-F50D1C048641}",
    "{522D427E-5C2E-4062-9801-F8527A965D6D}", "{EB6503F3-D358-4BA4-A870-65608EEEDFBB}",
    "{A1120A99-F390-4D3A-A399-873D53A42E07}", "{F0E23D57-9C71-416C-ACF2-188CD6A1F961}",
    "{47B7F892-2151-4845-91AE-DFC602E2250A}", "{79217745-85A5-4CE2-8D49-4B258413DF85}",
    "{47666590-780C-470F-B438-15A3C1AA6DCD}", "{F5E19E90-33F6-4115-92E6-075576E1DC86}",
    "{110E1CE1-5702-4992-8160-FE3E9D078F36}",
};

const char *const TTestRowsProvider::PluralNames[11] = {
    "Favorite URLs", "FTP Accounts", "Email Accounts", "Software Registration Codes", "Passwords", "Notes",
    "Desktop Notes", "Diaries", "Tasks", "Events", "Contacts",
};

std::vector<THeCalendarKindRow> TTestRowsProvider::CalendarKinds() const
{
    return {{QStringLiteral("{18BDB340-2564-4BF5-8C92-B18201693949}"), QStringLiteral("Gregorian"), true},
            {QStringLiteral("{F4507597-E5E4-434A-AF5A-7507613FEF82}"), QString::fromUtf8("农历"), false}};
}

std::vector<THeRecordTypeRow> TTestRowsProvider::RecordTypes() const
{
    std::vector<THeRecordTypeRow> types;
    for (int i = 0; i < 11; i++)
        types.push_back({QString::fromLatin1(Guids[i]), QString::fromLatin1(PluralNames[i])});
    return types;
}

QString TTestRowsProvider::CalendarTaskPaneGridViewSetting() const
{
    return QStringLiteral("<Grid kind='task pane'/>");
}

// Only contacts have layouts here, so the NULL default shows for the rest.
QString TTestRowsProvider::GridViewSetting(const QString &recordTypeGuid) const
{
    return recordTypeGuid == QLatin1String(Guids[10]) ? QStringLiteral("<Grid/>") : QString();
}

QString TTestRowsProvider::GeneralViewSetting(const QString &recordTypeGuid) const
{
    return recordTypeGuid == QLatin1String(Guids[10]) ? QStringLiteral("<General/>") : QString();
}

void DataFileTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    THeInitialRowsProvider::Register(std::make_unique<TTestRowsProvider>());
}

void DataFileTest::TearDown()
{
    dataFile.Close();
    THeSQLiteDBFile::SetStepHook({});
    THeInitialRowsProvider::Register(nullptr);
}

QVariant DataFileTest::Scalar(TycConnectionBase &connection, const QString &sql)
{
    // The row source has to outlive the reference taken from it. No row gives an invalid QVariant,
    // which toInt() turns into 0.
    const IDataSetSourcePtr row = connection.OpenQuery(sql, ckReadOnly);
    const TDataSet &dataSet = row->GetDataSet();
    return dataSet.IsEmpty() ? QVariant() : dataSet.Fields().front()->Value();
}

QString DataFileTest::MakeFile(const QString &name, const QString &password)
{
    const QString fileName = FilePath(name);
    dataFile.CreateAndOpen(fileName, password);
    dataFile.Close();
    return fileName;
}

QString DataFileTest::MakeFileWithNotes(const QString &name, const QString &password, int count,
                                        const QString &content)
{
    const QString fileName = FilePath(name);
    dataFile.CreateAndOpen(fileName, password);
    // Counts up from 1 until i reaches the count: 3 yields 1, 2, 3. The first row comes without a
    // test, so a count of 0 still makes one note. The content is spliced in as SQL, so a random
    // expression differs from note to note.
    dataFile.GetConnection()->ExecSQL(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO T_Note (C_ID, C_CreationTime, C_LastModificationTime, C_Title, C_Content) "
                       "SELECT i, 0, 0, 'Note ' || i, %2 FROM n")
            .arg(count)
            .arg(content));
    dataFile.Close();
    return fileName;
}

QString DataFileTest::CopyOf(const QString &fileName, const QString &copy)
{
    QFile::remove(copy);
    QFile::remove(copy + QStringLiteral(".bak"));
    EXPECT_TRUE(QFile::copy(fileName, copy));
    return copy;
}

void DataFileTest::DamagePage(const QString &fileName, quint32 number)
{
    constexpr int PageSize = 1024;
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const int from = number == 1 ? 16 : 0;
    QByteArray noise(PageSize - from, '\0');
    // Seeded with the page number, so a page gets the same bytes on every run.
    QRandomGenerator random(number);
    for (char &byte : noise)
        byte = char(random.generate());
    // Pages count from 1: page 3 starts at byte 2048, while page 1 is written from byte 16 with
    // 1008 bytes.
    ASSERT_TRUE(file.seek(qint64(number - 1) * PageSize + from));
    ASSERT_EQ(file.write(noise), noise.size());
}
