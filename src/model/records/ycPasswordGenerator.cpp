/*
 * Builds a password from the mandatory characters of the enabled classes, fills it up to the
 * requested length, then mixes the order so the mandatory ones do not stay in front. The
 * constructor prepares the alphabets once and generating only reads them, so one generator can
 * serve a whole batch.
 */
#include "ycPasswordGenerator.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {

enum CharacterClass { ccUpper = 0, ccLower = 1, ccDigit = 2, ccSpecial = 3 };

const QString SimilarCharacters = QStringLiteral("01Ool");

QString Range(char first, char last)
{
    QString text;
    for (char c = first; c <= last; ++c)
        text += QLatin1Char(c);
    return text;
}

int Random(int bound)
{
    // The result runs from 0 to bound - 1, so bound must be at least 1.
    return int(QRandomGenerator::system()->bounded(quint32(bound)));
}

} // namespace

// Leaving the similar characters out of the alphabet draws the same way as
// drawing again until one is not similar, without a loop to bound.
TycPasswordGenerator::TycPasswordGenerator(const TPasswordGeneratorSettings &settings)
    : m_settings(settings)
{
    m_classes[ccUpper] = Range('A', 'Z');
    m_classes[ccLower] = Range('a', 'z');
    m_classes[ccDigit] = Range('0', '9');
    m_classes[ccSpecial] = QStringLiteral("!@#$%^&*");
    // Upper case keeps 25 characters, lower case 24 and digits 8, so no class becomes empty and
    // RandomChar can still draw from each.
    if (m_settings.ExcludeSimilarCharacters) {
        for (QString &characters : m_classes) {
            for (const QChar similar : SimilarCharacters)
                characters.remove(similar);
        }
    }
}

QList<int> TycPasswordGenerator::EnabledClasses() const
{
    QList<int> classes;
    if (m_settings.IncludeUppercase)
        classes << ccUpper;
    if (m_settings.IncludeLowercase)
        classes << ccLower;
    if (m_settings.IncludeDigit)
        classes << ccDigit;
    if (m_settings.IncludeSpecialCharacters)
        classes << ccSpecial;
    return classes;
}

QChar TycPasswordGenerator::RandomChar(int characterClass) const
{
    const QString &characters = m_classes[characterClass];
    return characters.at(Random(int(characters.size())));
}

QString TycPasswordGenerator::MandatoryCharacters() const
{
    QString characters;
    if (m_settings.IncludeUppercase)
        characters += RandomChar(ccUpper);
    if (m_settings.IncludeLowercase)
        characters += RandomChar(ccLower);
    if (m_settings.IncludeDigit) {
        // A negative minimum counts as 0, and then a digit may appear only through the random
        // fill.
        const int digits = std::clamp(m_settings.MinNumberOfDigits, 0, MaxPasswordLength);
        for (int i = 0; i < digits; ++i)
            characters += RandomChar(ccDigit);
    }
    if (m_settings.IncludeSpecialCharacters)
        characters += RandomChar(ccSpecial);
    return characters;
}

QString TycPasswordGenerator::Generate() const
{
    const QList<int> classes = EnabledClasses();
    if (classes.isEmpty())
        return {};
    QString characters = MandatoryCharacters();
    const int length = std::min(m_settings.PasswordLength, MaxPasswordLength);
    // The class is drawn before the character, so a digit is as likely as a lower-case letter
    // despite its smaller alphabet. With the default settings 4 mandatory characters leave 4 to
    // fill; length 2 with 3 digits and all classes gives 6 and skips the loop.
    while (characters.size() < length)
        characters += RandomChar(classes.at(Random(int(classes.size()))));
    QString password;
    password.reserve(characters.size());
    // Drawing without putting back makes every order of the positions equally likely.
    while (!characters.isEmpty()) {
        const int index = Random(int(characters.size()));
        password += characters.at(index);
        characters.remove(index, 1);
    }
    return password;
}

QString TycPasswordGenerator::GeneratePassword(const TPasswordGeneratorSettings &settings)
{
    return TycPasswordGenerator(settings).Generate();
}

QStringList TycPasswordGenerator::GeneratePasswords(const TPasswordGeneratorSettings &settings, int count)
{
    const TycPasswordGenerator generator(settings);
    QStringList passwords;
    for (int i = 0; i < count; ++i)
        passwords << generator.Generate();
    return passwords;
}
