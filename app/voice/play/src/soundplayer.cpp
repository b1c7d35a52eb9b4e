/*
 * Feeds a sound in memory to a QMediaPlayer through a QBuffer. The player only borrows the buffer,
 * so each path detaches it before the buffer is freed.
 */
#include "voiceplay/soundplayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

CSoundPlayer::CSoundPlayer(QObject* parent) : QObject(parent)
{
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& text) { emit Error(text); });
}

CSoundPlayer::~CSoundPlayer()
{
    // m_buffer is destroyed before the player, which is a child object, so the player must let go
    // of it here.
    m_player->stop();
    m_player->setSourceDevice(nullptr);
}

void CSoundPlayer::Stop()
{
    m_player->stop();
    m_player->setSourceDevice(nullptr);
    m_buffer.reset();
}

void CSoundPlayer::Play(const QByteArray& wave)
{
    // Must come first: replacing m_buffer would otherwise free a device still in use.
    Stop();
    m_sound = wave;
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->setData(m_sound);
    m_buffer->open(QIODevice::ReadOnly);
    m_player->setSourceDevice(m_buffer.get(), QUrl(QStringLiteral("sound.wav")));
    m_player->play();
}

bool CSoundPlayer::IsPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}
