// Opening another data file through File › Open: a damaged copy of the
// sample is offered its repair wherever the damage sits, and an open that
// does not end with the new file shown leaves the program on the file it had.

#include "WholeProgram.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>

namespace {

// What a disk or a copy gone wrong leaves of a file.
enum class TDamage { Noise, Cut };

struct TDamageCase {
    const char *name;
    TDamage damage;
    qint64 offset; // where 4 KB of noise go, or where the file ends
    int answer;    // to the repair question
    bool contactsKept = true; // by the repair
};

void PrintTo(const TDamageCase &c, std::ostream *out)
{
    *out << c.name;
}

class DamagedFileOpen : public WholeProgram, public ::testing::WithParamInterface<TDamageCase> {
protected:
    QString DamagedCopy(TDamage damage, qint64 offset)
    {
        const QString damaged = dir.filePath(QStringLiteral("Damaged.hef"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(QV_PROGRAM_FOLDER "/Demo.hef"), damaged));
        QFile::setPermissions(damaged, QFile::ReadOwner | QFile::WriteOwner);
        QFile file(damaged);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        if (damage == TDamage::Cut) {
            EXPECT_TRUE(file.resize(offset));
            return damaged;
        }
        QByteArray noise(4096, Qt::Uninitialized);
        QRandomGenerator random{quint32(offset)};
        for (char &c : noise)
            c = char(random.bounded(256));
        EXPECT_TRUE(file.seek(offset));
        EXPECT_EQ(file.write(noise), noise.size());
        return damaged;
    }

    // File › Open with the name typed into the file dialog.
    void OpenThroughTheMenu(const QString &name)
    {
        OnNextModal<QFileDialog>([name](QFileDialog *dialog) {
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(name);
            else
                dialog->selectFile(name);
            static_cast<QDialog *>(dialog)->accept();
        });
        ASSERT_TRUE(Command("actFileOpen"));
    }
};

TEST_P(DamagedFileOpen, OffersTheRepairAndKeepsTheWindowTrue)
{
    const TDamageCase &c = GetParam();
    const QString damaged = DamagedCopy(c.damage, c.offset);
    const QString question = QStringLiteral("File %1 is damaged. Do you want to repair it?").arg(damaged);
    boxes->QueueAnswer(c.answer);
    OpenThroughTheMenu(damaged);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return boxes->PendingAnswers() == 0; }, 20000))
        << boxes->Texts().join(QStringLiteral("|")).toStdString();
    ASSERT_TRUE(boxes->Texts().value(0).startsWith(question)) << boxes->Texts().join(QStringLiteral("|")).toStdString();
    ASSERT_EQ(boxes->Texts().size(), 1) << boxes->Texts().join(QStringLiteral("|")).toStdString();
    const QString shown = Form().DataFileName();
    if (c.answer == mbaYes) {
        ASSERT_TRUE(QTest::qWaitFor([&]() { return Form().DataFileName() == damaged; }, 20000));
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Contact")).toInt() > 0, c.contactsKept);
    } else {
        // Met while opening, or by the check once the damaged file was shown.
        EXPECT_EQ(shown, fileName) << "the file open before is open again";
    }
    const QString title = Form().windowTitle();
    if (Form().DataFileName().isEmpty())
        EXPECT_FALSE(title.contains(QStringLiteral(".hef"))) << title.toStdString();
    else
        EXPECT_TRUE(title.startsWith(QFileInfo(Form().DataFileName()).fileName() + QStringLiteral(" - ")))
            << title.toStdString();
}

// Noise at the 148th KB lies in the notes, which the first reads skip: the
// notes' list, shown before the file's check has answered, meets it first
// and is answered with the repair question, not with the engine's error.
TEST_F(DamagedFileOpen, DamageAListMeetsBeforeTheCheckIsOfferedTheRepair)
{
    const QString damaged = DamagedCopy(TDamage::Noise, 148 * 1024);
    boxes->QueueAnswer(mbaNo);
    OpenThroughTheMenu(damaged);
    Go(QStringLiteral("Notes"));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return boxes->PendingAnswers() == 0; }, 20000))
        << boxes->Texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(boxes->Texts().size(), 1) << boxes->Texts().join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(boxes->Texts().value(0).startsWith(QStringLiteral("File %1 is damaged.").arg(damaged)));
    EXPECT_EQ(Form().DataFileName(), fileName);
}

// 4 KB of noise at the 8th and at the 50th 4 KB block, as a disk or a copy
// gone wrong leaves them; the program's first reads meet both, while only
// the check that reads the whole file meets noise at the 124th KB. A copy cut
// short in the last pages keeps the contacts, one cut to its first pages
// keeps nothing but is still a data file that opens once repaired.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedFileOpen,
                         ::testing::Values(TDamageCase{"EarlyRefused", TDamage::Noise, 8 * 4096, mbaNo},
                                           TDamageCase{"EarlyRepaired", TDamage::Noise, 8 * 4096, mbaYes},
                                           TDamageCase{"LateRefused", TDamage::Noise, 50 * 4096, mbaNo},
                                           TDamageCase{"FoundByTheCheckRefused", TDamage::Noise, 124 * 1024, mbaNo},
                                           TDamageCase{"CutMidPageRepaired", TDamage::Cut, 200 * 1024 + 300, mbaYes},
                                           TDamageCase{"CutToFewPagesRepaired", TDamage::Cut, 3 * 1024, mbaYes, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
