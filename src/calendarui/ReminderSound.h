#pragma once
// Sound playback for the reminder window and the reminder sound dialog.
// Nothing here waits for a sound to end: no event loop runs inside a
// reminder check or a button press for a sound. Windows reach playback
// through ISoundPlayer, so tests install a recording player and need no
// audio device.

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QSoundEffect;

// What the reminder window needs: files played one after another.
class IReminderSound
{
public:
    virtual ~IReminderSound() = default;
    // Queues the files after those still playing.
    virtual void PlayInOrder(const QStringList &files) = 0;
};

class ISoundPlayer : public IReminderSound
{
public:
    using TFactory = std::function<std::unique_ptr<ISoundPlayer>()>;

    // Drops what is queued or playing and starts the file from its beginning.
    virtual void Play(const QString &file) = 0;
    // Silence: what plays stops, what is queued is dropped.
    virtual void Stop() = 0;

    // A player from the installed factory, else one on QSoundEffect.
    static std::unique_ptr<ISoundPlayer> Create();
    // An empty factory brings back the QSoundEffect player.
    static void SetFactory(TFactory factory);
};

class TSoundEffectPlayer : public QObject, public ISoundPlayer
{
    Q_OBJECT

public:
    explicit TSoundEffectPlayer(QObject *parent = nullptr);
    ~TSoundEffectPlayer() override;

    void PlayInOrder(const QStringList &files) override;
    void Play(const QString &file) override;
    void Stop() override;

private:
    void PlayNext();
    void PlayingChanged();
    void DropEffect();

    std::unique_ptr<QSoundEffect> m_effect;
    QStringList m_queue;
};

// The reminder window's name for the same player.
using TReminderSoundPlayer = TSoundEffectPlayer;
