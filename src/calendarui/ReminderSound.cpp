#include "ReminderSound.h"

#include <QSoundEffect>
#include <QUrl>

TReminderSoundPlayer::TReminderSoundPlayer(QObject *parent)
    : QObject(parent)
{
}

TReminderSoundPlayer::~TReminderSoundPlayer() = default;

void TReminderSoundPlayer::PlayInOrder(const QStringList &files)
{
    m_queue << files;
    if (!m_effect || !m_effect->isPlaying())
        PlayNext();
}

void TReminderSoundPlayer::PlayNext()
{
    if (m_queue.isEmpty())
        return;
    // A fresh effect per file: a reused one keeps the old file until the new
    // one loads. The old one may be emitting right now, so it goes later.
    if (m_effect) {
        m_effect->disconnect(this);
        m_effect.release()->deleteLater();
    }
    m_effect = std::make_unique<QSoundEffect>();
    connect(m_effect.get(), &QSoundEffect::playingChanged, this, &TReminderSoundPlayer::PlayingChanged);
    connect(m_effect.get(), &QSoundEffect::statusChanged, this, [this]() {
        if (m_effect->status() == QSoundEffect::Error)
            PlayNext();
    });
    m_effect->setSource(QUrl::fromLocalFile(m_queue.takeFirst()));
    m_effect->play();
}

void TReminderSoundPlayer::PlayingChanged()
{
    if (!m_effect->isPlaying() && m_effect->status() == QSoundEffect::Ready)
        PlayNext();
}
