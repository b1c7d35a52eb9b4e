// One request for a new crossword, as the program's New command or the
// command-line tool makes it: everything the run needs, read from the
// windows (or the command line) and checked before the document starts it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "dict/fontrecord.h"
#include "document/dochost.h"
#include "document/settings.h"

class CWordList;

struct CGenerationRequest
{
    // The settings of the run; the search word already drawn (mode 1) and
    // upper-cased.
    GenerationSettings m_settings;
    int32_t m_searchMode = SEARCH_MODE_BY_FLAG;
    // A time limit on the generator's own clock (0: none), and the numbers of
    // tries (0: a few) and of repair steps (less than 0: none after a number
    // of tries, otherwise until a time limit or Stop) of the best-of-tries
    // search.
    double m_searchSeconds = 0;
    int m_tries = 0;
    int m_steps = -1;
    // Fixed seed (reproducible runs); none: seeded from the time.
    std::optional<uint32_t> m_seed;
    // Pause after each placed word, for the live preview; 0 headless.
    int m_placementPauseMs = 10;
    // The worker at the lowest priority, so that the program stays
    // responsive; a tool that only waits for the puzzle runs it as any
    // other thread, or a busy machine would starve a search bound by time.
    bool m_lowPriority = true;
    // The view layout of the new crossword (the type's table).
    CTabLayout m_layout;
    // The words' locale, given to the crossword, and the font of their
    // language for the two display fonts (none: the fonts stay).
    uint32_t m_lcid = 1033;
    std::optional<CFontRecord> m_font;
};

// The checks of a request on the word list, in the order a New makes them;
// each shows its own message and answers false when the request stops.
class CRequestChecks
{
public:
    CRequestChecks(const CWordList& list, CDocPrompts& prompts) : m_list(list), m_prompts(prompts)
    {
    }

    // Puzzle words present; without any, the question whether to derive
    // them and the derivation dialog for every row (m_deriveDialog).
    bool CheckPuzzlewords();
    // More than the least number of puzzle words, and enough of them fit the
    // box; otherwise the question whether to enlarge it (sets the sizes).
    bool CheckWordsFitSize(GenerationSettings& settings);
    // A crossword with clues needs them: none refuses, some asks.
    bool CheckDescriptions(TCNType type);
    // All three in order.
    bool CheckAll(GenerationSettings& settings);

    // The derivation dialog for the last `rows` rows (-1: all); true when it
    // was confirmed. Without one the derivation counts as cancelled.
    std::function<bool(int rows)> m_deriveDialog;
    // The word list comes to the front before a message about it.
    std::function<void()> m_showWordList;

private:
    void ShowWordList();

    const CWordList& m_list;
    CDocPrompts& m_prompts;
};

// Everything of a New request after the settings were read: an own search
// word must be there, the word list checks must pass and the size page must
// be sound (validateSizePage, may be empty); then the random search word is
// drawn (mode 1, from randomSearchWord) and the search word upper-cased in
// the words' locale, in `settings` as in the request (the settings keep what
// the run used, an enlarged box too). The layout is the type's table of
// `settings`. Answers false, with its message shown, when the request stops;
// `request` keeps its run options (seed, limits, pause) and gets the rest.
bool MakeGenerationRequest(CDocumentSettings& settings, CRequestChecks& checks,
                           CDocPrompts& prompts, const std::function<bool()>& validateSizePage,
                           const std::function<std::string()>& randomSearchWord, uint32_t wordLcid,
                           CGenerationRequest& request);
