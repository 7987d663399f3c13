/*
 * Checks the static helpers that turn contact enumeration values into captions, fill choice lists
 * and parse genders. In the lists tested, position and value have to agree, and a value outside
 * its enumeration must throw and not give an empty text.
 */
#include "OptionsTestSupport.h"
#include "ycContactTypes.h"
#include "util/ycException.h"

#include <gtest/gtest.h>

namespace {

TEST(ContactTypesUtils, CaptionListsCarryTheirValuesInOrder)
{
    // The old entry shows that filling replaces the list: looking for 42 afterwards gives -1.
    TCaptionList list{{QStringLiteral("stale"), 42}};
    TContactTypesUtils::FillFullNameOrders(list);
    ASSERT_EQ(list.size(), 11);
    EXPECT_EQ(list.at(0).caption, QStringLiteral("Other"));
    EXPECT_EQ(list.at(8).caption, QStringLiteral("[Last Name],[First Name][Middle Name]"));
    for (int i = 0; i < list.size(); ++i)
        EXPECT_EQ(TContactTypesUtils::ValueOfItem(list, i), i);
    EXPECT_EQ(TContactTypesUtils::IndexOfValue(list, 7), 7);
    EXPECT_EQ(TContactTypesUtils::IndexOfValue(list, 42), -1);

    TContactTypesUtils::FillContactTitleOrders(list);
    EXPECT_EQ(list.size(), 6);
    EXPECT_EQ(list.at(3).caption, QStringLiteral("[Full Name], [Company Name]"));
    TContactTypesUtils::FillEnterContactNameKinds(list);
    EXPECT_EQ(list.at(1).caption, QStringLiteral("Enter Full Name"));
    TContactTypesUtils::FillEnterPartialNameOrders(list);
    EXPECT_EQ(list.at(1).caption, QStringLiteral("Enter Last Name, then First Name"));
}

TEST(ContactTypesUtils, ValuesOutsideAnEnumerationAreInternalErrors)
{
    EXPECT_EQ(TContactTypesUtils::GetContactTitleOrderText(5), QStringLiteral("Nickname"));
    // The eleven orders have the values 0 to 10, so 11 is the first one outside.
    EXPECT_THROW(TContactTypesUtils::GetFullNameOrderText(11), EAssertionFailed);
    EXPECT_THROW(TContactTypesUtils::GetContactTitleOrderText(-1), EAssertionFailed);
    EXPECT_THROW(TContactTypesUtils::GetEnterContactNameKindText(2), EAssertionFailed);
    EXPECT_THROW(TContactTypesUtils::GetEnterPartialNameOrderText(2), EAssertionFailed);
    TCaptionList list;
    TContactTypesUtils::FillEnterContactNameKinds(list);
    // The list has two entries, at 0 and 1, so index 2 is just past its end.
    EXPECT_THROW(TContactTypesUtils::ValueOfItem(list, 2), EAssertionFailed);
}

TEST(ContactTypesUtils, GenderTexts)
{
    EXPECT_EQ(TContactTypesUtils::GetGenderText(0), QStringLiteral("Male"));
    EXPECT_EQ(TContactTypesUtils::GetGenderText(1), QStringLiteral("Female"));
    // Gender 2 is valid but has no text, which is how an unspecified gender is shown.
    EXPECT_EQ(TContactTypesUtils::GetGenderText(2), QString());
    EXPECT_TRUE(TContactTypesUtils::IsValidGender(2));
    EXPECT_FALSE(TContactTypesUtils::IsValidGender(3));
    EXPECT_FALSE(TContactTypesUtils::IsValidGender(-1));

    const struct
    {
        const char *text;
        // Case is ignored, but otherwise the whole text has to match: "Mx" isn't taken for "M",
        // and " m" isn't trimmed. Whatever isn't recognized, including empty text, gives 2.
        int gender;
    } cases[] = {{"male", 0}, {"M", 0}, {"FEMALE", 1}, {"f", 1}, {"", 2}, {"Mx", 2}, {" m", 2}};
    for (const auto &c : cases)
        EXPECT_EQ(TContactTypesUtils::ParseGender(QString::fromUtf8(c.text)), c.gender) << c.text;
}

} // namespace
