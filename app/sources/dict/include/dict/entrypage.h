// The entry page: a headword with its senses as a small HTML page whose links
// add a translation to the word list ("inserttranslation:W" for the whole
// description, "inserttranslation:W:S" for sense S of word W) or play the
// pronunciation ("playsound:"). Every character of dictionary text is
// written as a numeric character reference, so the page is plain ASCII and
// no dictionary text is ever read as markup.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CDictionaryServices;

namespace dict
{

// Every UTF-16 code unit of text (8-bit, in codePage) as "&#N;"; a byte that
// is no character of the code page is written as U+FFFD.
std::string EscapeForPage(std::string_view text, int codePage);

// The page of a headword (word code page) and its senses (label, text, ...
// in the translation code page) for word number n; nullopt ("about:blank")
// when there are no senses.
std::optional<std::string> MakeEntryPage(std::string_view headword,
                                         const std::vector<std::string>& senses, std::int64_t n,
                                         bool hasPronunciation, int wordCodePage,
                                         int translationCodePage);

// The page of word number n of the current dictionary.
std::optional<std::string> MakeEntryPage(CDictionaryServices& services, std::int64_t n);

// The speaker picture's address in the page.
constexpr const char* kSpeakerPictureAddress = "res://Crucinet.exe/speaker.gif";

// A link of the page: "inserttranslation:TEXT" gives its text, "playsound:"
// the sound request.
struct CPageLink
{
    enum EKind
    {
        eNone,
        eInsertTranslation,
        ePlaySound
    };
    EKind kind = eNone;
    std::int64_t word = 0;  // 0: the selected word's whole description
    std::int64_t sense = 0; // 1-based; 0 means 1
};

// Splits a link target; eNone for any other target.
CPageLink ParsePageLink(std::string_view target);

} // namespace dict
