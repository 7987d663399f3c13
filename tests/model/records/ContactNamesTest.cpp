/*
 * Checks the rules that keep a contact's full name, name parts, title and their order numbers in
 * step. The managers under test read and write through a fake field store, so each test fills the
 * store, runs one rule and looks at the fields afterwards. Composing goes from parts to text,
 * detecting finds the order that would give a typed text, and splitting goes from text back to
 * parts. Two option sets, one English and one Chinese, supply the default orders and decide
 * whether surname and abbreviation services are there. State passes from one rule to the next only
 * through the fields, so a stored order influences later calls in the same test.
 */
#include "OptionsTestSupport.h"
#include "ycContactColumns.h"
#include "ycContactNames.h"
#include "ycContactTypes.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

using C = TContactColumns;

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The options name their services by these texts; ChineseOptions sets both, EnglishOptions
// neither.
const QString ChineseSurnames = QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}");
const QString ChineseAbbreviation = QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}");

// The fields as plain values; records every write so a test can see what a
// rule touched.
class FakeNameFields : public IContactNameFields
{
public:
    // A column that was not set reads as an empty text, so a test fills only the fields its rule
    // needs.
    QString GetText(const QString &column) const override { return texts.value(column); }
    void SetText(const QString &column, const QString &value) override
    {
        texts[column] = value;
        // A write is logged even if the value stays the same, which lets a test prove that a rule
        // did not touch the fields at all.
        writes << column;
    }
    // An unset order reads as 0, the value the rules treat as no order.
    int GetOrder(const QString &column) const override { return orders.value(column); }
    void SetOrder(const QString &column, int value) override
    {
        orders[column] = value;
        writes << column;
    }
    // Stores directly instead of through SetText, so preparing a test leaves nothing in writes.
    void SetParts(const QString &first, const QString &middle, const QString &last)
    {
        texts[C::FirstName] = first;
        texts[C::MiddleName] = middle;
        texts[C::LastName] = last;
    }

    QHash<QString, QString> texts;
    QHash<QString, int> orders;
    QStringList writes;
};

TContactNameOptions EnglishOptions()
{
    TContactNameOptions options;
    options.SetDefaultFullNameOrder(fnoFirstMiddleLast)
        .SetDefaultEngFullNameOrder(fnoFirstMiddleLast)
        .SetEnterContactNameKind(enkFullName)
        .SetDefaultContactTitleOrder(ctoFullName);
    return options;
}

TContactNameOptions ChineseOptions()
{
    // Only the general default order changes; the English default stays first-middle-last, so the
    // script of a name decides which of the two applies.
    TContactNameOptions options = EnglishOptions();
    options.SetDefaultFullNameOrder(fnoLastFirstMiddleTight)
        .SetSurnameManager(ChineseSurnames)
        .SetAbbrArithmetic(ChineseAbbreviation);
    return options;
}

// --- composing ---------------------------------------------------------------------

struct ComposeCase
{
    const char *first;
    const char *middle;
    const char *last;
    int order;
    const char *expected;
};

void PrintTo(const ComposeCase &c, std::ostream *os)
{
    *os << c.first << "/" << c.middle << "/" << c.last << " in " << c.order;
}

class ComposeInOrder : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeInOrder, JoinsThePartsOfTheOrder)
{
    const ComposeCase &c = GetParam();
    // Order 3 writes a blank before the comma and order 8 does not: "Lee ,Ann" against "Lee,Ann".
    // A separator disappears with the part it belongs to, so order 8 with just a first name gives
    // "Ann". Tight orders still put a blank between two Latin letters but none next to a Chinese
    // character, hence "王Mary". Orders 0 and 11 compose nothing.
    EXPECT_EQ(TContactFullNameMgr::ComposeInOrder(U(c.first), U(c.middle), U(c.last), c.order), U(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ComposeInOrder,
    ::testing::Values(ComposeCase{"Ann", "", "Lee", 1, "Ann Lee"},
                      ComposeCase{"Ann", "", "Lee", 3, "Lee ,Ann"},
                      ComposeCase{"Ann", "", "Lee", 8, "Lee,Ann"},
                      ComposeCase{"Ann", "", "Lee", 4, "Lee Ann"},
                      ComposeCase{"Ann", "Mary", "Lee", 2, "Lee Ann Mary"},
                      // The comma stays with the first name; the middle name gets
                      // its blank from the letters on both sides when tight.
                      ComposeCase{"Ann", "Mary", "Lee", 3, "Lee ,Ann Mary"},
                      ComposeCase{"Ann", "Mary", "Lee", 8, "Lee,Ann Mary"},
                      ComposeCase{"", "Mary", "Lee", 3, "Lee Mary"},
                      ComposeCase{"Ann", "", "", 8, "Ann"},
                      ComposeCase{"小明", "", "王", 7, "王小明"},
                      ComposeCase{"Mary", "", "王", 7, "王Mary"},
                      ComposeCase{"Mary", "", "Smith", 9, "Smith Mary"},
                      ComposeCase{"Mary", "", "Smith", 10, "Mary Smith"},
                      ComposeCase{"小明", "", "王", 5, "小明 王"},
                      ComposeCase{"Ann", "", "Lee", 0, ""},
                      ComposeCase{"Ann", "", "Lee", 11, ""}));

class FullNameRules : public ::testing::Test
{
protected:
    // Makes a fresh manager over the shared fields on every call. The tests use it within the same
    // statement, so a temporary options object passed in lives long enough.
    TContactFullNameMgr Mgr(const TContactNameOptions &options) { return TContactFullNameMgr(fields, options); }
    FakeNameFields fields;
};

TEST_F(FullNameRules, ComposeTakesTheDefaultOrderForLatinOrChineseParts)
{
    TContactNameOptions options = ChineseOptions();
    options.SetDefaultEngFullNameOrder(fnoFirstLast);
    // No order is stored yet, so the Latin parts pick the English default, and composing also
    // writes that order back to the field.
    fields.SetParts(QStringLiteral("Ann"), {}, QStringLiteral("Lee"));
    Mgr(options).ComposeFullName();
    EXPECT_EQ(fields.orders[C::FullNameOrder], fnoFirstLast);
    EXPECT_EQ(fields.texts[C::FullName], QStringLiteral("Ann Lee"));

    // The first call stored an order, and a stored order is kept; without this reset the Chinese
    // parts would be composed in the English one.
    fields.orders[C::FullNameOrder] = fnoOther;
    fields.SetParts(U("小明"), {}, U("王"));
    Mgr(options).ComposeFullName();
    EXPECT_EQ(fields.orders[C::FullNameOrder], fnoLastFirstMiddleTight);
    EXPECT_EQ(fields.texts[C::FullName], U("王小明"));

    // A set order is kept, whatever the parts are.
    fields.SetParts(QStringLiteral("Ann"), {}, QStringLiteral("Lee"));
    // The order is still the tight Chinese one from the step before, which is why the Latin name
    // comes out as "Lee Ann" and not "Ann Lee".
    Mgr(options).ComposeFullName();
    EXPECT_EQ(fields.texts[C::FullName], QStringLiteral("Lee Ann"));
}

TEST_F(FullNameRules, ClearingAllPartsClearsTheFullNameEvenInOrderOther)
{
    // The parts are never set here, so all three read as empty; that clears even a typed text
    // which no order could have composed.
    fields.texts[C::FullName] = QStringLiteral("Dr. Who");
    Mgr(EnglishOptions()).ComposeFullName();
    EXPECT_EQ(fields.texts[C::FullName], QString());
    EXPECT_EQ(fields.orders[C::FullNameOrder], fnoOther);
}

TEST_F(FullNameRules, WithoutAnyOrderTheTypedFullNameIsKept)
{
    TContactNameOptions options = ChineseOptions();
    // The English default is still set, but Chinese parts look only at the general default, so no
    // order is left to compose in.
    options.SetDefaultFullNameOrder(fnoOther);
    fields.texts[C::FullName] = U("王老师");
    fields.SetParts(U("小明"), {}, U("王"));
    Mgr(options).ComposeFullName();
    EXPECT_EQ(fields.texts[C::FullName], U("王老师"));
    EXPECT_EQ(fields.orders[C::FullNameOrder], fnoOther);
}

struct DetectCase
{
    const char *fullName;
    int engOrder;
    int defaultOrder;
    int expected;
};

class DetectFullNameOrder : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectFullNameOrder, FindsTheOrderThatComposesTheText)
{
    const DetectCase &c = GetParam();
    FakeNameFields fields;
    fields.SetParts(QStringLiteral("Ann"), {}, QStringLiteral("Lee"));
    // A start value that no row expects: a row expecting 0 passes only if detection really writes
    // the field.
    fields.orders[C::FullNameOrder] = 99;
    fields.texts[C::FullName] = U(c.fullName);
    TContactNameOptions options = EnglishOptions();
    // For "Ann Lee" with defaults 0 and 6, the English default composes nothing and is passed
    // over, then 6 matches. For "Lee Ann" with both defaults 1, neither matches and the search
    // from the lowest order stops at 2, although 4 writes the same text.
    options.SetDefaultEngFullNameOrder(c.engOrder);
    options.SetDefaultFullNameOrder(c.defaultOrder);
    TContactFullNameMgr(fields, options).DetectFullNameOrder();
    EXPECT_EQ(fields.orders[C::FullNameOrder], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DetectFullNameOrder,
    ::testing::Values(DetectCase{"Ann Lee", 1, 7, 1},
                      // Orders 1 and 6 write "Ann Lee" alike: the English default wins,
                      // then the general default, then the lowest order.
                      DetectCase{"Ann Lee", 6, 7, 6}, DetectCase{"Ann Lee", 0, 6, 6},
                      DetectCase{"Ann Lee", 0, 0, 1}, DetectCase{"Lee ,Ann", 1, 7, 3},
                      DetectCase{"Lee,Ann", 1, 7, 8},
                      // Case counts.
                      DetectCase{"ann lee", 1, 7, 0}, DetectCase{"Lee Ann", 1, 1, 2},
                      DetectCase{"Dr. Ann Lee", 1, 1, 0}));

TEST_F(FullNameRules, AnEmptyFullNameKeepsTheOrder)
{
    // An empty text says nothing about the order, so detection must not reset a stored one to 0.
    fields.orders[C::FullNameOrder] = fnoLastFirst;
    Mgr(EnglishOptions()).DetectFullNameOrder();
    EXPECT_EQ(fields.orders[C::FullNameOrder], fnoLastFirst);
}

TEST_F(FullNameRules, ChoicesStartWithTheDefaultOrderAndHoldNoEmptyOrRepeatedText)
{
    fields.SetParts(QStringLiteral("Ann"), {}, QStringLiteral("Lee"));
    TContactNameOptions options = EnglishOptions();
    // Order 8 leads with "Lee,Ann", then the orders follow from 1 upwards: "Ann Lee", "Lee Ann",
    // "Lee ,Ann". The later ones repeat a text already listed and are dropped, because there is no
    // middle name to tell them apart.
    options.SetDefaultFullNameOrder(fnoLastCommaFirstMiddleTight);
    EXPECT_EQ(Mgr(options).FullNameChoices(),
              (QStringList{QStringLiteral("Lee,Ann"), QStringLiteral("Ann Lee"), QStringLiteral("Lee Ann"),
                           QStringLiteral("Lee ,Ann")}));
    // With all parts empty every order composes an empty text, so the list has no entries, not
    // even for the default order.
    fields.SetParts({}, {}, {});
    EXPECT_EQ(Mgr(options).FullNameChoices(), QStringList());
}

// --- splitting ---------------------------------------------------------------------

struct SplitCase
{
    const char *fullName;
    int order;           // C_FullNameOrder when the split runs
    int engOrder;        // DefaultEngFullNameOrder
    int defaultOrder;    // DefaultFullNameOrder
    // The three expected parts; a value starting with "old" means that the split must leave that
    // part alone.
    const char *first;
    const char *middle;
    const char *last;
};

void PrintTo(const SplitCase &c, std::ostream *os)
{
    *os << c.fullName << " in " << c.order;
}

class SplitFullName : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFullName, AssignsThePiecesToTheParts)
{
    const SplitCase &c = GetParam();
    FakeNameFields fields;
    // Filled beforehand so that a part that was cleared can be told from one that was never
    // written.
    fields.SetParts(QStringLiteral("old first"), QStringLiteral("old middle"), QStringLiteral("old last"));
    fields.texts[C::FullName] = U(c.fullName);
    fields.orders[C::FullNameOrder] = c.order;
    TContactNameOptions options = ChineseOptions();
    options.SetDefaultEngFullNameOrder(c.engOrder);
    options.SetDefaultFullNameOrder(c.defaultOrder);
    // "Lee ,Ann Mary Jo" in order 3 gives Lee as last name and Ann as first name, and all that
    // remains goes to the middle name. Order 4 has no middle name, so "Lee Ann Mary" leaves "Ann
    // Mary" together as first name and empties the middle one. A single piece such as "Ann" in
    // order 1 also empties the middle name, while the last name stays.
    TContactFullNameMgr(fields, options).SplitFullName();
    EXPECT_EQ(fields.texts[C::FirstName], U(c.first));
    EXPECT_EQ(fields.texts[C::MiddleName], U(c.middle));
    EXPECT_EQ(fields.texts[C::LastName], U(c.last));
}

// These names contain a blank or comma, so the pieces come from the delimiters, even for "王 小明".
// In the row with order 7 and English default 2, 7 is the general default, so the Latin text is
// read in order 2, last name first.
INSTANTIATE_TEST_SUITE_P(
    Delimiters, SplitFullName,
    ::testing::Values(SplitCase{"Ann Mary Lee", 1, 1, 7, "Ann", "Mary", "Lee"},
                      SplitCase{"Lee ,Ann Mary Jo", 3, 1, 7, "Ann", "Mary Jo", "Lee"},
                      SplitCase{"Lee,Ann", 8, 1, 7, "Ann", "", "Lee"},
                      SplitCase{"Lee  Ann", 2, 1, 7, "Ann", "", "Lee"},
                      SplitCase{"Lee Ann Mary", 4, 1, 7, "Ann Mary", "", "Lee"},
                      // Order 0, or the Chinese default, is read in the English default.
                      SplitCase{"Lee Ann", 0, 1, 7, "Lee", "", "Ann"},
                      SplitCase{"Lee Ann", 7, 2, 7, "Ann", "", "Lee"},
                      // One piece: only the part it belongs to changes.
                      SplitCase{"Ann", 1, 1, 7, "Ann", "", "old last"},
                      SplitCase{"Lee", 4, 1, 7, "old first", "", "Lee"},
                      SplitCase{"Ann Lee ", 5, 1, 7, "Ann", "", "Lee"},
                      SplitCase{"王 小明", 9, 1, 7, "小明", "", "王"},
                      // With no order to read it in, the parts stay as they are.
                      SplitCase{"Lee Ann", 0, 0, 7, "old first", "old middle", "old last"}));

// Without a delimiter the surname manager decides where to cut, and the middle name is emptied.
// The row with orders 1, 1, 7 swaps the English default for 7, so 王 is taken from the front. In
// the last row both the stored order and the general default are 0; the English default is not
// used for a Chinese name, so nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Surnames, SplitFullName,
    ::testing::Values(SplitCase{"欧阳小明", 0, 1, 7, "小明", "", "欧阳"},
                      SplitCase{"王", 0, 1, 7, "", "", "王"},
                      SplitCase{"长孙无忌", 7, 1, 7, "无忌", "", "长孙"},
                      // Surname-last orders look at the end of the name.
                      SplitCase{"小明欧阳", 10, 1, 7, "小明", "", "欧阳"},
                      // The English default order is read in the general default.
                      SplitCase{"王小明", 1, 1, 7, "小明", "", "王"},
                      // A character outside the Basic Multilingual Plane is one character.
                      SplitCase{"\xF0\xA0\x80\x80小明", 7, 1, 7, "小明", "", "\xF0\xA0\x80\x80"},
                      SplitCase{"王小明", 0, 1, 0, "old first", "old middle", "old last"}));

TEST_F(FullNameRules, SplitOnlyWhenTheFullNameIsEntered)
{
    TContactNameOptions options = ChineseOptions();
    // First case: the user enters the parts themselves, so a split would overwrite what was typed.
    // The second case uses options that do split, but on a text of blanks only.
    options.SetEnterContactNameKind(enkFirstAndLastName);
    fields.texts[C::FullName] = QStringLiteral("Ann Lee");
    Mgr(options).SplitFullName();
    fields.texts[C::FullName] = QStringLiteral("   ");
    Mgr(ChineseOptions()).SplitFullName();
    // Covers both calls at once; the texts above were stored directly and are not in the log.
    EXPECT_TRUE(fields.writes.isEmpty());
}

TEST_F(FullNameRules, InitialsFollowTheSurnameReadings)
{
    fields.SetParts(U("无忌"), {}, U("长孙"));
    fields.texts[C::FullName] = U("长孙无忌");
    fields.orders[C::FullNameOrder] = fnoLastFirstMiddleTight;
    Mgr(ChineseOptions()).MakeFullNameAbbr();
    EXPECT_EQ(fields.texts[C::FullNameAbbr], U(";CSWJ;ZSWJ;"));

    // Without an abbreviation service the field is emptied, not skipped; otherwise the initials
    // from the call before would stay behind.
    Mgr(EnglishOptions()).MakeFullNameAbbr();
    EXPECT_EQ(fields.texts[C::FullNameAbbr], QString());
}

// --- titles --------------------------------------------------------------------------

class TitleRules : public ::testing::Test
{
protected:
    // Title, e-mail and title order stay unset, so a test that needs one of them sets it itself.
    void SetUp() override
    {
        fields.texts[C::FullName] = QStringLiteral("Ann Lee");
        fields.texts[C::Company] = QStringLiteral("Acme");
        fields.texts[C::Nickname] = QStringLiteral("Annie");
    }
    // A default argument is made anew for each call and lives until the end of the calling
    // statement, which is as long as the tests use the manager.
    TContactTitleMgr Mgr(const TContactNameOptions &options = EnglishOptions())
    {
        return TContactTitleMgr(fields, options);
    }
    FakeNameFields fields;
};

TEST_F(TitleRules, ComposesEachOrder)
{
    // The index is the order: 3 gives "Ann Lee, Acme" and 4 the reverse. The empty texts at 0 and
    // 6 stand for Other and for a number past the last order.
    const QStringList expected{{}, QStringLiteral("Ann Lee"), QStringLiteral("Acme"), QStringLiteral("Ann Lee, Acme"),
                               QStringLiteral("Acme, Ann Lee"), QStringLiteral("Annie"), {}};
    for (int order = 0; order <= 6; ++order)
        EXPECT_EQ(Mgr().ComposeInOrder(order), expected[order]) << order;
    // With one part missing its comma must go too, or the title would read "Ann Lee, " or ", Ann
    // Lee".
    fields.texts[C::Company].clear();
    EXPECT_EQ(Mgr().ComposeInOrder(ctoFullNameCompany), QStringLiteral("Ann Lee"));
    EXPECT_EQ(Mgr().ComposeInOrder(ctoCompanyFullName), QStringLiteral("Ann Lee"));
}

TEST_F(TitleRules, OrderOtherKeepsATypedTitle)
{
    fields.texts[C::Title] = QStringLiteral("The boss");
    // 9 is no title order at all; it is handled like Other, so an unknown stored number does not
    // destroy a typed title.
    for (const int order : {int(ctoOther), 9}) {
        fields.orders[C::TitleOrder] = order;
        Mgr().ComposeTitle();
        EXPECT_EQ(fields.texts[C::Title], QStringLiteral("The boss"));
    }
    fields.orders[C::TitleOrder] = ctoCompanyFullName;
    Mgr().ComposeTitle();
    EXPECT_EQ(fields.texts[C::Title], QStringLiteral("Acme, Ann Lee"));
}

TEST_F(TitleRules, DetectPrefersTheDefaultOrder)
{
    // Nickname and company now hold the same text, so two orders compose the title and the default
    // has to settle which one is stored.
    fields.texts[C::Nickname] = QStringLiteral("Acme");
    fields.texts[C::Title] = QStringLiteral("Acme");
    TContactNameOptions options = EnglishOptions();
    options.SetDefaultContactTitleOrder(ctoNickname);
    Mgr(options).DetectTitleOrder();
    EXPECT_EQ(fields.orders[C::TitleOrder], ctoNickname);
    // Here the default is the full name, which composes "Ann Lee" and does not match, so the
    // search goes on and finds the company before the nickname.
    Mgr().DetectTitleOrder();
    EXPECT_EQ(fields.orders[C::TitleOrder], ctoCompany);
    fields.texts[C::Title] = QStringLiteral("acme");
    Mgr().DetectTitleOrder();
    EXPECT_EQ(fields.orders[C::TitleOrder], ctoOther);
}

// A contact without a name is listed by its company, else its e-mail, not
// as a blank row; the order is kept, so a name typed later takes over.
TEST_F(TitleRules, WithoutItsPartsFallsBackToCompanyThenEmail)
{
    fields.texts[C::FullName].clear();
    fields.texts[C::Nickname].clear();
    fields.texts[C::Email] = QStringLiteral("desk@acme.example");
    // The flag says whether the company is filled. With it even ctoNickname gives "Acme"; without
    // it the e-mail is used. The last row shows that Other gets no fallback and stays empty.
    const struct { int order; bool company; const char *title; } cases[] = {
        {ctoFullName, true, "Acme"}, {ctoNickname, true, "Acme"}, {ctoFullNameCompany, true, "Acme"},
        {ctoFullName, false, "desk@acme.example"}, {ctoCompany, false, "desk@acme.example"}, {ctoOther, false, ""},
    };
    for (const auto &c : cases) {
        fields.texts[C::Company] = c.company ? QStringLiteral("Acme") : QString();
        EXPECT_EQ(Mgr().ComposeInOrder(c.order), QString::fromUtf8(c.title)) << c.order << c.company;
    }
    fields.texts[C::Company] = QStringLiteral("Acme");
    fields.texts[C::Title] = QStringLiteral("Acme");
    // Company order would write "Acme" as well, but the default order reaches the same text
    // through the fallback and is tried first. Storing the full name order is what lets a later
    // name replace the company.
    Mgr().DetectTitleOrder();
    EXPECT_EQ(fields.orders[C::TitleOrder], ctoFullName);
}

TEST_F(TitleRules, InitialsOnlyForChineseTitles)
{
    fields.texts[C::Title] = U("王 Mary");
    Mgr(ChineseOptions()).MakeTitleAbbr();
    EXPECT_EQ(fields.texts[C::TitleAbbr], U(";W MARY;"));
    fields.texts[C::Title] = U("王小明");
    // The field still holds the initials of the earlier title; without an abbreviation service
    // they must be emptied.
    Mgr(EnglishOptions()).MakeTitleAbbr();
    EXPECT_EQ(fields.texts[C::TitleAbbr], QString());
}

TEST_F(TitleRules, ChoicesSkipEmptyAndRepeatedTexts)
{
    fields.texts[C::Nickname] = QStringLiteral("Acme");
    TContactNameOptions options = EnglishOptions();
    // The default order 4 comes first, then 1, 2 and 3. The nickname equals the company here, so
    // order 5 would repeat "Acme" and is left out.
    options.SetDefaultContactTitleOrder(ctoCompanyFullName);
    EXPECT_EQ(Mgr(options).TitleChoices(), (QStringList{QStringLiteral("Acme, Ann Lee"), QStringLiteral("Ann Lee"),
                                                         QStringLiteral("Acme"), QStringLiteral("Ann Lee, Acme")}));
}

} // namespace
