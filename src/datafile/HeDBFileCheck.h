#pragma once
// The soundness check of a data file that has just opened. It reads the
// whole file on a thread of its own, so that the window can be used while it
// runs; the data file's first write waits for its answer.

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

class THeDBFileCheck
{
public:
    // Answers what is wrong with the file, empty when it is sound; it should
    // give up early once `cancelled` is set.
    using TWork = std::function<QString(const std::atomic<bool> &cancelled)>;
    // Called on the check's own thread once the answer is in.
    using TFinished = std::function<void()>;

    THeDBFileCheck(TWork work, TFinished finished);
    // Cancels the work and waits for the thread.
    ~THeDBFileCheck();
    THeDBFileCheck(const THeDBFileCheck &) = delete;
    THeDBFileCheck &operator=(const THeDBFileCheck &) = delete;

    bool Finished() const { return m_finished.load(); }
    // Waits for the answer.
    QString Wait();

private:
    void Run();

    TWork m_work;
    TFinished m_onFinished;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_finished{false};
    QString m_fault;
    std::once_flag m_joined;
    std::thread m_thread;
};
