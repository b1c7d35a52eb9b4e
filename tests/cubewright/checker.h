// Properties every finished crossword of the generator must have.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "crossword/crossword.h"

class TestSource;

// Checks a finished crossword against the settings it was generated with.
testing::AssertionResult CheckCrossword(CCW& cw, const TestSource& source);

// The words of the fixture list.
std::vector<std::string> FixtureWords();

// The archive record of a crossword (CCW::SaveCrossWord) and its digest.
std::string ArchiveBytes(CCW& cw);
std::string Digest(const std::string& bytes);

// One generation run: the crossword handed in and the one answered, which
// may be a snapshot the caller owns as well.
struct Generated
{
    std::unique_ptr<CCW> input;
    std::unique_ptr<CCW> snapshot;
    CCW* result = nullptr;
    int newWord = 0; // preview notifications
    int removeWord = 0;
};

// Runs a generation with the placement pause off.
Generated Generate(TestSource& source);
