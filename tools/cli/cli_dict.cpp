// crucinet-cli dict FILE.key SUBCOMMAND [ARG]: inspects a dictionary.
#include "cli_files.h"
#include "command.h"

#include "dict/catalog.h"
#include "dict/dictid.h"
#include "dict/entrypage.h"
#include "dict/nlsadapter.h"
#include "dict/profile.h"
#include "dict/services.h"
#include "exportformats/jsonstring.h"
#include "nls/nls.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

// Answers questions about one dictionary file from the command line. Run checks the subcommand and
// the argument count before any file is opened, hands "page" and "info" to functions of their own,
// and serves the rest from one opened CDictionaryServices. Results go to standard output and
// explanations to standard error, while the exit code tells wrong usage or an unopenable
// dictionary from an item that is not there. Dictionary text is 8-bit and passes through Utf8 with
// the word or the translation code page before it is printed; only "entry" writes its bytes
// unchanged.
const char* const kUsage =
    "FILE.key info | word N | find TEXT | describe N | senses N | themes | theme N | entry N | "
    "page N --out FILE.html";

// Returns the exit code so that a caller can print the reason and leave in one statement.
int Usage(const char* why)
{
    std::fprintf(stderr, "crucinet-cli dict: %s\nusage: crucinet-cli dict %s\n", why, kUsage);
    return cli::eExitUsage;
}

// 8-bit text in a code page as UTF-8; bytes without a character become U+FFFD.
std::string Utf8(const std::string& bytes, int codePage)
{
    std::string out;
    // The whole text is tried first; only if that fails is it converted byte by byte, so one bad
    // byte costs one U+FFFD and not the entire text.
    if (NlsToUtf8(bytes, static_cast<unsigned>(codePage), out))
        return out;
    // Drops whatever the failed attempt may have left, which would otherwise stand in front of the
    // bytewise result.
    out.clear();
    for (char c : bytes)
    {
        std::string one;
        if (NlsToUtf8(std::string(1, c), static_cast<unsigned>(codePage), one))
            out += one;
        else
            out += "\xEF\xBF\xBD";
    }
    return out;
}

// A decimal item number; false for anything else.
bool ParseNumber(const std::string& text, long long& out)
{
    // strtoll would stop at once on an empty text with *end at the terminator, and the text would
    // pass as 0.
    if (text.empty())
        return false;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    // "12x" fails because end stops at the x. A sign is accepted: "-3" parses, and the range
    // checks of the callers turn it down.
    return errno == 0 && end != nullptr && *end == '\0';
}

int Info(const std::string& keyPath)
{
    CKeyFile key;
    if (!key.Open(keyPath))
    {
        std::fprintf(stderr, "crucinet-cli dict: cannot open %s\n", keyPath.c_str());
        return cli::eExitUsage;
    }
    CAtxFile atx;
    // The atx file next to the key file is optional: without it displayName is empty and
    // listingLevel is null.
    const bool haveAtx = atx.Open(CDictCatalog::SiblingPath(keyPath, "atx"));
    const int id = key.DictionaryId();
    // The code page is derived in steps from the dictionary id: translation language, then its
    // locale, then the locale's code page.
    const int translationCodePage =
        dict::CodePageOfLocale(dict::LanguageLocale(dict::TranslationLanguageOfId(id)));
    std::printf(
        "{\"id\": %d, \"wordLanguage\": %d, \"translationLanguage\": %d, \"catalogName\": %s, "
        "\"displayName\": %s, \"listed\": %s, \"listingLevel\": %s, \"wordCount\": %u, "
        "\"wordsPerBlock\": %u}\n",
        id, dict::WordLanguageOfId(id), dict::TranslationLanguageOfId(id),
        JsonString(Utf8(CDictCatalog::CatalogNameOf(keyPath), translationCodePage)).c_str(),
        JsonString(Utf8(haveAtx ? atx.DisplayName() : std::string(), translationCodePage)).c_str(),
        CDictCatalog::IsListed(keyPath) ? "true" : "false",
        haveAtx ? std::to_string(atx.ListingLevel()).c_str() : "null", key.WordCount(),
        key.WordsPerBlock());
    return cli::eExitOk;
}

// page N --out FILE.html: the entry page of word N as the program shows it.
int Page(const std::vector<std::string>& args)
{
    long long number = 0;
    // The key file and the subcommand count too: in "FILE.key page 12 --out x.html" the number is
    // args[2] and the path args[4], so --out has a fixed place.
    if (args.size() != 5 || args[3] != "--out")
        return Usage("page needs a word number and --out FILE.html");
    if (!ParseNumber(args[2], number))
        return Usage(("not a number: '" + args[2] + "'").c_str());
    CHeadlessProfile profile;
    CDictionaryServices services(profile, std::string());
    if (!services.OpenDictionary(args[0]))
    {
        std::fprintf(stderr, "crucinet-cli dict: cannot open the dictionary %s\n", args[0].c_str());
        return cli::eExitUsage;
    }
    // Word numbers start at 1. The count is widened to long long so that a negative number
    // compares as negative.
    if (number < 1 || number > static_cast<long long>(services.KeyFile()->WordCount()))
    {
        std::fprintf(stderr, "crucinet-cli dict: no word %lld\n", number);
        return cli::eExitNotFound;
    }
    const std::optional<std::string> page = dict::MakeEntryPage(services, number);
    if (!page)
    {
        std::fprintf(stderr,
                     "crucinet-cli dict: word %lld has no senses (the page is about:blank)\n",
                     number);
        return cli::eExitNotFound;
    }
    std::string error;
    if (!cli::WriteFileAtomically(args[4], *page, error))
    {
        std::fprintf(stderr, "crucinet-cli dict: %s\n", error.c_str());
        return cli::eExitNotFound;
    }
    return cli::eExitOk;
}

int Run(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return Usage("expected a key file and a subcommand");
    const std::string& keyPath = args[0];
    const std::string& sub = args[1];
    if (sub == "page")
        return Page(args);
    const bool takesArg = sub == "word" || sub == "find" || sub == "describe" || sub == "senses" ||
                          sub == "theme" || sub == "entry";
    if (sub != "info" && sub != "themes" && !takesArg)
        return Usage(("unknown subcommand '" + sub + "'").c_str());
    // Key file and subcommand make two, an argument three; a search text with spaces must
    // therefore arrive as a single argument.
    if (args.size() != (takesArg ? 3u : 2u))
        return Usage(("wrong number of arguments for '" + sub + "'").c_str());
    if (sub == "info")
        return Info(keyPath);

    long long number = 0;
    // The argument of "find" is text and is not parsed. For "find" and "themes" number stays 0,
    // which makes inRange below false.
    if (takesArg && sub != "find" && !ParseNumber(args[2], number))
        return Usage(("not a number: '" + args[2] + "'").c_str());

    CHeadlessProfile profile;
    CDictionaryServices services(profile, std::string());
    if (!services.OpenDictionary(keyPath))
    {
        std::fprintf(stderr, "crucinet-cli dict: cannot open the dictionary %s\n", keyPath.c_str());
        return cli::eExitUsage;
    }
    const int wordCodePage = services.WordCodePage();
    const int translationCodePage = services.TranslationCodePage();
    const bool inRange = number >= 1 && number <= static_cast<long long>(services.WordCount());

    if (sub == "word")
    {
        std::string word;
        if (!inRange || !services.KeyFile()->GetWord(number, word))
            return cli::eExitNotFound;
        std::printf("%s\n", Utf8(word, wordCodePage).c_str());
        return cli::eExitOk;
    }
    if (sub == "find")
    {
        std::string text;
        // The typed UTF-8 must be brought into the dictionary's own code page before the search; a
        // text that does not fit it counts as not found.
        if (!NlsFromUtf8(args[2], static_cast<unsigned>(wordCodePage), text))
        {
            std::fprintf(
                stderr,
                "crucinet-cli dict: the text has characters the dictionary's code page lacks\n");
            return cli::eExitNotFound;
        }
        const std::uint32_t found = services.FindWord(text);
        // The number is printed even when it is 0, so a failed search shows both in the output and
        // in the exit code.
        std::printf("%u\n", found);
        return found == 0 ? cli::eExitNotFound : cli::eExitOk;
    }
    if (sub == "describe" || sub == "senses" || sub == "entry")
    {
        // Entry is asked only for a number in range. An empty entry ends "describe" and "senses"
        // as not found as well, before their own lookups.
        const std::vector<unsigned char> entry =
            inRange ? services.Entry(number) : std::vector<unsigned char>();
        if (entry.empty())
            return cli::eExitNotFound;
        if (sub == "entry")
        {
            // Written by length and without a newline, because the bytes may include zeros and
            // must come out exactly as stored.
            std::fwrite(entry.data(), 1, entry.size(), stdout);
            return cli::eExitOk;
        }
        if (sub == "describe")
        {
            std::printf("%s\n", Utf8(services.Description(number), translationCodePage).c_str());
            return cli::eExitOk;
        }
        const std::vector<std::string> senses = services.Senses(number);
        // Builds a JSON array by hand: two senses give ["a", "b"], none gives [].
        std::string out = "[";
        for (std::size_t i = 0; i < senses.size(); ++i)
            out += (i == 0 ? "" : ", ") + JsonString(Utf8(senses[i], translationCodePage));
        std::printf("%s]\n", out.c_str());
        return cli::eExitOk;
    }
    // Only "themes" and "theme" get this far.
    if (!services.HasThemes())
        return cli::eExitNotFound;
    if (sub == "themes")
    {
        // Theme names are converted with the word code page, unlike descriptions and senses, which
        // use the translation one.
        for (std::uint32_t n = 1; n <= services.ThemeCount(); ++n)
            std::printf("%s\n", Utf8(services.ThemeName(n), wordCodePage).c_str());
        return cli::eExitOk;
    }
    // theme N
    if (number < 1 || number > static_cast<long long>(services.ThemeCount()))
        return cli::eExitNotFound;
    for (std::uint16_t w : services.ThemeWords(number))
        std::printf("%u\n", static_cast<unsigned>(w));
    return cli::eExitOk;
}

// The initializer does the registering as the program loads; the variable only gives the call a
// place to run.
const bool kRegistered = cli::RegisterCommand({"dict", kUsage, Run});

} // namespace
