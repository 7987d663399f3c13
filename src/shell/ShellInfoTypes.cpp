/*
 * Keeps the fixed table of record types and finds its rows by class name or by id. The table holds
 * no ids: each id lookup asks the installed resolver first and, where that has no answer, works a
 * number out from the row's position. The resolver is one function pointer for the whole process,
 * so the id of a type may differ from one call to the next, while pointers to rows stay valid for
 * as long as the program runs.
 */
#include "ShellInfoTypes.h"

#include "util/ycDateTime.h"

namespace {

// Display order.
const QList<TShellInfoType> kInfoTypes = {
    {QStringLiteral("TContact"), QStringLiteral("Contact"), QStringLiteral("Contacts"),
     QStringLiteral("{110E1CE1-5702-4992-8160-FE3E9D078F36}")},
    {QStringLiteral("TEvent"), QStringLiteral("Event"), QStringLiteral("Events"),
     QStringLiteral("{F5E19E90-33F6-4115-92E6-075576E1DC86}")},
    {QStringLiteral("TTask"), QStringLiteral("Task"), QStringLiteral("Tasks"),
     QStringLiteral("{47666590-780C-470F-B438-15A3C1AA6DCD}")},
    {QStringLiteral("TDiary"), QStringLiteral("Diary"), QStringLiteral("Diaries"),
     QStringLiteral("{79217745-85A5-4CE2-8D49-4B258413DF85}")},
    {QStringLiteral("TStickyNote"), QStringLiteral("Desktop Note"), QStringLiteral("Desktop Notes"),
     QStringLiteral("{47B7F892-2151-4845-91AE-DFC602E2250A}")},
    {QStringLiteral("TNote"), QStringLiteral("Note"), QStringLiteral("Notes"),
     QStringLiteral("{F0E23D57-9C71-416C-ACF2-188CD6A1F961}")},
    {QStringLiteral("TPassword"), QStringLiteral("Password"), QStringLiteral("Passwords"),
     QStringLiteral("{A1120A99-F390-4D3A-A399-873D53A42E07}")},
    {QStringLiteral("TSoftRegCode"), QStringLiteral("Software Registration Code"),
     QStringLiteral("Software Registration Codes"), QStringLiteral("{EB6503F3-D358-4BA4-A870-65608EEEDFBB}")},
    {QStringLiteral("TEmailAccount"), QStringLiteral("Email Account"), QStringLiteral("Email Accounts"),
     QStringLiteral("{522D427E-5C2E-4062-9801-F8527A965D6D}")},
    {QStringLiteral("TFTPAccount"), QStringLiteral("FTP Account"), QStringLiteral("FTP Accounts"),
     QStringLiteral("{51D66487-9855-47B3-9A37-F50D1C048641}")},
    {QStringLiteral("TFavoriteURL"), QStringLiteral("Favorite URL"), QStringLiteral("Favorite URLs"),
     QStringLiteral("{B3DF3288-F6F2-40F3-A0A9-6A03386083AB}")},
};

// A new data file numbers the types in registration order, which is the
// display order reversed.
int NewFileNumbering(const QString &className)
{
    // With eleven rows, TContact (i = 0) gets 11 - 0 = 11 and TFavoriteURL (i = 10) gets 1.
    // Adding, removing or moving a row therefore changes these numbers.
    for (qsizetype i = 0; i < kInfoTypes.size(); ++i) {
        if (kInfoTypes[i].className.compare(className, Qt::CaseInsensitive) == 0)
            return int(kInfoTypes.size() - i);
    }
    return NoneID;
}

TShellInfoTypes::TResolver g_resolver = nullptr;

} // namespace

const QList<TShellInfoType> &TShellInfoTypes::All()
{
    return kInfoTypes;
}

const TShellInfoType *TShellInfoTypes::FindByClassName(const QString &className)
{
    for (const TShellInfoType &type : kInfoTypes) {
        if (type.className.compare(className, Qt::CaseInsensitive) == 0)
            return &type;
    }
    return nullptr;
}

const TShellInfoType *TShellInfoTypes::FindByID(int infoTypeID)
{
    // NoneID stands for no type, so it is turned away before any row is asked for its id.
    if (infoTypeID == NoneID)
        return nullptr;
    for (const TShellInfoType &type : kInfoTypes) {
        // The id is worked out anew for each row, so the search follows the resolver's present
        // answers. Should two rows give the same id, the earlier one in display order wins.
        if (GetInfoTypeID(type.className) == infoTypeID)
            return &type;
    }
    return nullptr;
}

int TShellInfoTypes::GetInfoTypeID(const QString &className)
{
    const int id = g_resolver ? g_resolver(className) : NoneID;
    // The fallback is decided per name: a resolver that returns NoneID for one class still leaves
    // that class its built-in number.
    return id != NoneID ? id : NewFileNumbering(className);
}

void TShellInfoTypes::SetInfoTypeIDResolver(TResolver resolver)
{
    g_resolver = resolver;
}

TShellInfoTypes::TResolver TShellInfoTypes::InfoTypeIDResolver()
{
    return g_resolver;
}
