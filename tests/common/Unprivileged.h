#pragma once
// Runs a piece of a test with the rights of an ordinary user, so that a
// permission check is exercised even when the tests run as root (as they do
// in CI): root is let through every permission bit. As root the piece runs
// in a forked child whose user and group ids are dropped to nobody's
// (65534); otherwise it runs in this process, which is such a user already.
//
// The piece answers what went wrong, empty when all went well; the answer
// comes back to the caller, where the test checks it. Anything the piece
// opens must be reachable by another user when RunsAsOtherUser() is true:
// a temporary folder is private to its owner until OpenToOthers() is used.

#include <QFile>
#include <QString>
#include <QThreadPool>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Unprivileged {

constexpr uid_t NobodyId = 65534;

inline bool RunsAsOtherUser()
{
    return ::geteuid() == 0;
}

// Lets any user find and read what is in the folder, not write there.
inline bool OpenToOthers(const QString &folder)
{
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// A folder nobody may write in, its owner included (root excepted).
inline bool MakeReadOnlyFolder(const QString &folder)
{
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                             | QFile::ReadOther | QFile::ExeOther);
}

namespace Detail {

inline std::string DropPrivileges()
{
    if (::setgroups(0, nullptr) != 0 || ::setresgid(NobodyId, NobodyId, NobodyId) != 0
        || ::setresuid(NobodyId, NobodyId, NobodyId) != 0)
        return std::string("cannot drop to an unprivileged user: ") + std::strerror(errno);
    if (::geteuid() == 0 || ::getegid() == 0)
        return "still root after dropping the ids";
    return {};
}

inline void WriteAll(int fd, const std::string &text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += size_t(n);
    }
}

inline std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, size_t(n));
    }
}

} // namespace Detail

inline std::string Run(const std::function<std::string()> &work)
{
    if (!RunsAsOtherUser())
        return work();
    // The child has only the thread that forks. The pool's idle threads
    // would still be counted on there, and the drawing code's work handed
    // to them would never run: they are ended first.
    QThreadPool::globalInstance()->waitForDone();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return std::string("pipe: ") + std::strerror(errno);
    const pid_t child = ::fork();
    if (child < 0)
        return std::string("fork: ") + std::strerror(errno);
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string answer = Detail::DropPrivileges();
        if (answer.empty())
            answer = work();
        Detail::WriteAll(pipeFds[1], answer);
        ::close(pipeFds[1]);
        // Nothing of the parent's state is torn down twice.
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    const std::string answer = Detail::ReadAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the unprivileged child ended abnormally (status " + std::to_string(status) + ")" + answer;
    return answer;
}

} // namespace Unprivileged
