#pragma once
// A sound player for tests: it plays nothing and writes down what it was
// asked, into a log the test keeps after the window freed its player.

#include "ReminderSound.h"

#include <QStringList>
#include <memory>

class TRecordingSoundPlayer : public ISoundPlayer
{
public:
    // Entries: "play <file>", "queue <file>", "stop".
    using TLog = std::shared_ptr<QStringList>;

    explicit TRecordingSoundPlayer(TLog log) : m_log(std::move(log)) {}

    void PlayInOrder(const QStringList &files) override
    {
        for (const QString &file : files)
            *m_log << QStringLiteral("queue ") + file;
    }
    void Play(const QString &file) override { *m_log << QStringLiteral("play ") + file; }
    void Stop() override { *m_log << QStringLiteral("stop"); }

    // Installs recording players for every window until the guard goes.
    class TInstall
    {
    public:
        TInstall() : log(std::make_shared<QStringList>())
        {
            TLog shared = log;
            ISoundPlayer::SetFactory([shared]() { return std::make_unique<TRecordingSoundPlayer>(shared); });
        }
        ~TInstall() { ISoundPlayer::SetFactory({}); }
        TInstall(const TInstall &) = delete;
        TInstall &operator=(const TInstall &) = delete;

        TLog log;
    };

private:
    TLog m_log;
};
