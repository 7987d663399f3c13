#pragma once
// Which table holds the records of which record type: the type's GUID is
// the file's own name for it, its id in T_InfoType differs between files.

#include <QString>

struct THeRecordTable
{
    const char *table;
    const char *typeGuid;
};

inline constexpr THeRecordTable HeRecordTables[] = {
    {"T_Contact", "{110E1CE1-5702-4992-8160-FE3E9D078F36}"},
    {"T_Event", "{F5E19E90-33F6-4115-92E6-075576E1DC86}"},
    {"T_Task", "{47666590-780C-470F-B438-15A3C1AA6DCD}"},
    {"T_Diary", "{79217745-85A5-4CE2-8D49-4B258413DF85}"},
    {"T_StickyNote", "{47B7F892-2151-4845-91AE-DFC602E2250A}"},
    {"T_Note", "{F0E23D57-9C71-416C-ACF2-188CD6A1F961}"},
    {"T_Password", "{A1120A99-F390-4D3A-A399-873D53A42E07}"},
    {"T_SoftRegCode", "{EB6503F3-D358-4BA4-A870-65608EEEDFBB}"},
    {"T_EmailAccount", "{522D427E-5C2E-4062-9801-F8527A965D6D}"},
    {"T_FTPAccount", "{51D66487-9855-47B3-9A37-F50D1C048641}"},
    {"T_FavoriteURL", "{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}"},
};

// The record type's GUID of a table, empty for a table of no record type.
inline QString HeRecordTypeGuid(const QString &table)
{
    for (const THeRecordTable &t : HeRecordTables)
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0)
            return QLatin1String(t.typeGuid);
    return {};
}
