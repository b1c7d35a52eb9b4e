// A word source for the generator tests: a fixed list of words with clues,
// settings in plain fields, a seeded random generator and hooks that let a
// test act while the generator runs.
#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cubewright/cubewright.h"

class TestSource : public CDocCallBack
{
public:
    CNPoint size{15, 15, 1};
    TCNType type = eTypeClassic;
    bool sequential = false;
    bool useSearchWord = false;
    std::string searchWord;
    int timeLimit = 300;
    int bigTimeLimit = 300;
    int budget = 100000;
    // Ask for a stop once GetNextWord has been called this often (-1: never).
    long stopAfterCalls = -1;
    // Misbehave: hand out words longer than the template.
    bool ignoreLengthLimit = false;

    std::vector<std::string> words;
    std::vector<std::string> clues;

    std::atomic<bool> stop{false};
    std::atomic<bool> cancel{false};
    std::atomic<bool> running{true};
    std::atomic<long> nextWordCalls{0};
    std::atomic<long> keepGoingCalls{0};
    std::atomic<int> droppedCalls{0};
    std::function<void(long call)> onNextWord; // runs inside GetNextWord
    std::function<bool()> onStopPoll;          // true asks for a stop
    int cursor = -1;

    explicit TestSource(unsigned seed = 1) : m_rng(seed) {}

    void SetWords(const std::vector<std::string>& list)
    {
        words = list;
        clues.clear();
        for (const std::string& w : list)
            clues.push_back("Clue for " + w);
    }

    CNPoint GetCWSize() override { return size; }
    CNPoint GetReservedPoint() override { return CNPoint(1, 1, 0); }
    int GetBudget() override { return budget; }
    int GetTimeLimit() override { return timeLimit; }
    int GetBigTimeLimit() override { return bigTimeLimit; }
    TCNType GetCWType() override { return type; }
    bool IsStopRequested() override
    {
        return stop || (stopAfterCalls >= 0 && nextWordCalls >= stopAfterCalls) ||
               (onStopPoll && onStopPoll());
    }
    bool IsCancelRequested() override { return cancel; }
    bool ClearStop() override
    {
        stop = false;
        cancel = false;
        return false;
    }
    bool IsRunning() override { return running; }
    bool UseSearchWord() override { return useSearchWord; }
    bool IsSequential() override { return sequential; }
    void OnSearchWordDropped(int a, int b) override
    {
        if (a == 0 && b == 0)
            ++droppedCalls;
    }
    void GetSearchWordText(int* length, char** text) override
    {
        if (searchWord.empty())
            return;
        *length = static_cast<int>(searchWord.size());
        *text = searchWord.data();
    }

    // The document's word source: the next word after the cursor that fits
    // the template and holds both letters; searchPos gets the occurrence of
    // the search letter seen by the time both letters were found.
    bool GetNextWord(CNStringS* word, unsigned char cross, unsigned char searchLetter,
                     int* searchPos) override
    {
        const long call = ++nextWordCalls;
        if (onNextWord)
            onNextWord(call);
        const int limit = word->m_nLength;
        for (;;)
        {
            ++cursor;
            if (cursor < 0)
                cursor = 0;
            if (cursor >= static_cast<int>(words.size()))
            {
                cursor = static_cast<int>(words.size());
                return false;
            }
            const std::string& w = words[static_cast<std::size_t>(cursor)];
            if (static_cast<int>(w.size()) > limit && !ignoreLengthLimit)
                continue;
            if (w.size() > 51)
                continue;
            if (!Matches(w, cross, searchLetter, searchPos))
                continue;
            std::memcpy(word->m_buf, w.data(), w.size());
            word->m_buf[w.size()] = 0;
            word->m_nLength = static_cast<int>(w.size());
            return true;
        }
    }

    static bool Matches(const std::string& w, unsigned char letter1, unsigned char letter2,
                        int* position)
    {
        bool seen1 = false, seen2 = false;
        for (std::size_t k = 0; k < w.size(); ++k)
        {
            const unsigned char ch = static_cast<unsigned char>(w[k]);
            if (ch == letter1 || letter1 == ' ')
            {
                if (seen2)
                    return true;
                seen1 = true;
            }
            if (ch == letter2 || letter2 == ' ')
            {
                *position = static_cast<int>(k);
                if (seen1)
                    return true;
                seen2 = true;
            }
        }
        return false;
    }

    int FindDescription(unsigned char** clue, CNStringS word) override
    {
        const std::string w(reinterpret_cast<const char*>(word.m_buf),
                            static_cast<std::size_t>(word.m_nLength));
        for (std::size_t i = 0; i < words.size() && i < clues.size(); ++i)
        {
            if (words[i] != w)
                continue;
            const std::string& c = clues[i];
            if (c.empty())
            {
                *clue = nullptr;
                return 0;
            }
            unsigned char* buf = CNAlloc(c.size() + 1);
            std::memcpy(buf, c.data(), c.size());
            buf[c.size()] = 0;
            *clue = buf;
            return static_cast<int>(c.size());
        }
        return 0;
    }

    void GetWordCursor(int** where) override { **where = cursor; }
    void ResetWordCursor() override { cursor = -1; }
    void SetWordCursor(int c) override { cursor = c; }
    int GetWordCount() override { return static_cast<int>(words.size()); }
    bool KeepGoing() override
    {
        ++keepGoingCalls;
        return true;
    }
    bool CanContinue() override { return true; }
    // Reseeding from the clock would make runs irreproducible; the seed
    // given at construction stands.
    int GetRandom(bool) override { return static_cast<int>(m_rng() & 0x7fffffffu); }
    int GetReservedFlag() override { return 1; }

private:
    std::mt19937 m_rng;
};
