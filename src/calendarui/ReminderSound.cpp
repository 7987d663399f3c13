/*
 * Plays files one at a time from a queue, driven by the signals of QSoundEffect. PlayNext starts
 * the file at the head; when it ends or cannot be loaded, the handlers call PlayNext again until
 * the queue is empty.
 */
#include "ReminderSound.h"

#include <QSoundEffect>
#include <QUrl>

namespace {

ISoundPlayer::TFactory &Factory()
{
    static ISoundPlayer::TFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<ISoundPlayer> ISoundPlayer::Create()
{
    if (Factory())
        return Factory()();
    return std::make_unique<TSoundEffectPlayer>();
}

void ISoundPlayer::SetFactory(TFactory factory)
{
    Factory() = std::move(factory);
}

TSoundEffectPlayer::TSoundEffectPlayer(QObject *parent)
    : QObject(parent)
{
}

TSoundEffectPlayer::~TSoundEffectPlayer()
{
    Stop();
}

void TSoundEffectPlayer::PlayInOrder(const QStringList &files)
{
    m_queue << files;
    // A playing effect reaches the new files by itself when it ends; PlayNext would cut it short.
    if (!m_effect || !m_effect->isPlaying())
        PlayNext();
}

void TSoundEffectPlayer::Play(const QString &file)
{
    m_queue = QStringList{file};
    PlayNext();
}

void TSoundEffectPlayer::Stop()
{
    // Emptied before the effect stops, since stopping signals PlayingChanged, which would start
    // the next file.
    m_queue.clear();
    if (m_effect)
        m_effect->stop();
    DropEffect();
}

void TSoundEffectPlayer::DropEffect()
{
    // The effect may be emitting right now, so it goes later.
    if (m_effect) {
        // Disconnected so that an effect awaiting deletion cannot start another file.
        m_effect->disconnect(this);
        m_effect.release()->deleteLater();
    }
}

void TSoundEffectPlayer::PlayNext()
{
    if (m_effect)
        m_effect->stop();
    // A fresh effect per file: a reused one keeps the old file until the new
    // one loads.
    DropEffect();
    if (m_queue.isEmpty())
        return;
    m_effect = std::make_unique<QSoundEffect>();
    connect(m_effect.get(), &QSoundEffect::playingChanged, this, &TSoundEffectPlayer::PlayingChanged);
    connect(m_effect.get(), &QSoundEffect::statusChanged, this, [this]() {
        // A file that fails is skipped and the rest still play.
        if (m_effect->status() == QSoundEffect::Error)
            PlayNext();
    });
    m_effect->setSource(QUrl::fromLocalFile(m_queue.takeFirst()));
    m_effect->play();
}

void TSoundEffectPlayer::PlayingChanged()
{
    if (!m_effect->isPlaying() && m_effect->status() == QSoundEffect::Ready)
        PlayNext();
}
