/*
 * Holds the Chinese surname lookup, the name abbreviation and the factories that create both from
 * GUIDs. The manager's constructor turns the fixed surname table into a hash from surname to entry
 * number, and lookups go through that hash back into the table. The text factories parse the GUID
 * and hand over to the GUID ones.
 */
#include "ycSurnames.h"

#include "ycPinyin.h"
#include "ycSurnameTable.h"

namespace {

// An unparsable text gives the null GUID, which no class carries.
QUuid ParseGuid(const QString &text)
{
    return QUuid::fromString(text);
}

} // namespace

TChineseSurnameManager::TChineseSurnameManager()
{
    m_entries.reserve(yc::surnames::SurnameCount);
    // Entries are numbered from 1 so that 0 can mean "not found" in GetSurnameInitials.
    for (int i = 0; i < yc::surnames::SurnameCount; ++i)
        m_entries.insert(QString::fromUtf8(yc::surnames::Surnames[i].surname), i + 1);
}

bool TChineseSurnameManager::IsSurname(const QString &text) const
{
    return m_entries.contains(text);
}

QStringList TChineseSurnameManager::GetSurnameInitials(const QString &surname) const
{
    const int entry = m_entries.value(surname, 0);
    if (entry == 0)
        return {};
    // Undoes the 1-based numbering, then splits the readings: "ab;c" gives "AB" and "C" after the
    // loop below.
    QStringList readings = QString::fromLatin1(yc::surnames::Surnames[entry - 1].initials).split(u';');
    for (QString &reading : readings)
        reading = reading.toUpper();
    return readings;
}

QString TChineseAbbrArithmetic::Abbreviate(const QString &text) const
{
    return ConvertToPinyin(text, pfMarkUnknown | pfKeepSingleBytes);
}

std::unique_ptr<TSurnameManager> TSurnameManagerFactory::CreateByGUID(const QUuid &guid)
{
    if (guid == TChineseSurnameManager::ClassGUID)
        return std::make_unique<TChineseSurnameManager>();
    return nullptr;
}

std::unique_ptr<TSurnameManager> TSurnameManagerFactory::CreateByGUIDString(const QString &text)
{
    return CreateByGUID(ParseGuid(text));
}

std::unique_ptr<TAbbrArithmetic> TAbbrArithmeticFactory::CreateByGUID(const QUuid &guid)
{
    if (guid == TChineseAbbrArithmetic::ClassGUID)
        return std::make_unique<TChineseAbbrArithmetic>();
    return nullptr;
}

std::unique_ptr<TAbbrArithmetic> TAbbrArithmeticFactory::CreateByGUIDString(const QString &text)
{
    return CreateByGUID(ParseGuid(text));
}
