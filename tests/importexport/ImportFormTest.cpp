/*
 * Drives the import wizard TImportForm as a user would, through its actions and through widgets
 * found by object name. Its steps are 0 for the file, 1 for the encoding with a preview, 2 for the
 * mapping of columns to fields, and 3 for the run. Outcomes are read from the labels, the recorded
 * message boxes, the T_Contact table and the rule file left behind. The tests near the end replace
 * the short field list with the fields each registered type really offers.
 */
#include "ContactImportFormFixture.h"
#include "SpoiltTable.h"
#include "util/ycIniFile.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// The targets offered by the fixture's form. The tests choose them by caption, so the right-hand
// texts have to match what MapRow is given.
const TFieldNameDisplayNamePairDynArray Fields = {
    {QStringLiteral("C_FirstName"), QStringLiteral("First Name")},
    {QStringLiteral("C_LastName"), QStringLiteral("Last Name")},
    {QStringLiteral("C_Mobile"), QStringLiteral("Mobile Phone")},
};

class ImportFormTest : public ContactImportFormFixture
{
protected:
    ImportFormTest() : ContactImportFormFixture(Fields) {}
    // The bytes go out untouched, so line ends and encoding are the test's choice. The name is
    // always in.csv: a second call replaces the first file. The data is flushed when the QFile is
    // destroyed on return.
    QString WriteCsv(const QByteArray &text)
    {
        const QString name = dir.filePath(QStringLiteral("in.csv"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return name;
    }
    QTableWidget *Mapping() const { return form->findChild<QTableWidget *>(QStringLiteral("lvFieldMapping")); }
    // The row is selected first because the combo's choice applies to the selected row. Qt sends
    // textActivated only for a user's choice, not for setCurrentText, so it is emitted by hand. An
    // empty display picks the entry that maps the column to nothing.
    void MapRow(int row, const QString &display)
    {
        Mapping()->selectRow(row);
        auto *combo = form->findChild<QComboBox *>(QStringLiteral("cbTargetFieldList"));
        combo->setCurrentText(display);
        emit combo->textActivated(display);
    }
    QString ButtonText(const char *name) const { return form->findChild<QPushButton *>(QLatin1String(name))->text(); }
    // As a choice in the open list does.
    void ChooseEncoding(const char *name)
    {
        auto *encoding = form->findChild<QComboBox *>(QStringLiteral("cbEncoding"));
        // The entries are looked up by their data, the encoding's name, not by the text shown. The
        // assertion below leaves only this function: after a failure the calling test goes on.
        const int index = encoding->findData(QString::fromLatin1(name));
        ASSERT_GE(index, 0) << name;
        encoding->setCurrentIndex(index);
        emit encoding->activated(index);
    }
};

TEST_F(ImportFormTest, StepsMappingAndLearnedHeader)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Import Contact"));
    EXPECT_FALSE(form->PrevStepAction()->isEnabled());
    EXPECT_TRUE(form->NextStepAction()->isEnabled());
    EXPECT_FALSE(form->StartImportAction()->isEnabled());

    // "First Name" equals a caption and is mapped on its own, while "Mobile" is not the same as
    // "Mobile Phone" and stays unmapped until the test picks a target.
    ASSERT_TRUE(form->ChooseFile(WriteCsv("First Name,Mobile\r\nAnn,555\r\nBob,777\r\n")));
    form->NextStepAction()->trigger();
    ASSERT_EQ(form->CurrentStep(), 1);
    form->NextStepAction()->trigger();
    ASSERT_EQ(form->CurrentStep(), 2);
    EXPECT_EQ(Mapping()->item(0, 1)->text(), QStringLiteral("First Name"));
    EXPECT_EQ(Mapping()->item(1, 1)->text(), QString());

    // This removes the only mapping. With no column mapped, Next stays on step 2 and says why.
    MapRow(0, QString());
    form->NextStepAction()->trigger();
    EXPECT_EQ(form->CurrentStep(), 2);
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Please appoint field mapping type."));

    MapRow(0, QStringLiteral("First Name"));
    MapRow(1, QStringLiteral("Mobile Phone"));
    form->NextStepAction()->trigger();
    ASSERT_EQ(form->CurrentStep(), 3);
    EXPECT_TRUE(form->StartImportAction()->isEnabled());
    EXPECT_FALSE(form->NextStepAction()->isEnabled());
    // Two, because the header line is not counted as a record.
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblRecordCount"))->text(), QStringLiteral("2"));
    EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblImportingFileName"))->text(), QStringLiteral("in.csv"));

    form->StartImportAction()->trigger();
    EXPECT_EQ(Count(QStringLiteral("T_Contact"), QStringLiteral("C_Mobile = '777'")), 1);
    EXPECT_TRUE(form->findChild<QLabel *>(QStringLiteral("lblImportingPrompt"))->text().startsWith(QStringLiteral("Import Succeeded! 2 record(s) imported.")));
    EXPECT_EQ(ButtonText("btnCancel"), QStringLiteral("Close"));
    // A mapping chosen by hand is learned once the import has succeeded, in a file named after the
    // type. The test of cancelling below checks that the file is absent in that case.
    TycIniFile rules(dir.filePath(QStringLiteral("CustomImportRule/Contact.ini")), false);
    EXPECT_EQ(rules.ReadString(QStringLiteral("GeneralRule"), QStringLiteral("Mobile"), QString()), QStringLiteral("Mobile"));
}

// A GBK file is read as GBK, shown in the preview before the mapping, and
// read again in whatever encoding the user picks; one that gives no
// records keeps the user on the step with the reason.
TEST_F(ImportFormTest, EncodingStepPreviewsTheGuessAndTheChoice)
{
    ASSERT_TRUE(form->ChooseFile(QStringLiteral(QV_TEST_DATA "/import/encodings/gbk.csv")));
    form->NextStepAction()->trigger();
    ASSERT_EQ(form->CurrentStep(), 1);
    auto *encoding = form->findChild<QComboBox *>(QStringLiteral("cbEncoding"));
    auto *preview = form->findChild<QTableWidget *>(QStringLiteral("tvPreview"));
    auto *error = form->findChild<QLabel *>(QStringLiteral("lblPreviewError"));
    const auto choose = [this](const char *name) { ChooseEncoding(name); };
    // GB18030 extends GBK, so a GBK file is offered under that name.
    EXPECT_EQ(encoding->currentData().toString(), QStringLiteral("GB18030"));
    ASSERT_EQ(preview->rowCount(), 2);
    EXPECT_EQ(preview->horizontalHeaderItem(0)->text(), QString::fromUtf8("姓名"));
    EXPECT_EQ(preview->item(1, 0)->text(), QString::fromUtf8("李娜"));

    // Read this way the file gives no records, so the reason replaces the preview rows and Next
    // does nothing.
    choose("UTF-16LE");
    EXPECT_FALSE(error->text().isEmpty());
    EXPECT_EQ(preview->rowCount(), 0);
    form->NextStepAction()->trigger();
    EXPECT_EQ(form->CurrentStep(), 1);

    // A wrong encoding need not give an error: this one reads the bytes as other letters, and only
    // the preview shows the difference.
    choose("windows-1252");
    EXPECT_TRUE(error->text().isEmpty());
    EXPECT_NE(preview->horizontalHeaderItem(0)->text(), QString::fromUtf8("姓名"));
    // The mapping takes its headers from the encoding chosen last, so going back to GB18030 brings
    // the Chinese header to step 2.
    choose("GB18030");
    form->NextStepAction()->trigger();
    ASSERT_EQ(form->CurrentStep(), 2);
    EXPECT_EQ(Mapping()->item(0, 0)->text(), QString::fromUtf8("姓名"));
}

// A file the guess cannot read (UTF-16 with half an emoji, which holds NULs
// read in any 8-bit code page) is not refused: the encoding step shows why,
// and the encoding the user picks reads it.
TEST_F(ImportFormTest, UnreadableGuessLeadsToTheEncodingStep)
{
    ASSERT_TRUE(form->ChooseFile(QStringLiteral(QV_TEST_DATA "/import/encodings/utf16le-lone-surrogate.csv")));
    EXPECT_EQ(boxes.Texts(), QStringList());
    form->NextStepAction()->trigger();
    ASSERT_EQ(form->CurrentStep(), 1);
    auto *preview = form->findChild<QTableWidget *>(QStringLiteral("tvPreview"));
    auto *error = form->findChild<QLabel *>(QStringLiteral("lblPreviewError"));
    // In UTF-16 every ASCII character has a zero byte beside it, which an 8-bit reading meets as
    // NUL.
    EXPECT_TRUE(error->text().contains(QStringLiteral("NUL"))) << error->text().toStdString();
    EXPECT_EQ(preview->rowCount(), 0);
    form->NextStepAction()->trigger();
    EXPECT_EQ(form->CurrentStep(), 1);

    // The choice reads the file again within the same step: the reason goes away, the rows appear
    // and Next works, without choosing the file a second time.
    ChooseEncoding("UTF-16LE");
    EXPECT_TRUE(error->text().isEmpty()) << error->text().toStdString();
    ASSERT_EQ(preview->rowCount(), 2);
    EXPECT_EQ(preview->item(1, 0)->text(), QStringLiteral("Bob"));
    form->NextStepAction()->trigger();
    ASSERT_EQ(form->CurrentStep(), 2);
    EXPECT_EQ(Mapping()->item(0, 0)->text(), QStringLiteral("Name"));
}

// A rule file with an expression that does not compile no longer refuses
// every import: the bad rules are named once and the file is loaded.
TEST_F(ImportFormTest, BadRulesAreNamedAndTheFileStillLoads)
{
    QDir().mkpath(dir.filePath(QStringLiteral("CustomImportRule")));
    // The rule file is put in place before a file is chosen, since the message about its rules
    // appears by then. QFile::copy does not overwrite, so this would fail if a rule file were
    // already there.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_TEST_DATA "/import/hostile/bad-rules.ini"), dir.filePath(QStringLiteral("CustomImportRule/Contact.ini"))));
    ASSERT_TRUE(form->ChooseFile(WriteCsv("Handy,First Name\r\n555,Ann\r\n")));
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.LastText().contains(QStringLiteral("\"FirstName\""))) << boxes.LastText().toStdString();
    // Handy is not the caption of any field, so a rule has to match it. That it still finds its
    // target shows that one bad expression does not switch off the others.
    EXPECT_EQ(Mapping()->item(0, 1)->text(), QStringLiteral("Mobile Phone"));
    ASSERT_TRUE(form->ChooseFile(WriteCsv("Handy\r\n555\r\n")));
    EXPECT_EQ(boxes.Texts().size(), 1) << "named once per run";
}

// The preview and the mapping show the start of a long value or header,
// on one line; the import reads the value whole (or refuses the record
// when the column cannot hold it).
TEST_F(ImportFormTest, LongValuesAreShownShortAndImportedWhole)
{
    const QString ellipsis(QChar(0x2026));
    // Starts with nine characters including a line break, then fills up with letters that follow
    // from their position: size 12 gives "line one", the break and "jkl". A text cut at the wrong
    // place therefore differs from the expected one.
    const auto longText = [](int size) {
        QString text = QStringLiteral("line one\n");
        while (text.size() < size)
            text += QLatin1Char('a' + text.size() % 26);
        return text;
    };
    // The display rule as the test expects it: at most 200 characters plus an ellipsis, with line
    // breaks turned into spaces. The value of 250 is shown as 201 characters, a text of 12 in
    // full.
    const auto shownAs = [&](const QString &text) {
        QString shown = text.size() > 200 ? text.left(200) + ellipsis : text;
        return shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    struct Case {
        const char *name;
        int headerSize;
        int valueSize;
        // Whether the record reaches the table. Only the value's length decides: 250 characters
        // fit and 100 KB do not, while a header of 100 KB does no harm because it is not stored.
        bool stored;
    };
    const Case cases[] = {
        {"value longer than shown, short enough to store", 12, 250, true},
        {"value of 100 KB", 12, 100 * 1024, false},
        {"header of 100 KB", 100 * 1024, 12, true},
    };
    const TInfoClass &contacts = *TInfoClass::FindByClassName(QStringLiteral("TContact"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new form for each case, so no file, mapping or step is carried over from the one
        // before.
        form = std::make_unique<TImportForm>(contacts.GetInfoTypeID(), RootFolderOf(contacts), Fields);
        // The records of earlier cases stay in the table, so the check at the end compares with
        // this count instead of a fixed number.
        const int before = Count(QStringLiteral("T_Contact"));
        const QString header = longText(c.headerSize);
        const QString value = longText(c.valueSize);
        // Both texts contain a line break, so they have to be quoted to remain one column and one
        // record.
        const QString csv = QLatin1Char('"') + header + QStringLiteral("\"\r\n\"") + value + QStringLiteral("\"\r\n");
        ASSERT_TRUE(form->ChooseFile(WriteCsv(csv.toUtf8())));
        form->NextStepAction()->trigger();
        auto *preview = form->findChild<QTableWidget *>(QStringLiteral("tvPreview"));
        ASSERT_EQ(preview->rowCount(), 1);
        EXPECT_EQ(preview->item(0, 0)->text(), shownAs(value));
        EXPECT_EQ(preview->horizontalHeaderItem(0)->text(), shownAs(header));
        form->NextStepAction()->trigger();
        ASSERT_EQ(form->CurrentStep(), 2);
        EXPECT_EQ(Mapping()->item(0, 0)->text(), shownAs(header));
        MapRow(0, QStringLiteral("First Name"));
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblSourceFieldName"))->text(), shownAs(header));
        form->NextStepAction()->trigger();
        form->StartImportAction()->trigger();
        const QString summary = form->findChild<QLabel *>(QStringLiteral("lblImportingPrompt"))->text();
        // Holds for the refused record as well: the summary must not repeat a value of 100 KB.
        EXPECT_LT(summary.size(), 300) << summary.left(300).toStdString();
        EXPECT_EQ(Count(QStringLiteral("T_Contact")), before + (c.stored ? 1 : 0));
        // The highest C_ID picks the record just added. Comparing it with the full value proves
        // that the shortening stays in the display.
        if (c.stored)
            EXPECT_EQ(Scalar(QStringLiteral("SELECT C_FirstName FROM T_Contact WHERE C_ID = (SELECT MAX(C_ID) FROM T_Contact)")).toString(), value);
    }
}

// A child widget counts as visible only once its window is shown, so both forms are shown first.
// The contact form is the counter-check: its folder list is visible, so the diary's is hidden
// because of the type.
TEST_F(ImportFormTest, DiaryHidesTheFolderChoice)
{
    const TInfoClass &diary = *TInfoClass::FindByClassName(QStringLiteral("TDiary"));
    TImportForm diaryForm(diary.GetInfoTypeID(), RootFolderOf(diary), Fields);
    diaryForm.show();
    EXPECT_FALSE(diaryForm.findChild<QWidget *>(QStringLiteral("tvFolderList"))->isVisible());
    EXPECT_FALSE(diaryForm.findChild<QWidget *>(QStringLiteral("lblImportTo"))->isVisible());
    form->show();
    EXPECT_TRUE(form->findChild<QWidget *>(QStringLiteral("tvFolderList"))->isVisible());
}

TEST_F(ImportFormTest, InvalidFileIsRefusedWithItsReason)
{
    const QString name = WriteCsv("A,B\r\n1,2\r\n3\r\n");
    EXPECT_FALSE(form->ChooseFile(name));
    EXPECT_EQ(boxes.LastText(), name + QStringLiteral(" is not valid CSV file, or there is not any data to import.\n"
                                                      "Line 3 has 1 values; the header has 2."));
    // A header without any record is refused too, and neither file moves the wizard off its first
    // step.
    EXPECT_FALSE(form->ChooseFile(WriteCsv("A,B\r\n")));
    EXPECT_EQ(form->CurrentStep(), 0);
}

TEST_F(ImportFormTest, CancelDuringTheRunAsksAndUndoes)
{
    ASSERT_TRUE(form->ChooseFile(WriteCsv("First Name\r\nAnn\r\nBob\r\nCid\r\n")));
    // Three times Next leads from step 0 to 3. The mapping step lets it pass because "First Name"
    // is mapped on its own.
    for (int step = 0; step < 3; ++step)
        form->NextStepAction()->trigger();
    ASSERT_EQ(form->CurrentStep(), 3);
    // The order matters: the trigger of the import returns only when the run is over, so the
    // answer and the cancel must both be waiting before it. The timer fires as soon as the run
    // lets the event loop turn, and the question then finds its Yes queued. With form as its
    // context, the timer is dropped if the form goes first.
    boxes.QueueAnswer(mbaYes);
    QTimer::singleShot(0, form.get(), [this] { form->CancelAction()->trigger(); });
    form->StartImportAction()->trigger();
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Do you want to cancel importing?"));
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    // Empty although the file had three records: what the run had added before the cancel is
    // undone.
    EXPECT_EQ(Count(QStringLiteral("T_Contact")), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("CustomImportRule/Contact.ini")))) << "nothing learned after a cancel";
}

// The contacts' pages spoilt under the run: the first record meets the
// damage, and the run ends with it, rolled back, rather than count every
// record as failed with whatever the engine says after; the wizard names
// the damage and offers only Close.
TEST_F(ImportFormTest, DamageEndsTheRunWithTheDamageNamed)
{
    ASSERT_TRUE(form->ChooseFile(WriteCsv("First Name\r\nAnn\r\nBob\r\n")));
    for (int step = 0; step < 3; ++step)
        form->NextStepAction()->trigger();
    ASSERT_EQ(form->CurrentStep(), 3);
    // Spoilt only now, when the wizard stands on its last step, so that the run is what meets the
    // damage. The returned pages are needed to repair the table afterwards.
    const auto held = SpoilTable(QStringLiteral("T_Contact"));
    ASSERT_FALSE(held.isEmpty());
    // The wizard shows the damage in its label, but the exception must still reach whoever
    // triggered the action.
    EXPECT_THROW(TriggerIntoDamage(form->StartImportAction()), EHeDBFileDamaged);
    const QString prompt = form->findChild<QLabel *>(QStringLiteral("lblImportingPrompt"))->text();
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("The file \"%1\" is damaged: ").arg(THeDBFileBase::Instance()->GetFileName())))
        << prompt.toStdString();
    EXPECT_EQ(ButtonText("btnCancel"), QStringLiteral("Close"));
    for (QAction *action : {form->PrevStepAction(), form->NextStepAction(), form->StartImportAction()})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join(QLatin1Char('|')).toStdString();
    // Counting reads the same table, so its pages have to be put back first. The count of zero
    // then shows that the run was rolled back.
    ASSERT_TRUE(RestorePages(held));
    EXPECT_EQ(Count(QStringLiteral("T_Contact")), 0);
}

} // namespace

#include "ViewsModule.h"
#include "ycImportableFieldInfoProvider.h"

namespace {

// Every type the wizard imports into offers its targets by their captions:
// the combo and the popup list no entry the user cannot read.
TEST_F(ImportFormTest, EveryOfferedTargetHasItsCaption)
{
    // Done before the provider is asked, because the importable fields come from the registered
    // views.
    TViewsModule::Register();
    QStringList covered;
    for (const TInfoClass *infoClass : AllInfoClasses()) {
        const TFieldNameDisplayNamePairDynArray fields = TImportableFieldInfoProvider(infoClass->GetInfoTypeID()).GetImportableFields();
        // A type without importable fields cannot be imported into and is passed over. The others
        // are noted in covered for the check after the loop.
        if (fields.isEmpty())
            continue;
        SCOPED_TRACE(infoClass->ClassName().toStdString());
        covered << infoClass->ClassName();
        TImportForm wizard(infoClass->GetInfoTypeID(), RootFolderOf(*infoClass), fields);
        auto *combo = wizard.findChild<QComboBox *>(QStringLiteral("cbTargetFieldList"));
        // The combo has one entry more than the type has fields, the empty one at index 0, so
        // entry i belongs to fields[i - 1]. The size is asserted because the loop below relies on
        // that offset.
        ASSERT_EQ(combo->count(), fields.size() + 1);
        EXPECT_EQ(combo->itemText(0), QString()) << "the entry that maps a column to nothing";
        for (int i = 1; i < combo->count(); ++i)
            EXPECT_FALSE(combo->itemText(i).trimmed().isEmpty()) << fields[i - 1].FieldName.toStdString();
        for (const QAction *item : wizard.findChild<QMenu *>(QStringLiteral("pmFieldMapping"))->actions())
            EXPECT_FALSE(item->text().trimmed().isEmpty());
    }
    // If the provider gave nothing for any type, the loop would skip them all and pass without a
    // single check. Two types that must be importable guard against that.
    EXPECT_TRUE(covered.contains(QStringLiteral("TTask")) && covered.contains(QStringLiteral("TEvent")))
        << covered.join(QLatin1Char(',')).toStdString();
}

// Asks the provider directly, without a wizard, and looks for two of the contact columns that the
// list at the top names by hand.
TEST_F(ImportFormTest, ViewFormGivesTheImportableFields)
{
    TViewsModule::Register();
    const TInfoClass &contacts = *TInfoClass::FindByClassName(QStringLiteral("TContact"));
    QStringList fields;
    for (const TFieldNameDisplayNamePair &pair : TImportableFieldInfoProvider(contacts.GetInfoTypeID()).GetImportableFields())
        fields << pair.FieldName;
    EXPECT_TRUE(fields.contains(QStringLiteral("C_FirstName"))) << fields.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(fields.contains(QStringLiteral("C_Mobile"))) << fields.join(QLatin1Char(',')).toStdString();
}

} // namespace
