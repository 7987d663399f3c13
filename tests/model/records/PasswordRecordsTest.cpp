/*
 * Verifies that secret columns are scrambled in the database but clear in the record objects,
 * whichever way a record is loaded, saved, shown in a grid or copied. Tests save through the
 * domain objects, read the raw column back with SQL and compare it with the text scrambled under
 * the same key. One parameterised suite runs these checks on each secret column; the remaining
 * tests cover account defaults, the mirroring of sign-in data and titles that follow a URL.
 */
#include "EmailAccount.h"
#include "FTPAccount.h"
#include "FavoriteURL.h"
#include "Password.h"
#include "SecretsTestSupport.h"
#include "SoftRegCode.h"
#include "db/ycScramble.h"
#include "util/ycUtils.h"

namespace {

// Comparing stored values for equality works because the same text and key give the same scrambled
// text each time.
QString Scrambled(const QString &text)
{
    return TycEncryption::Encrypt(text, TPasswordObject::GetScrambleKey());
}

// --- every secret column of every password type ------------------------------------

struct SecretColumn
{
    const char *className;
    const char *table;
    const char *column;
};

class SecretColumnTest : public SecretsFileTest, public ::testing::WithParamInterface<SecretColumn>
{
protected:
    QString Column() const { return QString::fromLatin1(GetParam().column); }
    // Reads the column with plain SQL, past the record classes, so the result is what the database
    // really holds.
    QString Stored(int id) const
    {
        return Scalar(QStringLiteral("SELECT %1 FROM %2 WHERE C_ID = %3")
                          .arg(Column(), QString::fromLatin1(GetParam().table))
                          .arg(id))
            .toString();
    }
    // Creates the record by class name, so one test body serves all types. The row exists and has
    // its ID when this returns.
    TDomainObjectPtr<TDomainObject> NewRecord(const QString &secret)
    {
        auto record = TDomainObject::CreateOf(QString::fromLatin1(GetParam().className), NoneID, true);
        record->FieldByName(Column()).SetAsString(secret);
        record->Save();
        return record;
    }
};

TEST_P(SecretColumnTest, IsStoredScrambledAndReadBackClear)
{
    auto record = NewRecord(QStringLiteral("secret"));
    // Saving must leave clear text in the object's own field, or the next save would scramble an
    // already scrambled value.
    EXPECT_EQ(record->GetFieldValue(Column()).toString(), QStringLiteral("secret"));
    const QString stored = Stored(record->GetID());
    EXPECT_NE(stored, QStringLiteral("secret"));
    // The six characters of the clear text become twelve.
    EXPECT_EQ(stored.size(), 12);
    EXPECT_FALSE(TStrUtils::HasNonPrintableChars(stored));
    EXPECT_EQ(stored, Scrambled(QStringLiteral("secret")));

    auto loaded = TDomainObject::CreateOf(record->ClassName(), record->GetID(), true);
    EXPECT_EQ(loaded->GetFieldValue(Column()).toString(), QStringLiteral("secret"));

    // Saving again, changed or not, scrambles the clear text once more only.
    loaded->SetName(QStringLiteral("renamed"));
    loaded->Save();
    // Nothing has changed since the save above, so this covers the save without changes.
    loaded->Save();
    EXPECT_EQ(Stored(record->GetID()), Scrambled(QStringLiteral("secret")));
    EXPECT_EQ(loaded->GetFieldValue(Column()).toString(), QStringLiteral("secret"));
}

// The second text has blanks at both ends and characters outside Latin-1, so trimming or narrowing
// the text in either direction would break the round trip.
TEST_P(SecretColumnTest, BlanksAndOtherScriptsSurviveTheFile)
{
    // "a" scrambles to a text that starts with a blank.
    for (const QString &secret : {QStringLiteral("a"), QStringLiteral(" Schlüssel 密码 ")}) {
        auto record = NewRecord(secret);
        EXPECT_EQ(Stored(record->GetID()), Scrambled(secret));
        auto loaded = TDomainObject::CreateOf(record->ClassName(), record->GetID(), false);
        EXPECT_EQ(loaded->GetFieldValue(Column()).toString(), secret);
    }
}

TEST_P(SecretColumnTest, ADamagedStoredValueReadsEmptyAndIsNeverOverwritten)
{
    auto record = NewRecord(QStringLiteral("secret"));
    const int id = record->GetID();
    // There is no WHERE clause, so every row of the table gets the damaged value.
    Exec(QStringLiteral("UPDATE %1 SET %2 = 'damaged'").arg(QString::fromLatin1(GetParam().table), Column()));

    auto loaded = TDomainObject::CreateOf(record->ClassName(), id, true);
    EXPECT_EQ(loaded->GetFieldValue(Column()).toString(), QString());
    // Changing another column gives the save something to write. The field reads empty at this
    // point, and that empty text must not replace the damaged value.
    loaded->SetName(QStringLiteral("renamed"));
    loaded->Save();
    EXPECT_EQ(Stored(id), QStringLiteral("damaged"));

    // A newly entered secret ends the protection: it is scrambled and replaces the damaged value.
    loaded->FieldByName(Column()).SetAsString(QStringLiteral("typed anew"));
    loaded->Save();
    EXPECT_EQ(Stored(id), Scrambled(QStringLiteral("typed anew")));
}

// A grid's rows are unscrambled once by the view; the record object the grid
// keeps on its current row must not unscramble them again, and saving
// through it scrambles once.
TEST_P(SecretColumnTest, AGridRowIsConvertedOnceEachWay)
{
    auto record = NewRecord(QStringLiteral("secret"));
    IDataSetSourcePtr grid = Connection().OpenQuery(
        QStringLiteral("SELECT * FROM %1").arg(QString::fromLatin1(GetParam().table)), ckDetached);
    // From here on the grid's rows hold clear text, while the table still holds the scrambled one.
    // The cursor created below works on these converted rows.
    TPasswordObject::DecryptDataSet(grid->GetDataSet(), {Column()});

    auto cursor = TDomainObject::CreateFromRowOf(record->ClassName(), grid, true, false, false);
    EXPECT_EQ(cursor->GetFieldValue(Column()).toString(), QStringLiteral("secret"));

    cursor->EnsureEditing();
    cursor->SetName(QStringLiteral("edited in the grid"));
    cursor->Save();
    EXPECT_EQ(Stored(record->GetID()), Scrambled(QStringLiteral("secret")));
    // After the save the two sides must still differ: scrambled in the table, clear in the grid
    // row that the user sees.
    EXPECT_EQ(grid->GetDataSet().FieldByName(Column()).AsString(), QStringLiteral("secret"));

    // An importer's copy of the grid row holds clear text and saves it once.
    auto copy = TDomainObject::CreateCopyOf(*cursor, true);
    EXPECT_EQ(copy->GetFieldValue(Column()).toString(), QStringLiteral("secret"));
    // Without its ID the copy is saved as a row of its own, so its stored value is checked
    // separately from the original's.
    copy->ClearID();
    copy->Save();
    EXPECT_EQ(Stored(copy->GetID()), Scrambled(QStringLiteral("secret")));
}

// The last argument names the tests. Adding 2 to the column skips its C_ prefix, which gives
// TEmailAccount_IncomingPassword, for example. The column is needed because test names must be
// unique and TEmailAccount occurs twice.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, SecretColumnTest,
    ::testing::Values(SecretColumn{"TPassword", "T_Password", "C_Password"},
                      SecretColumn{"TSoftRegCode", "T_SoftRegCode", "C_RegCode"},
                      SecretColumn{"TEmailAccount", "T_EmailAccount", "C_IncomingPassword"},
                      SecretColumn{"TEmailAccount", "T_EmailAccount", "C_OutgoingPassword"},
                      SecretColumn{"TFTPAccount", "T_FTPAccount", "C_Password"},
                      SecretColumn{"TFavoriteURL", "T_FavoriteURL", "C_Password"}),
    [](const auto &info) { return std::string(info.param.className) + "_" + (info.param.column + 2); });

// These are the same columns as in the parameter list above, so a new secret column belongs in
// both places.
TEST(PasswordClassesTest, EncryptedFieldNames)
{
    EXPECT_EQ(TPassword::GetEncryptedFieldNames(), QStringList{QStringLiteral("C_Password")});
    EXPECT_EQ(TSoftRegCode::GetEncryptedFieldNames(), QStringList{QStringLiteral("C_RegCode")});
    EXPECT_EQ(TEmailAccount::GetEncryptedFieldNames(),
              (QStringList{QStringLiteral("C_IncomingPassword"), QStringLiteral("C_OutgoingPassword")}));
    EXPECT_EQ(TFTPAccount::GetEncryptedFieldNames(), QStringList{QStringLiteral("C_Password")});
    EXPECT_EQ(TFavoriteURL::GetEncryptedFieldNames(), QStringList{QStringLiteral("C_Password")});
}

// --- e-mail accounts --------------------------------------------------------------------

class EmailAccountTest : public SecretsFileTest
{
protected:
    void SetUp() override
    {
        SecretsFileTest::SetUp();
        account = TEmailAccount::Create();
    }
    QVariant Value(const char *column) const { return account->GetFieldValue(QString::fromLatin1(column)); }
    // Sets the value through the field, so the account's reaction to a field change, such as
    // mirroring, takes place.
    void Set(const char *column, const QVariant &value)
    {
        account->FieldByName(QString::fromLatin1(column)).SetValue(value);
    }

    TEmailAccount::TPtr account;
};

TEST_F(EmailAccountTest, NewAccountDefaults)
{
    // 110 and 25 are the standard ports of POP3 and SMTP.
    EXPECT_EQ(Value("C_IncomingPort").toInt(), 110);
    EXPECT_EQ(Value("C_OutgoingPort").toInt(), 25);
    EXPECT_EQ(account->GetOutgoingAuthenticationType(), 0);
    EXPECT_TRUE(account->GetOutgoingSameAsIncoming());
    for (const char *flag : {"C_IncomingUseSecurePasswordAuth", "C_IncomingRequireSSL",
                             "C_OutgoingUseSecurePasswordAuth", "C_OutgoingRequireSSL"})
        EXPECT_FALSE(Value(flag).toBool()) << flag;
    EXPECT_THROW(account->SetOutgoingAuthenticationType(2), EAssertionFailed);
}

TEST_F(EmailAccountTest, OutgoingSignInFollowsTheIncomingOneWhileTheFlagIsSet)
{
    // The flag is on in a new account, so each of these three changes is copied at once.
    Set("C_IncomingUserName", QStringLiteral("ann"));
    Set("C_IncomingPassword", QStringLiteral("pw1"));
    Set("C_IncomingUseSecurePasswordAuth", true);
    EXPECT_EQ(Value("C_OutgoingUserName").toString(), QStringLiteral("ann"));
    EXPECT_EQ(Value("C_OutgoingPassword").toString(), QStringLiteral("pw1"));
    EXPECT_TRUE(Value("C_OutgoingUseSecurePasswordAuth").toBool());

    // Switching the flag off keeps the copied values. The later changes to pw2 and bob then reach
    // only the incoming side.
    Set("C_OutgoingSameAsIncoming", false);
    Set("C_IncomingPassword", QStringLiteral("pw2"));
    Set("C_IncomingUserName", QStringLiteral("bob"));
    EXPECT_EQ(Value("C_OutgoingPassword").toString(), QStringLiteral("pw1"));
    EXPECT_EQ(Value("C_OutgoingUserName").toString(), QStringLiteral("ann"));

    Set("C_OutgoingSameAsIncoming", true); // switching on copies all three
    EXPECT_EQ(Value("C_OutgoingPassword").toString(), QStringLiteral("pw2"));
    EXPECT_EQ(Value("C_OutgoingUserName").toString(), QStringLiteral("bob"));
}

// Scrambling the incoming password while saving is no change of the user's:
// it must not be copied to the outgoing password and scrambled a second time.
TEST_F(EmailAccountTest, SavingDoesNotMirrorTheScrambledPassword)
{
    // Mirroring puts the clear text into both fields. Each must then be scrambled on its own; a
    // copy made during the save would store the outgoing one as Scrambled(Scrambled("pw")).
    Set("C_IncomingPassword", QStringLiteral("pw"));
    account->Save();
    account->Save();
    const QString stored = Scalar(QStringLiteral("SELECT C_OutgoingPassword FROM T_EmailAccount")).toString();
    EXPECT_EQ(stored, Scrambled(QStringLiteral("pw")));
    EXPECT_EQ(Value("C_OutgoingPassword").toString(), QStringLiteral("pw"));
}

// --- the other types ----------------------------------------------------------------------

TEST_F(SecretsFileTest, FavoriteURLTitleFollowsTheTypedURLUntilRetitled)
{
    auto url = TFavoriteURL::Create();
    // Imitates typing: the name has to follow each intermediate URL, not just the first one set.
    for (const char *typed : {"h", "ht", "http://example.org"})
        url->SetURL(QString::fromLatin1(typed));
    EXPECT_EQ(url->GetName(), QStringLiteral("http://example.org"));
    url->Save();

    // A freshly loaded object knows nothing of the earlier typing, yet its title still follows
    // because the title was never changed by hand.
    auto loaded = TFavoriteURL::Create(url->GetID());
    loaded->SetURL(QStringLiteral("http://example.org/start"));
    EXPECT_EQ(loaded->GetName(), QStringLiteral("http://example.org/start"));
    // Once the name differs from the URL, later URL changes leave it alone.
    loaded->SetName(QStringLiteral("Example"));
    loaded->SetURL(QStringLiteral("http://example.com"));
    EXPECT_EQ(loaded->GetName(), QStringLiteral("Example"));
}

TEST_F(SecretsFileTest, NewFTPAccountUsesPort21)
{
    auto ftp = TFTPAccount::Create();
    // 21 is the standard FTP control port.
    EXPECT_EQ(ftp->GetInteger(QStringLiteral("C_Port")), 21);
}

} // namespace
