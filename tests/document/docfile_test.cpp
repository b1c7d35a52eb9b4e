// The *.cnq document file: byte layout, round trips, view blocks, damaged
// files and the atomic save.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "document/crucinetdoc.h"
#include "fixtures.h"
#include "lang/stringids.h"

namespace
{

// The file's integer format, least significant byte first: 20 gives 14 00 00 00 in hex and -1
// gives four FF bytes. The cast to unsigned makes the shift well defined for negative values too.
std::string Int32(int32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(v) >> (8 * i));
    return s;
}

// Built from the iterator range, not from a C string, so zero bytes inside the font record stay in
// the result.
std::string Font(const CFontRecord& f)
{
    const auto b = f.ToBytes();
    return std::string(b.begin(), b.end());
}

// Builds a layout from pairs of kind and floating flag. Positions grow by 20 per entry (0, 20, 40,
// ...), so entries written in the wrong order show up in a byte comparison. The loop has no bounds
// check: the entries must fit into m_entries.
CTabLayout Layout(std::vector<std::pair<int, bool>> entries)
{
    CTabLayout l;
    l.m_count = static_cast<int32_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        l.m_entries[i].m_kind = entries[i].first;
        l.m_entries[i].m_floating = entries[i].second;
        l.m_entries[i].m_positionA = l.m_entries[i].m_positionB = 20 * static_cast<int>(i);
    }
    return l;
}

// A document holding the crossword, taken over as after a generation.
struct CDocFixture
{
    // Declaration order matters: doc is built from host and the address of settings, so both must
    // exist before it and, as members are destroyed in reverse order, outlive it.
    CDocumentSettings settings;
    CRecordingHost host;
    CCrucinetDoc doc{host, &settings};

    CDocFixture(TCNType type, bool clues, const CTabLayout& layout)
    {
        host.SetDocument(&doc);
        settings.m_generation.m_type = type;
        doc.SetLayout(layout);
        // release() gives up ownership, so from here on the fixture no longer deletes the
        // crossword.
        doc.OnNewCrossword(MakeCrossword(type, clues).release());
    }
};

} // namespace

// Builds the expected file by hand from the parts of the format and compares whole files, so an
// extra, missing or moved byte fails. The crossword's own bytes come from ArchiveBytes and are not
// spelled out here.
TEST(DocumentFile, BytesFollowTheLayout)
{
    CScratchDir dir;
    const CTabLayout layout = Layout({{7, false}, {9, true}, {5, false}, {8, false}});
    CDocFixture f(eTypeClassic, true, layout);
    f.settings.ViewFont.m_faceName = "Courier";
    // Reappears in the file as the Int32(2) between the fonts and the view blocks.
    f.host.m_activeTab = 2;
    ASSERT_TRUE(f.doc.OnSaveDocument(dir.Path("a.cnq")));

    // The 12-byte head: type at offset 0, file version 20 at offset 4, number of layout entries at
    // offset 8. The damage test further down overwrites these fields by offset.
    std::string expected = Int32(eTypeClassic) + Int32(20) + Int32(4);
    for (int i = 0; i < 4; ++i)
    {
        const TabLayoutEntry& e = layout.m_entries[static_cast<size_t>(i)];
        // An entry takes 4 + 1 + 4 + 4 = 13 bytes, so the crossword record starts at 12 + 13 *
        // count: at 64 for the four entries here, at 51 for the three of the default layout.
        expected += Int32(e.m_kind) + std::string(1, e.m_floating ? '\1' : '\0') +
                    Int32(e.m_positionA) + Int32(e.m_positionB);
    }
    expected += ArchiveBytes(*f.doc.GetCrossword());
    expected += Font(f.settings.ViewFont) + Font(f.settings.LabelFont);
    expected += Int32(2);
    // word list, clue text, 3-D view, floating flat view in its entry's
    // place, (kind 5 shows nothing), OpenGL view: five empty blocks
    expected += Int32(0) + Int32(0) + Int32(0) + Int32(0) + Int32(0);
    EXPECT_EQ(ReadFileBytes(dir.Path("a.cnq")), expected);
    EXPECT_FALSE(f.doc.IsModified());
    EXPECT_EQ(f.doc.GetPathName(), dir.Path("a.cnq"));
}

// Saves, opens in a second document with its own settings and host, and saves again, for 4 types,
// with and without clues, in 4 layouts: 32 combinations. The layouts include an empty one and one
// that holds kind 9 twice, docked and floating.
TEST(DocumentFile, RoundTripsEveryTypeAndLayout)
{
    CScratchDir dir;
    const std::vector<CTabLayout> layouts = {
        CTabLayout(), Layout({{7, false}, {8, false}, {9, true}}), Layout({}),
        Layout({{9, false}, {9, true}, {3, false}, {8, true}})};
    for (TCNType type : {eTypeClassic, eTypeZahlen, eTypeFillIn, eTypeKreuz})
        for (bool clues : {true, false})
            for (const CTabLayout& layout : layouts)
            {
                SCOPED_TRACE(testing::Message() << "type " << type << " clues " << clues
                                                << " layout " << layout.m_count);
                CDocFixture f(type, clues, layout);
                // settings2 below is never given this weight by hand, so equal label fonts after
                // opening show that the font came out of the file.
                f.settings.LabelFont.m_weight = 700;
                const std::string path = dir.Path("rt.cnq");
                ASSERT_TRUE(f.doc.OnSaveDocument(path));
                const std::string bytes = ReadFileBytes(path);

                CDocumentSettings settings2;
                CRecordingHost host2;
                CCrucinetDoc doc2(host2, &settings2);
                host2.SetDocument(&doc2);
                doc2.WordList().Append("kept", "KEPT", "");
                ASSERT_TRUE(doc2.OnOpenDocument(path));
                ASSERT_NE(doc2.GetCrossword(), nullptr);
                EXPECT_EQ(ArchiveBytes(*doc2.GetCrossword()), ArchiveBytes(*f.doc.GetCrossword()));
                EXPECT_EQ(doc2.GetLayout().m_count, layout.m_count);
                EXPECT_EQ(settings2.LabelFont, f.settings.LabelFont);
                EXPECT_EQ(doc2.WordList().Count(), 1) << "opening keeps the word list";
                EXPECT_FALSE(doc2.IsModified());
                ASSERT_FALSE(host2.m_wordPages.empty());
                EXPECT_EQ(host2.m_wordPages.back().m_hasDescriptions, clues);
                // One state is handed over per view, including views whose block in the file was
                // empty.
                EXPECT_EQ(host2.m_setStates.size(), doc2.ViewList().size());

                // Equal bytes on the second save cover what the checks above don't compare, such
                // as positions, the view font and the active tab.
                ASSERT_TRUE(doc2.OnSaveDocument(dir.Path("rt2.cnq")));
                EXPECT_EQ(ReadFileBytes(dir.Path("rt2.cnq")), bytes);
            }
}

TEST(DocumentFile, ViewStatesTravelWithTheirFonts)
{
    CScratchDir dir;
    CDocFixture f(eTypeZahlen, true, CTabLayout());
    // slots: letter table, clue text, 3-D, OpenGL, flat
    CViewState table{{1, 2, 3}, DefaultLabelFont()};
    CViewState flat{{9, 9}, CFontRecord()};
    f.host.m_giveStates = {{0, eDocViewLetterTable, table}, {4, eDocViewFlat, flat}};
    ASSERT_TRUE(f.doc.OnSaveDocument(dir.Path("v.cnq")));
    const std::string bytes = ReadFileBytes(dir.Path("v.cnq"));
    // A block is its length, the data and, for the letter table, a font. Slot 0 gives 3 and three
    // bytes plus the font, slots 1 to 3 are bare zero lengths, and slot 4 gives 2 and two bytes
    // with no font behind them.
    const std::string tail = Int32(3) + "\1\2\3" + Font(table.m_font) + Int32(0) + Int32(0) +
                             Int32(0) + Int32(2) + "\x09\x09";
    // Without this check a shorter file would make the unsigned subtraction below wrap around and
    // substr throw.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    CDocumentSettings settings2;
    CRecordingHost host2;
    CCrucinetDoc doc2(host2, &settings2);
    host2.SetDocument(&doc2);
    ASSERT_TRUE(doc2.OnOpenDocument(dir.Path("v.cnq")));
    ASSERT_EQ(host2.m_setStates.size(), 5u);
    EXPECT_EQ(host2.m_setStates[0].m_view, eDocViewLetterTable);
    EXPECT_EQ(host2.m_setStates[0].m_state.m_data, table.m_data);
    EXPECT_EQ(host2.m_setStates[0].m_state.m_font, table.m_font);
    EXPECT_TRUE(host2.m_setStates[1].m_state.m_data.empty());
    EXPECT_EQ(host2.m_setStates[4].m_view, eDocViewFlat);
    EXPECT_EQ(host2.m_setStates[4].m_state.m_data, flat.m_data);
}

// Cuts the file at each length from 0 to one byte short of the whole and opens it over a document
// that already has a crossword. Opening must therefore read everything before it replaces
// anything.
TEST(DocumentFile, EveryPrefixIsRefusedAndChangesNothing)
{
    CScratchDir dir;
    CDocFixture source(eTypeKreuz, true, Layout({{7, false}, {9, true}}));
    ASSERT_TRUE(source.doc.OnSaveDocument(dir.Path("full.cnq")));
    const std::string bytes = ReadFileBytes(dir.Path("full.cnq"));

    CDocFixture target(eTypeFillIn, false, CTabLayout());
    const std::string before = ArchiveBytes(*target.doc.GetCrossword());
    for (size_t n = 0; n < bytes.size(); ++n)
    {
        WriteFileBytes(dir.Path("cut.cnq"), bytes.substr(0, n));
        ASSERT_FALSE(target.doc.OnOpenDocument(dir.Path("cut.cnq"))) << n;
        ASSERT_NE(target.doc.GetCrossword(), nullptr);
        ASSERT_EQ(ArchiveBytes(*target.doc.GetCrossword()), before) << n;
        // The target keeps the three entries of the default layout; the file has two, so a layout
        // taken over too early would show.
        ASSERT_EQ(target.doc.GetLayout().m_count, 3) << n;
    }
    // The counter-check: the uncut file opens in the same document, so the refusals came from the
    // cuts.
    EXPECT_TRUE(target.doc.OnOpenDocument(dir.Path("full.cnq")));
}

TEST(DocumentFile, DamagedCountsAndVersionsAreRefused)
{
    CScratchDir dir;
    CDocFixture source(eTypeClassic, false, CTabLayout());
    ASSERT_TRUE(source.doc.OnSaveDocument(dir.Path("ok.cnq")));
    const std::string bytes = ReadFileBytes(dir.Path("ok.cnq"));

    struct CDamage
    {
        const char* name;
        size_t offset;
        std::string value;
        bool versionMessage;
        const char* detail = "";
    };
    // Offset of the active tab, 20 bytes before the end; the first block length follows at
    // afterFonts + 4. There are four blocks because a crossword without clues has no clue text
    // block.
    const size_t afterFonts = bytes.size() - 4 * 4 - 4; // active tab, then four empty blocks
    // The values are four bytes long like the fields they replace, so nothing behind them moves.
    // Versions 19 and 21 sit on either side of the accepted 20, and 12 + 39 is the crossword
    // record behind three layout entries of 13 bytes.
    const std::vector<CDamage> damages = {
        {"version 19", 4, Int32(19), true},
        {"version 21", 4, Int32(21), true},
        {"layout count 101", 8, Int32(101), false},
        {"layout count -1", 8, Int32(-1), false},
        {"layout count huge", 8, Int32(0x7FFFFFFF), false},
        {"crossword width 0", 12 + 39, Int32(0), false},
        {"crossword width 5000", 12 + 39, Int32(5000), false},
        // crossword record at 51: 37 header bytes, search word CUT (7),
        // 75 cells, the word count, then CAT's number, two indices, begin x
        {"word outside the box", 51 + 37 + 7 + 75 + 4 + 12, Int32(1000), false, "outside the box"},
        {"cells disagree with the words", 51 + 37 + 7, "ZZZZ", false, "disagrees"},
        {"view block huge", afterFonts + 4, Int32(0x7FFFFFF0), false},
        {"view block negative", afterFonts + 4, Int32(-4), false},
    };
    for (const CDamage& d : damages)
    {
        SCOPED_TRACE(d.name);
        std::string damaged = bytes;
        damaged.replace(d.offset, 4, d.value);
        WriteFileBytes(dir.Path("bad.cnq"), damaged);
        // Settings, host and document are new for each damage, so exactly one report is expected
        // and no crossword can be left from an earlier row.
        CDocumentSettings settings;
        CHeadlessHost host;
        CCrucinetDoc doc(host, &settings);
        host.SetDocument(&doc);
        EXPECT_FALSE(doc.OnOpenDocument(dir.Path("bad.cnq")));
        EXPECT_EQ(doc.GetCrossword(), nullptr);
        // A wrong version is reported as a message of its own; other damage goes through the file
        // error channel as eFileDamaged.
        if (d.versionMessage)
        {
            ASSERT_EQ(host.m_messages.size(), 1u);
            EXPECT_EQ(host.m_messages[0].m_id, eStrFileVersion);
        }
        else
        {
            ASSERT_EQ(host.m_fileErrors.size(), 1u);
            EXPECT_EQ(host.m_fileErrors[0].m_error, eFileDamaged);
            EXPECT_NE(host.m_fileErrors[0].m_detail.find(d.detail), std::string::npos)
                << host.m_fileErrors[0].m_detail;
        }
    }
}

TEST(DocumentFile, FlippedBytesNeverCrash)
{
    CScratchDir dir;
    CDocFixture source(eTypeZahlen, true, Layout({{7, false}, {9, true}, {8, false}}));
    ASSERT_TRUE(source.doc.OnSaveDocument(dir.Path("ok.cnq")));
    const std::string bytes = ReadFileBytes(dir.Path("ok.cnq"));
    // A fixed seed makes a failing iteration repeatable, since the standard prescribes the output
    // of mt19937.
    std::mt19937 random(99);
    int loaded = 0;
    for (int i = 0; i < 400; ++i)
    {
        std::string damaged = bytes;
        // Up to three bytes change: positions may coincide and a random value may equal the old
        // byte.
        for (int k = 0; k < 3; ++k)
            damaged[random() % damaged.size()] = static_cast<char>(random());
        WriteFileBytes(dir.Path("flip.cnq"), damaged);
        CDocumentSettings settings;
        CHeadlessHost host;
        CCrucinetDoc doc(host, &settings);
        host.SetDocument(&doc);
        const bool ok = doc.OnOpenDocument(dir.Path("flip.cnq"));
        // Success and a crossword must go together: a refused file leaves this fresh document
        // without one, and an accepted file always brings one.
        EXPECT_EQ(ok, doc.GetCrossword() != nullptr);
        loaded += ok ? 1 : 0;
    }
    // Guards against a reader that passes the loop by refusing everything.
    EXPECT_GT(loaded, 0) << "flips inside texts still load";
}

TEST(DocumentFile, FailedSaveKeepsTheOldFile)
{
    CScratchDir dir;
    CDocFixture f(eTypeClassic, true, CTabLayout());
    // a directory in the target's place: the rename fails
    std::filesystem::create_directory(dir.Path("taken.cnq"));
    EXPECT_FALSE(f.doc.OnSaveDocument(dir.Path("taken.cnq")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path("taken.cnq")));
    // The second kind of failure: the parent directory doesn't exist. Both attempts must report an
    // error, hence the two entries checked next.
    EXPECT_FALSE(f.doc.OnSaveDocument(dir.Path("missing/x.cnq")));
    ASSERT_EQ(f.host.m_fileErrors.size(), 2u);
    EXPECT_EQ(f.host.m_fileErrors[0].m_error, eFileCannotSave);
    // Counts regular files only, so the directory taken.cnq doesn't disturb the expected zero.
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path("")))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 0u) << "no temporary file is left behind";
    EXPECT_TRUE(f.doc.IsModified());

    // Save over an existing file replaces it whole
    WriteFileBytes(dir.Path("old.cnq"), "old contents");
    ASSERT_TRUE(f.doc.OnSaveDocument(dir.Path("old.cnq")));
    // Bytes 4 to 7 held "cont" from "old contents"; now they hold the version number.
    EXPECT_EQ(ReadFileBytes(dir.Path("old.cnq")).substr(4, 4), Int32(20));
}

// SaveModified returns true when the caller may go on and false when the document must stay open.
// Yes without a path fails; once OnSaveDocument has set a path, the same answer saves there and
// clears the flag.
TEST(DocumentFile, SaveModifiedAsksAndKeepsOnCancel)
{
    CScratchDir dir;
    CDocFixture f(eTypeClassic, true, CTabLayout());
    EXPECT_TRUE(f.doc.IsModified());
    f.host.m_answerYes = false;
    EXPECT_TRUE(f.doc.SaveModified()) << "No discards";
    f.host.m_answerYes = true;
    EXPECT_FALSE(f.doc.SaveModified()) << "Yes without a path and no Save As: kept";
    ASSERT_TRUE(f.doc.OnSaveDocument(dir.Path("m.cnq")));
    f.doc.SetModifiedFlag();
    EXPECT_TRUE(f.doc.SaveModified());
    EXPECT_FALSE(f.doc.IsModified());
    EXPECT_EQ(f.host.m_messages.back().m_id, eStrSaveChanges);
}

// The takeover prepares the word page from the result the generator
// answers, so a snapshot without clues saves without a clue text block and
// reads back.
TEST(Takeover, WordPageFollowsTheResultNotTheStartingCrossword)
{
    CScratchDir dir;
    CDocFixture f(eTypeClassic, true, CTabLayout());
    ASSERT_TRUE(f.doc.GetCrossword()->IsDescription());
    // A second takeover, this time without clues, replaces the crossword with clues that the
    // fixture installed.
    f.doc.OnNewCrossword(MakeCrossword(eTypeClassic, false).release());
    ASSERT_FALSE(f.host.m_wordPages.empty());
    EXPECT_FALSE(f.host.m_wordPages.back().m_hasDescriptions);
    EXPECT_FALSE(f.doc.GetCrossword()->IsDescription());
    ASSERT_TRUE(f.doc.OnSaveDocument(dir.Path("t.cnq")));

    CDocumentSettings settings;
    CRecordingHost host;
    CCrucinetDoc doc(host, &settings);
    host.SetDocument(&doc);
    ASSERT_TRUE(doc.OnOpenDocument(dir.Path("t.cnq")));
    // With clues the default layout gives five states, as in ViewStatesTravelWithTheirFonts; the
    // missing one is the clue text.
    EXPECT_EQ(host.m_setStates.size(), 4u) << "word list and three layout views";
}

TEST(Takeover, FewerThanFiveWordsLeaveNoCrossword)
{
    CDocFixture f(eTypeClassic, true, CTabLayout());
    auto small = MakeCrossword(eTypeClassic, true);
    // The fifth word is deleted before SetSize cuts the array to four, while its pointer can still
    // be reached through the array.
    delete small->m_pWordsArray->GetAt(4);
    small->m_pWordsArray->SetSize(4);
    // Sets the width to 6 so that the first argument of the message can be told from the two fives
    // after it.
    f.settings.m_generation.m_sizeX = 6;
    f.doc.OnNewCrossword(small.release());
    EXPECT_EQ(f.doc.GetCrossword(), nullptr);
    ASSERT_FALSE(f.host.m_messages.empty());
    EXPECT_EQ(f.host.m_messages.back().m_id, eStrNoCrossword);
    EXPECT_EQ(f.host.m_messages.back().m_args, (std::vector<int>{6, 5, 5}));
    EXPECT_EQ(f.host.m_tabCount, 1);
    // A null result is accepted as well and leaves the document without a crossword.
    f.doc.OnNewCrossword(nullptr);
    EXPECT_EQ(f.doc.GetCrossword(), nullptr);
}
