#pragma once
// An advisory lock (flock) on an open data file, so that a second instance of
// the program cannot open, overwrite or delete it. Locks held by this process
// are also kept in a process-wide set: probing such a file by opening and
// closing another descriptor on it would drop the engine's own record locks.

#include "HeDBFileBase.h"

#include <QString>

class EHeDBFileInUse : public EHeDBFileException
{
public:
    using EHeDBFileException::EHeDBFileException;
};

class THeFileLock
{
public:
    THeFileLock() = default;
    ~THeFileLock();
    THeFileLock(const THeFileLock &) = delete;
    THeFileLock &operator=(const THeFileLock &) = delete;

    // Raises EHeDBFileInUse when this or another program holds the file.
    void Acquire(const QString &fileName);
    void Release();
    bool Held() const { return m_fd >= 0; }

    // Held by this program or by another one. A missing file is not in use.
    static bool IsInUse(const QString &fileName);
    // The canonical path; for a file that does not exist yet, its name in the
    // canonical folder, so two spellings of one new file still compare equal.
    static QString CanonicalName(const QString &fileName);
    static void RaiseInUse(const QString &fileName);

private:
    int m_fd = -1;
    QString m_canonicalName;
};
