#pragma once
// A file written beside the data file under a hidden, unique name
// (".<kind>.<file name>.XXXXXX"): a compacted, re-keyed, repaired, new or
// copied data file that replaces the data file by rename once it is complete
// and on disk, and is removed when the work fails. It is locked while it
// exists, so that a leftover of a killed program can be told from the work
// of a running one: RemoveStaleLeftovers removes only the unlocked ones.

#include "HeDBFileLock.h"

#include <QString>

class THeAsideFile
{
public:
    // Called just before the rename; a test hook may fail it.
    using TBeforeRename = void (*)();

    // Creates the empty, locked file beside the target.
    THeAsideFile(const QString &target, const QString &kind);
    // Removes the file (with its journal) unless it replaced the target.
    ~THeAsideFile();
    THeAsideFile(const THeAsideFile &) = delete;
    THeAsideFile &operator=(const THeAsideFile &) = delete;

    const QString &Name() const { return m_name; }
    // Synced, renamed over the target, and the rename synced.
    void Commit(TBeforeRename beforeRename = nullptr);
    // Gives the target a second name first, so that it outlives the rename
    // unchanged; raises when that name is taken.
    void CommitKeepingTarget(const QString &keptName, TBeforeRename beforeRename = nullptr);

    // Removes the leftovers of earlier work on the file that no running
    // program holds, with their journals.
    static void RemoveStaleLeftovers(const QString &fileName);
    // Writes the file and its folder entry to disk.
    static void SyncPath(const QString &path, bool folder = false);

private:
    void Rename(TBeforeRename beforeRename);

    QString m_target;
    QString m_name;
    THeFileLock m_lock;
    bool m_done = false;
};
