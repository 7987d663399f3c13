#pragma once
// The eleven record types as the shell knows them before the record model is
// built: class name, captions and the id the open data file gives each type.
// The navigation bar, the Go menu and page routing walk them in display
// order.

#include <QList>
#include <QString>

struct TShellInfoType
{
    QString className; // "TContact"
    QString name; // singular: "Contact"
    QString pluralName; // "Contacts"
    QString guid; // the record type's GUID as data files store it
};

class TShellInfoTypes
{
public:
    TShellInfoTypes() = delete;

    // Contacts, events, tasks, diary, desktop notes, notes, passwords,
    // software registration codes, e-mail accounts, FTP accounts, favourite
    // URLs.
    static const QList<TShellInfoType> &All();
    // The row of that class name (letter case ignored), or nullptr.
    static const TShellInfoType *FindByClassName(const QString &className);
    static const TShellInfoType *FindByID(int infoTypeID);

    // The type id of a class name; NoneID for an unknown name. The resolver
    // gives the open file's ids; where it has none (no file open), a new
    // file's numbering serves (the types in registration order,
    // TFavoriteURL 1 .. TContact 11).
    static int GetInfoTypeID(const QString &className);
    using TResolver = int (*)(const QString &className);
    // nullptr leaves only the built-in numbering.
    static void SetInfoTypeIDResolver(TResolver resolver);
    static TResolver InfoTypeIDResolver();
};
