// Contacts imported from a Google Contacts export through the wizard's pages
// as a user clicks them: the folder chosen on the first page is the folder
// the records are filed in, and their names are stored as the file writes
// them.

#include "FileDialogAnswer.h"
#include "WholeProgram.h"

#include "ImportForm.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

const QString kSuppliers = QStringLiteral("Suppliers 供应商");

class ImportWorkflow : public WholeProgram {
protected:
    static void Click(TImportForm *wizard, const char *button)
    {
        QTest::mouseClick(Child<QAbstractButton>(wizard, button), Qt::LeftButton);
    }
    // Clicks the folder's row in the wizard's folder tree.
    static void ChooseFolder(TImportForm *wizard, const QString &name)
    {
        auto *tree = Child<QTreeWidget>(wizard, "tvFolderList");
        const QList<QTreeWidgetItem *> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        tree->scrollToItem(found.front());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found.front()).center());
        ASSERT_EQ(tree->currentItem(), found.front());
    }
    static QString LabelText(TImportForm *wizard, const char *name) { return Child<QLabel>(wizard, name)->text(); }
    // Chooses the file through the wizard's Browse button. Stops the test
    // when the file is not taken: Next would open the file dialog again,
    // with nobody to answer it.
    static void BrowseTo(TImportForm *wizard, const QString &file)
    {
        AnswerNextFileDialog(file);
        Click(wizard, "btnBrowseFile");
        ASSERT_EQ(Child<QLineEdit>(wizard, "edtImportFile")->text(), file);
    }
};

TEST_F(ImportWorkflow, RecordsLandInTheChosenFolderWithTheirNamesAsWritten)
{
    const QString file = QStringLiteral(QV_TEST_DATA "/import/names/google-names.csv");
    // The sample has a 李娜 of its own.
    const int lastSampleID = Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_Contact")).toInt();
    Go(QStringLiteral("Contacts"));
    ShowTopFolder("pnlContact");
    bool walked = false;
    OnNextModal<TImportForm>([&](TImportForm *wizard) {
        ChooseFolder(wizard, kSuppliers);
        ASSERT_NO_FATAL_FAILURE(BrowseTo(wizard, file));
        Click(wizard, "btnNextStep"); // the encoding and its preview
        ASSERT_EQ(wizard->CurrentStep(), 1);
        Click(wizard, "btnNextStep"); // the field mapping
        ASSERT_EQ(wizard->CurrentStep(), 2);
        Click(wizard, "btnNextStep");
        ASSERT_EQ(wizard->CurrentStep(), 3);
        EXPECT_EQ(LabelText(wizard, "lblImportToFolderName"), kSuppliers);
        EXPECT_EQ(LabelText(wizard, "lblRecordCount"), QStringLiteral("4"));
        Click(wizard, "btnStartImport");
        EXPECT_TRUE(LabelText(wizard, "lblImportingPrompt").startsWith(QStringLiteral("Import Succeeded! 4 record(s)")))
            << LabelText(wizard, "lblImportingPrompt").toStdString();
        walked = true;
        Click(wizard, "btnCancel"); // now "Close"
    });
    ASSERT_TRUE(Command("actToolsImport"));
    ASSERT_TRUE(walked);
    EXPECT_EQ(ShownWindow<TImportForm>(), nullptr);
    EXPECT_EQ(boxes->Texts(), QStringList());

    Restart();
    const int suppliers = FolderID(kSuppliers);
    ASSERT_GT(suppliers, 0);
    for (const QString name : {"Carlos Ruiz", "李娜", "佐藤 花子", "Dr. Ann Lee"}) {
        SCOPED_TRACE(name.toStdString());
        const int id = Scalar(QStringLiteral("SELECT C_ID FROM T_Contact WHERE C_ID > %1 AND C_FullName = '%2' AND C_Title = '%2'")
                                  .arg(lastSampleID).arg(name)).toInt();
        ASSERT_GT(id, 0);
        const QString links = QStringLiteral("FROM T_InfoFolder WHERE C_InfoID = %1 AND C_InfoTypeID = "
                                             "(SELECT C_InfoTypeID FROM T_Folder WHERE C_ID = %2)").arg(id).arg(suppliers);
        EXPECT_EQ(Scalar("SELECT COUNT(*) " + links).toInt(), 1);
        EXPECT_EQ(Scalar("SELECT C_FolderID " + links).toInt(), suppliers);
    }
    // And the folder's list shows them.
    Go(QStringLiteral("Contacts"));
    ShowFolder("pnlContact", kSuppliers);
    Locate(QStringLiteral("Dr. Ann Lee"));
    EXPECT_EQ(CurrentID(), Scalar(QStringLiteral("SELECT C_ID FROM T_Contact WHERE C_FullName = 'Dr. Ann Lee'")).toInt());
}

// An address book from a Russian desktop kept in ISO-8859-5, whose letters
// sit where Windows-1251 has others: the wizard offers that code page,
// reads the file in it on a desktop of the C locale, and the names come in
// as written.
TEST_F(ImportWorkflow, Iso8859_5AddressBookIsReadAsItself)
{
    const QString text = QStringLiteral("Name,Given Name,Family Name,Notes\n"
                                        "Иван Петров,Иван,Петров,Позвонить после отпуска насчёт договора\n"
                                        "Мария Смирнова,Мария,Смирнова,Подруга сестры; день рождения в марте\n"
                                        "Ольга Попова,Ольга,Попова,Учительница музыки у дочери\n");
    QStringEncoder encoder("ISO-8859-5");
    ASSERT_TRUE(encoder.isValid());
    const QString file = dir.filePath(QStringLiteral("contacts-iso-8859-5.csv"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(encoder.encode(text));
    out.close();
    const int lastSampleID = Scalar(QStringLiteral("SELECT MAX(C_ID) FROM T_Contact")).toInt();
    Go(QStringLiteral("Contacts"));
    ShowTopFolder("pnlContact");
    bool walked = false;
    OnNextModal<TImportForm>([&](TImportForm *wizard) {
        ASSERT_NO_FATAL_FAILURE(BrowseTo(wizard, file));
        Click(wizard, "btnNextStep");
        ASSERT_EQ(wizard->CurrentStep(), 1);
        auto *encoding = Child<QComboBox>(wizard, "cbEncoding");
        EXPECT_EQ(encoding->currentData().toString(), QStringLiteral("ISO-8859-5"));
        EXPECT_EQ(encoding->currentText(), QStringLiteral("Cyrillic (ISO-8859-5)"));
        EXPECT_EQ(Child<QTableWidget>(wizard, "tvPreview")->item(0, 0)->text(), QStringLiteral("Иван Петров"));
        EXPECT_EQ(LabelText(wizard, "lblPreviewError"), QString());
        Click(wizard, "btnNextStep");
        ASSERT_EQ(wizard->CurrentStep(), 2);
        Click(wizard, "btnNextStep");
        ASSERT_EQ(wizard->CurrentStep(), 3);
        Click(wizard, "btnStartImport");
        EXPECT_TRUE(LabelText(wizard, "lblImportingPrompt").startsWith(QStringLiteral("Import Succeeded! 3 record(s)")))
            << LabelText(wizard, "lblImportingPrompt").toStdString();
        walked = true;
        Click(wizard, "btnCancel");
    });
    ASSERT_TRUE(Command("actToolsImport"));
    ASSERT_TRUE(walked);
    EXPECT_EQ(boxes->Texts(), QStringList());

    Restart();
    for (const QString name : {"Иван Петров", "Мария Смирнова", "Ольга Попова"})
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact WHERE C_ID > %1 AND C_FullName = '%2'")
                             .arg(lastSampleID).arg(name)).toInt(), 1) << name.toStdString();
}

} // namespace
