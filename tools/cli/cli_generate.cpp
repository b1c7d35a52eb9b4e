// crucinet-cli generate: imports a word list, runs the new-crossword request
// of the document headless and saves the result as a *.cnq document; with
// --count, a batch of them on worker processes.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "cli_document.h"
#include "command.h"
#include "crossword/figures.h"
#include "dict/chartable.h"
#include "lang/stringids.h"
#include "nls/nls.h"
#include "wordlist/textimport.h"

namespace
{

const char* const kUsage =
    "--words FILE [--language CODE] [--type classic|number|fillin|wordsearch|0-3] "
    "[--size X,Y,Z] [--minutes M | --seconds S] [--random | --mode random|sequential|best] "
    "[--tries N] [--steps N] [--search-word WORD] [--seed N] [--yes] "
    "[--count N [--jobs J] [--unique] [--export FORMAT]] --out FILE.cnq";

int Usage(const std::string& why)
{
    std::fprintf(stderr, "crucinet-cli generate: %s\nusage: crucinet-cli generate %s\n",
                 why.c_str(), kUsage);
    return cli::eExitUsage;
}

// Ctrl+C acts as the Stop command: the run ends with the best crossword found
// so far, which is saved; a second Ctrl+C ends the program.
std::atomic<CCrucinetDoc*> g_running{nullptr};

extern "C" void OnInterrupt(int)
{
    std::signal(SIGINT, SIG_DFL);
    if (CCrucinetDoc* doc = g_running.load())
        doc->RequestStop();
}

// Runs the requested generation; Ctrl+C stops it as Esc does in the
// program and keeps the best crossword so far.
template <class Host> void RunStoppable(Host& host, CCrucinetDoc& doc)
{
    g_running = &doc;
    std::signal(SIGINT, OnInterrupt);
    host.RunGeneration(doc);
    std::signal(SIGINT, SIG_DFL);
    g_running = nullptr;
}

// A decimal number such as 0.25; no exponent, no hexadecimal, no infinity.
bool ParseSeconds(const std::string& text, double& out)
{
    if (text.empty() || text.size() > 20 ||
        text.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(text.begin(), text.end(), '.') > 1 || text == ".")
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end != nullptr && *end == '\0' && out > 0 && out <= 60000;
}

bool ParseInt(const std::string& text, long long low, long long high, long long& out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && end != nullptr && *end == '\0' && out >= low && out <= high;
}

struct COptions
{
    std::string words;
    std::string out;
    int language = 0;
    TCNType type = eTypeClassic;
    int size[3] = {5, 5, 5}; // x, y, z
    long long minutes = 5;
    bool minutesGiven = false;
    double seconds = 0; // 0: the minutes hold
    bool random = false;
    std::string mode; // "", random, sequential, best
    long long tries = 0;
    long long steps = -1; // -1: as the tries and the time say
    std::optional<std::string> searchWord;
    std::optional<uint32_t> seed;
    bool yes = false;
    // a batch: NAME-1.cnq ... NAME-N.cnq
    long long count = 0;
    long long jobs = 0; // 0: one per core
    bool unique = false;
    std::string exportFormat;
};

// Reads at most limit + 1 bytes, so a larger file, or an endless stream such
// as /dev/zero, is known to be too large without being held whole.
bool ReadFile(const std::string& path, std::size_t limit, std::string& bytes)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    bytes.clear();
    std::vector<char> buffer(1 << 16);
    while (bytes.size() <= limit)
    {
        f.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const std::size_t got = static_cast<std::size_t>(f.gcount());
        if (got == 0)
            break;
        bytes.append(buffer.data(), std::min(got, limit + 1 - bytes.size()));
    }
    return !f.bad();
}

constexpr long long kMaxCount = 10000;
constexpr long long kMaxJobs = 256;

// The formats of `crucinet-cli export`; each file takes its format's name as
// its extension.
const char* ExportExtension(const std::string& format)
{
    for (const char* f : {"pdf", "svg", "png", "ipuz", "puz", "html"})
        if (format == f)
            return f;
    return nullptr;
}

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

bool IsDirectory(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// NAME.cnq -> NAME-k plus the extension.
std::string PuzzlePath(const std::string& out, long long k, const std::string& extension)
{
    return out.substr(0, out.size() - 4) + "-" + std::to_string(k) + "." + extension;
}

// Seed of puzzle k of a batch: a mix (splitmix64) of the batch's seed and k
// alone, so a puzzle does not depend on which worker makes it, or when.
uint32_t PuzzleSeed(uint32_t batchSeed, long long k)
{
    uint64_t z = (uint64_t{batchSeed} << 32 | static_cast<uint32_t>(k)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Puzzle k in a worker process: the document holds the imported list;
// `used` are the puzzle words it must leave out. Prints the puzzle's line
// and answers the exit status of the worker.
int MakePuzzle(const COptions& o, cli::CCliHost& host, CCrucinetDoc& doc, long long k,
               uint32_t seed, const std::set<std::string>& used)
{
    const auto start = std::chrono::steady_clock::now();
    const std::string path = PuzzlePath(o.out, k, "cnq");
    CWordList& list = doc.WordList();
    for (int row = list.Count() - 1; row >= 0 && !used.empty(); --row)
        if (used.count(list.Puzzleword(row)) != 0)
            list.Remove(row);
    host.m_options.m_seed = seed;
    if (!host.RequestNew())
        return cli::eExitNotFound;
    RunStoppable(host, doc);
    CCW* cw = doc.GetCrossword();
    if (cw == nullptr)
        return cli::eExitNotFound;
    host.m_activeTab = host.FirstCrosswordTab();
    if (!doc.OnSaveDocument(path))
        return cli::eExitNotFound;
    if (!o.exportFormat.empty())
    {
        const std::string page = PuzzlePath(o.out, k, ExportExtension(o.exportFormat));
        for (const cli::CCommand& c : cli::Commands())
            if (std::string(c.name) == "export" &&
                c.run({path, "--format", o.exportFormat, "--out", page}) != cli::eExitOk)
            {
                std::fprintf(stderr, "%s: cannot be exported as %s\n", path.c_str(),
                             o.exportFormat.c_str());
                return cli::eExitNotFound;
            }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const CCWFigures f = CNPuzzleFigures(*cw);
    std::string line = path + ": " + std::to_string(f.m_words) + " words, density " +
                       CNTenthsText(f.m_densityTenths) + "%, " +
                       CNTenthsText(static_cast<int>(std::lround(seconds * 10))) + " s, seed " +
                       std::to_string(seed);
    if (o.mode == "best")
        line += ", try " + std::to_string(doc.LastBestTry());
    std::printf("%s\n", line.c_str());
    return cli::eExitOk;
}

volatile std::sig_atomic_t g_batchStopped = 0;

// Ctrl+C reaches the workers too, which stop and keep their best; the batch
// starts no further puzzle.
extern "C" void OnBatchInterrupt(int)
{
    g_batchStopped = 1;
}

// The puzzle words of a document file; false when it cannot be read.
bool PuzzleWordsOf(const std::string& path, std::set<std::string>& words)
{
    const auto open = cli::OpenDocument(path);
    if (!open)
        return false;
    CCW& cw = *open->m_doc.GetCrossword();
    for (int i = 0; i < cw.WordsCount(); ++i)
    {
        unsigned char* text = nullptr;
        const int length = cw.GetCWWord(i, &text);
        if (text != nullptr && length > 0)
            words.insert(
                std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
    }
    return true;
}

// The puzzles of --count, each in a worker process of its own (the export
// needs a GUI application object of its own; a process also keeps a worker's
// crash to its puzzle). With --unique, puzzle k needs the words of 1 ... k-1,
// so they are made one after another.
int RunBatch(const COptions& o, cli::CCliHost& host, CCrucinetDoc& doc)
{
    const auto start = std::chrono::steady_clock::now();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    long long jobs = o.jobs > 0 ? o.jobs : cores;
    if (o.unique && jobs > 1)
    {
        if (o.jobs > 1)
            std::fprintf(stderr, "--unique: each puzzle needs the words of those before it, so "
                                 "they are made one after another\n");
        jobs = 1;
    }
    const uint32_t batchSeed = o.seed ? *o.seed : std::random_device{}();
    std::signal(SIGINT, OnBatchInterrupt);

    std::map<pid_t, long long> running;
    std::vector<bool> made(static_cast<std::size_t>(o.count) + 1, false);
    std::set<std::string> used;
    long long next = 1;
    for (;;)
    {
        while (g_batchStopped == 0 && next <= o.count &&
               static_cast<long long>(running.size()) < jobs)
        {
            const long long k = next++;
            std::fflush(stdout);
            std::fflush(stderr);
            const pid_t pid = ::fork();
            if (pid == 0)
            {
                std::signal(SIGINT, SIG_DFL);
                int status = cli::eExitNotFound;
                try
                {
                    status = MakePuzzle(o, host, doc, k, PuzzleSeed(batchSeed, k), used);
                }
                catch (const std::exception& e)
                {
                    std::fprintf(stderr, "%s: %s\n", PuzzlePath(o.out, k, "cnq").c_str(), e.what());
                }
                std::fflush(stdout);
                std::fflush(stderr);
                ::_exit(status);
            }
            if (pid < 0)
                std::fprintf(stderr, "%s: no worker process could start\n",
                             PuzzlePath(o.out, k, "cnq").c_str());
            else
                running[pid] = k;
        }
        if (running.empty())
            break;
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        const auto it = running.find(pid);
        if (it == running.end())
            continue;
        const long long k = it->second;
        running.erase(it);
        bool ok = WIFEXITED(status) && WEXITSTATUS(status) == cli::eExitOk;
        // the words of a puzzle are known from its file alone
        if (ok && o.unique)
            ok = PuzzleWordsOf(PuzzlePath(o.out, k, "cnq"), used);
        made[static_cast<std::size_t>(k)] = ok;
        if (!ok)
            std::printf("%s: not made\n", PuzzlePath(o.out, k, "cnq").c_str());
    }
    std::signal(SIGINT, SIG_DFL);

    std::string missing;
    long long count = 0;
    for (long long k = 1; k <= o.count; ++k)
    {
        if (made[static_cast<std::size_t>(k)])
            ++count;
        else
            missing += (missing.empty() ? "" : ", ") + PuzzlePath(o.out, k, "cnq");
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld of %lld puzzles made in %s s on %lld %s (batch seed %u)\n", count, o.count,
                CNTenthsText(static_cast<int>(std::lround(seconds * 10))).c_str(), jobs,
                jobs == 1 ? "job" : "jobs", batchSeed);
    if (!missing.empty())
        std::printf("not made: %s\n", missing.c_str());
    return count == o.count ? cli::eExitOk : cli::eExitNotFound;
}

int Generate(const std::vector<std::string>& args)
{
    COptions o;
    const CNLanguage* english = NlsLanguageByLcid(1033);
    o.language = english != nullptr ? english->code : 2;
    // Values out of the option pane's ranges get the pane's own messages.
    cli::CCliHost host(false);
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : std::string();
        long long n = 0;
        if (a == "--random" || a == "--yes" || a == "--unique")
        {
            (a == "--random" ? o.random : a == "--yes" ? o.yes : o.unique) = true;
            continue;
        }
        if (!hasValue)
            return Usage("missing value or unknown option " + a);
        else if (a == "--words")
            o.words = value;
        else if (a == "--out")
            o.out = value;
        else if (a == "--language")
        {
            const CNLanguage* lang =
                ParseInt(value, 1, 30, n) ? NlsLanguageByCode(static_cast<int>(n)) : nullptr;
            if (lang == nullptr || lang->lcid == kNlsNoLocale)
                return Usage("--language takes a language code 1-30 with a locale");
            o.language = static_cast<int>(n);
        }
        else if (a == "--type")
        {
            const char* names[] = {"classic", "number", "fillin", "wordsearch"};
            int t = -1;
            for (int k = 0; k < 4; ++k)
                if (value == names[k] || value == std::to_string(k))
                    t = k;
            if (t < 0)
                return Usage("--type takes classic, number, fillin, wordsearch or 0-3");
            o.type = static_cast<TCNType>(t);
        }
        else if (a == "--size")
        {
            std::vector<std::string> parts(1);
            for (char c : value)
                if (c == ',')
                    parts.emplace_back();
                else
                    parts.back() += c;
            if (parts.size() != 3)
                return Usage("--size takes X,Y,Z");
            for (int k = 0; k < 3; ++k)
            {
                if (!ParseInt(parts[static_cast<size_t>(k)], 1, kCNMaxSide, n))
                {
                    std::fprintf(stderr, "%s\n", host.Text(eStrSizeX + k).c_str());
                    return Usage("--size takes three numbers 1-" + std::to_string(kCNMaxSide));
                }
                o.size[k] = static_cast<int>(n);
            }
        }
        else if (a == "--minutes")
        {
            if (!ParseInt(value, 1, 1000, o.minutes))
            {
                std::fprintf(stderr, "%s\n", host.Text(eStrMinutes).c_str());
                return Usage("--minutes takes 1-1000");
            }
            o.minutesGiven = true;
        }
        else if (a == "--seconds")
        {
            if (!ParseSeconds(value, o.seconds))
                return Usage("--seconds takes a number of seconds above 0 and up to 60000, "
                             "such as 0.5");
        }
        else if (a == "--mode")
        {
            if (value != "random" && value != "sequential" && value != "best")
                return Usage("--mode takes random, sequential or best");
            o.mode = value;
        }
        else if (a == "--tries")
        {
            if (!ParseInt(value, 1, 1000000000, o.tries))
                return Usage("--tries takes a number 1-1000000000");
        }
        else if (a == "--steps")
        {
            if (!ParseInt(value, 0, 1000000000, o.steps))
                return Usage("--steps takes a number 0-1000000000");
        }
        else if (a == "--count")
        {
            if (!ParseInt(value, 1, kMaxCount, o.count))
                return Usage("--count takes a number 1-" + std::to_string(kMaxCount));
        }
        else if (a == "--jobs")
        {
            if (!ParseInt(value, 1, kMaxJobs, o.jobs))
                return Usage("--jobs takes a number 1-" + std::to_string(kMaxJobs));
        }
        else if (a == "--export")
        {
            if (ExportExtension(value) == nullptr)
                return Usage("--export takes pdf, svg, png, ipuz, puz or html");
            o.exportFormat = value;
        }
        else if (a == "--search-word")
            o.searchWord = value;
        else if (a == "--seed")
        {
            if (!ParseInt(value, 0, UINT32_MAX, n))
                return Usage("--seed takes a number 0-4294967295");
            o.seed = static_cast<uint32_t>(n);
        }
        else
            return Usage("unknown option " + a);
        ++i;
    }
    if (o.words.empty() || o.out.empty())
        return Usage("--words and --out are required");
    // Number crosswords and word searches never carry a search word.
    if (o.searchWord && (o.type == eTypeZahlen || o.type == eTypeKreuz))
        return Usage("--search-word goes with --type classic or fillin only");
    if (o.minutesGiven && o.seconds > 0)
        return Usage("--minutes and --seconds are two ways of one time limit; give one");
    if (o.random && !o.mode.empty() && o.mode != "random")
        return Usage("--random asks for the random search; it cannot go with --mode " + o.mode);
    if (o.tries > 0 && o.mode != "best")
        return Usage("--tries counts the tries of --mode best");
    if (o.steps >= 0 && o.mode != "best")
        return Usage("--steps counts the repair steps of --mode best");
    if (o.count == 0 && (o.jobs > 0 || o.unique || !o.exportFormat.empty()))
        return Usage("--jobs, --unique and --export go with --count");
    if (o.count > 0 && !EndsWith(o.out, ".cnq"))
        return Usage("with --count, --out names the files as DIR/NAME.cnq");
    if (o.count > 0 && !IsDirectory(DirectoryOf(o.out)))
        return Usage("the directory of " + o.out + " does not exist");
    const bool best = o.mode == "best";
    if (o.mode == "random")
        o.random = true;

    const CNLanguage* lang = NlsLanguageByCode(o.language);
    const uint32_t lcid = lang->lcid;
    const unsigned codePage = NlsCodePageOfLcid(lcid);

    CDocumentSettings settings;
    GenerationSettings& s = settings.m_generation;
    s.m_sizeX = o.size[0];
    s.m_sizeY = o.size[1];
    s.m_sizeZ = o.size[2];
    // Fractional seconds go to the generator's own clock; the settings keep
    // whole seconds, rounded up, so they never end the run first.
    s.m_timeLimit = s.m_bigTimeLimit = o.seconds > 0 ? static_cast<int32_t>(std::ceil(o.seconds))
                                                     : static_cast<int32_t>(o.minutes * 60);
    s.m_type = o.type;
    s.m_sequential = !o.random;
    settings.m_searchMode = best ? SEARCH_MODE_BEST : SEARCH_MODE_BY_FLAG;
    if (o.searchWord)
    {
        if (!NlsFromUtf8(*o.searchWord, codePage, s.m_searchWord))
            return Usage("the search word has characters the language's code page cannot hold");
        s.m_searchWordMode = s.m_searchWord.empty() ? 0 : 2;
    }

    std::string bytes;
    if (!ReadFile(o.words, kMaxImportBytes, bytes))
    {
        std::fprintf(stderr, "%s: cannot be read\n", o.words.c_str());
        return cli::eExitUsage;
    }

    host.m_answerYes = o.yes;
    host.m_fixedWordLcid = lcid; // an import fixes the word locale
    // A fixed word locale stands for the dictionary: its font is Arial in
    // the character set of the language's code page.
    CFontRecord font;
    font.m_charSet = static_cast<uint8_t>(CharsetOfCodePage(static_cast<int>(codePage)));
    host.m_dictionaryFont = font;
    CCharTable table;
    if (!table.Load(CNProgramDirectory() + "Crucinet.ch"))
        table.Load(CNDataDirectory() + "Crucinet.ch");
    table.ByteLists(o.language, host.m_deriveFrom, host.m_deriveTo);

    CCrucinetDoc doc(host, &settings);
    host.SetDocument(&doc);
    // the run options of the request the program would make
    host.m_options.m_placementPauseMs = 0;
    host.m_options.m_lowPriority = false;
    host.m_options.m_seed = o.seed;
    host.m_options.m_searchSeconds = o.seconds;
    host.m_options.m_tries = static_cast<int>(o.tries);
    host.m_options.m_steps = static_cast<int>(o.steps);

    // the text import
    const CImportResult import = ImportWordListText(bytes, lcid);
    const CImportVerdict verdict = ImportVerdict(import);
    const auto tell = [&host, &verdict]
    {
        for (const CImportMessage& message : verdict.m_messages)
            host.Message(static_cast<int>(message.m_id), eMsgOk, message.m_values);
    };
    if (verdict.m_refused)
    {
        tell();
        return cli::eExitUsage;
    }
    // what the dialog of the program would say it found
    std::fprintf(
        stderr, "%s: %s (%s)\n", o.words.c_str(),
        host.Text(static_cast<int>(ImportFormName(import.form))).c_str(),
        host.Text(static_cast<int>(ImportEncodingName(import.utf8, import.ascii))).c_str());
    doc.WordList().Append(import.rows);
    if (import.HasPuzzlewordColumn())
        host.Message(eStrImportDone, eMsgOk, {import.MessageCount()});
    else if (!import.HasHeader())
    {
        // A list without a header line has no place for puzzle words: they
        // are derived, as the program's --import does, or the list could
        // never make a crossword.
        host.Message(eStrImportDone, eMsgOk, {import.MessageCount()});
        host.PuzzlewordDialog(static_cast<int>(import.rows.size()));
    }
    else
    {
        const std::string question =
            host.Text(eStrImportDone, {import.MessageCount()}) + " " + host.Text(eStrImportDerive);
        std::fprintf(stderr, "%s [%s]\n", question.c_str(), o.yes ? "Yes" : "No");
        if (o.yes)
            host.PuzzlewordDialog(static_cast<int>(import.rows.size()));
    }
    tell();

    if (o.count > 0)
        return RunBatch(o, host, doc);
    if (!host.RequestNew())
        return cli::eExitNotFound;
    RunStoppable(host, doc);
    if (doc.GetCrossword() == nullptr)
        return cli::eExitNotFound;
    // The document opens on the puzzle, not on the preview that shows every
    // answer.
    host.m_activeTab = host.FirstCrosswordTab();
    if (!doc.OnSaveDocument(o.out))
        return cli::eExitUsage;
    std::fprintf(stderr, "%s: %d words\n", o.out.c_str(), doc.GetCrossword()->WordsCount());
    return cli::eExitOk;
}

const bool kRegistered = cli::RegisterCommand({"generate", kUsage, Generate});

} // namespace
