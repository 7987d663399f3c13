#include "ShellInfoTypes.h"

#include "ycDateTime.h"

namespace {

// Display order.
const QList<TShellInfoType> kInfoTypes = {
    {QStringLiteral("TContact"), QStringLiteral("Contact"), QStringLiteral("Contacts")},
    {QStringLiteral("TEvent"), QStringLiteral("Event"), QStringLiteral("Events")},
    {QStringLiteral("TTask"), QStringLiteral("Task"), QStringLiteral("Tasks")},
    {QStringLiteral("TDiary"), QStringLiteral("Diary"), QStringLiteral("Diaries")},
    {QStringLiteral("TStickyNote"), QStringLiteral("Desktop Note"), QStringLiteral("Desktop Notes")},
    {QStringLiteral("TNote"), QStringLiteral("Note"), QStringLiteral("Notes")},
    {QStringLiteral("TPassword"), QStringLiteral("Password"), QStringLiteral("Passwords")},
    {QStringLiteral("TSoftRegCode"), QStringLiteral("Software Registration Code"),
     QStringLiteral("Software Registration Codes")},
    {QStringLiteral("TEmailAccount"), QStringLiteral("Email Account"), QStringLiteral("Email Accounts")},
    {QStringLiteral("TFTPAccount"), QStringLiteral("FTP Account"), QStringLiteral("FTP Accounts")},
    {QStringLiteral("TFavoriteURL"), QStringLiteral("Favorite URL"), QStringLiteral("Favorite URLs")},
};

// A new data file numbers the types in registration order, which is the
// display order reversed.
int NewFileNumbering(const QString &className)
{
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
    if (infoTypeID == NoneID)
        return nullptr;
    for (const TShellInfoType &type : kInfoTypes) {
        if (GetInfoTypeID(type.className) == infoTypeID)
            return &type;
    }
    return nullptr;
}

int TShellInfoTypes::GetInfoTypeID(const QString &className)
{
    return g_resolver ? g_resolver(className) : NewFileNumbering(className);
}

void TShellInfoTypes::SetInfoTypeIDResolver(TResolver resolver)
{
    g_resolver = resolver;
}
