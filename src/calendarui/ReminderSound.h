#pragma once
// The reminder window's sounds. Files play one after another without the
// caller waiting: no event loop runs inside a reminder check for a sound.

#include <QObject>
#include <QStringList>
#include <memory>

class QSoundEffect;

class IReminderSound
{
public:
    virtual ~IReminderSound() = default;
    // Queues the files after those still playing.
    virtual void PlayInOrder(const QStringList &files) = 0;
};

class TReminderSoundPlayer : public QObject, public IReminderSound
{
    Q_OBJECT

public:
    explicit TReminderSoundPlayer(QObject *parent = nullptr);
    ~TReminderSoundPlayer() override;

    void PlayInOrder(const QStringList &files) override;

private:
    void PlayNext();
    void PlayingChanged();

    std::unique_ptr<QSoundEffect> m_effect;
    QStringList m_queue;
};
