#pragma once
// The two exchangeable services behind Chinese name initials: a surname manager
// (which leading or trailing characters of a name form a surname, and how the
// surname may be read) and an abbreviation algorithm (text to upper-case
// initials). The options name each by GUID; a language without them gets none.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>

class TSurnameManager
{
public:
    virtual ~TSurnameManager() = default;
    virtual QUuid GetGUID() const = 0;
    // In characters (code points), not UTF-16 units.
    virtual int GetMaxSurnameLength() const = 0;
    virtual bool IsSurname(const QString &text) const = 0;
    // The upper-case initials of each reading; empty for a text that is no surname.
    virtual QStringList GetSurnameInitials(const QString &surname) const = 0;
};

class TChineseSurnameManager final : public TSurnameManager
{
public:
    // {053E96C7-6E09-4EF3-A722-CD818A949C7E}
    static constexpr QUuid ClassGUID{0x053E96C7, 0x6E09, 0x4EF3, 0xA7, 0x22, 0xCD, 0x81, 0x8A, 0x94, 0x9C, 0x7E};

    TChineseSurnameManager();
    QUuid GetGUID() const override { return ClassGUID; }
    int GetMaxSurnameLength() const override { return 2; }
    bool IsSurname(const QString &text) const override;
    QStringList GetSurnameInitials(const QString &surname) const override;

private:
    QHash<QString, int> m_entries; // surname -> entry number 1..437
};

class TAbbrArithmetic
{
public:
    virtual ~TAbbrArithmetic() = default;
    virtual QUuid GetGUID() const = 0;
    virtual QString Abbreviate(const QString &text) const = 0;
};

// Initials of GBK text: pinyin initials, other characters kept, "?" for a
// Chinese character without a reading.
class TChineseAbbrArithmetic final : public TAbbrArithmetic
{
public:
    // {9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}
    static constexpr QUuid ClassGUID{0x9FBBC9F2, 0x6363, 0x48AF, 0xAF, 0xF7, 0xD6, 0x2C, 0x7B, 0x02, 0x6C, 0xAB};

    QUuid GetGUID() const override { return ClassGUID; }
    QString Abbreviate(const QString &text) const override;
};

// A new object for a known GUID, none (nullptr) for any other.
class TSurnameManagerFactory
{
public:
    static std::unique_ptr<TSurnameManager> CreateByGUID(const QUuid &guid);
    // None for an empty text or one that is not a GUID.
    static std::unique_ptr<TSurnameManager> CreateByGUIDString(const QString &text);
};

class TAbbrArithmeticFactory
{
public:
    static std::unique_ptr<TAbbrArithmetic> CreateByGUID(const QUuid &guid);
    static std::unique_ptr<TAbbrArithmetic> CreateByGUIDString(const QString &text);
};
