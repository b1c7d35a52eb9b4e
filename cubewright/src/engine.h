// Small helpers shared by the generator's source files.
#pragma once

#include "crossword/crossword.h"

class CWordsArray;

namespace cw
{
// Longer search words cannot come from any word list; refusing them keeps the
// copy bounded.
constexpr int kMaxSearchWord = 4096;
const CNPoint kNoPos(-1, -1, -1);

struct Step
{
    int dx = 0;
    int dy = 0;
    int dz = 0;
};

// Step vector of a direction; all zero for eOrNone.
inline Step StepOf(int orientation)
{
    Step s;
    CNDirectionVector(orientation, &s.dx, &s.dy, &s.dz);
    return s;
}

inline CNPoint Move(CNPoint p, Step d, int k)
{
    return CNPoint(p.x + k * d.dx, p.y + k * d.dy, p.z + k * d.dz);
}

inline bool IsNone(CNPoint p)
{
    return p.x == -1 && p.y == -1 && p.z == -1;
}

inline bool SamePoint(CNPoint a, CNPoint b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline bool IsFlat(int orientation)
{
    return orientation == eOrDown || orientation == eOrRight || orientation == eOrDepth;
}

// Rotation of the flat directions: Down, Right, Depth, Down.
inline int NextFlat(int orientation)
{
    switch (orientation)
    {
    case eOrDown:
        return eOrRight;
    case eOrRight:
        return eOrDepth;
    default:
        return eOrDown;
    }
}

// A random answer taken as an index below n, also if a source answers a
// negative number.
inline int RandomIndex(int random, int n)
{
    return static_cast<int>(static_cast<unsigned>(random) % static_cast<unsigned>(n));
}

void FreeText(CNStringD* s);
// Deletes every word of *array and the array itself.
void DeleteWords(CWordsArray** array);
} // namespace cw
