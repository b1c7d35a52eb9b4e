/*
 * Checks the language packs from the choice of a pack for a locale to the formatting of a single
 * text. A locale name yields an ordered list of pack codes, the loader tries the file of each in
 * turn, the parser fills a CLangPack, and CNFormat puts numbers into texts taken from it. The
 * loading tests write small packs into a temporary directory, while the ShippedPacks tests read
 * the real ones through paths set by the build. The shipped packs are held against kPackTextIds,
 * so a text added to the program but not to both packs fails here.
 */
#include "lang/langpack.h"
#include "packtexts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// A fresh directory per test, removed afterwards.
class CTempDir
{
public:
    CTempDir()
    {
        // mkdtemp writes the final name over the six X in place, so it needs a writable buffer and
        // not a temporary or a literal.
        std::string pattern = (fs::temp_directory_path() / "langpackXXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
        // Write creates no directories, so lang/ has to exist before the first pack is written.
        fs::create_directories(m_path / "lang");
    }
    ~CTempDir()
    {
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    // Two copies would own one directory, and the first to go would delete it under the other.
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    // Ends in a slash, so callers append "lang/..." directly.
    std::string Dir() const { return m_path.string() + "/"; }
    void Write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary that closes at the end of the statement, so the text is
        // complete in the file before a loader opens it.
        std::ofstream(m_path / "lang" / name, std::ios::binary) << text;
    }

private:
    fs::path m_path;
};

// Turns a list into one string, so a failed comparison prints the whole order at once: {"GE",
// "EN"} becomes "GE EN", an empty list "".
std::string Join(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& item : v)
        s += (s.empty() ? "" : " ") + item;
    return s;
}

// Counts how many directives a text has, not their kinds: "%d of %d%%" gives 2. A lone '%' at the
// very end is not counted, because the loop needs a character after it.
int CountDirectives(const std::string& s)
{
    int n = 0;
    // Written as i + 1 < size because size() - 1 would wrap around to a huge number for an empty
    // text.
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
    {
        if (s[i] != '%')
            continue;
        if (s[i + 1] == '%')
        {
            // Steps over the second '%' of a pair; otherwise "%%d" would be counted as a directive
            // starting at that second sign.
            ++i;
            continue;
        }
        ++n;
    }
    return n;
}

} // namespace

// The user's own language moves to the front of the fixed order EN GE FR SP IT DU and the others
// keep their places. Codeset and modifier play no part, the region does (de_AT is German, de_BE is
// not), and case is ignored, as "DE_de" shows.
TEST(LangCandidates, OrderFollowsTheUserLanguage)
{
    const std::string german = "GE EN FR SP IT DU";
    const std::string spanish = "SP EN GE FR IT DU";
    const std::string french = "FR EN GE SP IT DU";
    const std::string italian = "IT EN GE FR SP DU";
    const std::string dutch = "DU EN GE FR SP IT";
    const std::string other = "EN GE FR SP IT DU";
    const struct
    {
        const char* locale;
        const std::string& expected;
    } cases[] = {
        {"de_DE.UTF-8", german},
        {"de_AT", german},
        {"de_CH.utf8@euro", german},
        {"de_LI", german},
        {"de", german},
        {"de_BE.UTF-8", other}, // not one of the listed German locales
        {"es_ES.UTF-8", spanish},
        {"es_AR", spanish},
        {"es_PR", spanish},
        {"es_US.UTF-8", other},
        {"fr_FR.UTF-8", french},
        {"fr_CA", french},
        {"fr_MC", french},
        {"fr_SN", other},
        {"it_IT.UTF-8", italian},
        {"it_CH", italian},
        {"nl_NL.UTF-8", dutch},
        {"nl_BE", dutch},
        {"pt_BR.UTF-8", other},
        {"en_US.UTF-8", other},
        {"C", other},
        {"POSIX", other},
        {"", other},
        {"DE_de", german},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Join(CNLanguageCandidates(c.locale)), c.expected) << c.locale;
}

// The variables belong to the whole process, so the test ends with all three unset instead of
// leaving a made-up locale to later tests.
TEST(LangCandidates, UserLocaleComesFromTheEnvironmentInPosixOrder)
{
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(CNUserLocaleName(), "de_DE.UTF-8");
    ::setenv("LC_ALL", "", 1);
    // LC_ALL is set but empty here, which counts as not set, so LC_MESSAGES is asked next.
    EXPECT_EQ(CNUserLocaleName(), "it_IT.UTF-8");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(CNUserLocaleName(), "fr_FR.UTF-8");
    ::unsetenv("LANG");
    ::unsetenv("LC_ALL");
    EXPECT_EQ(CNUserLocaleName(), "C");
}

// The candidates are GE, then EN. The missing GE file is no error as long as a later candidate
// loads.
TEST(LangLoad, GermanUserWithOnlyEnglishGetsEnglish)
{
    CTempDir dir;
    dir.Write("CNLangEN.txt", "@code EN\n51506\tWord\n");
    CLangPack pack;
    EXPECT_EQ(CNLoadLanguagePack(pack, dir.Dir(), "de_DE.UTF-8"), ELangLoad::eLoaded);
    EXPECT_EQ(pack.Code(), "EN");
    // The text has no @id line, so the number 2 has to come from elsewhere than the pack's own
    // lines.
    EXPECT_EQ(pack.LanguageId(), 2);
    EXPECT_EQ(pack.GetString(51506), "Word");
    EXPECT_EQ(pack.Path(), dir.Dir() + "lang/CNLangEN.txt");
}

TEST(LangLoad, FirstCandidateThatLoadsWins)
{
    CTempDir dir;
    dir.Write("CNLangEN.txt", "51506\tWord\n");
    dir.Write("CNLangGE.txt", "51506\tWort\n");
    // One line without a tab spoils the whole pack; its good lines, had it any, would not be used
    // either.
    dir.Write("CNLangIT.txt", "this line is no entry\n");
    CLangPack pack;
    ASSERT_EQ(CNLoadLanguagePack(pack, dir.Dir(), "de_AT.UTF-8"), ELangLoad::eLoaded);
    EXPECT_EQ(pack.GetString(51506), "Wort");
    // This pack has neither @code nor @id, yet it reports the number of German.
    EXPECT_EQ(pack.LanguageId(), 1);
    // The broken Italian pack is passed over for the next candidate.
    ASSERT_EQ(CNLoadLanguagePack(pack, dir.Dir(), "it_IT"), ELangLoad::eLoaded);
    // The same object was German a moment ago, so a new load also has to replace what the earlier
    // one left.
    EXPECT_EQ(pack.Code(), "EN");
    // The data directory may be given without its trailing slash.
    std::string noSlash = dir.Dir();
    noSlash.pop_back();
    ASSERT_EQ(CNLoadLanguagePack(pack, noSlash, "C"), ELangLoad::eLoaded);
    EXPECT_EQ(pack.Code(), "EN");
}

// Missing files and unusable ones give different results and messages. For en_GB the Dutch pack is
// the last candidate, so a single broken file at the end of the list is enough to turn eNotFound
// into eBroken.
TEST(LangLoad, FailuresTellFoundFromMissing)
{
    CTempDir dir;
    CLangPack pack;
    std::string message;
    EXPECT_EQ(CNLoadLanguagePack(pack, dir.Dir(), "en_GB", &message), ELangLoad::eNotFound);
    EXPECT_EQ(message, "Any language file 'CNLangXX.txt' could not be found!");

    dir.Write("CNLangDU.txt", "51506 Word without a tab\n");
    EXPECT_EQ(CNLoadLanguagePack(pack, dir.Dir(), "en_GB", &message), ELangLoad::eBroken);
    // rfind with position 0 can match only at the start, so this is a test for a prefix; the
    // details of the failing file follow it.
    EXPECT_EQ(message.rfind("Unable to load language file 'CNLangXX.txt'!", 0), 0u) << message;
    EXPECT_NE(message.find("CNLangDU.txt: line 1"), std::string::npos) << message;
    EXPECT_TRUE(pack.IsEmpty());
}

// The data directory of a program: the installed share/crucinet/, else the
// build tree's data/, each only when it holds lang/; packs beside the program
// (left there by an older build) do not count.
TEST(LangDataDirectory, InstalledAndBuildLayouts)
{
    CTempDir root; // root/lang exists
    const fs::path top = root.Dir();
    fs::create_directories(top / "bin");
    const std::string bin = (top / "bin").string(); // without the trailing '/'
    // nothing anywhere: the program directory itself
    EXPECT_EQ(CNDataDirectoryOf(bin), bin + "/");

    // a build tree: <build>/bin and <build>/data/lang
    fs::create_directories(top / "data" / "lang");
    // Results are compared as text, so the directory has to come back without a "bin/.." detour in
    // it.
    EXPECT_EQ(CNDataDirectoryOf(bin), (top / "data").lexically_normal().string() + "/");
    // an empty share/crucinet/ does not count
    fs::create_directories(top / "share" / "crucinet");
    // Passed with a trailing slash this time; both spellings of the program directory have to give
    // the same answer.
    EXPECT_EQ(CNDataDirectoryOf(bin + "/"), (top / "data").lexically_normal().string() + "/");
    // installed: <prefix>/bin and <prefix>/share/crucinet/lang come first
    fs::create_directories(top / "share" / "crucinet" / "lang");
    EXPECT_EQ(CNDataDirectoryOf(bin),
              (top / "share" / "crucinet").lexically_normal().string() + "/");
    // packs beside the program change nothing
    fs::create_directories(top / "bin" / "lang");
    EXPECT_EQ(CNDataDirectoryOf(bin),
              (top / "share" / "crucinet").lexically_normal().string() + "/");
    // a file named lang is no pack directory
    CTempDir other;
    const fs::path otherTop = other.Dir();
    fs::create_directories(otherTop / "bin");
    fs::create_directories(otherTop / "data");
    // Creates a regular file under the name lang, so a check for mere existence would wrongly
    // accept data/. The program directory is the fallback.
    std::ofstream(otherTop / "data" / "lang") << "x";
    EXPECT_EQ(CNDataDirectoryOf((otherTop / "bin").string()), (otherTop / "bin").string() + "/");
}

// The good text mixes a byte order mark, both kinds of line end, a blank line, a comment and a
// last line without a line end, all of which have to be accepted in one pack.
TEST(LangPackText, EntriesEscapesAndErrors)
{
    CLangPack pack;
    std::string error;
    ASSERT_TRUE(
        pack.LoadFromText("\xEF\xBB\xBF# comment\r\n@code GE\r\n@id 1\r\n@name Deutsch\r\n\r\n"
                          "51527\t%d Zeilen\\nneu\\tTab \\\\ \\q\r\n"
                          "0051528\tführend null\n"
                          "D288\tTitel\nD288.1206\tOK\n51506\talt\n51506\tneu",
                          &error))
        << error;
    EXPECT_EQ(pack.Code(), "GE");
    EXPECT_EQ(pack.LanguageId(), 1);
    EXPECT_EQ(pack.Name(), "Deutsch");
    EXPECT_EQ(pack.GetString(51527), "%d Zeilen\nneu\tTab \\ \\q");
    // Leading zeros do not count: 0051528 is stored as 51528.
    EXPECT_EQ(pack.GetString(51528), "führend null");
    // The number occurs twice; the later line wins.
    EXPECT_EQ(pack.GetString(51506), "neu");
    EXPECT_EQ(pack.GetDialogText(288), "Titel");
    EXPECT_EQ(pack.GetDialogText(288, 1206), "OK");
    // Dialog texts and plain texts have separate numbers, so D288 does not answer for 288.
    EXPECT_EQ(pack.GetString(288), "");
    EXPECT_EQ(pack.GetString(1), "");
    EXPECT_TRUE(pack.HasString(51506));
    EXPECT_FALSE(pack.HasString(51507));

    const struct
    {
        const char* text;
        const char* where;
    } bad[] = {
        {"51506 Word\n", "line 1"},      {"51506\tok\nabc\tx\n", "line 2"},
        {"65536\tx\n", "line 1"},        {"D\tx\n", "line 1"},
        {"D12.0\tx\n", "line 1"},        {"D12.\tx\n", "line 1"},
        {"@colour red\n", "line 1"},     {"\xC3\x28\tx\n", "line 0"},
        {"# only comments\n", "line 1"}, {"", "line 0"},
    };
    for (const auto& b : bad)
    {
        // Fills the pack first, so that IsEmpty below proves the failed load cleared it and did
        // not merely find it empty.
        pack.LoadFromText("51506\tWord\n");
        EXPECT_FALSE(pack.LoadFromText(b.text, &error)) << b.text;
        EXPECT_EQ(error.rfind(b.where, 0), 0u) << b.text << " -> " << error;
        EXPECT_TRUE(pack.IsEmpty()) << b.text;
    }
}

TEST(LangPackFile, UnreadableOrHugeFilesAreRefused)
{
    CTempDir dir;
    CLangPack pack;
    std::string error;
    EXPECT_FALSE(pack.LoadFromFile(dir.Dir() + "lang/none.txt", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(pack.LoadFromFile(dir.Dir() + "lang", &error)); // a directory
    // 5 << 20 is 5242880 bytes in one comment line. Such a text would be refused for having no
    // entries too, so the message is checked to show that the size was the reason.
    dir.Write("huge.txt", std::string(5u << 20, '#'));
    EXPECT_FALSE(pack.LoadFromFile(dir.Dir() + "lang/huge.txt", &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(LangFormat, DirectivesTakeTheValuesInOrder)
{
    EXPECT_EQ(CNFormat("%d lines were read.", 4), "4 lines were read.");
    EXPECT_EQ(CNFormat("Time: %d:%02d:%02d", {1, 2, 30}), "Time: 1:02:30");
    EXPECT_EQ(CNFormat("%d%%", 50), "50%");
    // "%-d" is not supported and takes no value, so 8 goes to %i and 9 to %u.
    EXPECT_EQ(CNFormat("[%4d|%-d|%i|%u]", {7, 8, 9}), "[   7|%-d|8|9]");
    // The sign counts towards the width: three places hold "-05".
    EXPECT_EQ(CNFormat("%03d", -5), "-05");
    // The smallest 64-bit number is written as a subtraction because 9223372036854775808 does not
    // fit a long long before the minus sign applies.
    EXPECT_EQ(CNFormat("%d", {-9223372036854775807LL - 1}), "-9223372036854775808");
    // Without values the directives stay visible instead of reading garbage.
    EXPECT_EQ(CNFormat("%d x %d x %d", {3}), "3 x %d x %d");
    EXPECT_EQ(CNFormat("%s %n %d %", {1}), "%s %n 1 %");
    // An absurd width leaves the directive as plain text instead of producing a giant string.
    EXPECT_EQ(CNFormat("%999999999999d", {1}), "%999999999999d");
    // values counted at run time, as a message carries them
    EXPECT_EQ(CNFormat("%d MB, %d lines", std::vector<int>{64, 1000000}), "64 MB, 1000000 lines");
    EXPECT_EQ(CNFormat("%d x %d", std::vector<int>{3}), "3 x %d");
    EXPECT_EQ(CNFormat("100%% of %d", std::vector<int>{}), "100% of %d");
}

// The shipped packs: both hold the same numbers, exactly the numbers the
// program names, and the same formatting directives per text.
TEST(ShippedPacks, EnglishAndGermanAreComplete)
{
    // Two names for one number would be two texts sharing one entry.
    const std::set<unsigned> named(std::begin(kPackTextIds), std::end(kPackTextIds));
    // The set drops repeated numbers, so it is smaller than the array as soon as one number occurs
    // twice.
    EXPECT_EQ(named.size(), std::size(kPackTextIds)) << "a text number is named twice";

    CLangPack en, ge;
    std::string error;
    ASSERT_TRUE(en.LoadFromFile(CRUCINET_LANG_SOURCE_DIR "/CNLangEN.txt", &error)) << error;
    ASSERT_TRUE(ge.LoadFromFile(CRUCINET_LANG_SOURCE_DIR "/CNLangGE.txt", &error)) << error;
    EXPECT_EQ(en.Code(), "EN");
    EXPECT_EQ(ge.Code(), "GE");

    const std::vector<std::string> enKeys = en.Keys();
    const std::vector<std::string> geKeys = ge.Keys();
    // The lists are compared element by element, so an entry present in just one pack shows up
    // whichever pack it is.
    EXPECT_EQ(enKeys, geKeys);
    for (const unsigned id : named)
    {
        EXPECT_FALSE(en.GetString(id).empty()) << "EN lacks " << id;
        EXPECT_FALSE(ge.GetString(id).empty()) << "GE lacks " << id;
    }
    for (const std::string& key : enKeys)
    {
        const bool dialog = key[0] == 'D';
        // The check for 'D' comes first and short-circuits; std::stoul would throw on a key such
        // as "D288".
        EXPECT_TRUE(dialog || named.count(static_cast<unsigned>(std::stoul(key))))
            << key << " is in the pack but no text of the program";
    }
    // A directive too many in a translation would stay visible in the text, one too few would lose
    // a value.
    for (const unsigned id : named)
        EXPECT_EQ(CountDirectives(en.GetString(id)), CountDirectives(ge.GetString(id))) << id;
    // Three values have to use up the directives of these texts, and neither may contain a literal
    // percent sign, or one would be left over.
    EXPECT_EQ(CNFormat(en.GetString(eStrNoCrossword), {5, 6, 7}).find('%'), std::string::npos);
    EXPECT_EQ(CNFormat(ge.GetString(eStrSizeQuestion), {8, 8, 8}).find('%'), std::string::npos);
}

// The build copies the packs into <build>/data/, which a program in
// <build>/bin/ takes for its data directory.
TEST(ShippedPacks, FoundInTheDataDirectoryOfTheBuild)
{
    const std::string data = CNDataDirectory();
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.back(), '/');
    // parent_path of a path ending in a slash only strips that slash, and weakly_canonical
    // resolves symbolic links, so two spellings of one directory compare equal.
    EXPECT_EQ(std::filesystem::weakly_canonical(std::filesystem::path(data).parent_path()),
              std::filesystem::weakly_canonical(CRUCINET_BUILD_DATA_DIR));
    CLangPack pack;
    std::string message;
    ASSERT_EQ(CNLoadLanguagePack(pack, CNDataDirectory(), "de_DE.UTF-8", &message),
              ELangLoad::eLoaded)
        << message;
    EXPECT_EQ(pack.Code(), "GE");
    EXPECT_EQ(pack.GetString(51506), "Wort");
}
