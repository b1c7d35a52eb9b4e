/*
 * Decides whether a generation can start and turns the current settings into the request for it.
 * MakeGenerationRequest first makes sure a search word is there if one is needed, then runs the
 * CRequestChecks in turn: puzzlewords, box size, clues. The checks talk to the user through
 * prompts and may change the word list or the box size on the way. The request is filled in only
 * after everything has passed, so a refusal leaves it as the caller passed it, while changes
 * already made to the settings stay.
 */
#include "document/generationrequest.h"

#include <algorithm>

#include "crossword/crossword.h"
#include "document/wordlist.h"
#include "lang/stringids.h"
#include "wordlist/derive.h"

void CRequestChecks::ShowWordList()
{
    if (m_showWordList)
        m_showWordList();
}

bool CRequestChecks::CheckPuzzlewords()
{
    const auto anyPuzzleword = [this]
    {
        const std::vector<std::string>& p = m_list.Puzzlewords();
        return std::any_of(p.begin(), p.end(), [](const std::string& w) { return !w.empty(); });
    };
    const int before = m_list.Count();
    if (before > 0 && anyPuzzleword())
        return true;
    // An empty list has nothing to derive from, so it ends here; a list with rows but no
    // puzzleword gets the offer to derive them.
    if (m_list.IsEmpty())
    {
        ShowWordList();
        m_prompts.Message(eStrNoWords, eMsgOk, {});
        return false;
    }
    if (m_prompts.Message(eStrDeriveQuestion, eMsgYesNo, {}) != eAnswerYes)
        return false;
    // Without a dialog set, the answer is the same as a cancelled dialog.
    if (!m_deriveDialog || !m_deriveDialog(-1))
        return false;
    // Asked again because a confirmed dialog may still have produced no puzzleword.
    return anyPuzzleword();
}

bool CRequestChecks::CheckWordsFitSize(GenerationSettings& s)
{
    const std::vector<std::string>& puzzlewords = m_list.Puzzlewords();
    if (puzzlewords.empty())
        return false;
    if (puzzlewords.size() < static_cast<size_t>(kCNMinWords))
    {
        // the message names the most words that are still too few
        m_prompts.Message(eStrTooFewWords, eMsgOk, {kCNMinWords - 1});
        return false;
    }
    const auto fitting = [&puzzlewords](int size)
    {
        return std::count_if(puzzlewords.begin(), puzzlewords.end(),
                             [size](const std::string& p)
                             { return p.size() <= static_cast<size_t>(size); });
    };
    // A word needs one side long enough, so the longest side decides: a 5 x 7 x 4 box is judged by
    // 7.
    const int m = std::max({s.m_sizeX, s.m_sizeY, s.m_sizeZ});
    if (fitting(m) >= kCNMinFittingWords)
        return true;
    // Looks for the smallest cube that holds enough words. Starting from 7 it tries 8, then 9 and
    // so on, and asks about the first size that fits; a refusal ends the check without offering
    // larger ones.
    for (int k = m + 1; k <= kCNMaxSide; ++k)
    {
        if (fitting(k) < kCNMinFittingWords)
            continue;
        if (m_prompts.Message(eStrSizeQuestion, eMsgYesNo, {k, k, k}) != eAnswerYes)
            return false;
        s.m_sizeX = s.m_sizeY = s.m_sizeZ = k;
        return true;
    }
    m_prompts.Message(eStrNoCrossword, eMsgOk, {});
    return false;
}

bool CRequestChecks::CheckDescriptions(TCNType type)
{
    const std::vector<std::string>& descriptions = m_list.Descriptions();
    if (descriptions.empty())
        return false;
    const auto empty = std::count_if(descriptions.begin(), descriptions.end(),
                                     [](const std::string& d) { return d.empty(); });
    // Missing clues matter to the classic type alone.
    if (empty == 0 || type != eTypeClassic)
        return true;
    ShowWordList();
    if (static_cast<size_t>(empty) == descriptions.size())
    {
        m_prompts.Message(eStrNoClues, eMsgOk, {});
        return false;
    }
    return m_prompts.Message(eStrSomeClues, eMsgYesNo, {}) == eAnswerYes;
}

bool CRequestChecks::CheckAll(GenerationSettings& settings)
{
    // The order counts: the size check relies on a filled puzzleword list, and a later check runs
    // only if the earlier ones passed.
    return CheckPuzzlewords() && CheckWordsFitSize(settings) && CheckDescriptions(settings.m_type);
}

bool MakeGenerationRequest(CDocumentSettings& settings, CRequestChecks& checks,
                           CDocPrompts& prompts, const std::function<bool()>& validateSizePage,
                           const std::function<std::string()>& randomSearchWord, uint32_t wordLcid,
                           CGenerationRequest& request)
{
    GenerationSettings& s = settings.m_generation;
    if (s.m_searchWordMode == 2 && s.m_searchWord.empty())
    {
        prompts.Message(eStrSearchWordEmpty, eMsgOk, {});
        return false;
    }
    if (!checks.CheckAll(s) || (validateSizePage && !validateSizePage()))
        return false;
    // Mode 1 replaces whatever word the settings held; without a source the word becomes empty.
    if (s.m_searchWordMode == 1)
        s.m_searchWord = randomSearchWord ? randomSearchWord() : std::string();
    // Stored in the settings before the copy below, so both hold the same upper-case word.
    s.m_searchWord = UpperCasePuzzleword(s.m_searchWord, wordLcid);
    request.m_settings = s;
    request.m_searchMode = settings.m_searchMode;
    // The type is the index into the layout tables; outside the range the request keeps its
    // layout.
    if (s.m_type >= eTypeClassic && s.m_type <= eTypeKreuz)
        request.m_layout = settings.m_layoutTables[static_cast<size_t>(s.m_type)];
    return true;
}
