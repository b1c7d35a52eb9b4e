// One generation run: everything the worker reads, copied when the run
// starts, the flags the two threads share, and what the run builds. The
// user may edit the word list and the settings while the generator works;
// the run never sees it.
//
// To give the generator a new input, copy it in here (into the settings
// snapshot or beside it) and answer from the copy.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "crossword/crossword.h"
#include "cubewright/cubewright.h"
#include "document/previewchannel.h"
#include "document/settings.h"
#include "document/wordsource.h"

// The generator's questions are answered here, from the run's copies.
class CGenerationRun : public CDocCallBack
{
public:
    // Copies the settings (none: the document has none, and the answers are
    // the neutral ones) and the two word list columns. The search word in
    // `settings` is the one the run uses: already drawn and upper-cased.
    CGenerationRun(const GenerationSettings* settings, const std::vector<std::string>& puzzlewords,
                   const std::vector<std::string>& descriptions, uint32_t seed);
    CGenerationRun(const CGenerationRun&) = delete;
    CGenerationRun& operator=(const CGenerationRun&) = delete;

    // Replaces the settings snapshot; only while no worker runs.
    void SetSettings(const GenerationSettings* settings);

    // Creates the empty crossword the generator fills and registers the
    // preview channel on it; before the worker starts.
    void PrepareCrossword();
    CCW* Crossword() const { return m_crossword.get(); }
    // The hand-over: the channel lets go of the crossword being built and
    // of the result, and the result leaves the run when it is that
    // crossword. A snapshot result was never the run's.
    void HandOver(CCW* result);
    CPreviewChannel* Preview() const { return m_preview.get(); }

    // The generator while the worker runs it; the user-interface thread
    // reaches it only through these (the timer, the pause command).
    void SetGenerator(CCNCubewright* generator);
    void UpdateTime(int seconds);
    void SetPause(bool pause);
    bool IsPause();

    // ---- CDocCallBack: the answers (worker thread while the run is on)
    CNPoint GetCWSize() override;
    CNPoint GetReservedPoint() override { return CNPoint(1, 1, 0); }
    int GetBudget() override { return 100000; }
    int GetTimeLimit() override;
    int GetBigTimeLimit() override;
    TCNType GetCWType() override;
    bool IsStopRequested() override { return m_stop; }
    bool IsCancelRequested() override { return m_cancel || m_closing; }
    // Clears stop and cancel; answers false, as the generator expects.
    bool ClearStop() override;
    bool IsRunning() override { return m_running; }
    bool UseSearchWord() override;
    bool IsSequential() override;
    void OnSearchWordDropped(int, int) override {}
    void GetSearchWordText(int* length, char** text) override;
    bool GetNextWord(CNStringS* word, unsigned char letter1, unsigned char letter2,
                     int* position) override;
    int FindDescription(unsigned char** text, CNStringS word) override;
    void GetWordCursor(int** where) override;
    void ResetWordCursor() override { m_wordCursor = -1; }
    void SetWordCursor(int value) override { m_wordCursor = value; }
    int GetWordCount() override { return m_wordSource.Count(); }
    bool KeepGoing() override { return true; }
    bool CanContinue() override { return true; }
    // The source is seeded once per run (from the time or the fixed seed); a
    // reseed request draws on, so positions drawn within one second differ
    // and a seeded run stays reproducible.
    int GetRandom(bool reseed) override;
    int GetReservedFlag() override { return 1; }

    // ---- shared between the two threads
    std::atomic<bool> m_stop{false};   // the Stop command
    std::atomic<bool> m_cancel{false}; // nothing sets it; the generator reads it
    // The document goes away: ends the run like Stop, and no ClearStop of
    // the generator takes it back.
    std::atomic<bool> m_closing{false};
    std::atomic<bool> m_running{false}; // the worker runs the generator
    int m_placementPauseMs = 10;        // fixed before the worker starts
    bool m_lowPriority = true;          // the worker yields to everything else
    // How the generator searches, also fixed before the worker starts: the
    // search mode, a time limit on the generator's own clock (0: none) and
    // the numbers of tries and repair steps of the best-of-tries search (as
    // CGenerationRequest says).
    int32_t m_searchMode = SEARCH_MODE_BY_FLAG;
    double m_searchSeconds = 0;
    int m_tries = 0;
    int m_steps = -1;
    // The try the best-of-tries search kept (from 1; 0: none), set by the
    // worker before the hand-over.
    std::atomic<int> m_bestTry{0};

private:
    std::optional<GenerationSettings> m_settings;
    CWordSource m_wordSource;
    int32_t m_wordCursor = -1;
    std::mt19937 m_random;

    std::unique_ptr<CCW> m_crossword;
    std::unique_ptr<CPreviewChannel> m_preview;

    std::mutex m_generatorLock; // the generator may end while the timer ticks
    CCNCubewright* m_generator = nullptr;
};
