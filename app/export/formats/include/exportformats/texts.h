// The numbered texts an export shows, from a loaded language pack.
#pragma once

#include <initializer_list>
#include <string>

#include "crossword/crossword.h"
#include "lang/langpack.h"

class CExportTexts
{
public:
    // The pack outlives this object.
    explicit CExportTexts(const CLangPack& pack) : m_pack(pack) {}

    // The text of id; "[id]" when the pack lacks it, so a missing text shows.
    std::string Get(unsigned id) const;
    std::string Format(unsigned id, std::initializer_list<long long> values) const;
    // "Crossword", "Number crossword", ... (the program's type names).
    std::string TypeName(TCNType type) const;
    // "13 × 13" for a flat box, "5 × 5 × 4" for a cube.
    std::string Size(int x, int y, int z) const;

private:
    const CLangPack& m_pack;
};
