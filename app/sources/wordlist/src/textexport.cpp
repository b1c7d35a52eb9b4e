/*
 * Builds the whole text in memory, header first, and stops at the first field that is refused;
 * each field is checked and converted before it is added. Without rows the header alone is
 * written.
 */
#include "wordlist/textexport.h"

#include "nls/nls.h"

namespace
{

bool Writable(const std::string& field)
{
    return field.find_first_of("\";\r\n") == std::string::npos;
}

} // namespace

CExportResult ExportWordListText(int rows, const ExportRowFn& row, unsigned wordCodePage,
                                 unsigned translationCodePage, std::string& out)
{
    out.assign("\xEF\xBB\xBF\"Word\";\"Puzzleword\";\"Description\"\r\n");
    CImportRow r;
    std::string utf8;
    for (int i = 0; i < rows; ++i)
    {
        // r is reused, so the callback must set all three fields, or one keeps the previous row's
        // text.
        row(i, r);
        const std::string* fields[3] = {&r.word, &r.puzzleword, &r.description};
        for (int c = 0; c < 3; ++c)
        {
            if (!Writable(*fields[c]))
                return {EExportStatus::eBadCharacter, i + 1, c};
            if (!NlsToUtf8(*fields[c], c == 2 ? translationCodePage : wordCodePage, utf8))
                return {EExportStatus::eNotConvertible, i + 1, c};
            out += '"';
            out += utf8;
            out += c == 2 ? "\"\r\n" : "\";";
        }
    }
    return {};
}
