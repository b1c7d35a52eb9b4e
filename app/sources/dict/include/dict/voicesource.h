// Pronunciations of a dictionary's headwords: the voice index (a key file
// and entry file pair named after the word language, e.g. EngWav.key and
// EngWav.atx) holds for each headword either the WAV sound itself (an entry
// longer than 9 bytes) or the decimal number of a WAV file on the
// pronunciation server (1 to 9 ASCII digits). One source exists per open
// dictionary; the sounds it has seen stay cached while that dictionary is
// open. Fetching and playing are the caller's (CSoundRequest tells what to
// do); nothing here touches the network.
#pragma once

#include "dict/atxfile.h"
#include "dict/keyfile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dict
{

// File name of the voice index for a dictionary id without extension
// ("EngWav" for English to German); empty when the word language has no
// short name.
std::string VoiceIndexName(int dictionaryId);

// The base address with any user name and password removed; empty when it is
// not an http or https address with a host.
std::string CleanBaseAddress(std::string_view base);

// The server address of WAV file fileNumber: base + language name + "/" +
// folder + "/" + code + "-" + number + ".wav", with the language and code
// from the low byte of the voice index's own id and the folder the first
// digit of the number below 10000, else its first two digits. Empty when the
// base is unusable (see CleanBaseAddress) or the language has no name.
std::string SoundAddress(std::string_view base, int voiceIndexId, std::uint32_t fileNumber);

// The address used when the profile names none.
constexpr const char* kDefaultVoiceBase = "http://localhost:8073/Voices/";

} // namespace dict

class CVoiceSource
{
public:
    enum EEntryKind
    {
        eEntryEmbedded,
        eEntryFileNumber
    };

    // What Play needs to do for a voice word number.
    struct CSoundRequest
    {
        bool known = false;                                // FindPronunciation answered it
        const std::vector<unsigned char>* sound = nullptr; // cached bytes, when there are any
        std::string address;                               // else the sound's server address
    };

    CVoiceSource() = default;
    CVoiceSource(const CVoiceSource&) = delete;
    CVoiceSource& operator=(const CVoiceSource&) = delete;

    // Looks for the voice index of dictionaryId in each directory in order
    // and opens the first one found; false (no pronunciations) when none
    // opens. baseAddress is used as it is ("/Voices/" style, ending in '/').
    bool Init(int dictionaryId, const std::vector<std::string>& directories,
              std::string baseAddress);
    // Opens the voice index keyPath (and its .atx) directly.
    bool OpenIndex(const std::string& keyPath, std::string baseAddress);
    bool IsReady() const { return m_ready && m_key.IsOpen() && m_atx.IsOpen(); }
    const std::string& VoiceDirectory() const { return m_directory; }
    const std::string& BaseAddress() const { return m_base; }
    // The voice index's own dictionary id (-1 when not ready).
    int VoiceIndexId() const { return IsReady() ? m_key.DictionaryId() : -1; }
    // The locale of the voice index's words (their code page and comparison).
    int WordLocale() const { return IsReady() ? m_key.WordLocale() : -1; }

    // The voice word number (> 0) of word (text in the voice index's code
    // page), compared ignoring case, accents and symbols; 0 when the key
    // search finds nothing, negative when not ready, when only a different
    // word was found, or when its entry is neither a sound nor a file number.
    long long FindPronunciation(std::string_view word);

    // The kind of the entry FindPronunciation read for r; false when unknown.
    bool EntryKind(std::uint32_t r, EEntryKind& kind) const;
    // The file number text of r ("" for embedded sounds and unknown numbers).
    std::string FileNumberText(std::uint32_t r) const;

    // What to play for r: the cached bytes, or the address to fetch.
    CSoundRequest Request(std::uint32_t r) const;
    // Keeps a downloaded sound for r; refuses (false) bytes that are not a
    // well-formed wave and numbers FindPronunciation did not answer.
    bool StoreSound(std::uint32_t r, std::vector<unsigned char> bytes);
    bool IsCached(std::uint32_t r) const { return m_sounds.count(r) != 0; }

private:
    struct CNumberEntry
    {
        EEntryKind kind = eEntryFileNumber;
        std::string text;
    };

    bool m_ready = false;
    CKeyFile m_key;
    CAtxFile m_atx;
    std::string m_base;
    std::string m_directory;
    std::unordered_map<std::uint32_t, CNumberEntry> m_numbers;
    std::unordered_map<std::uint32_t, std::vector<unsigned char>> m_sounds;
};
