// Generation settings, the view layout table and the two display fonts the
// document reads and writes. The application object owns them; the document,
// the main frame and the option pages share them by pointer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "crossword/crossword.h"
#include "dict/fontrecord.h"

// Kinds of a view layout entry.
constexpr int32_t LAYOUT_KIND_3D = 7;   // three-dimensional OpenGL view
constexpr int32_t LAYOUT_KIND_GL = 8;   // OpenGL view
constexpr int32_t LAYOUT_KIND_FLAT = 9; // flat view
constexpr int LAYOUT_MAX_ENTRIES = 100;
constexpr int LAYOUT_ENTRY_BYTES = 13; // packed form in files and the settings record

// One crossword view of the layout; any kind but 7, 8 and 9 shows nothing.
struct TabLayoutEntry
{
    int32_t m_kind = 0;
    bool m_floating = false; // kind 9 only: shown in a dockable bar, not a tab
    int32_t m_positionA = 0;
    int32_t m_positionB = 0;
};

// Up to 100 entries and the number in use.
struct CTabLayout
{
    CTabLayout();

    std::array<TabLayoutEntry, LAYOUT_MAX_ENTRIES> m_entries{};
    int32_t m_count = 3;
};

struct GenerationSettings
{
    int32_t m_sizeY = 5;
    int32_t m_sizeX = 5;
    int32_t m_sizeZ = 5;
    int32_t m_timeLimit = 300;    // seconds
    int32_t m_bigTimeLimit = 120; // seconds
    std::string m_searchWord;     // 8-bit text in the word language's code page
    TCNType m_type = eTypeClassic;
    int32_t m_searchWordMode = 0; // 0 none, 1 random dictionary word, 2 typed by the user
    bool m_sequential = true;
};

// Defaults of the two display fonts: Arial of heights -32 and -13.
CFontRecord DefaultViewFont();
CFontRecord DefaultLabelFont();

// How the generator searches (profile value "SearchMode"): random or
// sequential as the settings record's flag says, or the best of many tries.
constexpr int32_t SEARCH_MODE_BY_FLAG = 0;
constexpr int32_t SEARCH_MODE_BEST = 1;

// The part of the application's settings the document works with.
struct CDocumentSettings
{
    CDocumentSettings();

    GenerationSettings m_generation;
    int32_t m_searchMode = SEARCH_MODE_BY_FLAG;
    CFontRecord ViewFont;                     // flat crossword view
    CFontRecord LabelFont;                    // OpenGL lettering, clue and search word field
    std::array<CTabLayout, 4> m_layoutTables; // default layout per crossword type 0-3
};
