/*
 * Checks properties of randomly generated passwords. Since single results cannot be predicted,
 * most tests draw a batch and verify what must hold for each password or for the batch as a whole:
 * length, characters per class, left-out characters and uniqueness. One helper builds settings
 * with chosen character classes, and the others count the classes in a result.
 */
#include "OptionsTestSupport.h"
#include "ycPasswordGenerator.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

int Count(const QString &text, bool (*test)(QChar))
{
    return int(std::count_if(text.begin(), text.end(), test));
}

bool IsUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool IsLower(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsSpecial(QChar c) { return QStringLiteral("!@#$%^&*").contains(c); }

// The remaining settings keep their defaults. The test of similar characters relies on this, as it
// expects their exclusion to be on from the start.
TPasswordGeneratorSettings Only(bool upper, bool lower, bool digit, bool special)
{
    TPasswordGeneratorSettings settings;
    settings.IncludeUppercase = upper;
    settings.IncludeLowercase = lower;
    settings.IncludeDigit = digit;
    settings.IncludeSpecialCharacters = special;
    return settings;
}

TEST(PasswordGenerator, MandatoryCharactersAreNeverCut)
{
    TPasswordGeneratorSettings settings = Only(true, true, true, true);
    // Shorter than the four mandatory characters, one per enabled class, so the result grows to 4
    // instead of losing a class.
    settings.PasswordLength = 2;
    settings.MinNumberOfDigits = 1;
    for (const QString &password : TycPasswordGenerator::GeneratePasswords(settings, 50)) {
        ASSERT_EQ(password.size(), 4) << password.toStdString();
        EXPECT_EQ(Count(password, IsUpper), 1);
        EXPECT_EQ(Count(password, IsLower), 1);
        EXPECT_EQ(Count(password, IsDigit), 1);
        EXPECT_EQ(Count(password, IsSpecial), 1);
    }
}

TEST(PasswordGenerator, FillsToTheLengthFromEnabledClassesOnly)
{
    TPasswordGeneratorSettings settings = Only(false, true, true, false);
    settings.PasswordLength = 20;
    settings.MinNumberOfDigits = 5;
    for (const QString &password : TycPasswordGenerator::GeneratePasswords(settings, 50)) {
        ASSERT_EQ(password.size(), 20);
        EXPECT_GE(Count(password, IsDigit), 5);
        EXPECT_GE(Count(password, IsLower), 1);
        // Digits and lowercase letters together make up all 20 characters, so nothing came from a
        // disabled class.
        EXPECT_EQ(Count(password, IsDigit) + Count(password, IsLower), 20);
    }
}

TEST(PasswordGenerator, SimilarCharactersCanBeLeftOut)
{
    TPasswordGeneratorSettings settings = Only(true, true, true, false);
    settings.PasswordLength = 64;
    QSet<QChar> seen;
    for (const QString &password : TycPasswordGenerator::GeneratePasswords(settings, 40)) {
        for (const QChar c : password)
            seen.insert(c);
    }
    for (const QChar similar : QStringLiteral("01Ool"))
        EXPECT_FALSE(seen.contains(similar)) << similar.toLatin1();
    // Proves that digits were drawn at all; otherwise the absence of 0 and 1 would say nothing.
    EXPECT_TRUE(seen.contains(QLatin1Char('2')) || seen.contains(QLatin1Char('9')));

    settings.ExcludeSimilarCharacters = false;
    seen.clear();
    // 200 passwords of 64 characters give 12800 draws, so missing the 0 by chance is practically
    // ruled out.
    for (const QString &password : TycPasswordGenerator::GeneratePasswords(settings, 200)) {
        for (const QChar c : password)
            seen.insert(c);
    }
    EXPECT_TRUE(seen.contains(QLatin1Char('0')));
}

TEST(PasswordGenerator, NoClassGivesAnEmptyPassword)
{
    EXPECT_TRUE(TycPasswordGenerator::GeneratePassword(Only(false, false, false, false)).isEmpty());
}

TEST(PasswordGenerator, PasswordsDiffer)
{
    TPasswordGeneratorSettings settings;
    settings.PasswordLength = 16;
    const QStringList passwords = TycPasswordGenerator::GeneratePasswords(settings, 20);
    // The set drops duplicates, so a size of 20 means that no two passwords are equal.
    EXPECT_EQ(QSet<QString>(passwords.begin(), passwords.end()).size(), 20);
}

TEST(PasswordGenerator, AbsurdLengthsAreBounded)
{
    TPasswordGeneratorSettings settings;
    settings.PasswordLength = 1 << 30;
    settings.MinNumberOfDigits = 1 << 30;
    // The digits are limited to MaxPasswordLength, and one mandatory character from each of the
    // three other classes comes on top.
    EXPECT_EQ(TycPasswordGenerator::GeneratePassword(settings).size(), TycPasswordGenerator::MaxPasswordLength + 3);
}

} // namespace
