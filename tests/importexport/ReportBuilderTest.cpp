/*
 * Drives the report dialog through its buttons and checks the HTML page it builds, the file behind
 * that page and the text of the printed PDF. Open creates the dialog on the fixture's print
 * system, Build picks a range, clicks OK and runs the event loop until the dialog hides, and the
 * print system then prints the loaded page. The printer and the dialog runner are reached through
 * static calls, so they are set up before each test and reset after it.
 */
#include "ContactFileTestSupport.h"
#include "ReportBuilderForm.h"
#include "ycHtmlPrintSystem.h"
#include "richtext/ycRichViewPrinter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>

namespace {

class ReportBuilderTest : public ContactFileTest
{
protected:
    void SetUp() override
    {
        ContactFileTest::SetUp();
        // Answers each dialog at once with Accepted and notes its class name, so printing never
        // waits for a user. The function captures this fixture and is therefore replaced in
        // TearDown.
        TycRichViewPrinter::SetDialogRunner([this](QDialog &dialog) {
            dialogs << dialog.metaObject()->className();
            return int(QDialog::Accepted);
        });
        pdf = dir.filePath(QStringLiteral("out.pdf"));
        TycRichViewPrinter::Printer().setOutputFormat(QPrinter::PdfFormat);
        TycRichViewPrinter::Printer().setOutputFileName(pdf);
        system = std::make_unique<THtmlPrintSystem>(&owner);
    }
    void TearDown() override
    {
        // The dialog was constructed with a reference to the print system, so it has to go first.
        form.reset();
        system.reset();
        TycRichViewPrinter::SetDialogRunner({});
        TycRichViewPrinter::Printer().setOutputFileName(QString());
        ContactFileTest::TearDown();
    }
    // Without rows the dialog gets those of the current view. On a second call the new dialog is
    // built before the old one is destroyed, and bar goes on collecting after the earlier values.
    void Open(int folderID, TDataSet *rows = nullptr)
    {
        form = std::make_unique<TReportBuilderForm>(*system, typeID, nullptr, &currentSetting->GetGridViewSetting(),
                                                    rows ? rows : &CurrentRows(), folderID);
        form->show();
        QObject::connect(Child<QProgressBar>("pbProgress"), &QProgressBar::valueChanged,
                         [this](int value) { bar << value; });
    }
    // OK, then the page load; false when the dialog never ended.
    bool Build(const char *range)
    {
        Child<QRadioButton>(range)->setChecked(true);
        Child<QPushButton>("btnOk")->click();
        // The number of rounds is limited, so a build that fails and leaves the dialog open
        // returns false instead of hanging the test.
        for (int i = 0; i < 50 && form->isVisible(); ++i)
            QCoreApplication::processEvents();
        return !form->isVisible();
    }
    template <class T>
    T *Child(const char *name) const { return form->findChild<T *>(QLatin1String(name)); }
    // Needs the pdftotext program; if it cannot start, the text is empty and the checks for words
    // in it fail. The "-" sends the text to standard output.
    QString PdfText() const
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        pdftotext.waitForFinished();
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    QWidget owner;
    std::unique_ptr<THtmlPrintSystem> system;
    std::unique_ptr<TReportBuilderForm> form;
    QStringList dialogs;
    QList<int> bar;
    QString pdf;
};

TEST_F(ReportBuilderTest, ContactsReportPrintsItsRecordsAsText)
{
    // The name looks like markup. It must arrive in the PDF with its tags as visible characters,
    // which shows that it was escaped in the page.
    NewNamedContact(QStringLiteral("<b>bold</b>"), root);
    QFileDevice::Permissions whileLoading;
    bool fileThere = false;
    // The report file exists only until the page has been read, so its presence and permissions
    // have to be noted from inside the load.
    system->AddDocumentCompleteListener([&](THtmlPrintSystem &) {
        fileThere = QFile::exists(form->ReportFileName());
        whileLoading = QFile::permissions(form->ReportFileName());
    });
    Open(root);
    EXPECT_EQ(form->windowTitle(), contacts->GetInfoTypeName() + QStringLiteral(" Report"));
    ASSERT_TRUE(Build("rbPrintCurrentFolder"));
    EXPECT_EQ(form->result(), int(QDialog::Accepted));

    ASSERT_FALSE(bar.isEmpty());
    EXPECT_TRUE(bar.contains(50)) << "the records fill the first half";
    EXPECT_EQ(bar.last(), 100);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_TRUE(fileThere);
    // Qt reports the owner's rights a second time as those of the current user, so these four
    // flags together mean read and write for the owner and nothing for others.
    EXPECT_EQ(whileLoading, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_FALSE(QFile::exists(form->ReportFileName())) << "the plain-text copy goes once the page is read";
    EXPECT_EQ(QFileInfo(form->ReportFileName()).fileName(), contacts->GetInfoTypeName() + QStringLiteral(".htm"));

    system->Print(); // the page is loaded: at once
    EXPECT_EQ(dialogs, QStringList({QStringLiteral("QPrintDialog")}));
    // The return to the blank page shows only after the pending events have run.
    QCoreApplication::processEvents();
    EXPECT_TRUE(system->Document().toPlainText().isEmpty()) << "back to the blank page";
    const QString text = PdfText();
    EXPECT_TRUE(text.contains(contacts->GetInfoTypePluralName())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Company"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ann"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<b>bold</b>"))) << text.toStdString();
}

TEST_F(ReportBuilderTest, EmptyRangeGivesHeaderOnlyUnderTheSingularTitleAndPrints)
{
    const int empty = NewFolder(root, QStringLiteral("Empty"));
    Open(empty);
    // Kept as a copy, because the second Open below replaces the dialog it is read from.
    const QString fileName = form->ReportFileName();
    ASSERT_TRUE(Build("rbPrintCurrentFolder"));
    EXPECT_EQ(bar.last(), 100);
    const QString html = system->Document().toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("Company")));
    EXPECT_FALSE(html.contains(QStringLiteral("Cid")));
    EXPECT_EQ(system->Document().metaInformation(QTextDocument::DocumentTitle), contacts->GetInfoTypeName());
    system->Print();
    EXPECT_TRUE(PdfText().contains(QStringLiteral("Company")));

    Open(root); // every report of a type goes to the same file
    EXPECT_EQ(form->ReportFileName(), fileName);
}

TEST_F(ReportBuilderTest, CancelDuringTheBuildLoadsNothing)
{
    Open(root);
    boxes.QueueAnswer(mbaYes);
    // The click waits in the event queue until the build handles events, so it lands in the middle
    // of the work. The answer to the question must be queued before that. Build still returns
    // true, since it reports only that the dialog has closed.
    QTimer::singleShot(0, form.get(), [this] { Child<QPushButton>("btnCancel")->click(); });
    ASSERT_TRUE(Build("rbPrintAllInfo"));
    EXPECT_EQ(boxes.LastText(), QStringLiteral("Do you want to cancel current operation?"));
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    EXPECT_TRUE(system->Address().isEmpty());
    EXPECT_FALSE(QFile::exists(form->ReportFileName()));
}

// A view whose rows lack a column of the layout breaks the export off.
TEST_F(ReportBuilderTest, FailedBuildIsShownAndCancelCloses)
{
    IDataSetSourcePtr narrow = Connection().OpenQuery(QStringLiteral("SELECT C_ID FROM T_Contact"), ckDetached);
    Open(root, &narrow->GetDataSet());
    // After the failure one message box has appeared and the dialog is still open, so Build gives
    // up and returns false. No report file may be left behind, and Cancel then closes the dialog
    // as rejected.
    EXPECT_FALSE(Build("rbPrintCurrentView"));
    EXPECT_EQ(boxes.Boxes().size(), 1);
    EXPECT_FALSE(QFile::exists(form->ReportFileName()));
    Child<QPushButton>("btnCancel")->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), int(QDialog::Rejected));
    EXPECT_TRUE(system->Address().isEmpty());
}

TEST_F(ReportBuilderTest, LeftoverReportsGoWhenTheDataFileCloses)
{
    const QString leftover = TAppInfo::GetReportFilesPath() + QStringLiteral("Contact.htm");
    // An empty file made by hand is enough: closing the data file removes it although no dialog of
    // this test ever wrote it.
    QFile file(leftover);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    THeDBFileBase::Instance()->Close();
    EXPECT_FALSE(QFile::exists(leftover));
}

} // namespace
