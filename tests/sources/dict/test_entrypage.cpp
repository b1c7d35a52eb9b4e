// The entry page, byte for byte, and the links it holds.
#include "fixture.h"
#include "mapprofile.h"
#include "wavefixture.h"

#include "dict/entrypage.h"
#include "dict/services.h"

#include <gtest/gtest.h>

namespace
{

// Both full-page comparisons start with this text. They compare byte for byte, so the line ends
// count too: a line feed comes first and the carriage return second, and the blanks between the
// tags must stay as they are.
const std::string kHead =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\"> <html><head> <title>Untitled "
    "Document</title> <style type=\"text/css\">\n\r a:link { text-decoration:none; }\n\r "
    "a:visited { text-decoration:none; }\n\r a:hover { text-decoration:underline; }\n\r "
    "</style>\n\r <meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\n\r "
    "</head>\n\r";

// Builds the expected line that follows the head. The speaker markup goes in as it is, so an empty
// string leaves just the blank before the link. The headword must already be turned into character
// references, because nothing is escaped here.
std::string HeadwordLine(const std::string& speaker, const std::string& escaped)
{
    return "<body topmargin=0 leftmargin=5 bgcolor=\"#FFFFFF\">" + speaker +
           " <a href=\"inserttranslation:0\"><font size=\"2\"><font color=\"#000099\"><b> <font "
           "size=\"2\" face=\"Arial, Helvetica, sans-serif\">" +
           escaped +
           " </font></b></font></font></a><font face=\"Arial Phonetik\" size=\"2\"><font "
           "color=\"#800080\" > </font></font>&nbsp;&nbsp;<br>\n\r";
}

// A single sense gets no number: two non-breaking spaces stand where "1." would be, and the sense
// part of its link is 0 rather than 1.
TEST(EntryPage, OneSenseWithTheSpeaker)
{
    // Senses come as a flat list of label and text pairs, so these two strings make one sense. 7
    // is the word number that returns in the link, and true asks for the speaker. The code pages
    // are those of the headword and of the senses, in that order.
    const std::optional<std::string> page =
        dict::MakeEntryPage("Hi", {"(n)", "a<b"}, 7, true, 1252, 1252);
    // An assertion that stops the test, because the comparison below dereferences the optional.
    ASSERT_TRUE(page);
    // The label and the text are joined by one blank, which is escaped like the rest: "(n)" and
    // "a<b" give the references 40, 110, 41, 32, 97, 60, 98. The "<" of the text therefore can't
    // open a tag.
    const std::string expected =
        kHead +
        HeadwordLine("<a href=\"playsound:\"><img border=\"0\" "
                     "src=\"res://Crucinet.exe/speaker.gif\" align=\"absmiddle\" ></a>",
                     "&#72;&#105;") +
        "<font color=\"#990099\"><b><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"> "
        "&nbsp;&nbsp;</font></b></font><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"> "
        "<a href=\"inserttranslation:7:0\"><font "
        "color=\"#0033CC\">&#40;&#110;&#41;&#32;&#97;&#60;&#98;</font></a><br></font>\n\r" +
        "</body></html>\n\r";
    EXPECT_EQ(*page, expected);
}

// Two different code pages show that each is applied to its own part: byte E4 of the headword
// becomes 1076 under 1251, while FC in the second sense becomes 252 under 1252.
TEST(EntryPage, SeveralSensesInOtherCodePages)
{
    // a Cyrillic headword (windows-1251) with German senses (windows-1252)
    const std::optional<std::string> page =
        dict::MakeEntryPage("\xE4\xEE\xEC", {"", "Haus", "(adj)", "\xFC"}, 12, false, 1251, 1252);
    ASSERT_TRUE(page);
    // From two senses on they are numbered from 1, both in the text and in the link (12:1, 12:2).
    // The first sense has an empty label, yet the joining blank stays, so its text starts with
    // reference 32.
    const std::string expected =
        kHead + HeadwordLine("", "&#1076;&#1086;&#1084;") +
        "<font color=\"#990099\"><b><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"> "
        "1.</font></b></font><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"> <a "
        "href=\"inserttranslation:12:1\"><font "
        "color=\"#0033CC\">&#32;&#72;&#97;&#117;&#115;</font></a><br></font>\n\r"
        "<font color=\"#990099\"><b><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"> "
        "2.</font></b></font><font face=\"Arial, Helvetica, sans-serif\" size=\"2\"> <a "
        "href=\"inserttranslation:12:2\"><font "
        "color=\"#0033CC\">&#40;&#97;&#100;&#106;&#41;&#32;&#252;</font></a><br></font>\n\r"
        "</body></html>\n\r";
    EXPECT_EQ(*page, expected);
    // An empty sense list gives no page at all, not a page with a bare headword.
    EXPECT_FALSE(dict::MakeEntryPage("Hi", {}, 1, true, 1252, 1252)); // about:blank
}

// Plain letters are turned into decimal references as well, not just the characters that HTML
// reserves. The input is decoded by its code page first, so the numbers are Unicode values and not
// the stored bytes.
TEST(EntryPage, EscapingCoversEveryUnit)
{
    EXPECT_EQ(dict::EscapeForPage("<&>\"", 1252), "&#60;&#38;&#62;&#34;");
    EXPECT_EQ(dict::EscapeForPage("\x80", 1252), "&#8364;");       // the euro sign
    // Two bytes yield one reference, which shows that double-byte characters are put together
    // before they are escaped.
    EXPECT_EQ(dict::EscapeForPage("\xC4\xE3", 936), "&#20320;");   // one GBK character
    // The broken character becomes the Unicode replacement character, 65533, instead of vanishing
    // or failing the whole string.
    EXPECT_EQ(dict::EscapeForPage("a\x82", 936), "&#97;&#65533;"); // a lone lead byte
    EXPECT_EQ(dict::EscapeForPage("", 1252), "");
}

// Here the page is built from an open dictionary, so senses, word number and speaker have to come
// from the services.
TEST(EntryPage, PageOfADictionaryWord)
{
    CTempDir dir;
    dictc::CWriterOptions options;
    options.storedId = 0x0201;
    WriteTestDictionary(dir.File("en"),
                        {{"cat", {{"n:", "Katze"}}}, {"dog", {{"n", "Hund"}, {"v", "jagen"}}}},
                        options);
    // The same options object serves for the second dictionary, so the id has to change after the
    // first one is written.
    options.storedId = 0x6602;
    options.tokenizeRtf = false;
    // The wave dictionary lies beside the other one and has a sound for "dog" but none for "cat".
    // The test never opens it by name; the speaker on the page of "dog" depends on its being
    // found.
    WriteRawDictionary(dir.File("EngWav"), {{"dog", MakeWave(50)}}, options);
    CMapProfile profile;
    CDictionaryServices services(profile, std::string());
    ASSERT_TRUE(services.OpenDictionary(dir.File("en.key")));

    // Word 1 has one sense, hence the link 1:0, and no wave, hence no speaker.
    const std::optional<std::string> cat = dict::MakeEntryPage(services, 1);
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->find("playsound:"), std::string::npos);
    EXPECT_NE(cat->find("inserttranslation:1:0"), std::string::npos);
    const std::optional<std::string> dog = dict::MakeEntryPage(services, 2);
    ASSERT_TRUE(dog);
    EXPECT_NE(dog->find("<a href=\"playsound:\">"), std::string::npos);
    // The second of two senses carries number 2.
    EXPECT_NE(dog->find("inserttranslation:2:2"), std::string::npos);
    // The dictionary has two words, so number 3 yields no page.
    EXPECT_FALSE(dict::MakeEntryPage(services, 3));
}

// The two numbers of a link are read independently. One that is missing, not numeric or too large
// for 64 bits becomes 0 and leaves the other alone: twenty nines followed by ":1" give word 0,
// sense 1.
TEST(EntryPage, Links)
{
    struct
    {
        const char* target;
        // Targets outside the two known schemes give eNone with both numbers 0, so the kind has to
        // be tested before the numbers mean anything.
        dict::CPageLink::EKind kind;
        std::int64_t word, sense;
    } const cases[] = {
        {"inserttranslation:0", dict::CPageLink::eInsertTranslation, 0, 0},
        {"inserttranslation:7:2", dict::CPageLink::eInsertTranslation, 7, 2},
        {"inserttranslation:7:0", dict::CPageLink::eInsertTranslation, 7, 0},
        {"inserttranslation:", dict::CPageLink::eInsertTranslation, 0, 0},
        {"inserttranslation::3", dict::CPageLink::eInsertTranslation, 0, 3},
        {"inserttranslation:x:y", dict::CPageLink::eInsertTranslation, 0, 0},
        {"inserttranslation:99999999999999999999:1", dict::CPageLink::eInsertTranslation, 0, 1},
        {"playsound:", dict::CPageLink::ePlaySound, 0, 0},
        {"http://example.org/", dict::CPageLink::eNone, 0, 0},
        {"about:blank", dict::CPageLink::eNone, 0, 0},
    };
    for (const auto& c : cases)
    {
        const dict::CPageLink link = dict::ParsePageLink(c.target);
        EXPECT_EQ(link.kind, c.kind) << c.target;
        EXPECT_EQ(link.word, c.word) << c.target;
        EXPECT_EQ(link.sense, c.sense) << c.target;
    }
}

} // namespace
