// dictc: compiles a plain-text source into a dictionary (see dictsource.h
// for the source format).
#include "dict/dictid.h"
#include "dict/nlsadapter.h"
#include "dictwriter/dictsource.h"
#include "dictwriter/dictwriter.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

const char* const kUsage =
    "usage: dictc [options] SOURCE.tsv OUTBASE\n"
    "  writes OUTBASE.key and OUTBASE.atx (and OUTBASE.tky/.tax with --themes)\n"
    "  --id N                 dictionary id as stored (decimal or 0x..; default 0x0201)\n"
    "  --codec NAME           stored | gamma | ranked | model | model-literal (default)\n"
    "  --words-per-block N    default: as many as fit, at most 128\n"
    "  --name TEXT            display name (UTF-8, at most 43 bytes once converted)\n"
    "  --level N              listing level (default 0; above 300 is not listed)\n"
    "  --word-font FACE,POINTS,CHARSET\n"
    "  --translation-font FACE,POINTS,CHARSET\n"
    "  --themes FILE          theme source: name TAB headword TAB headword ...\n"
    "  --no-rtf-tokens        store RTF entries without tokens\n"
    "  --voices               SOURCE is a voice index source (headword TAB number or @FILE.wav)\n";

// Accepts the text only when strtol consumes all of it, so "12x" fails at 'x'. Base 0 takes the
// radix from the prefix: "0x0201" gives 513 and "010" gives 8. Negative numbers pass here, so
// callers check the range themselves.
bool ParseNumber(const std::string& text, long& out)
{
    if (text.empty())
        return false;
    // strtol reports overflow through errno and never clears it, so an older error would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    out = std::strtol(text.c_str(), &end, 0);
    return errno == 0 && end != nullptr && *end == '\0';
}

// Splits at the first two commas, so a face name cannot contain one. For "Serif,12,0" the commas
// are at 5 and 8, which leaves "Serif", 12 and 0. An empty face is accepted.
bool ParseFont(const std::string& text, dictc::CFontSource& font)
{
    const std::size_t a = text.find(',');
    // Without a first comma b becomes npos as well, so one test below covers both missing commas.
    const std::size_t b = a == std::string::npos ? a : text.find(',', a + 1);
    long points = 0;
    long charset = 0;
    if (b == std::string::npos || !ParseNumber(text.substr(a + 1, b - a - 1), points) ||
        !ParseNumber(text.substr(b + 1), charset) || points < 0 || points > 1000 || charset < 0 ||
        charset > 255)
        return false;
    font.face = text.substr(0, a);
    font.points = static_cast<std::int32_t>(points);
    font.charset = static_cast<int>(charset);
    // At most 31 bytes, because the entry file's header gives a face 32 bytes including a closing
    // zero.
    return font.face.size() < 32;
}

// An empty file succeeds with empty text: inserting nothing sets the fail bit of the string
// stream, while only the input stream's state is tested.
bool ReadFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return !in.bad();
}

int Fail(const std::string& message)
{
    std::fprintf(stderr, "dictc: %s\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    dictc::CWriterOptions options;
    std::string themesPath;
    bool voices = false;
    std::string utf8Name;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Takes the word after the option and moves i past it; answers false, with i unchanged,
        // when the option is the last word.
        auto value = [&](std::string& out)
        {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        long number = 0;
        // Options with a value consume and check it inside the condition. When the value is
        // missing or out of range, the chain runs on to the '-' test near its end, so "--level -1"
        // is answered with bad option '--level'. An option added below that test would never be
        // reached.
        if (arg == "--id" && value(v) && ParseNumber(v, number) && number >= 0 && number <= 0xFFFF)
            options.storedId = static_cast<int>(number);
        else if (arg == "--codec" && value(v))
        {
            if (v == "stored")
                options.method = eBlockStored;
            else if (v == "gamma")
                options.method = eBlockGamma;
            else if (v == "ranked")
                options.method = eBlockRanked;
            else if (v == "model")
                options.method = eBlockModel;
            else if (v == "model-literal")
                options.method = eBlockModelLiteral;
            else
                return Fail("unknown codec '" + v + "'\n" + kUsage);
        }
        else if (arg == "--words-per-block" && value(v) && ParseNumber(v, number) && number >= 1 &&
                 number <= 0xFFFF)
            options.wordsPerBlock = static_cast<std::uint32_t>(number);
        else if (arg == "--name" && value(v))
            utf8Name = v;
        else if (arg == "--level" && value(v) && ParseNumber(v, number) && number >= 0 &&
                 number <= 0xFFFF)
            options.listingLevel = static_cast<int>(number);
        else if (arg == "--word-font" && value(v) && ParseFont(v, options.wordFont))
            ;
        else if (arg == "--translation-font" && value(v) && ParseFont(v, options.translationFont))
            ;
        else if (arg == "--themes" && value(v))
            themesPath = v;
        else if (arg == "--no-rtf-tokens")
            options.tokenizeRtf = false;
        else if (arg == "--voices")
            voices = true;
        else if (arg == "--help" || arg == "-h")
        {
            std::fputs(kUsage, stdout);
            return 0;
        }
        else if (!arg.empty() && arg[0] == '-')
            return Fail("bad option '" + arg + "'\n" + kUsage);
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2)
        return Fail(std::string("expected SOURCE and OUTBASE\n") + kUsage);

    // The mapped id serves only to choose languages and code pages; the writer receives
    // options.storedId as given.
    const int id = dict::MapDictionaryId(options.storedId);
    const auto wordCodePage = static_cast<unsigned>(
        dict::CodePageOfLocale(dict::LanguageLocale(dict::WordLanguageOfId(id))));
    const auto translationCodePage = static_cast<unsigned>(
        dict::CodePageOfLocale(dict::LanguageLocale(dict::TranslationLanguageOfId(id))));
    // The limit applies after conversion: a name of 30 two-byte UTF-8 letters is 60 bytes here but
    // 30 in a single-byte code page. 43 bytes leave room for the closing zero in the 44-byte
    // header field.
    if (!utf8Name.empty() &&
        (!dict::FromUtf8(utf8Name, static_cast<int>(translationCodePage), options.displayName) ||
         options.displayName.size() > 43))
        return Fail("the display name cannot be stored");

    std::string text;
    if (!ReadFile(positional[0], text))
        return Fail("cannot read " + positional[0]);
    dictc::CSourceReport report;
    std::size_t droppedSounds = 0;
    std::vector<dictc::CEntrySource> entries;
    if (voices)
    {
        // Sounds are looked up beside the source: "data/voices.tsv" gives "data", and a name
        // without a slash gives ".".
        const std::size_t slash = positional[0].rfind('/');
        entries = dictc::ParseVoiceSource(
            text, wordCodePage, slash == std::string::npos ? "." : positional[0].substr(0, slash),
            report, droppedSounds);
        options.tokenizeRtf = false;
    }
    else
        entries = dictc::ParseEntrySource(text, wordCodePage, translationCodePage, report);
    text.clear();
    // Must come before writing and before MakeThemeEntries: the writer expects sorted entries, and
    // theme word numbers are positions in this order.
    dictc::SortEntries(entries, options.storedId);

    const std::string& base = positional[1];
    std::string error;
    if (!dictc::WriteDictionary(entries, options, base + ".key", base + ".atx", error))
        return Fail(error);
    std::fprintf(stderr, "dictc: %s.key: %zu words (%zu source lines, %zu skipped)\n", base.c_str(),
                 entries.size(), report.lines, report.skipped);
    if (droppedSounds != 0)
        std::fprintf(stderr, "dictc: %zu sounds left out (unreadable, or longer than %zu bytes)\n",
                     droppedSounds, dictc::kMaxEntryBytes);

    if (!themesPath.empty())
    {
        // The main pair is already written at this point, so a failure in the themes leaves the
        // new .key and .atx in place.
        if (!ReadFile(themesPath, text))
            return Fail("cannot read " + themesPath);
        dictc::CSourceReport themeReport;
        const std::vector<dictc::CThemeSource> themes =
            dictc::ParseThemeSource(text, wordCodePage, themeReport);
        std::size_t dropped = 0;
        const std::vector<dictc::CEntrySource> themeEntries =
            dictc::MakeThemeEntries(themes, entries, options.storedId, dropped);
        // Themes share the id, codec, words per block and fonts of the dictionary. Tokens are off
        // since theme entries are binary.
        dictc::CWriterOptions themeOptions = options;
        themeOptions.displayName.clear();
        themeOptions.tokenizeRtf = false;
        if (!dictc::WriteDictionary(themeEntries, themeOptions, base + ".tky", base + ".tax",
                                    error))
            return Fail(error);
        std::fprintf(stderr, "dictc: %s.tky: %zu themes (%zu theme words not stored)\n",
                     base.c_str(), themeEntries.size(), dropped);
    }
    return 0;
}
