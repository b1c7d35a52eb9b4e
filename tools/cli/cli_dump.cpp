// crucinet-cli dump FILE.cnq: the whole document as JSON, texts in UTF-8.
#include <cstdio>
#include <string>

#include "cli_document.h"
#include "command.h"
#include "crossword/figures.h"
#include "exportformats/jsonstring.h"

namespace
{

// Turns an opened document into a single JSON object. Dump collects the whole text in one string
// and writes it at the end, so a file that cannot be opened leaves standard output empty. Document
// texts are converted from the code page of the document's lcid and then quoted by JsonString,
// whereas numbers and booleans are appended directly. Commas and brackets are placed by hand, so a
// new field must bring its own leading comma.
const char* const kUsage = "FILE.cnq";

std::string Text(const CNStringD& s, uint32_t lcid)
{
    return cli::ToUtf8(s.m_pData, s.m_nLength, lcid);
}

const char* Bool(bool b)
{
    return b ? "true" : "false";
}

// The puzzle's figures; percentages as numbers with one decimal.
std::string Quality(const CCWFigures& f)
{
    std::string j = "{\"words\":" + std::to_string(f.m_words);
    j += ",\"cells\":" + std::to_string(f.m_cells);
    // The value is held in tenths: 425 stands for 42.5.
    j += ",\"density\":" + CNTenthsText(f.m_densityTenths);
    j += ",\"crossings\":" + std::to_string(f.m_crossings);
    j += ",\"checked\":" + CNTenthsText(f.m_checkedTenths);
    j += ",\"lengths\":{";
    bool first = true;
    for (const auto& [length, words] : f.m_lengths)
    {
        // JSON keys must be strings, so the length is quoted and the count is not: three words of
        // length 5 give "5":3.
        j += std::string(first ? "" : ",") + "\"" + std::to_string(length) +
             "\":" + std::to_string(words);
        first = false;
    }
    // The first brace closes the lengths, the second the figures as a whole.
    return j + "}}";
}

int Dump(const std::vector<std::string>& args)
{
    if (args.size() != 1)
    {
        std::fprintf(stderr, "usage: crucinet-cli dump %s\n", kUsage);
        return cli::eExitUsage;
    }
    const auto open = cli::OpenDocument(args[0]);
    if (!open)
        return cli::eExitUsage;
    // The dereference relies on OpenDocument, which returns null when the document has no
    // crossword. The reference is valid only as long as open lives.
    CCW& cw = *open->m_doc.GetCrossword();
    const uint32_t lcid = cw.m_lcid;

    std::string j = "{";
    j += "\"version\":" + std::to_string(DOCUMENT_FILE_VERSION);
    j += ",\"type\":" + std::to_string(cw.m_type);
    j += ",\"size\":[" + std::to_string(cw.m_maxX) + "," + std::to_string(cw.m_maxY) + "," +
         std::to_string(cw.m_maxZ) + "]";
    j += ",\"slice\":" + std::to_string(cw.m_slice);
    // Wrapped in std::string because Bool returns a plain character pointer, and two of those
    // cannot be joined with +.
    j += std::string(",\"showSlice\":") + Bool(cw.m_showSlice);
    j += ",\"lcid\":" + std::to_string(lcid);
    j += std::string(",\"search\":") + Bool(cw.m_search);
    j += ",\"searchWord\":" + JsonString(Text(cw.m_searchWord, lcid));
    j += ",\"usedLetters\":" + JsonString(Text(cw.m_usedLetters, lcid));
    j += ",\"typedLetters\":" + JsonString(Text(cw.m_typedLetters, lcid));
    j += ",\"helpWordIndex\":" + std::to_string(cw.m_helpWordIndex);
    j += ",\"helpCount\":" + std::to_string(cw.m_helpCount);
    j += ",\"dumpWordsCount\":" + std::to_string(cw.m_dumpWordsCount);
    j += ",\"quality\":" + Quality(CNPuzzleFigures(cw));

    const CTabLayout& layout = open->m_doc.GetLayout();
    j += ",\"layout\":[";
    for (int i = 0; i < layout.m_count; ++i)
    {
        const TabLayoutEntry& e = layout.m_entries[static_cast<size_t>(i)];
        j += std::string(i > 0 ? "," : "") + "{\"kind\":" + std::to_string(e.m_kind) +
             ",\"floating\":" + Bool(e.m_floating) + ",\"a\":" + std::to_string(e.m_positionA) +
             ",\"b\":" + std::to_string(e.m_positionB) + "}";
    }
    j += "],\"activeTab\":" + std::to_string(open->m_doc.GetActiveTab());

    j += ",\"words\":[";
    // A missing word array counts as zero words and yields an empty list.
    const int count = cw.m_pWordsArray != nullptr ? cw.m_pWordsArray->GetSize() : 0;
    for (int i = 0; i < count; ++i)
    {
        COneWord* w = cw.m_pWordsArray->GetAt(i);
        const CNPoint b = w->GetWordBegin();
        j += std::string(i > 0 ? "," : "") + "{";
        // Solution, typed letters and clue each come with a length of their own, so none depends
        // on a terminating zero.
        j += "\"solution\":" + JsonString(cli::ToUtf8(w->m_solution, w->m_solutionLength, lcid));
        j += ",\"typed\":" + JsonString(cli::ToUtf8(w->m_typed, w->m_typedLength, lcid));
        j += ",\"clue\":" + JsonString(cli::ToUtf8(w->m_description, w->m_descriptionLength, lcid));
        j += ",\"begin\":[" + std::to_string(b.x) + "," + std::to_string(b.y) + "," +
             std::to_string(b.z) + "]";
        j += ",\"orientation\":" + std::to_string(w->GetOrientation());
        j += ",\"number\":" + std::to_string(w->GetWordNumber());
        j += ",\"letterPosInWord\":" + std::to_string(w->GetLetterPosInWord());
        j += ",\"lettersPosInWords\":" + std::to_string(w->GetLettersPosInWords());
        // IsMarked takes the index in the array, not the word number printed above.
        j += std::string(",\"marked\":") + Bool(cw.IsMarked(i));
        j += "}";
    }
    // Closes the word list and the outer object; until here the string is not complete JSON.
    j += "]}\n";
    std::fwrite(j.data(), 1, j.size(), stdout);
    return cli::eExitOk;
}

// Registers the command during static initialization; kUsage is a constant and already set by
// then.
const bool kRegistered = cli::RegisterCommand({"dump", kUsage, Dump});

} // namespace
