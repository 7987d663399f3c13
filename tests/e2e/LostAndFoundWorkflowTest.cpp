// The rows a repair kept aside stay inside the encrypted data file until the
// user has File › Write Out Rows Kept Aside write them out: the command warns
// first that passwords leave the encryption, asks where, and writes them as
// the user reads them, the passwords in clear. Refused, it writes nothing.

#include "FileDialogAnswer.h"
#include "WholeProgram.h"

#include "HeDBFileBase.h"
#include "HeLostAndFound.h"
#include "db/ycDB.h"
#include "db/ycSQLiteDB.h"
#include "db/ycScramble.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace {

int ColumnCount(TycSQLiteConnection &c, const QString &table)
{
    const IDataSetSourcePtr query = c.OpenQuery(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table), ckReadOnly);
    return int(query->GetDataSet().Fields().size());
}

class LostAndFoundWorkflow : public WholeProgram
{
protected:
    bool StartsInSetUp() const override { return false; }

    // The sample's passwords kept aside as a repair keeps rows whose key
    // their table already held, as they were stored.
    void SetUp() override
    {
        WholeProgram::SetUp();
        TycSQLiteConnection c;
        c.OpenDatabase(fileName, QString());
        // The table made as the repair makes it, by one row of its own.
        THePageRow first;
        first.values << THePageValue{};
        THeUnplacedRows made;
        made.Add(THeUnplacedRow::NoTable, {}, 0, first);
        THeLostAndFound::Add(c, made);
        const int padding = ColumnCount(c, QLatin1String(THeLostAndFound::TableName)) - 4
                            - ColumnCount(c, QStringLiteral("T_Password"));
        c.ExecSQL(QStringLiteral("DELETE FROM %1").arg(QLatin1String(THeLostAndFound::TableName)));
        c.ExecSQL(QStringLiteral("INSERT INTO %1 SELECT '%2', 'T_Password', 9, rowid, *%3 FROM T_Password")
                      .arg(QLatin1String(THeLostAndFound::TableName),
                           THeUnplacedRows::ReasonText(THeUnplacedRow::KeyTaken),
                           QStringLiteral(", NULL").repeated(padding)));
        c.CloseDatabase();
        Start();
    }

    // Runs the command with the name typed into its save dialog.
    void WriteOut(const QString &name)
    {
        AnswerNextFileDialog(name);
        ASSERT_TRUE(Command("actFileWriteOutKeptRows"));
    }

    QStringList WrittenFiles() const { return QDir(dir.path()).entryList({QStringLiteral("*.csv")}, QDir::Files); }
};

TEST_F(LostAndFoundWorkflow, WritesTheRowsWithPasswordsInClearOnceTheWarningIsAnswered)
{
    const QString first = QStringLiteral(" FROM T_Password WHERE C_Password <> '' ORDER BY C_ID");
    const QString title = Scalar(QStringLiteral("SELECT C_Title") + first).toString();
    const QString stored = Scalar(QStringLiteral("SELECT C_Password") + first).toString();
    const QString clear = TycEncryption::Decrypt(stored, DataFileScrambleKey);
    ASSERT_FALSE(clear.isEmpty());
    const QString out = dir.filePath(QStringLiteral("kept.csv"));
    boxes->QueueAnswer(mbaYes);
    WriteOut(out);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return boxes->Texts().size() == 2; }, 20000))
        << boxes->Texts().join(u'|').toStdString();
    const TMsgBoxRequest &warning = boxes->Boxes().front();
    EXPECT_EQ(warning.kind, TMsgBoxKind::YesNo);
    EXPECT_EQ(warning.defaultButton, 2) << "No is the default";
    EXPECT_TRUE(warning.text.contains(QStringLiteral("not encrypted"))) << warning.text.toStdString();
    EXPECT_TRUE(warning.text.contains(QStringLiteral("Passwords"))) << warning.text.toStdString();
    EXPECT_TRUE(boxes->LastText().endsWith(QStringLiteral("written to %1.").arg(out)))
        << boxes->LastText().toStdString();
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral(",9,"))) << "the page the row was read from";
    EXPECT_TRUE(text.contains(title)) << text.toStdString();
    EXPECT_TRUE(text.contains(clear)) << text.toStdString();
    EXPECT_FALSE(text.contains(stored)) << text.toStdString();
}

TEST_F(LostAndFoundWorkflow, AnsweringNoWritesNothing)
{
    boxes->QueueAnswer(mbaNo);
    ASSERT_TRUE(Command("actFileWriteOutKeptRows"));
    EXPECT_EQ(boxes->Texts().size(), 1) << boxes->Texts().join(u'|').toStdString();
    EXPECT_EQ(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()), nullptr);
    EXPECT_EQ(WrittenFiles(), QStringList());
}

TEST_F(LostAndFoundWorkflow, AFileThatKeepsNoRowsAsideSaysSo)
{
    THeDBFileBase::Instance()->GetConnection()->ExecSQL(QStringLiteral("DROP TABLE T_LostAndFound"));
    ASSERT_TRUE(Command("actFileWriteOutKeptRows"));
    EXPECT_EQ(boxes->Texts(), QStringList{QStringLiteral("This file keeps no rows aside.")});
    EXPECT_EQ(WrittenFiles(), QStringList());
}

} // namespace
