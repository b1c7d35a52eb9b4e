// crucinet-cli voice KEY find|url|fetch WORD [--base URL] [--out FILE.wav]:
// looks a word up in a voice index and gets its sound, with the same code as
// the program's speaker link.
#include "cli_files.h"
#include "command.h"

#include "dict/voicesource.h"
#include "dict/wavecheck.h"
#include "nls/nls.h"
#include "voicenet/soundfetch.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>
#include <string>

namespace
{

const char* const kUsage = "VOICE.key find WORD | url WORD [--base URL] | "
                           "fetch WORD [--base URL] --out FILE.wav";

// For mistakes in the call: gives the reason and the usage text, and returns the exit status to
// hand on.
int Usage(const std::string& why)
{
    std::fprintf(stderr, "crucinet-cli voice: %s\nusage: crucinet-cli voice %s\n", why.c_str(),
                 kUsage);
    return cli::eExitUsage;
}

// Also serves for failed downloads, sounds that are no WAV and output that cannot be written, so
// its exit status means more than a missing word.
int NotFound(const std::string& why)
{
    std::fprintf(stderr, "crucinet-cli voice: %s\n", why.c_str());
    return cli::eExitNotFound;
}

// base is never empty by default, so haveBase records whether --base was really given; find needs
// that to refuse it.
struct COptions
{
    std::string keyPath, sub, word, base = dict::kDefaultVoiceBase, out;
    bool haveBase = false;
};

// Parses the arguments; an empty answer means they are sound.
std::string ParseArgs(const std::vector<std::string>& args, COptions& o)
{
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        if (args[i] == "--base" || args[i] == "--out")
        {
            // The next argument is taken as the value whatever it looks like: "--out --base" sets
            // the output name to "--base". When an option is repeated the last value wins.
            if (i + 1 >= args.size())
                return "option " + args[i] + " needs a value";
            const bool base = args[i] == "--base";
            (base ? o.base : o.out) = args[i + 1];
            o.haveBase = o.haveBase || base;
            ++i;
        }
        else if (args[i].size() > 1 && args[i][0] == '-' && args[i][1] == '-')
            return "unknown option " + args[i];
        else
            positional.push_back(args[i]);
    }
    if (positional.size() != 3)
        return "expected a voice key file, a subcommand and a word";
    o.keyPath = positional[0];
    o.sub = positional[1];
    o.word = positional[2];
    if (o.sub != "find" && o.sub != "url" && o.sub != "fetch")
        return "unknown subcommand '" + o.sub + "'";
    // The test is for an empty name, so an explicit empty --out counts as missing too.
    if (o.sub == "fetch" && o.out.empty())
        return "fetch needs --out FILE.wav";
    if (o.sub != "fetch" && !o.out.empty())
        return "--out belongs to fetch";
    if (o.sub == "find" && o.haveBase)
        return "--base belongs to url and fetch";
    // Checks the default base as well as a given one. find is left out because it prints no
    // address.
    if (o.sub != "find" && dict::CleanBaseAddress(o.base).empty())
        return "the base address is not an http or https address: " + o.base;
    return {};
}

// Downloads address with the program's hardened fetch; the sound or a reason.
bool Download(const std::string& address, QByteArray& sound, std::string& reason)
{
    // QCoreApplication keeps references to argc and argv for as long as it lives, so they are
    // static and not locals of one call.
    static int argc = 1;
    static char name[] = "crucinet-cli";
    static char* argv[] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app;
    // An application that already exists is used as it is. One made here is declared before the
    // fetch and the loop, so it is destroyed after them.
    if (QCoreApplication::instance() == nullptr)
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Crucinet"));

    CSoundFetch fetch;
    QEventLoop loop;
    EFetchFailure result = EFetchFailure::eNone;
    QString detail;
    // The handler writes to locals through references. That holds because fetch is a local too,
    // and its connections end with it.
    QObject::connect(&fetch, &CSoundFetch::Finished,
                     [&](const QByteArray& bytes, EFetchFailure failure, const QString& text)
                     {
                         sound = bytes;
                         result = failure;
                         detail = text;
                         loop.quit();
                     });
    EFetchFailure refused = EFetchFailure::eNone;
    // A refused address returns before the loop starts; with no transfer under way nothing would
    // end the loop.
    if (!fetch.Start(QString::fromStdString(address), &refused))
    {
        reason = FetchFailureText(refused, QString()).toStdString();
        return false;
    }
    // Blocks here until the Finished handler calls quit, which makes the asynchronous fetch a
    // plain call for Run.
    loop.exec();
    reason = FetchFailureText(result, detail).toStdString();
    return result == EFetchFailure::eNone;
}

// Parses the arguments, opens the index, looks the word up and then branches by subcommand.
// Results go to stdout and reasons to stderr.
int Run(const std::vector<std::string>& args)
{
    COptions o;
    const std::string bad = ParseArgs(args, o);
    if (!bad.empty())
        return Usage(bad);

    CVoiceSource voice;
    if (!voice.OpenIndex(o.keyPath, o.base))
    {
        std::fprintf(stderr, "crucinet-cli voice: cannot open the voice index %s\n",
                     o.keyPath.c_str());
        return cli::eExitUsage;
    }
    std::string word;
    // The index is searched in the code page of its own locale, so the UTF-8 word from the command
    // line is converted first. A character that page lacks ends the command instead of being
    // replaced.
    const unsigned codePage = NlsCodePageOfLcid(static_cast<std::uint32_t>(voice.WordLocale()));
    if (!NlsFromUtf8(o.word, codePage, word))
    {
        std::fprintf(stderr,
                     "crucinet-cli voice: the word has characters the voice index's code page "
                     "(%u) lacks\n",
                     codePage);
        return cli::eExitUsage;
    }

    const long long r = voice.FindPronunciation(word);
    // Zero and negative answers both count as no entry; just a positive one is narrowed to the
    // 32-bit entry number.
    if (r <= 0)
    {
        // find gives its answer on stdout even for a miss, besides the message on stderr and the
        // not-found status.
        if (o.sub == "find")
            std::printf("none\n");
        return NotFound("no pronunciation of '" + o.word + "'");
    }
    const auto number = static_cast<std::uint32_t>(r);
    // The file number kind is the starting value and holds if EntryKind does not set another.
    CVoiceSource::EEntryKind kind = CVoiceSource::eEntryFileNumber;
    voice.EntryKind(number, kind);
    const CVoiceSource::CSoundRequest request = voice.Request(number);

    if (o.sub == "find")
    {
        // The file number goes through stoul, so leading zeros are dropped: a text of "00042"
        // would print as "file 42".
        if (kind == CVoiceSource::eEntryEmbedded && request.sound != nullptr)
            std::printf("embedded %zu\n", request.sound->size());
        else
            std::printf("file %lu\n", std::stoul(voice.FileNumberText(number)));
        return cli::eExitOk;
    }
    if (o.sub == "url")
    {
        if (kind == CVoiceSource::eEntryEmbedded)
            return NotFound("the sound of '" + o.word + "' is embedded in the voice index");
        if (request.address.empty())
            return Usage("no address can be made from the base " + o.base);
        std::printf("%s\n", request.address.c_str());
        return cli::eExitOk;
    }

    // fetch
    std::string bytes;
    // A sound held in the index needs no network. It has to pass the WAV check before it is copied
    // for writing.
    if (request.sound != nullptr)
    {
        if (!dict::IsWellFormedWave(request.sound->data(), request.sound->size()))
            return NotFound("the embedded sound is not a WAV sound");
        bytes.assign(request.sound->begin(), request.sound->end());
    }
    else
    {
        QByteArray sound;
        std::string reason;
        if (request.address.empty())
            return Usage("no address can be made from the base " + o.base);
        if (!Download(request.address, sound, reason))
            return NotFound(request.address + ": " + reason);
        std::vector<unsigned char> kept(sound.begin(), sound.end());
        // StoreSound gets the download before the output file is touched, and its refusal is
        // reported as an answer that is not a WAV sound.
        if (!voice.StoreSound(number, kept))
            return NotFound(request.address + ": the answer is not a WAV sound");
        bytes.assign(sound.constData(), static_cast<std::size_t>(sound.size()));
    }
    std::string error;
    // Reached just with a sound that was accepted above, so a failed lookup or download leaves an
    // existing output file as it was.
    if (!cli::WriteFileAtomically(o.out, bytes, error))
        return NotFound(error);
    return cli::eExitOk;
}

const bool kRegistered = cli::RegisterCommand({"voice", kUsage, Run});

} // namespace
