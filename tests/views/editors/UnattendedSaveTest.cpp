// The editors' changes when the program ends with no person to answer (a
// signal): each record that validates is saved, one that does not stays
// unsaved with its reason, and no message box is shown on the way.

#include "ViewTestSupport.h"

#include "editors/EditInfoFormRegistry.h"
#include "editors/EditPasswordForm.h"

#include "Password.h"
#include "databound/ycDBEdit.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// The stored password keeps its scrambled form within its column only up
// to this length: a longer one does not validate.
constexpr int TooLongPassword = 128;

class UnattendedSave : public ViewFileTest
{
protected:
    void TearDown() override
    {
        TEditInfoFormRegistry::Instance().CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ViewFileTest::TearDown();
    }

    // A new password record typed in its editor and not saved.
    static TEditInfoBaseForm *TypedPassword(const QString &title, const QString &password)
    {
        TEditInfoBaseForm *editor = TEditInfoBaseForm::NewInfo(TPassword::StaticInfoClass(), {}, NoneID);
        EXPECT_NE(dynamic_cast<TEditPasswordForm *>(editor), nullptr);
        Type(editor, "edtTitle", title);
        Type(editor, "edtPassword", password);
        return editor;
    }
    static void Type(QWidget *editor, const char *name, const QString &text)
    {
        auto *edit = editor->findChild<TycDBEdit *>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        QTest::keyClicks(edit, text);
        edit->DataLink().UpdateRecord();
    }
    int Stored(const QString &title) const
    {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Password WHERE C_Title = '%1'").arg(title)).toInt();
    }
};

TEST_F(UnattendedSave, SavesWhatValidatesAndShowsNothing)
{
    TEditInfoBaseForm *valid = TypedPassword(QStringLiteral("Bank"), QStringLiteral("s3cret"));
    TEditInfoBaseForm *invalid = TypedPassword(QStringLiteral("Forum"), QString(TooLongPassword, u'x'));
    TEditInfoBaseForm *untouched = TEditInfoBaseForm::NewInfo(TPassword::StaticInfoClass(), {}, NoneID);

    const QStringList problems = TEditInfoFormRegistry::Instance().SaveAllWithoutQuestion();

    EXPECT_TRUE(messages->Boxes().isEmpty()) << messages->Texts().join(u'\n').toStdString();
    ASSERT_EQ(problems.size(), 1) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems.front().contains(QStringLiteral("Password"))) << problems.front().toStdString();
    EXPECT_EQ(Stored(QStringLiteral("Bank")), 1);
    EXPECT_EQ(Stored(QStringLiteral("Forum")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM T_Password")).toInt(), 1) << "the untouched editor saved a record";
    // Saved, the editor has no change left to ask about; the one refused keeps its changes.
    for (TEditInfoBaseForm *editor : {valid, untouched})
        EXPECT_TRUE(editor->CanCloseRecord());
    EXPECT_TRUE(messages->Boxes().isEmpty());
    EXPECT_EQ(invalid->findChild<QLineEdit *>(QStringLiteral("edtPassword"))->text().size(), TooLongPassword);
}

} // namespace
