/*
 * Builds the HTML page for a word and its senses, and reads back the link targets that such a page
 * contains. Dictionary text goes through EscapeForPage before Fill puts it into a template, so it
 * cannot add markup. The word and sense numbers written into the links are the ones ParsePageLink
 * returns, so templates and parser must change together.
 */
#include "dict/entrypage.h"

#include "dict/services.h"
#include "nls/nls.h"

#include <cstdio>
#include <cstdlib>

namespace dict
{

namespace
{

// The page text is written as numeric character references, so the charset named here does not
// limit which characters can appear.
const char kHead[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"> <html><head> <title>Untitled "
    "Document</title> <style type=\"text/css\">\n\r a:link { text-decoration:none; }\n\r "
    "a:visited { text-decoration:none; }\n\r a:hover { text-decoration:underline; }\n\r "
    "</style>\n\r <meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\n\r "
    "</head>\n\r";

const char kSpeakerLink[] = "<a href=\"playsound:\"><img border=\"0\" "
                            "src=\"res://Crucinet.exe/speaker.gif\" align=\"absmiddle\" ></a>";

// The texts are filled in order; every template holds exactly its %s and %d.
std::string Fill(std::string_view pattern, const std::vector<std::string>& values)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        // A placeholder without a value is dropped. Inserted values are not scanned again, so a
        // percent sign inside them stays as it is.
        if (pattern[i] == '%' && i + 1 < pattern.size() &&
            (pattern[i + 1] == 's' || pattern[i + 1] == 'd'))
        {
            if (next < values.size())
                out += values[next++];
            ++i;
        }
        else
            out += pattern[i];
    }
    return out;
}

// Takes four values in order: the speaker link or nothing, the number for the link, the escaped
// headword, and a last text that the page builder leaves empty.
const char kHeadwordLine[] =
    "<body topmargin=0 leftmargin=5 bgcolor=\"#FFFFFF\">%s <a "
    "href=\"inserttranslation:%d\"><font size=\"2\"><font color=\"#000099\"><b> <font size=\"2\" "
    "face=\"Arial, Helvetica, sans-serif\">%s </font></b></font></font></a><font face=\"Arial "
    "Phonetik\" size=\"2\"><font color=\"#800080\" > %s</font></font>&nbsp;&nbsp;<br>\n\r";

// A single sense has no visible number and its link ends in sense 0, whereas numbered senses start
// at 1.
const char kOneSense[] =
    "<font color=\"#990099\"><b><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"> "
    "&nbsp;&nbsp;</font></b></font><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"> <a "
    "href=\"inserttranslation:%d:0\"><font color=\"#0033CC\">%s%s</font></a><br></font>\n\r";

const char kSense[] =
    "<font color=\"#990099\"><b><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"> "
    "%d.</font></b></font><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"> <a "
    "href=\"inserttranslation:%d:%d\"><font color=\"#0033CC\">%s%s</font></a><br></font>\n\r";

const char kTail[] = "</body></html>\n\r";

void AppendUnit(std::string& out, unsigned unit)
{
    // The longest result, ten digits with the three other characters and the terminator, takes 14
    // bytes.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "&#%u;", unit);
    out += buffer;
}

// A decimal number of the link grammar: empty or not a number gives 0.
std::int64_t LinkNumber(std::string_view text)
{
    // Eighteen digits always fit in 64 bits, so the multiplication below cannot overflow; longer
    // text gives 0.
    if (text.empty() || text.size() > 18)
        return 0;
    std::int64_t value = 0;
    for (const char c : text)
    {
        // A sign or a space also makes the whole text count as 0.
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

// Writes every unit as a numeric reference, plain letters included: "<" becomes "&#60;" and cannot
// open a tag.
std::string EscapeForPage(std::string_view text, int codePage)
{
    std::string out;
    std::u16string units;
    if (NlsToUtf16(text, static_cast<unsigned>(codePage), units))
    {
        for (const char16_t u : units)
            AppendUnit(out, u);
        return out;
    }
    // Some byte has no character: convert byte by byte.
    for (const char c : text)
    {
        // One bad byte then costs only its own place: it shows as U+FFFD while convertible bytes
        // keep their characters.
        units.clear();
        if (NlsToUtf16(std::string_view(&c, 1), static_cast<unsigned>(codePage), units) &&
            !units.empty())
            for (const char16_t u : units)
                AppendUnit(out, u);
        else
            AppendUnit(out, 0xFFFD);
    }
    return out;
}

// Expects the senses as label and text pairs, as SensesOfEntry returns them. Fewer than two
// strings means there is nothing to show and gives no page.
std::optional<std::string> MakeEntryPage(std::string_view headword,
                                         const std::vector<std::string>& senses, std::int64_t n,
                                         bool hasPronunciation, int wordCodePage,
                                         int translationCodePage)
{
    const std::size_t count = senses.size() / 2;
    if (count == 0)
        return std::nullopt;
    std::string page = kHead;
    // The headword link carries word number 0, unlike the sense links, which carry n.
    page += Fill(kHeadwordLine, {hasPronunciation ? kSpeakerLink : "", "0",
                                 EscapeForPage(headword, wordCodePage), ""});
    const std::string number = std::to_string(n);
    for (std::size_t k = 1; k <= count; ++k)
    {
        // Sense k sits at index 2(k - 1): sense 2 uses strings 2 and 3. Label and text are joined
        // before escaping, so an empty label leaves a leading space.
        const std::string text =
            EscapeForPage(senses[2 * (k - 1)] + " " + senses[2 * (k - 1) + 1], translationCodePage);
        if (count == 1)
            page += Fill(kOneSense, {number, text, ""});
        else
            page += Fill(kSense, {std::to_string(k), number, std::to_string(k), text, ""});
    }
    page += kTail;
    return page;
}

// Collects the parts from the open dictionary. An unreadable entry has no senses and gives no
// page, before the voice data is searched.
std::optional<std::string> MakeEntryPage(CDictionaryServices& services, std::int64_t n)
{
    const std::string headword = services.Word(n);
    const std::vector<std::string> senses = services.Senses(n);
    if (senses.empty())
        return std::nullopt;
    return MakeEntryPage(headword, senses, n, services.HasPronunciation(headword),
                         services.WordCodePage(), services.TranslationCodePage());
}

// A target with neither prefix returns the link with its default kind, so the caller can tell
// foreign links apart.
CPageLink ParsePageLink(std::string_view target)
{
    static constexpr std::string_view kInsert = "inserttranslation:";
    static constexpr std::string_view kPlay = "playsound:";
    CPageLink link;
    if (target.substr(0, kPlay.size()) == kPlay)
    {
        link.kind = CPageLink::ePlaySound;
        return link;
    }
    if (target.substr(0, kInsert.size()) != kInsert)
        return link;
    link.kind = CPageLink::eInsertTranslation;
    const std::string_view rest = target.substr(kInsert.size());
    // "inserttranslation:120:2" gives word 120 and sense 2. Without a second colon the rest is the
    // word number and the sense keeps its default.
    const std::size_t colon = rest.find(':');
    link.word = LinkNumber(rest.substr(0, colon));
    if (colon != std::string_view::npos)
        link.sense = LinkNumber(rest.substr(colon + 1));
    return link;
}

} // namespace dict
