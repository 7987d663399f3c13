/*
 * Pins the exact output of the text scrambling and the way a converter applies it to a column of a
 * data set. The first tests work on plain strings: known pairs, round trips with several keys, and
 * texts that cannot be unscrambled. The converter tests start from four rows with a scrambled or
 * null password and the second row current, then switch the column between stored and clear form.
 * They depend on the converter remembering which form a row is in, so that repeated calls change
 * nothing. The last test uses a real table, where a data set opened as updatable must be refused
 * and a detached one converted.
 */
#include "DataSetFixtures.h"
#include "domain/DomainTestSupport.h"
#include "db/ycScramble.h"

#include <gtest/gtest.h>

namespace {

// Both bounds are inclusive, so blank (32) and tilde (126) pass while tab and accented letters
// fail. An empty text passes as well.
bool AllPrintable(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 126; });
}

// --- the routine ----------------------------------------------------------------

struct ScrambleVector
{
    // Read as UTF-8, so a vector may hold characters outside ASCII.
    const char *plain;
    const char *scrambled;
};

class ScrambleVectorTest : public ::testing::TestWithParam<ScrambleVector>
{
};

// Checks both directions, because scrambled values already stored must stay readable: a change
// that still round-trips but yields other text fails here.
TEST_P(ScrambleVectorTest, ScramblesToTheKnownTextAndBack)
{
    const QString plain = QString::fromUtf8(GetParam().plain);
    const QString scrambled = QString::fromUtf8(GetParam().scrambled);
    EXPECT_EQ(TycEncryption::Encrypt(plain, DataFileScrambleKey), scrambled);
    EXPECT_EQ(TycEncryption::Decrypt(scrambled, DataFileScrambleKey), plain);
    // The length follows the UTF-8 bytes, not the characters: "Grüße €" has 7 characters but 11
    // bytes, which makes 22 scrambled characters.
    EXPECT_EQ(scrambled.size(), 2 * plain.toUtf8().size());
    EXPECT_TRUE(AllPrintable(scrambled));
}

// Leading and trailing blanks are part of the values: a trimmed one no longer
// reads back.
INSTANTIATE_TEST_SUITE_P(Key73, ScrambleVectorTest,
                         ::testing::Values(ScrambleVector{"secret", "g !!ehf  !fh"}, ScrambleVector{"a", " d"},
                                           ScrambleVector{"ab", "e  d"}, ScrambleVector{"abc", "f   de"},
                                           ScrambleVector{"\x1f", "zy"},
                                           ScrambleVector{"Grüße €", "v\"+/eec {#yhf,--fve}!j"}));

// The texts cover one character, outer blanks, all 95 printable ASCII characters, multi-byte
// characters and a long run. Together with four keys they show that neither the key nor the
// content can push the output out of the printable range.
TEST(ScrambleTest, RoundTripsAnyTextWithAnyKey)
{
    QString allPrintable;
    for (int c = 32; c <= 126; c++)
        allPrintable += QChar(c);
    const QStringList texts = {QStringLiteral("x"), QStringLiteral(" padded "), allPrintable,
                               QStringLiteral("Пароль 密码 🔑"), QString(127, QLatin1Char('z'))};
    for (int key : {DataFileScrambleKey, 10, 47, 99}) {
        for (const QString &text : texts) {
            const QString scrambled = TycEncryption::Encrypt(text, key);
            EXPECT_NE(scrambled, text);
            EXPECT_TRUE(AllPrintable(scrambled)) << key;
            EXPECT_EQ(TycEncryption::Decrypt(scrambled, key), text) << key;
        }
    }
    // 127 single-byte characters become 254, which still fits a 255-character column such as
    // C_Password below. One more byte would need 256.
    EXPECT_EQ(TycEncryption::Encrypt(QString(127, QLatin1Char('z')), DataFileScrambleKey).size(), 254);
}

TEST(ScrambleTest, EmptyStaysEmpty)
{
    EXPECT_EQ(TycEncryption::Encrypt(QString(), DataFileScrambleKey), QString());
    EXPECT_EQ(TycEncryption::Decrypt(QString(), DataFileScrambleKey), QString());
}

// Decrypt reports unusable input by returning an empty text, not by throwing. Callers therefore
// cannot tell a damaged value from an empty one by the result alone.
TEST(ScrambleTest, TextsThatWereNeverScrambledReadAsEmpty)
{
    const QString good = TycEncryption::Encrypt(QStringLiteral("secret"), DataFileScrambleKey);
    EXPECT_EQ(TycEncryption::Decrypt(good.left(good.size() - 1), DataFileScrambleKey), QString()); // odd length
    // Six characters is an even length, so the length check alone cannot reject this text; its
    // content has to.
    EXPECT_EQ(TycEncryption::Decrypt(QStringLiteral("secret"), DataFileScrambleKey), QString());    // clear text
    EXPECT_EQ(TycEncryption::Decrypt(QStringLiteral("é\tabc"), DataFileScrambleKey), QString());     // not printable
    EXPECT_EQ(TycEncryption::Decrypt(QStringLiteral("Qd"), DataFileScrambleKey), QString()); // "1g": no hex pair
    EXPECT_EQ(TycEncryption::Decrypt(QStringLiteral("x00y"), DataFileScrambleKey), QString()); // bytes FF FE: no UTF-8
    // Another key reads garbage or nothing, never the text.
    EXPECT_NE(TycEncryption::Decrypt(TycEncryption::Encrypt(QStringLiteral("ab"), DataFileScrambleKey),
                                     DataFileScrambleKey + 1),
              QStringLiteral("ab"));
}

// --- the data-set converter ------------------------------------------------------

class ConverterTest : public ::testing::Test
{
protected:
    // Row 3 holds null to show that conversion leaves nulls alone. Standing on row 2, not on the
    // first, lets a test notice a cursor that was not put back.
    void SetUp() override
    {
        ds = MakeDataSet({Def("C_ID", TFieldType::Integer), Def("C_Password", TFieldType::String, 255)},
                         {{1, Scrambled("one")}, {2, Scrambled("two")}, {3, QVariant()}, {4, Scrambled("four")}});
        ds->Next(); // the current row is the second
    }

    static QString Scrambled(const char *text)
    {
        return TycEncryption::Encrypt(QString::fromUtf8(text), DataFileScrambleKey);
    }
    void Decrypt() { TPasswordDataSetConverter::Decrypt(*ds, {QStringLiteral("C_Password")}, DataFileScrambleKey); }
    void Encrypt() { TPasswordDataSetConverter::Encrypt(*ds, {QStringLiteral("C_Password")}, DataFileScrambleKey); }

    std::unique_ptr<TDataSet> ds;
};

// The scroll counter shows that walking over the rows stays hidden from handlers, and the state
// check that no row is left in edit mode.
TEST_F(ConverterTest, ConvertsEveryRowOnceAndKeepsTheCurrentRow)
{
    int scrolls = 0;
    ds->SetEventHandler(TDataSetEvent::AfterScroll, [&](TDataSet &) { scrolls++; });
    Decrypt();
    const QVariantList clear = {QStringLiteral("one"), QStringLiteral("two"), QVariant(), QStringLiteral("four")};
    EXPECT_EQ(Column(*ds, "C_Password"), clear);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("C_ID")).AsInteger(), 2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(ds->State(), TDataSetState::Browse);

    Decrypt(); // a second pass must not unscramble clear text
    EXPECT_EQ(Column(*ds, "C_Password"), clear);

    // Encrypting twice must also act once; a second real pass would scramble the already scrambled
    // text and double its length.
    Encrypt();
    Encrypt();
    EXPECT_EQ(Column(*ds, "C_Password"),
              (QVariantList{Scrambled("one"), Scrambled("two"), QVariant(), Scrambled("four")}));
}

// Moving to another row would end the user's edit, so just row 2 turns clear here and the others
// keep their stored form.
TEST_F(ConverterTest, WhileEditingOnlyTheCurrentRowIsConverted)
{
    ds->Edit();
    Decrypt();
    EXPECT_EQ(ds->State(), TDataSetState::Edit);
    EXPECT_EQ(Column(*ds, "C_Password"),
              (QVariantList{Scrambled("one"), QStringLiteral("two"), QVariant(), Scrambled("four")}));
    EXPECT_EQ(TPasswordDataSetConverter::RowForm(*ds), TSecretForm::Clear);
}

// "damaged" has seven characters, an odd length, so it unscrambles to an empty text. The converter
// must remember the original, since encrypting the empty value would lose what was stored.
TEST_F(ConverterTest, AStoredTextThatDoesNotUnscrambleIsShownEmptyButNeverOverwritten)
{
    ds->Edit();
    ds->FieldByName(QStringLiteral("C_Password")).SetAsString(QStringLiteral("damaged"));
    ds->Post();
    Decrypt();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("C_Password")).AsString(), QString());
    Encrypt();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("C_Password")).AsString(), QStringLiteral("damaged"));

    // A value the user typed over it is stored instead.
    Decrypt();
    ds->Edit();
    ds->FieldByName(QStringLiteral("C_Password")).SetAsString(QStringLiteral("new"));
    // Encrypt comes before Post, so the row is posted in its stored form. The typed value differs
    // from the empty one shown, so it replaces the remembered original.
    Encrypt();
    ds->Post();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("C_Password")).AsString(), Scrambled("new"));
}

// A conversion changes how the value is shown, not the value itself, so OnChange stays silent. The
// handler must still be attached afterwards, which the one counted change for "typed" proves.
TEST_F(ConverterTest, FieldChangeHandlersDoNotSeeTheConversion)
{
    int changes = 0;
    ds->FieldByName(QStringLiteral("C_Password")).SetOnChange([&](TField &) { changes++; });
    Decrypt();
    EXPECT_EQ(changes, 0);
    ds->Edit();
    ds->FieldByName(QStringLiteral("C_Password")).SetAsString(QStringLiteral("typed"));
    EXPECT_EQ(changes, 1);
}

TEST_F(ConverterTest, MarksDieWithTheirDataSet)
{
    Decrypt();
    ds.reset();
    // A new data set at the same address starts without marks.
    ds = MakeDataSet({Def("C_ID", TFieldType::Integer), Def("C_Password", TFieldType::String, 255)},
                     {{1, Scrambled("one")}});
    // A leftover mark would claim that the row is already clear, and Decrypt would then skip it
    // and leave the scrambled text in place.
    EXPECT_EQ(TPasswordDataSetConverter::RowForm(*ds), TSecretForm::Unknown);
    Decrypt();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("C_Password")).AsString(), QStringLiteral("one"));
}

// A data set that writes to the file would store the converted text there.
TEST_F(DomainFileTest, ConvertingALiveDataSetOutsideAnEditIsRefused)
{
    connection->ExecSQL(QStringLiteral("INSERT INTO T_Plain (C_ID, C_Title) VALUES (1, '%1')")
                            .arg(TycEncryption::Encrypt(QStringLiteral("secret"), DataFileScrambleKey)));
    IDataSetSourcePtr live = connection->OpenQuery(QStringLiteral("SELECT * FROM T_Plain"), ckUpdatable);
    EXPECT_THROW(TPasswordDataSetConverter::Decrypt(live->GetDataSet(), {QStringLiteral("C_Title")},
                                                    DataFileScrambleKey),
                 EAssertionFailed);
    // The value is queried again from the table, so this proves that the refused call changed
    // nothing in the file.
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT C_Title FROM T_Plain")).toString(),
              TycEncryption::Encrypt(QStringLiteral("secret"), DataFileScrambleKey));

    // Edits to a detached data set stay in memory, so its rows may be converted: the field reads
    // "secret" while the table keeps the scrambled text.
    IDataSetSourcePtr detached = connection->OpenQuery(QStringLiteral("SELECT * FROM T_Plain"), ckDetached);
    TPasswordDataSetConverter::Decrypt(detached->GetDataSet(), {QStringLiteral("C_Title")}, DataFileScrambleKey);
    EXPECT_EQ(detached->GetDataSet().FieldByName(QStringLiteral("C_Title")).AsString(), QStringLiteral("secret"));
    EXPECT_EQ(ValueOf(QStringLiteral("SELECT C_Title FROM T_Plain")).toString(),
              TycEncryption::Encrypt(QStringLiteral("secret"), DataFileScrambleKey));
}

} // namespace
