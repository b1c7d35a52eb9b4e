// The web page as a file: answers only scrambled, the answer page's filled
// grid, nothing fetched from outside, well-formed markup, texts of the
// crossword's language. (tests/browser solves the pages in chromium.)
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exportformats/pagestrings.h"
#include "exportformats/webpage.h"
#include "langpacks.h"
#include "nls/nls.h"
#include "puzzles.h"

namespace
{

std::string Page(CCW& cw, bool solution, const std::string& name = "sample",
                 const std::string& code = "EN")
{
    const CExportTexts texts(Pack(code));
    const CFormatResult r = CNWriteWebPage(Snapshot(cw, name), texts, solution);
    EXPECT_TRUE(r.m_ok) << r.m_error;
    return r.m_data;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The markup outside <script> and <style>: every element closed in order.
// Answers the first fault, "" when none.
std::string MarkupFault(const std::string& html)
{
    static const std::set<std::string> kVoid = {"meta", "input", "br", "link", "img", "hr"};
    std::vector<std::string> open;
    size_t at = 0;
    while ((at = html.find('<', at)) != std::string::npos)
    {
        if (html.compare(at, 2, "<!") == 0)
        {
            at = html.find('>', at);
            continue;
        }
        const bool closing = html.compare(at, 2, "</") == 0;
        const size_t nameAt = at + (closing ? 2 : 1);
        size_t end = nameAt;
        while (end < html.size() && (std::isalnum(static_cast<unsigned char>(html[end])) != 0))
            ++end;
        const std::string name = html.substr(nameAt, end - nameAt);
        const size_t close = html.find('>', end);
        if (name.empty() || close == std::string::npos)
            return "a stray '<' at " + std::to_string(at);
        at = close + 1;
        if (closing)
        {
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
            open.pop_back();
        }
        else if (kVoid.count(name) == 0)
        {
            open.push_back(name);
            // their contents are no markup
            if (name == "script" || name == "style")
            {
                const size_t stop = html.find("</" + name + ">", at);
                if (stop == std::string::npos)
                    return "<" + name + "> never closed";
                at = stop;
            }
        }
    }
    return open.empty() ? std::string() : "<" + open.back() + "> never closed";
}

// What a page holds of its puzzle: all but the style and the solver, which
// every page shares (their names, "SEARCH" among them, are no answers).
std::string WithoutStyleAndSolver(std::string page)
{
    for (const char* open : {"<style>", "<script>"})
    {
        const size_t from = page.find(open);
        const size_t to =
            page.find(open[1] == 's' && open[2] == 't' ? "</style>" : "</script>", from);
        if (from != std::string::npos && to != std::string::npos)
            page.erase(from, to - from);
    }
    return page;
}

// The rows of the filled grid as the answer page holds them, layer by layer.
std::vector<std::string> Rows(const CExportPuzzle& p)
{
    std::vector<std::string> rows;
    for (int z = 0; z < p.m_z; ++z)
        for (int y = 0; y < p.m_y; ++y)
        {
            std::string row;
            for (int x = 0; x < p.m_x; ++x)
                row += p.Cell(x, y, z).m_letter ? p.Cell(x, y, z).m_text : " ";
            rows.push_back("\"" + row + "\"");
        }
    return rows;
}

} // namespace

TEST(WebPage, AnswersAreNotInThePlainTextButTheAnswerPageHoldsTheFilledGrid)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<CCW> cw;
        // texts the solving page must not hold: the answers of a puzzle
        // whose words are not shown
        std::vector<std::string> hidden;
    };
    Case cases[] = {
        {"classic", FlatCrossword(eTypeClassic), {"BED", "BAT", "CAT", "ART"}},
        {"number", FlatCrossword(eTypeZahlen), {"BED", "BAT", "CAT", "ART"}},
        // the word bank shows the words, not where they go
        {"fill-in", FlatCrossword(eTypeFillIn), {}},
        {"word search", WordSearch(), {}},
        {"3-D classic", Classic3D(), {"SUN", "SEA", "NOW"}},
        {"3-D word search", WordSearch(3), {}},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CExportPuzzle p = Snapshot(*c.cw);
        const std::string page = Page(*c.cw, false);
        const std::string answers = Page(*c.cw, true);
        const std::string own = WithoutStyleAndSolver(page);
        for (const std::string& word : c.hidden)
            EXPECT_EQ(own.find(word), std::string::npos) << word;
        // no row of the filled grid, in any type (a word search shows its
        // letters, so a row of it is no secret: only its rows are checked
        // for the answer page)
        for (const std::string& row : Rows(p))
        {
            if (p.m_type != eTypeKreuz && row.find_first_not_of(" \"") != std::string::npos &&
                row.size() > 3)
            {
                EXPECT_EQ(own.find(row), std::string::npos) << row;
            }
            EXPECT_NE(answers.find(row), std::string::npos) << row;
        }
        EXPECT_NE(page.find("id=\"check\""), std::string::npos);
        EXPECT_NE(page.find("id=\"reveal\""), std::string::npos);
        EXPECT_EQ(answers.find("id=\"check\""), std::string::npos);
        EXPECT_EQ(page.find("\"solution\":false") != std::string::npos, true);
        EXPECT_EQ(answers.find("\"solution\":true") != std::string::npos, true);
    }
}

TEST(WebPage, SelfContainedAndWellFormed)
{
    // a clue and a title that would end the script or open markup if copied
    auto classic = std::make_unique<CCW>();
    std::vector<PlacedWord> words = FlatWords();
    words[0].clue = "Bed</script><script>alert(1)</script><!--";
    Build(*classic, eTypeClassic, 5, 4, 1, words);
    classic->m_lcid = 1033;
    auto search = WordSearch(3);
    for (const auto& [cw, name] : {std::pair<CCW*, std::string>{classic.get(), "a </script> & <b>"},
                                   std::pair<CCW*, std::string>{search.get(), "plain"}})
        for (const bool solution : {false, true})
        {
            SCOPED_TRACE(name + (solution ? " (answers)" : ""));
            const std::string page = Page(*cw, solution, name);
            EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
            EXPECT_EQ(MarkupFault(page), "");
            // nothing from the network or another file
            for (const char* outside : {"://", "src=", "href=", "@import", "url(", "<link"})
                EXPECT_EQ(page.find(outside), std::string::npos) << outside;
            EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
            // exactly the page's two scripts end, whatever the texts hold
            EXPECT_EQ(Count(page, "</script>"), 2u);
            EXPECT_EQ(Count(page, "<script"), 2u);
        }
}

TEST(WebPage, TitleAndCluesAreEscaped)
{
    auto cw = FlatCrossword(eTypeClassic);
    const std::string page = Page(*cw, false, "Tom & \"Jerry\" <3");
    EXPECT_NE(page.find("<title>Tom &amp; &quot;Jerry&quot; &lt;3</title>"), std::string::npos);
    // the clue with quotes is a JSON string literal in the record
    EXPECT_NE(page.find("\"Paintings and \\\"sculpture\\\"\""), std::string::npos);
}

TEST(WebPage, TextsOfTheCrosswordsLanguage)
{
    struct Case
    {
        uint32_t lcid;
        const char* locale;
    };
    const Case cases[] = {{1031, "de_DE"}, {2055, "de_DE"}, {3079, "de_DE"},
                          {1033, "en_US"}, {2057, "en_US"}, {1036, "en_US"},
                          {1049, "en_US"}, {0, "en_US"},    {kNlsNoLocale, "en_US"}};
    for (const Case& c : cases)
        EXPECT_EQ(CNWebPageLocale(c.lcid), c.locale) << c.lcid;

    auto cw = FlatCrossword(eTypeClassic);
    const std::string en = Page(*cw, false, "sample", "EN");
    const std::string ge = Page(*cw, false, "sample", "GE");
    EXPECT_NE(en.find("<html lang=\"en\">"), std::string::npos);
    EXPECT_NE(ge.find("<html lang=\"de\">"), std::string::npos);
    EXPECT_NE(en.find(">Check</button>"), std::string::npos);
    EXPECT_NE(ge.find(">Pr\xC3\xBC"
                      "fen</button>"),
              std::string::npos);
    EXPECT_NE(ge.find("\"solved\":\"Gel\xC3\xB6st\""), std::string::npos);
    EXPECT_NE(ge.find("\"across\":\"Waagerecht\""), std::string::npos);
    // every text the page shows is in both packs
    for (const std::string& page : {en, ge})
        EXPECT_EQ(page.find("\"["), std::string::npos) << "a text missing from a pack";
}

TEST(WebPage, OneIdPerPuzzleForItsKeptProgress)
{
    auto id = [](const std::string& page)
    {
        const size_t at = page.find("\"id\":\"");
        return at == std::string::npos ? std::string() : page.substr(at + 6, 8);
    };
    auto a = FlatCrossword(eTypeClassic);
    auto b = FlatCrossword(eTypeFillIn);
    const std::string first = id(Page(*a, false));
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(first, id(Page(*a, false)));
    EXPECT_NE(first, id(Page(*b, false)));
    EXPECT_NE(first, id(Page(*a, false, "another name")));
}
