#pragma once
// Random passwords from character classes, for the password-type records.
// Every character comes from the system's cryptographic random source.

#include <QString>
#include <QStringList>

struct TPasswordGeneratorSettings
{
    int PasswordLength = 8;
    bool IncludeLowercase = true;
    bool IncludeUppercase = true;
    bool IncludeDigit = true;
    int MinNumberOfDigits = 1;
    bool IncludeSpecialCharacters = true;
    bool ExcludeSimilarCharacters = true;

    bool operator==(const TPasswordGeneratorSettings &) const = default;
};

class TycPasswordGenerator
{
public:
    // Longer passwords (or more mandatory digits) than this are cut to it:
    // a hand-edited settings file must not make the generator eat memory.
    static constexpr int MaxPasswordLength = 1024;

    explicit TycPasswordGenerator(const TPasswordGeneratorSettings &settings);

    // The mandatory characters (one per enabled letter and special class,
    // MinNumberOfDigits digits) are always there, even when that makes the
    // password longer than asked; the rest come from enabled classes at
    // random, and the whole is shuffled. No class enabled: empty.
    QString Generate() const;

    static QString GeneratePassword(const TPasswordGeneratorSettings &settings);
    static QStringList GeneratePasswords(const TPasswordGeneratorSettings &settings, int count);

private:
    QList<int> EnabledClasses() const;
    QString MandatoryCharacters() const;
    QChar RandomChar(int characterClass) const;

    TPasswordGeneratorSettings m_settings;
    QString m_classes[4]; // the characters each class draws from
};
