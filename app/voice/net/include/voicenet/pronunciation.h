// Playing a headword's pronunciation: a cached sound (embedded in the voice
// index, or downloaded before) is handed over at once; a file number is
// fetched from the pronunciation server first and cached when it is a
// sound. One fetch at a time: a request while one is pending is ignored.
#pragma once

#include "voicenet/soundfetch.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>

class CVoiceSource;

class CPronunciation : public QObject
{
    Q_OBJECT
public:
    enum EPlay
    {
        ePlayUnknown,  // FindPronunciation did not answer this number
        ePlayReady,    // SoundReady was sent
        ePlayFetching, // a fetch started; SoundReady or Failed follows
        ePlayBusy,     // another fetch is pending; nothing happens
        ePlayFailed    // Failed was sent
    };

    explicit CPronunciation(QObject* parent = nullptr);

    // voice must stay alive until the fetch ends or DictionaryChanged is called.
    EPlay Play(CVoiceSource* voice, std::uint32_t r);
    // The dictionary (and with it the voice source) goes away: a pending
    // fetch is aborted and sends nothing.
    void DictionaryChanged();
    bool IsFetching() const { return m_fetch.IsPending(); }
    CSoundFetch& Fetch() { return m_fetch; }

signals:
    void SoundReady(const QByteArray& wave);
    void Failed(EFetchFailure failure, const QString& detail);

private:
    void OnFetched(const QByteArray& sound, EFetchFailure failure, const QString& detail);

    CSoundFetch m_fetch;
    CVoiceSource* m_voice = nullptr;
    std::uint32_t m_number = 0;
};
