// Plays a WAV sound held in memory through Qt Multimedia; a new sound stops
// the one playing.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QObject>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

class CSoundPlayer : public QObject
{
    Q_OBJECT
public:
    explicit CSoundPlayer(QObject* parent = nullptr);
    ~CSoundPlayer() override;

    void Play(const QByteArray& wave);
    void Stop();
    bool IsPlaying() const;

signals:
    // The sound could not be played (no device, or the back end refused it).
    void Error(const QString& text);

private:
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_output = nullptr;
    std::unique_ptr<QBuffer> m_buffer;
    QByteArray m_sound;
};
