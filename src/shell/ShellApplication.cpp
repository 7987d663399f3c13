#include "ShellApplication.h"

#include "ModalFormMonitor.h"
#include "db/ycSQLiteDB.h"

#include <QThread>

namespace {

// Often enough that the question follows the closed windows at once.
constexpr int UnwindCheckMs = 10;

} // namespace

TShellApplication::TShellApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    m_unwindCheck.setInterval(UnwindCheckMs);
    connect(&m_unwindCheck, &QTimer::timeout, this, &TShellApplication::EndHoldOnceUnwound);
}

TShellApplication::~TShellApplication() = default;

bool TShellApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!EndsWithDamage(std::current_exception()))
            throw;
        CloseWindowsOfDamagedFile();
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
    } catch (const Exception &damage) {
        return IsDamage(damage) && DataFileTakes(damage);
    } catch (...) {
        return false;
    }
}

bool TShellApplication::IsDamage(const Exception &error)
{
    // EHeDBFileDamaged: a write refused because the file is known damaged.
    return dynamic_cast<const EycDBDamaged *>(&error) || dynamic_cast<const EHeDBFileDamaged *>(&error);
}

QString TShellApplication::DamageText(const Exception &error)
{
    if (dynamic_cast<const EHeDBFileDamaged *>(&error))
        return error.Message();
    const THeDBFileBase *dataFile = THeDBFileBase::Instance(false);
    return EHeDBFileDamaged(dataFile ? dataFile->GetFileName() : QString(), error.Message()).Message();
}

void TShellApplication::CloseWindowsOfDamagedFile()
{
    const THeDBFileBase *dataFile = THeDBFileBase::Instance(false);
    if (!dataFile || !dataFile->IsDamaged())
        return; // closed for it already
    // Taken before the windows go: each one's going may end another hold.
    auto hold = std::make_unique<THeDBFileBase::TDamageHold>();
    const int level = TModalFormMonitor::Instance()->CloseModalWindows();
    if (level < 0)
        return;
    // A closed window's exec has not returned yet: the code after it still
    // runs on what the file's closing would free.
    if (!m_unwinding || level < m_unwoundLevel)
        m_unwoundLevel = level;
    if (!m_unwinding)
        m_unwinding = std::move(hold);
    m_unwindCheck.start();
}

void TShellApplication::EndHoldOnceUnwound()
{
    if (QThread::currentThread()->loopLevel() > m_unwoundLevel)
        return;
    m_unwindCheck.stop();
    m_unwinding.reset();
}
