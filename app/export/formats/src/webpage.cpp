// The web page writer. The page is a fixed frame (head, buttons, places for
// the grids and lists) around one JSON record of the puzzle; the solver
// (page/solver.js) builds grids and lists from that record, so a 50 x 50 x 50
// box costs a few hundred kilobytes, not one element per cell in the file.
#include "exportformats/webpage.h"

#include "exportformats/exportstrings.h"
#include "exportformats/jsonstring.h"
#include "exportformats/pagestrings.h"
#include "nls/nls.h"
#include "webpage_assets.h"

namespace
{

// Text for an HTML text node or a quoted attribute value.
std::string Html(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    return out;
}

// JSON inside <script>: a "</script" or "<!--" in a clue must not end the
// element, and '<' never occurs in JSON outside strings.
std::string ForScript(const std::string& json)
{
    std::string out;
    out.reserve(json.size());
    for (const char c : json)
        if (c == '<')
            out += "\\u003c";
        else
            out += c;
    return out;
}

uint32_t Fnv1a(const std::string& bytes, uint32_t hash = 2166136261u)
{
    for (const unsigned char c : bytes)
    {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::string Hex(uint32_t value)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4)
        out[static_cast<size_t>(i)] = kHex[value & 15];
    return out;
}

std::string Base64(const std::string& bytes)
{
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3)
    {
        const uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                           static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += kAlphabet[(n >> shift) & 63];
    }
    if (i < bytes.size())
    {
        uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// The answers, so that a reader of the page's source does not see them at a
// glance: each byte XOR a xorshift32 stream, base64. The solver runs the
// same stream (see Unscramble in solver.js); seed is never 0.
std::string Scramble(const std::string& plain, uint32_t seed)
{
    uint32_t state = seed != 0 ? seed : 0x9E3779B9u;
    std::string out = plain;
    for (char& c : out)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = static_cast<char>(static_cast<unsigned char>(c) ^ (state & 0xFF));
    }
    return Base64(out);
}

// One code point per cell, a space for a block: the page splits the string
// by code points (each letter is one byte of a code page, so one character).
std::string CellLetter(const CExportCell& c)
{
    if (!c.m_letter)
        return " ";
    return c.m_text.empty() ? std::string("?") : c.m_text;
}

bool IsGiven(const CExportPuzzle& p, const CExportCell& c)
{
    if (!c.m_letter || p.m_type == eTypeKreuz)
        return false;
    if (c.m_given)
        return true;
    // the letter key shows a given code's letter, so its cells show it too
    return p.m_type == eTypeZahlen && c.m_code > 0 &&
           static_cast<size_t>(c.m_code) <= p.m_givenCodes.size() &&
           p.m_givenCodes[static_cast<size_t>(c.m_code - 1)];
}

std::string Hint(const CExportPuzzle& p, const CExportTexts& texts)
{
    std::string hint;
    switch (p.m_type)
    {
    case eTypeZahlen:
        hint = texts.Get(eWebHintNumber);
        break;
    case eTypeFillIn:
        hint = texts.Get(eWebHintFillIn);
        break;
    case eTypeKreuz:
        hint = texts.Get(eWebHintSearch);
        if (p.Is3D())
            hint += " " + texts.Get(eExpNote3DSearch);
        return hint;
    default:
        hint = texts.Get(eWebHintClassic);
        break;
    }
    if (p.Is3D())
        hint += " " + texts.Get(eWebHint3D);
    return hint;
}

std::string TextsRecord(const CExportTexts& texts)
{
    static const struct
    {
        const char* key;
        unsigned id;
    } kTexts[] = {
        {"solved", eWebSolved},
        {"wrong", eWebWrong},
        {"noMistakes", eWebNoMistakes},
        {"found", eWebFound},
        {"notAWord", eWebNotAWord},
        {"clear", eWebClear},
        {"clearAsk", eWebClearAsk},
        {"allLayers", eWebAllLayers},
        {"prevLayer", eWebPrevLayer},
        {"nextLayer", eWebNextLayer},
        {"layer", eExpLayer},
        {"across", eExpAcross},
        {"down", eExpDown},
        {"depth", eExpDepth},
        {"letterKey", eExpLetterKey},
        {"wordBank", eExpWordBank},
        {"findWords", eExpFindWords},
        {"letters", eExpLetters},
        {"searchWord", eExpSearchWord},
        {"answerKey", eExpAnswerKey},
    };
    std::string out = "{";
    bool first = true;
    for (const auto& t : kTexts)
    {
        out += std::string(first ? "" : ",") + "\"" + t.key + "\":" + JsonString(texts.Get(t.id));
        first = false;
    }
    return out + "}";
}

} // namespace

std::string CNWebPageLocale(uint32_t lcid)
{
    // primary language 0x07: German of every country
    return lcid != kNlsNoLocale && (lcid & 0x3FF) == 0x07 ? "de_DE" : "en_US";
}

CFormatResult CNWriteWebPage(const CExportPuzzle& p, const CExportTexts& texts, bool solution)
{
    const size_t count = p.m_cells.size();

    // the answers: every cell's letter and every word's cells
    std::string letters;
    for (const CExportCell& c : p.m_cells)
        letters += CellLetter(c);
    std::string key = "{\"s\":" + JsonString(letters) + ",\"w\":[";
    for (size_t i = 0; i < p.m_words.size(); ++i)
    {
        const CExportWord& w = p.m_words[i];
        int dx = 0, dy = 0, dz = 0;
        CNDirectionVector(w.m_orientation, &dx, &dy, &dz);
        key += std::string(i > 0 ? "," : "") + "[" + std::to_string(w.m_begin.x) + "," +
               std::to_string(w.m_begin.y) + "," + std::to_string(w.m_begin.z) + "," +
               std::to_string(dx) + "," + std::to_string(dy) + "," + std::to_string(dz) + "," +
               std::to_string(w.m_length) + "]";
    }
    key += "]}";
    // one id per puzzle: its progress in the browser is kept under it
    uint32_t hash = Fnv1a(key);
    hash = Fnv1a(p.m_name, hash);
    hash = Fnv1a(std::to_string(p.m_type) + "/" + std::to_string(p.m_x) + "/" +
                     std::to_string(p.m_y) + "/" + std::to_string(p.m_z),
                 hash);
    const std::string id = Hex(hash);

    std::string d = "{\"v\":1,\"id\":\"" + id + "\",\"type\":" + std::to_string(p.m_type) +
                    ",\"x\":" + std::to_string(p.m_x) + ",\"y\":" + std::to_string(p.m_y) +
                    ",\"z\":" + std::to_string(p.m_z);
    std::string locale = NlsLocaleName(p.m_lcid);
    for (char& c : locale)
        if (c == '_')
            c = '-';
    d += ",\"locale\":" + JsonString(locale);
    d += ",\"solution\":" + std::string(solution ? "true" : "false");

    // the grid's shape: '.' a block, 'o' an open cell, 'g' a given one
    std::string mask(count, '.');
    std::string numbers, codes, given, marks;
    for (size_t i = 0; i < count; ++i)
    {
        const CExportCell& c = p.m_cells[i];
        if (!c.m_letter)
            continue;
        const bool isGiven = IsGiven(p, c);
        mask[i] = isGiven ? 'g' : 'o';
        const std::string index = std::to_string(i);
        if (c.m_number > 0 && p.m_type != eTypeKreuz)
            numbers +=
                (numbers.empty() ? "[[" : ",[") + index + "," + std::to_string(c.m_number) + "]";
        if (c.m_code > 0 && p.m_type == eTypeZahlen)
            codes += (codes.empty() ? "[[" : ",[") + index + "," + std::to_string(c.m_code) + "]";
        if (isGiven)
            given += (given.empty() ? "[[" : ",[") + index + "," + JsonString(CellLetter(c)) + "]";
        if (c.m_searchPos >= 0 && p.m_type != eTypeKreuz)
            marks +=
                (marks.empty() ? "[[" : ",[") + index + "," + std::to_string(c.m_searchPos) + "]";
    }
    auto list = [](const std::string& items) { return items.empty() ? "[]" : items + "]"; };
    d += ",\"mask\":\"" + mask + "\"";
    d += ",\"numbers\":" + list(numbers) + ",\"codes\":" + list(codes) +
         ",\"given\":" + list(given) + ",\"marks\":" + list(marks);
    d += ",\"searchLength\":" + std::to_string(p.m_search.size());
    if (p.m_type == eTypeZahlen)
    {
        d += ",\"alphabet\":" + std::to_string(p.m_alphabet.size()) + ",\"givenCodes\":[";
        bool first = true;
        for (size_t i = 0; i < p.m_givenCodes.size(); ++i)
            if (p.m_givenCodes[i])
            {
                d += std::string(first ? "" : ",") + std::to_string(i + 1);
                first = false;
            }
        d += "]";
    }
    // a word search shows its letters: they are the puzzle, not the answer
    if (p.m_type == eTypeKreuz)
        d += ",\"letters\":" + JsonString(letters);

    // the words: clue lists, word bank and word list; where they lie is in
    // the scrambled part
    d += ",\"words\":[";
    for (size_t i = 0; i < p.m_words.size(); ++i)
    {
        const CExportWord& w = p.m_words[i];
        d += std::string(i > 0 ? "," : "") + "{\"n\":" + std::to_string(w.m_number) +
             ",\"o\":" + std::to_string(w.m_orientation) + ",\"l\":" + std::to_string(w.m_length);
        if (p.m_type == eTypeClassic)
            d += ",\"c\":" + JsonString(w.m_clue);
        if (p.m_type == eTypeFillIn || p.m_type == eTypeKreuz)
            d += ",\"t\":" + JsonString(w.m_text);
        d += "}";
    }
    d += "]";
    // word bank and word list in the language's order
    d += ",\"order\":[";
    bool first = true;
    for (const CExportWord* w : p.SortedWords())
    {
        d += std::string(first ? "" : ",") +
             std::to_string(static_cast<size_t>(w - p.m_words.data()));
        first = false;
    }
    d += "]";
    d += ",\"key\":\"" + Scramble(key, hash ^ 0x9E3779B9u) + "\"";
    if (solution)
    {
        // the answer page holds the grid in plain text, a row per line
        d += ",\"rows\":[";
        for (int z = 0; z < p.m_z; ++z)
            for (int y = 0; y < p.m_y; ++y)
            {
                std::string row;
                for (int x = 0; x < p.m_x; ++x)
                    row += CellLetter(p.Cell(x, y, z));
                d += std::string(z + y > 0 ? "," : "") + "\n" + JsonString(row);
            }
        d += "]";
    }
    d += ",\"t\":" + TextsRecord(texts) + "}";

    const std::string title = p.m_name.empty() ? texts.Get(eExpUntitled) : p.m_name;
    const std::string meta =
        texts.TypeName(p.m_type) + " \xC2\xB7 " + texts.Size(p.m_x, p.m_y, p.m_z);

    std::string h;
    h += "<!DOCTYPE html>\n<html lang=\"" + Html(texts.Get(eWebLanguage)) + "\">\n<head>\n";
    h += "<meta charset=\"utf-8\">\n";
    h += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    // nothing outside the file: no fonts, scripts, pictures or connections
    h += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'; script-src 'unsafe-inline'; img-src data:\">\n";
    h += "<meta name=\"generator\" content=\"Crucinet\">\n";
    h += "<title>" + Html(title) + "</title>\n";
    h += "<style>\n" + std::string(kWebPageStyle) + "</style>\n";
    h += "</head>\n<body class=\"" + std::string(solution ? "answers" : "solving") + "\">\n";
    h += "<header>\n<h1>" + Html(title) + "</h1>\n";
    h += "<p class=\"meta\">" + Html(meta) + "</p>\n";
    if (solution)
        h += "<p class=\"meta key\">" + Html(texts.Get(eExpAnswerKey)) + "</p>\n";
    else
        h += "<p class=\"hint\">" + Html(Hint(p, texts)) + "</p>\n";
    h += "</header>\n";
    h += "<noscript><p class=\"noscript\">" + Html(texts.Get(eWebNoScript)) + "</p></noscript>\n";
    h += "<main>\n<div id=\"bar\" role=\"toolbar\">\n";
    auto button = [&](const char* idName, unsigned text, bool shown)
    {
        if (shown)
            h += "<button type=\"button\" id=\"" + std::string(idName) + "\">" +
                 Html(texts.Get(text)) + "</button>\n";
    };
    const bool typing = p.m_type != eTypeKreuz;
    button("check", eWebCheck, !solution);
    button("reveal-letter", eWebRevealLetter, !solution && typing);
    button("reveal-word", eWebRevealWord, !solution && typing);
    button("reveal", eWebRevealPuzzle, !solution);
    button("clear", eWebClear, !solution);
    h += "<span id=\"status\" role=\"status\" aria-live=\"polite\" data-solved=\"false\"></span>\n";
    h += "</div>\n";
    h += "<div id=\"layers\" hidden></div>\n";
    h += "<div id=\"board\">\n<div id=\"gridside\">\n";
    h += "<div id=\"clue\" aria-live=\"polite\"></div>\n";
    h += "<div id=\"grids\"></div>\n";
    h += "<input id=\"entry\" type=\"text\" autocomplete=\"off\" autocorrect=\"off\" "
         "autocapitalize=\"characters\" spellcheck=\"false\" enterkeyhint=\"next\" "
         "aria-label=\"" +
         Html(texts.Get(eWebGrid)) + "\">\n";
    h += "<div id=\"search\"></div>\n</div>\n";
    h += "<div id=\"lists\"></div>\n</div>\n</main>\n";
    if (!solution)
        h += "<footer><p>" + Html(texts.Get(eWebKept)) + "</p></footer>\n";
    h += "<script type=\"application/json\" id=\"puzzle\">" + ForScript(d) + "</script>\n";
    h += "<script>\n" + std::string(kWebPageScript) + "</script>\n";
    h += "</body>\n</html>\n";

    CFormatResult r;
    r.m_ok = true;
    r.m_data = std::move(h);
    return r;
}
