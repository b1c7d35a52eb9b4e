/*
 * Finds the pronunciation of a word through a .key word index and its .atx entries, and tells
 * whether the sound is held in memory or lies at an address. Init or OpenIndex must succeed before
 * FindPronunciation, which turns a word into a number r and caches what its entry holds. Request
 * and StoreSound work from that cache alone, so they know only numbers already looked up. A sound
 * given to StoreSound replaces the address in later requests.
 */
#include "dict/voicesource.h"

#include "dict/catalog.h"
#include "dict/dictid.h"
#include "dict/nlsadapter.h"
#include "dict/wavecheck.h"

#include <algorithm>
#include <cctype>

namespace dict
{

std::string VoiceIndexName(int dictionaryId)
{
    const std::string shortName = LanguageShortName(WordLanguageOfId(dictionaryId));
    return shortName.empty() ? std::string() : shortName + "Wav";
}

std::string CleanBaseAddress(std::string_view base)
{
    // Only this copy of the scheme is lower-cased for the comparison; the result keeps the letters
    // of base.
    std::string lower(base.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::size_t schemeEnd = 0;
    if (lower.compare(0, 7, "http://") == 0)
        schemeEnd = 7;
    else if (lower.compare(0, 8, "https://") == 0)
        schemeEnd = 8;
    else
        return {};
    const std::size_t authorityEnd = base.find_first_of("/?#", schemeEnd);
    const std::string_view authority =
        base.substr(schemeEnd, authorityEnd == std::string_view::npos ? std::string_view::npos
                                                                      : authorityEnd - schemeEnd);
    // The search stays within the authority, so an '@' in the path is kept. The last one counts:
    // a@b@host becomes host.
    const std::size_t at = authority.rfind('@');
    const std::string_view host =
        at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host.front() == ':')
        return {};
    for (const char c : base)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F)
            return {}; // no white space or control characters in an address
    std::string out(base.substr(0, schemeEnd));
    out += host;
    if (authorityEnd != std::string_view::npos)
        out += base.substr(authorityEnd);
    return out;
}

std::string SoundAddress(std::string_view base, int voiceIndexId, std::uint32_t fileNumber)
{
    const std::string clean = CleanBaseAddress(base);
    const int code = voiceIndexId & 0xFF;
    const std::string language = LanguageName(code);
    if (clean.empty() || language.empty() || voiceIndexId < 0)
        return {};
    const std::string number = std::to_string(fileNumber);
    // The folder is the first digit of the number, or the first two from 10000 on: 9999 goes to 9,
    // 12345 to 12. No slash is put after the base, so it must bring its own. With id 1033 the code
    // is 9 and the file name 9-12345.wav.
    const std::string folder = number.substr(0, fileNumber < 10000 ? 1 : 2);
    return clean + language + "/" + folder + "/" + std::to_string(code) + "-" + number + ".wav";
}

} // namespace dict

bool CVoiceSource::Init(int dictionaryId, const std::vector<std::string>& directories,
                        std::string baseAddress)
{
    const std::string name = dict::VoiceIndexName(dictionaryId);
    for (std::string directory : directories)
    {
        if (name.empty())
            break;
        if (!directory.empty() && directory.back() != '/')
            directory += '/';
        CKeyFile probe;
        // The first directory whose key file opens decides: when OpenIndex then fails over the
        // .atx file, later directories are not tried.
        if (probe.Open(directory + name + ".key"))
            return OpenIndex(directory + name + ".key", std::move(baseAddress));
    }
    // An empty path drops the previous index and its caches but still records the base address.
    OpenIndex(std::string(), std::move(baseAddress));
    return false;
}

bool CVoiceSource::OpenIndex(const std::string& keyPath, std::string baseAddress)
{
    // The caches are keyed by word number, which means nothing in another index, so they are
    // emptied even when the new one fails to open.
    m_ready = false;
    m_key.Close();
    m_atx.Close();
    m_numbers.clear();
    m_sounds.clear();
    m_directory.clear();
    m_base = std::move(baseAddress);
    if (keyPath.empty() || !m_key.Open(keyPath))
        return false;
    const std::size_t slash = keyPath.rfind('/');
    m_directory = slash == std::string::npos ? std::string() : keyPath.substr(0, slash + 1);
    // Both files must agree on the number of entries; otherwise neither stays open and IsReady
    // must not be relied on by a lookup.
    if (!m_atx.Open(CDictCatalog::SiblingPath(keyPath, "atx")) ||
        m_atx.EntryCount() != m_key.WordCount())
    {
        m_key.Close();
        m_atx.Close();
        return false;
    }
    m_ready = true;
    return true;
}

long long CVoiceSource::FindPronunciation(std::string_view word)
{
    if (!IsReady())
        return -1;
    const std::uint32_t r = m_key.FindWord(word);
    if (r == 0)
        return 0;
    std::string headword;
    // FindWord can give a position whose headword differs from the word, so the headword is read
    // back and compared under the index's own locale.
    if (r == CKeyFile::kAfterLastWord || !m_key.GetWord(r, headword) ||
        dict::CompareText(headword, word, m_key.WordLocale()) != 0)
        return -1;
    // A known number is not read again, which also keeps a sound that StoreSound put there.
    if (m_sounds.count(r) != 0 || m_numbers.count(r) != 0)
        return r;

    std::uint32_t ref = 0;
    std::vector<unsigned char> entry;
    if (m_key.EntryRef(r, ref))
        entry = m_atx.GetEntry(ref);
    CNumberEntry number;
    // The length tells the two kinds apart: ten bytes or more are the sound itself, up to nine
    // digits a file number. Nine digits reach at most 999999999, so the conversion in Request fits
    // 32 bits.
    if (entry.size() > 9)
    {
        number.kind = eEntryEmbedded;
        number.text = std::to_string(r);
        m_sounds[r] = std::move(entry);
    }
    else if (!entry.empty() && std::all_of(entry.begin(), entry.end(),
                                           [](unsigned char c) { return c >= '0' && c <= '9'; }))
    {
        number.kind = eEntryFileNumber;
        number.text.assign(entry.begin(), entry.end());
    }
    else
        return -1; // unreadable, or neither a sound nor a file number
    m_numbers[r] = std::move(number);
    return r;
}

bool CVoiceSource::EntryKind(std::uint32_t r, EEntryKind& kind) const
{
    const auto it = m_numbers.find(r);
    if (it == m_numbers.end())
        return false;
    kind = it->second.kind;
    return true;
}

std::string CVoiceSource::FileNumberText(std::uint32_t r) const
{
    const auto it = m_numbers.find(r);
    return it == m_numbers.end() || it->second.kind != eEntryFileNumber ? std::string()
                                                                        : it->second.text;
}

CVoiceSource::CSoundRequest CVoiceSource::Request(std::uint32_t r) const
{
    CSoundRequest request;
    const auto it = m_numbers.find(r);
    if (it == m_numbers.end())
        return request;
    request.known = true;
    const auto sound = m_sounds.find(r);
    // A held sound goes before the address, whatever the entry's kind. The pointer leads to the
    // cached vector, not to a copy, so it must not be used after OpenIndex clears the cache.
    if (sound != m_sounds.end())
        request.sound = &sound->second;
    else if (it->second.kind == eEntryFileNumber)
        request.address = dict::SoundAddress(m_base, m_key.DictionaryId(),
                                             static_cast<std::uint32_t>(std::stoul(
                                                 it->second.text.empty() ? "0" : it->second.text)));
    return request;
}

bool CVoiceSource::StoreSound(std::uint32_t r, std::vector<unsigned char> bytes)
{
    // Bytes that fail the wave check leave an earlier sound of r untouched.
    if (m_numbers.count(r) == 0 || !dict::IsWellFormedWave(bytes.data(), bytes.size()))
        return false;
    m_sounds[r] = std::move(bytes);
    return true;
}
