/*
 * Builds small crosswords with known contents for the document tests and supplies the files, bytes
 * and recordings those tests compare. MakeCrossword sets the sizes and arrays of a CCW by hand,
 * lets AddWord enter each word in both the word array and the cells, then adds the data that
 * depends on the type. Two crosswords are compared through their saved bytes. CRecordingHost lets
 * the headless host act first, then notes what a document announced, or hands out view states that
 * a test prepared.
 */
#include "fixtures.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "crossword/archive.h"

namespace
{

// The copy has a closing zero that callers leave out of the length they pass on: "CUT" takes 4
// bytes and is handed over with length 3.
unsigned char* CopyText(const std::string& s)
{
    unsigned char* p = CNAlloc(s.size() + 1);
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = 0;
    return p;
}

// The sizes, the cells and the word array must exist before the call, and the word must fit the
// box, as the cell index is not checked. Where words cross, the later one writes the cell again,
// so both need the same letter there.
void AddWord(CCW& cw, const std::string& text, CNPoint begin, EWordOrientation3D dir, int number,
             const std::string& clue)
{
    auto* w = new COneWord(static_cast<int>(text.size()),
                           reinterpret_cast<const unsigned char*>(text.data()));
    w->SetWordBegin(begin);
    w->SetOrientation(dir);
    w->SetWordNumber(number);
    if (!clue.empty())
        w->SetDescription(CopyText(clue), static_cast<int>(clue.size()));
    cw.m_pWordsArray->Add(w);
    int dx = 0, dy = 0, dz = 0;
    // A filler word has one letter, so its cell is its begin whatever the direction gives.
    CNDirectionVector(dir, &dx, &dy, &dz);
    for (size_t k = 0; k < text.size(); ++k)
    {
        const int x = begin.x + dx * static_cast<int>(k);
        const int y = begin.y + dy * static_cast<int>(k);
        const int z = begin.z + dz * static_cast<int>(k);
        // x runs fastest, then y, then z. In the 5 x 5 x 3 box, (3,3,1) is 3 + 5 * (3 + 5 * 1) =
        // 43, and the last cell (4,4,2) is 74.
        cw.m_pOccupyArray[x + cw.m_maxX * (y + cw.m_maxY * z)] =
            static_cast<unsigned char>(text[k]);
    }
}

} // namespace

std::unique_ptr<CCW> MakeCrossword(TCNType type, bool clues)
{
    auto cw = std::make_unique<CCW>();
    cw->m_maxX = 5;
    cw->m_maxY = 5;
    cw->m_maxZ = 3;
    cw->m_type = type;
    cw->m_lcid = 1033;
    // 5 * 5 * 3 cells, zeroed by the parentheses, so a cell that no word covers stays 0.
    cw->m_pOccupyArray = new unsigned char[75]();
    cw->m_pWordsArray = new CWordsArray();
    // CAT and CUP share number 1 because they share their first cell. The order of these calls
    // fixes the indexes used below: CAT is 0, CUP 1, TEN 2.
    AddWord(*cw, "CAT", CNPoint(0, 0, 0), eOrRight, 1, clues ? "a pet; \"quoted\"" : "");
    AddWord(*cw, "CUP", CNPoint(0, 0, 0), eOrDown, 1, clues ? "for tea" : "");
    AddWord(*cw, "TEN", CNPoint(2, 0, 0), eOrDepth, 2, clues ? "a number" : "");
    AddWord(*cw, "PEN", CNPoint(0, 2, 0), eOrRight, 3, clues ? "to write with" : "");
    AddWord(*cw, "NUT", CNPoint(2, 2, 0), eOrDown, 4, clues ? "hard fruit" : "");
    if (type == eTypeKreuz)
    {
        // The fillers come after the five real words, so those keep their indexes. The count set
        // below must match the number of fillers.
        AddWord(*cw, "Q", CNPoint(4, 4, 2), eOrNone, -1, "");
        AddWord(*cw, "X", CNPoint(3, 3, 1), eOrNone, -1, "");
        cw->m_dumpWordsCount = 2;
    }
    if (type == eTypeFillIn || type == eTypeKreuz)
    {
        cw->m_pMarkArray = new bool[5]();
        cw->m_pMarkArray[1] = true;
    }
    if (type == eTypeZahlen)
    {
        // The distinct letters in order of first use: CAT gives C, A, T, then CUP adds U, P and
        // TEN adds E, N. The typed letters run parallel to them, so the T stands at position 2 in
        // both.
        cw->m_usedLetters = {CopyText("CATUPEN"), 7};
        cw->m_typedLetters = {CopyText("  T    "), 7};
    }
    if (type == eTypeClassic || type == eTypeFillIn)
    {
        cw->m_searchWord = {CopyText("CUT"), 3};
        cw->m_search = true;
        // The search word CUT begins with C, which is also letter 0 of CAT, the word at index 0.
        cw->m_pWordsArray->GetAt(0)->SetLetterPosInWord(0);
        cw->m_pWordsArray->GetAt(0)->SetLettersPosInWords(0);
    }
    cw->m_pWordsArray->GetAt(1)->SetLetter(CNPoint(0, 1, 0), 'U'); // typed by the solver
    cw->m_helpWordIndex = 2;
    cw->m_helpCount = 1;
    // These two calls come last, when words, cells and sizes are all in place.
    cw->BuildLetterArray();
    cw->InitValue();
    return cw;
}

CScratchDir::CScratchDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "cnq-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the pattern must be writable and afterwards
    // holds the real name. When the constructor throws, the destructor does not run, so nothing is
    // removed.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a scratch directory");
    m_dir = pattern;
}

CScratchDir::~CScratchDir()
{
    std::error_code ec;
    // The error code form reports a file system error in ec instead of throwing out of a
    // destructor.
    std::filesystem::remove_all(m_dir, ec);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // The stream closes when the function returns, so a test can read the file straight after the
    // call.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ArchiveBytes(CCW& cw)
{
    std::stringstream s(std::ios::in | std::ios::out | std::ios::binary);
    CArchive ar(s, CArchive::store);
    cw.SaveCrossWord(ar);
    return s.str();
}

void CRecordingHost::CrosswordChanged(CCrucinetDoc& doc, ECrosswordChange change)
{
    CHeadlessHost::CrosswordChanged(doc, change);
    CCW* cw = doc.GetCrossword();
    // A run may end without a crossword. The page is then recorded with the type from the settings
    // and with descriptions.
    if (change == eCrosswordFromRun)
        m_wordPages.push_back(
            {doc.Settings()->m_generation.m_type, cw == nullptr || cw->IsDescription()});
    if (change != eCrosswordLoaded || cw == nullptr)
        return;
    m_wordPages.push_back({cw->GetCNType(), cw->IsDescription()});
    const std::vector<EDocView> views = doc.ViewList();
    const std::vector<CViewState>& states = doc.LoadedViewStates();
    // Views and states are paired by position, up to the end of the shorter list.
    for (size_t i = 0; i < views.size() && i < states.size(); ++i)
        m_setStates.push_back({static_cast<int>(i), views[i], states[i]});
}

void CRecordingHost::CollectViewStates(CCrucinetDoc& doc, std::vector<CViewState>& states,
                                       int& activeTab)
{
    CHeadlessHost::CollectViewStates(doc, states, activeTab);
    const std::vector<EDocView> views = doc.ViewList();
    // This drops the states the base class collected but keeps its active tab. A prepared state is
    // used only if its slot exists and shows the same view; the other slots keep a default state.
    states.assign(views.size(), CViewState());
    for (const CSlotState& s : m_giveStates)
        if (s.m_slot >= 0 && static_cast<size_t>(s.m_slot) < views.size() &&
            views[static_cast<size_t>(s.m_slot)] == s.m_view)
            states[static_cast<size_t>(s.m_slot)] = s.m_state;
}

const std::vector<std::string>& GenerationWords()
{
    // Built once, at the first call, so callers may keep the reference.
    static const std::vector<std::string> words = {
        "APPLE", "BREAD", "CHAIR", "DANCE", "EAGLE", "FLAME", "GRAPE", "HOUSE", "IRON",  "JELLY",
        "KNIFE", "LEMON", "MOUSE", "NORTH", "OCEAN", "PIANO", "QUEEN", "RIVER", "STONE", "TABLE",
        "UNCLE", "VOICE", "WATER", "YOUTH", "ZEBRA", "ANT",   "BEE",   "CAT",   "DOG",   "EAR",
        "FOX",   "GUM",   "HAT",   "ICE",   "JAR",   "KEY",   "LOG",   "MAP",   "NET",   "OAK",
        "PEN",   "RAT",   "SUN",   "TEA",   "VAN",   "WEB",   "YAK",   "ARENA", "TENOR", "OPERA",
        "RADAR", "SALAD", "TREAT", "NOTE",  "RATE",  "TONE",  "SEAT",  "EAST",  "ROAD",  "DOOR",
        "ROSE",  "NEST",  "STAR",  "TREE"};
    return words;
}
