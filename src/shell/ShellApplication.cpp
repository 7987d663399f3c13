#include "ShellApplication.h"

#include "HeDBFileBase.h"
#include "db/ycSQLiteDB.h"

TShellApplication::TShellApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TShellApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!EndsWithDamage(std::current_exception()))
            throw;
        return true;
    }
}

namespace {

// The connection told the open file as it raised the error; told again, the
// file answers whether it takes the damage as its own. A file closed
// meanwhile was closed for that damage: the user has been asked.
bool DataFileTakes(const Exception &damage)
{
    THeDBFileBase *dataFile = THeDBFileBase::Instance(false);
    return dataFile && (dataFile->DamageMet(damage) || !dataFile->IsOpen());
}

} // namespace

bool TShellApplication::EndsWithDamage(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EycDBDamaged &damage) {
        return DataFileTakes(damage);
    } catch (const EHeDBFileDamaged &damage) {
        // A write refused because the file is known to be damaged.
        return DataFileTakes(damage);
    } catch (...) {
        return false;
    }
}
