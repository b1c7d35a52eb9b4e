// A CDocCallBack that passes every question of the generator on to another
// one: the document answers from its current run through this, in one
// place, while it stays the generator's callback.
#pragma once

#include "cubewright/cubewright.h"

class CDocCallBackRelay : public CDocCallBack
{
public:
    CNPoint GetCWSize() override { return Target().GetCWSize(); }
    CNPoint GetReservedPoint() override { return Target().GetReservedPoint(); }
    int GetBudget() override { return Target().GetBudget(); }
    int GetTimeLimit() override { return Target().GetTimeLimit(); }
    int GetBigTimeLimit() override { return Target().GetBigTimeLimit(); }
    TCNType GetCWType() override { return Target().GetCWType(); }
    bool IsStopRequested() override { return Target().IsStopRequested(); }
    bool IsCancelRequested() override { return Target().IsCancelRequested(); }
    bool ClearStop() override { return Target().ClearStop(); }
    bool IsRunning() override { return Target().IsRunning(); }
    bool UseSearchWord() override { return Target().UseSearchWord(); }
    bool IsSequential() override { return Target().IsSequential(); }
    void OnSearchWordDropped(int a, int b) override { Target().OnSearchWordDropped(a, b); }
    void GetSearchWordText(int* length, char** text) override
    {
        Target().GetSearchWordText(length, text);
    }
    bool GetNextWord(CNStringS* word, unsigned char cross, unsigned char searchLetter,
                     int* searchPos) override
    {
        return Target().GetNextWord(word, cross, searchLetter, searchPos);
    }
    int FindDescription(unsigned char** clue, CNStringS word) override
    {
        return Target().FindDescription(clue, word);
    }
    void GetWordCursor(int** where) override { Target().GetWordCursor(where); }
    void ResetWordCursor() override { Target().ResetWordCursor(); }
    void SetWordCursor(int cursor) override { Target().SetWordCursor(cursor); }
    int GetWordCount() override { return Target().GetWordCount(); }
    bool KeepGoing() override { return Target().KeepGoing(); }
    bool CanContinue() override { return Target().CanContinue(); }
    int GetRandom(bool reseed) override { return Target().GetRandom(reseed); }
    int GetReservedFlag() override { return Target().GetReservedFlag(); }

protected:
    // Whom the questions go to; called on the worker thread during a run.
    virtual CDocCallBack& Target() = 0;
};
