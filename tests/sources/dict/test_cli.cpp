// crucinet-cli dict: the fixed output formats and exit statuses.
#include "fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

#ifndef CRUCINET_CLI
#error "CRUCINET_CLI must name the crucinet-cli executable"
#endif

namespace
{

struct CRun
{
    // The exit status, or -1 if the command could not be started or did not exit normally.
    int status;
    std::string out;
};

CRun RunCli(const std::string& args)
{
    // The shell splits args at spaces, so "find hund" arrives as two arguments. Error output is
    // dropped and only standard output is compared.
    const std::string command = std::string(CRUCINET_CLI) + " dict " + args + " 2>/dev/null";
    CRun run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    std::size_t n = 0;
    // Reads to the end before pclose, so the program can finish writing. Appending by length keeps
    // zero bytes too.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code, which has to be extracted from it.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Cli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dictc::CWriterOptions options;
        options.storedId = 20; // older id: German to English
        // Two words per block spread the three words over more than one block.
        options.wordsPerBlock = 2;
        // Zug's entry is raw RTF instead of a bilingual entry; "entry 3" must print these bytes
        // with no newline added.
        const std::string rtf = R"({\rtf1\ansi der "Hund"\par})";
        WriteRawDictionary(
            m_dir.File("d"),
            {{"Hund", dictc::MakeBilingualEntry("Hund", "", {{"n:", "dog, hound"}, {"", "cur"}})},
             {"\xC4rger", dictc::MakeBilingualEntry("x", "", {{"", "anger \"quoted\""}})}, // Ärger
             {"Zug", std::vector<unsigned char>(rtf.begin(), rtf.end())}},
            options);
        // Themes are sorted as well, so Alles becomes theme 1 although Tiere is listed first.
        WriteTestThemes(m_dir.File("d"), {{"Tiere", {2}}, {"Alles", {1, 2, 3}}}, options);
        m_key = m_dir.File("d.key");
    }

    CTempDir m_dir;
    std::string m_key;
};

TEST_F(Cli, Info)
{
    const CRun r = RunCli(m_key + " info");
    // The older id 20 is reported as 258, which is 1 * 256 + 2: word language 1, translation
    // language 2.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "{\"id\": 258, \"wordLanguage\": 1, \"translationLanguage\": 2, \"catalogName\": "
              "\"German->English\", \"displayName\": \"\", \"listed\": true, \"listingLevel\": 0, "
              "\"wordCount\": 3, \"wordsPerBlock\": 2}\n");
}

TEST_F(Cli, Items)
{
    const struct
    {
        const char* args;
        // 0 means answered, 1 a number the dictionary does not have, 2 a command line that cannot
        // be used.
        int status;
        // Words are numbered after sorting: Ärger 1, Hund 2, Zug 3. The headword stored as the
        // single byte C4 is printed as UTF-8. A search beyond the last word prints 4294967295, the
        // largest 32-bit value, and still exits with 0.
        const char* out;
    } cases[] = {
        {"word 1", 0, "\xC3\x84rger\n"},
        {"word 3", 0, "Zug\n"},
        {"word 4", 1, ""},
        {"word 0", 1, ""},
        {"find hund", 0, "2\n"},
        {"find \xC3\xA4RGER", 0, "1\n"},
        {"find a", 0, "1\n"},
        {"find zzz", 0, "4294967295\n"},
        {"describe 2", 0, "dog; hound; cur\n"},
        {"describe 9", 1, ""},
        {"senses 1", 0, "[\"\", \"anger \\\"quoted\\\"\"]\n"},
        {"senses 2", 0, "[\"(n)\", \"dog, hound\", \"\", \"cur\"]\n"},
        {"entry 3", 0, "{\\rtf1\\ansi der \"Hund\"\\par}"},
        {"themes", 0, "Alles (3)\nTiere (1)\n"},
        {"theme 1", 0, "1\n2\n3\n"},
        {"theme 3", 1, ""},
        {"word x", 2, ""},
        {"frobnicate", 2, ""},
        {"word", 2, ""},
    };
    for (const auto& c : cases)
    {
        const CRun r = RunCli(m_key + " " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

TEST_F(Cli, UnreadableDictionary)
{
    EXPECT_EQ(RunCli(m_dir.File("none.key") + " info").status, 2);
    EXPECT_EQ(RunCli(m_dir.File("none.key") + " word 1").status, 2);
    // Losing a theme file fails only the theme command, with 1 instead of 2. SetUp writes fresh
    // files for each test, so the removal affects no other.
    std::remove(m_dir.File("d.tax").c_str());
    EXPECT_EQ(RunCli(m_key + " themes").status, 1);
}

} // namespace
