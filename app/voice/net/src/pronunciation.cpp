/*
 * Turns a request for a numbered sound into one SoundReady or Failed signal, either inside Play or
 * later from OnFetched. m_voice and m_number remember whose sound is under way, so that OnFetched
 * can store the bytes before passing them on.
 */
#include "voicenet/pronunciation.h"

#include "dict/voicesource.h"
#include "dict/wavecheck.h"

CPronunciation::CPronunciation(QObject* parent) : QObject(parent)
{
    connect(&m_fetch, &CSoundFetch::Finished, this, &CPronunciation::OnFetched);
}

CPronunciation::EPlay CPronunciation::Play(CVoiceSource* voice, std::uint32_t r)
{
    if (voice == nullptr)
        return ePlayUnknown;
    const CVoiceSource::CSoundRequest request = voice->Request(r);
    if (!request.known)
        return ePlayUnknown;
    if (request.sound != nullptr)
    {
        if (!dict::IsWellFormedWave(request.sound->data(), request.sound->size()))
        {
            emit Failed(EFetchFailure::eNotSound, QString());
            return ePlayFailed;
        }
        // The signal carries a deep copy, so receivers do not depend on the voice source's buffer.
        emit SoundReady(QByteArray(reinterpret_cast<const char*>(request.sound->data()),
                                   static_cast<qsizetype>(request.sound->size())));
        return ePlayReady;
    }
    // Tested only after the cached case, so a sound already at hand still plays while another one
    // is being fetched.
    if (m_fetch.IsPending())
        return ePlayBusy;
    EFetchFailure failure = EFetchFailure::eNone;
    if (request.address.empty() ||
        !m_fetch.Start(QString::fromStdString(request.address), &failure))
    {
        emit Failed(EFetchFailure::eBadAddress, QString::fromStdString(voice->BaseAddress()));
        return ePlayFailed;
    }
    // Recorded only once the fetch has started: a busy or refused request must not replace the
    // source and number of a pending one.
    m_voice = voice;
    m_number = r;
    return ePlayFetching;
}

void CPronunciation::DictionaryChanged()
{
    m_fetch.Abort();
    m_voice = nullptr;
    m_number = 0;
}

void CPronunciation::OnFetched(const QByteArray& sound, EFetchFailure failure,
                               const QString& detail)
{
    // Cleared before any signal goes out, so a receiver that calls Play again can set m_voice for
    // the next fetch without it being wiped here.
    CVoiceSource* voice = m_voice;
    m_voice = nullptr;
    // an answer for a voice source that went away is nobody's
    if (voice == nullptr)
        return;
    if (failure != EFetchFailure::eNone)
    {
        emit Failed(failure, detail);
        return;
    }
    // StoreSound takes over a copy of the bytes, which leaves sound intact for the signal below.
    std::vector<unsigned char> bytes(sound.begin(), sound.end());
    if (!voice->StoreSound(m_number, std::move(bytes)))
    {
        emit Failed(EFetchFailure::eNotSound, QString());
        return;
    }
    emit SoundReady(sound);
}
