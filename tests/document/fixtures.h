// Small crosswords built by hand and a scratch directory, shared by the
// document tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crossword/crossword.h"
#include "document/crucinetdoc.h"
#include "document/headlesshost.h"

// A 5 x 5 x 3 crossword of the given type: CAT, CUP, TEN (depth), PEN and
// NUT crossing, with clues when asked; a number crossword has its
// alphabet with one typed letter, fill-in and word search have marks, the
// word search two filler words.
std::unique_ptr<CCW> MakeCrossword(TCNType type, bool clues);

// A fresh directory under the system's temporary directory, removed with
// its files at destruction.
class CScratchDir
{
public:
    CScratchDir();
    ~CScratchDir();
    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }

private:
    std::string m_dir;
};

// Puzzle words for whole generation runs: 64 common words of 3 to 5 letters.
const std::vector<std::string>& GenerationWords();

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Archive record of a crossword, for comparing two crosswords.
std::string ArchiveBytes(CCW& cw);

// A host that also records the word page and view states it is given.
class CRecordingHost : public CHeadlessHost
{
public:
    void CrosswordChanged(CCrucinetDoc& doc, ECrosswordChange change) override;
    void CollectViewStates(CCrucinetDoc& doc, std::vector<CViewState>& states,
                           int& activeTab) override;

    struct CWordPage
    {
        TCNType m_type;
        bool m_hasDescriptions;
    };
    struct CSlotState
    {
        int m_slot;
        EDocView m_view;
        CViewState m_state;
    };
    std::vector<CWordPage> m_wordPages;
    std::vector<CSlotState> m_giveStates; // served when the file is written
    std::vector<CSlotState> m_setStates;  // taken when a file was read
};
