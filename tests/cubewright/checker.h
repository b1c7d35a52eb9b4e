// Properties every finished crossword of the generator must have.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crossword/crossword.h"

class CCNCubewright;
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
    // The words the preview shows at the end: the buffers of its new-word
    // notifications, less the removed ones.
    std::vector<std::string> previewWords;
};

// Runs a generation with the placement pause off; setUp may set the
// generator up further before Create.
Generated Generate(TestSource& source, const std::function<void(CCNCubewright&)>& setUp = {});

// The buffer the preview gets for word i of a crossword (direction, then
// the cells), as the crossword's preview feed builds it.
std::string PreviewBuffer(CCW& cw, int i);
