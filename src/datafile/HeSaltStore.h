#pragma once
// A copy of each data file's key salt (the 16 bytes at its start, which are
// not secret), kept from every open on this machine: a file whose start is
// wiped by a failing disk or a copy cut short can still be decrypted page by
// page with it, so a repair keeps the rows of its intact pages.
//
// One small file for the user (mode 600) lists the salts by the files'
// canonical paths; where it lives is set by the program (its writable data
// folder) and by tests. Nothing is kept while no place is set.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class THeSaltStore
{
public:
    THeSaltStore() = delete;

    static constexpr int SaltSize = 16;
    using TFileNameProvider = std::function<QString()>;

    // The file the salts are kept in; an empty provider keeps none.
    static void SetFileNameProvider(TFileNameProvider provider);

    // Notes the salt the file starts with. A copy that cannot be written is
    // said in the log and leaves the caller's work as it was: it only serves
    // a later repair.
    static void Keep(const QString &fileName);
    // The salt kept for the file, empty when none is.
    static QByteArray Kept(const QString &fileName);
    // The salts to try on a file whose start is wiped: the one kept for it
    // first, then those of the other files, newest first. A copy of a file
    // (a backup, the file moved to another disk) has the salt of the file it
    // copies, which was kept under that file's name.
    static QList<QByteArray> KeptSalts(const QString &fileName);
    // The salt at the file's start; empty when the file is shorter.
    static QByteArray SaltOf(const QString &fileName);
    // A salt of zeros is no salt the engine made: the start was wiped.
    static bool IsWiped(const QByteArray &salt);
};
