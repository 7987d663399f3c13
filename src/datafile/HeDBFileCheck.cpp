/*
 * Runs the given work on a thread started by the constructor, stores its answer or an exception's
 * text in m_fault, then calls the callback; Wait() and the destructor share m_joined, since a
 * thread can be joined only once.
 */
#include "HeDBFileCheck.h"

#include "util/ycException.h"

#include <exception>

THeDBFileCheck::THeDBFileCheck(TWork work, TFinished finished)
    : m_work(std::move(work)), m_onFinished(std::move(finished))
{
    m_thread = std::thread([this] { Run(); });
}

THeDBFileCheck::~THeDBFileCheck()
{
    m_cancelled = true;
    std::call_once(m_joined, [this] { m_thread.join(); });
}

void THeDBFileCheck::Run()
{
    // A check that cannot read the file cannot call it sound.
    try {
        m_fault = m_work(m_cancelled);
    } catch (const Exception &error) {
        m_fault = error.Message();
    } catch (const std::exception &error) {
        m_fault = QString::fromLocal8Bit(error.what());
    }
    m_finished = true;
    if (m_onFinished)
        m_onFinished();
}

QString THeDBFileCheck::Wait()
{
    // The join comes before m_fault is read, as Run() writes it without a lock.
    std::call_once(m_joined, [this] { m_thread.join(); });
    return m_fault;
}
