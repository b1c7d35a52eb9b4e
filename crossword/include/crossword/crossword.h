// The crossword model shared by the program, the generator and the views:
// value types, words, the crossword container, solving and view notification.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "crossword/export.h"

class CArchive;
class CCW;

// ---------------------------------------------------------------------------
// Text buffers that change owner between the program and its libraries are
// allocated and freed here, so every side uses the same allocator.
CROSSWORD_API unsigned char* CNAlloc(std::size_t n);
CROSSWORD_API void CNFree(void* p);

// ---------------------------------------------------------------------------
// Value types

// A cell of the box; (-1, -1, -1) stands for no position.
class CNPoint
{
public:
    CNPoint() = default;
    CNPoint(int px, int py, int pz) : x(px), y(py), z(pz) {}

    int x = 0;
    int y = 0;
    int z = 0;
};

// Counted text; the buffer holds m_nLength + 1 bytes with a closing NUL.
// The record never frees its buffer: the object holding it does.
struct CNStringD
{
    unsigned char* m_pData;
    int m_nLength;
};

// Fixed-capacity text the generator uses for templates and candidates.
struct CNStringS
{
    unsigned char m_buf[52];
    int m_nLength;
};

// Cell flag bits (CCW::WhatThis, tagLetter::m_flags).
constexpr int CELL_IN_WORD = 1;
constexpr int CELL_IN_HELP_WORD = 2;
constexpr int CELL_WORD_BEGIN = 4;
constexpr int CELL_SEARCH_LETTER = 8;

// Record of one occupied cell of the letter array.
struct tagLetter
{
    int m_flags;
    int m_number;
    int m_searchPos;
    int m_letterIndex;
    unsigned char m_letter;
    unsigned char m_typed;
};

enum TCNType : int
{
    eTypeClassic = 0,
    eTypeZahlen = 1,
    eTypeFillIn = 2,
    eTypeKreuz = 3,
    eTypeNone = 4
};

// The box: each of its three sides holds 1 to kCNMaxSide cells.
constexpr int kCNMaxSide = 50;
// A crossword is made from at least kCNMinWords words, of which at least
// kCNMinFittingWords fit into the box (none longer than its longest side).
constexpr int kCNMinWords = 11;
constexpr int kCNMinFittingWords = 10;

// The one direction table of the system; values are stored in files.
enum EWordOrientation3D : int
{
    eOrNone = -1,
    eOrDown = 0,
    eOrRight = 1,
    eOrUp = 2,
    eOrLeft = 3,
    eOrLeftDown = 4,
    eOrLeftUp = 5,
    eOrRightDown = 6,
    eOrRightUp = 7,
    eOrDownHeight = 8,
    eOrUpHeight = 9,
    eOrDownDepth = 10,
    eOrUpDepth = 11,
    eOrDepth = 12,
    eOrHeight = 13,
    eOrLeftDepth = 14,
    eOrLeftHeight = 15,
    eOrRightDepth = 16,
    eOrRightHeight = 17,
    eOrLeftDownDepth = 18,
    eOrLeftUpDepth = 19,
    eOrRightDownDepth = 20,
    eOrRightUpDepth = 21,
    eOrLeftDownHeight = 22,
    eOrLeftUpHeight = 23,
    eOrRightDownHeight = 24,
    eOrRightUpHeight = 25
};

enum EFocusMove : int
{
    eMoveNone = 0,
    eMoveHorizontal = 1,
    eMoveVertical = 2,
    eMoveDepth = 3
};

enum ESlice : int
{
    eSliceYZ = 0,
    eSliceXZ = 1,
    eSliceXY = 2
};

// Step vector of a direction; false for eOrNone and unknown values.
CROSSWORD_API bool CNDirectionVector(int orientation, int* dx, int* dy, int* dz);

// Index of the first ch in s; -1 when absent or when s has no buffer.
CROSSWORD_API int CNFindChar(const CNStringD& s, unsigned char ch);

// ---------------------------------------------------------------------------
// One placed word. It owns its three text buffers (allocated with CNAlloc).
class CROSSWORD_API COneWord
{
public:
    COneWord(int len, const unsigned char* src);
    virtual ~COneWord();

    // Member-wise copies would share buffers; Copy() is the deep copy.
    COneWord(const COneWord&) = delete;
    COneWord& operator=(const COneWord&) = delete;

    int GetOriginalWord(unsigned char** out);
    int GetTypedWord(unsigned char** out);
    int GetDescription(unsigned char** out);
    // Take ownership of buf unless it is null or len is 0.
    void SetOriginalWord(unsigned char* buf, int len);
    void SetTypedWord(unsigned char* buf, int len);
    void SetDescription(unsigned char* buf, int len);

    CNPoint GetWordBegin();
    void SetWordBegin(CNPoint p);
    EWordOrientation3D GetOrientation();
    void SetOrientation(EWordOrientation3D o);
    int GetWordLength();
    int GetWordNumber();
    void SetWordNumber(int n);
    int GetLetterPosInWord();
    void SetLetterPosInWord(int pos);
    int GetLettersPosInWords();
    void SetLettersPosInWords(int pos);

    void FillTypedWord();
    void ClearWord();
    void ClearLetter(int pos);
    int GetFirstNotTypedLetter();
    bool IsWordBegin(CNPoint p);
    // Solution character at p (0 when p is not in the word); *typedOut gets
    // the typed character there.
    unsigned char InWord(CNPoint p, unsigned char* typedOut);
    void SetLetter(CNPoint p, unsigned char ch);
    // p is the cell of this word's search-word letter.
    bool IsMark(CNPoint p);
    bool Copy(COneWord* other);

    EWordOrientation3D m_orientation = eOrNone;
    unsigned char* m_solution = nullptr;
    int m_solutionLength = 0;
    unsigned char* m_typed = nullptr;
    int m_typedLength = 0;
    unsigned char* m_description = nullptr;
    int m_descriptionLength = 0;
    CNPoint m_begin{-1, -1, -1};
    int m_letterPosInWord = -1;
    int m_lettersPosInWords = -1;
    int m_wordNumber = -1;

private:
    // Index of p in the word, -1 when p is not one of its cells.
    int IndexOf(CNPoint p) const;
};

// Growable array of word pointers; it never deletes the words it holds.
class CROSSWORD_API CWordsArray
{
public:
    CWordsArray() = default;
    ~CWordsArray();
    CWordsArray(const CWordsArray&) = delete;
    CWordsArray& operator=(const CWordsArray&) = delete;

    int GetSize() const { return m_nSize; }
    int Count() const { return m_nSize; }
    int GetUpperBound() const { return m_nSize - 1; }
    void SetSize(int newSize, int growBy = -1);
    void FreeExtra();
    void RemoveAll();

    COneWord* GetAt(int i) const { return m_pData[i]; }
    COneWord* operator[](int i) const { return m_pData[i]; }
    COneWord*& ElementAt(int i) { return m_pData[i]; }
    COneWord*& operator[](int i) { return m_pData[i]; }
    void SetAt(int i, COneWord* w) { m_pData[i] = w; }
    COneWord** GetData() { return m_pData; }
    const COneWord* const* GetData() const { return m_pData; }

    void SetAtGrow(int i, COneWord* w);
    int Add(COneWord* w);
    int AppendL(COneWord* w);
    int Append(const CWordsArray& other);
    void Copy(const CWordsArray& other);
    void InsertAt(int i, COneWord* w, int n = 1);
    void InsertL(int i, COneWord* w);
    void InsertAt(int i, CWordsArray* other);
    void RemoveAt(int i, int n = 1);
    void Delete(int i);

    COneWord** m_pData = nullptr;
    int m_nSize = 0;
    int m_nMaxSize = 0;
    int m_nGrowBy = 0;
};

// ---------------------------------------------------------------------------
// Base of every view registered with a crossword. The crossword calls these
// slots to tell views what changed; every body here is empty.
class CROSSWORD_API CCNBase
{
public:
    enum EViewType : int
    {
        eViewNone = 0,
        eViewWordList = 1,
        eViewFlatGrid = 2,
        eViewOpenGL = 3,
        eViewLetterTable = 4,
        eViewClueText = 5,
        eViewPreview = 6,
        eViewOpenGL3D = 7
    };

    CCNBase() = default;
    CCNBase(const CCNBase&) = default;
    CCNBase& operator=(const CCNBase&) = default;

    virtual ~CCNBase();
    virtual EViewType GetViewType();
    virtual void SelectItem(CCNBase* sender, int item);
    virtual void SelectFocus(CCNBase* sender, CNPoint cell, int word, EFocusMove dir);
    virtual void NewWord(char* buffer, int size);
    virtual void RemoveWord();
    virtual void ChangeLetter(int letter);
    virtual void ChangeLetter(CNPoint cell, CNPoint next, EFocusMove dir);
    virtual void MarkKreuzLetterChanged(CNPoint cell);
    virtual void ChangeWord();
    virtual void ChangeSlice(CCNBase* sender, ESlice slice);
    virtual void NoSlice(CCNBase* sender, bool showSlice);
    virtual void ChangeMovement(EFocusMove dir, int word);
    virtual void SourceDataChanged();
    virtual bool IsCrossWord();

    CCW* m_pCW = nullptr;
    EViewType m_viewType = eViewNone;
};

// ---------------------------------------------------------------------------
// One crossword: box, words, solution letters, letter records, solver state
// and the views that show it. It owns everything it points to but the views.
class CROSSWORD_API CCW
{
public:
    CCW() = default;
    ~CCW();
    CCW(const CCW&) = delete;
    CCW& operator=(const CCW&) = delete;

    // Member access for the generator and the document.
    CWordsArray** GetPointerToWordsArray() { return &m_pWordsArray; }
    unsigned char** GetPointerToOccupyArray() { return &m_pOccupyArray; }
    TCNType* GetPointerToCNType() { return &m_type; }
    bool** GetPointerToMarkArray() { return &m_pMarkArray; }
    int* GetPointerToHelpWordIndex() { return &m_helpWordIndex; }
    bool* GetPointerToSearch() { return &m_search; }
    int* GetPointerToMaxX() { return &m_maxX; }
    int* GetPointerToMaxY() { return &m_maxY; }
    int* GetPointerToMaxZ() { return &m_maxZ; }
    CNStringD* GetPointerToUsedLetters() { return &m_usedLetters; }
    CNStringD* GetPointerToTypedLetters() { return &m_typedLetters; }
    CNStringD* GetPointerToSearchWord() { return &m_searchWord; }
    int* GetPointerToDumpWordsCount() { return &m_dumpWordsCount; }

    int GetCWSizeX() { return m_maxX; }
    int GetCWSizeY() { return m_maxY; }
    int GetCWSizeZ() { return m_maxZ; }
    TCNType GetCNType() { return m_type; }
    unsigned long GetLCID() { return m_lcid; }
    void SetLCID(unsigned long lcid) { m_lcid = static_cast<uint32_t>(lcid); }
    ESlice GetSlice() { return m_slice; }
    bool ShowSlice() { return m_showSlice; }
    // Replaces the letter array pointer (X*Y*Z records of the current box);
    // the previous array is not freed.
    void SetLettersArray(tagLetter** letters);

    // Word queries; indices run over the puzzle words (fillers excluded).
    int WordsCount();
    int GetCWWord(int i, unsigned char** out);
    int GetCWTypedWord(int i, unsigned char** out);
    int GetWordDescription(int i, unsigned char** out);
    int GetTextForEdit(int i, unsigned char** out);
    int GetTextForList(int i, unsigned char** out, int* length);
    CNPoint GetWordBegin(int i);
    EWordOrientation3D GetWordOrientation(int i);
    int GetWordNumber(int i);
    void GetItemInfo(CNPoint* begin, EWordOrientation3D* dir, int* length, int i);
    bool IsMarked(int i);
    bool IsHelpWord(int i);
    bool IsWordCorrect(int i);
    bool IsWordTyped(int i);
    bool IsDescription();
    void GetStatInfo(long* correct, long* wrong, long* helps);

    // Cell queries; a point outside the box answers 0, null or false.
    unsigned char IsOccupy(CNPoint p);
    tagLetter* GetLetterFromArray(CNPoint p);
    unsigned char GetTypedLetterInPos(CNPoint p);
    bool IsSearchLetter(CNPoint p);
    long WhatThis(CNPoint p, int* number, int* searchPos, unsigned char* typed);
    int GetWordIndex(CNPoint p, EFocusMove* dir);
    int GetWordDescription(CNPoint p, unsigned char** out, EFocusMove dir);
    int GetCountOfFreePos();

    // Alphabet and search word.
    int GetLetterNo(unsigned char ch);
    int GetUsedLetterCount();
    unsigned char GetTypedLetterUsedinCW(int pos);
    bool IsTypedLetter(int pos);
    bool IsCorrectLetter(int pos);
    CNStringD GetSearchWord();
    // New buffer (CNAlloc) the caller frees with CNFree.
    CNStringD GetTypedSearchWord();
    bool CanShowBeginWordNumber();
    bool CanShowZahlenNumber();
    bool CanShowSearchWordNumber();
    bool IsAvailableSlice(ESlice s);

    // Views and solving.
    void AddView(CCNBase* v);
    void RemoveView(CCNBase* v);
    void OnSetTypedLetterInPos(CNPoint p, unsigned char ch, EFocusMove dir);
    void OnBackSpace(CNPoint p, EFocusMove dir);
    void OnMoveFocusLeft(CNPoint p, EFocusMove dir);
    void OnMoveFocusRight(CNPoint p, EFocusMove dir);
    void OnMoveFocusUp(CNPoint p, EFocusMove dir);
    void OnMoveFocusDown(CNPoint p, EFocusMove dir);
    void OnMoveFocusHeight(CNPoint p, EFocusMove dir);
    void OnMoveFocusDepth(CNPoint p, EFocusMove dir);
    void OnFocusChanged(CCNBase* sender, CNPoint p, EFocusMove dir);
    void OnSelectItemChanged(CCNBase* sender, int item);
    void OnTryChangeMovement(CNPoint p, EFocusMove dir);
    EFocusMove CheckMove(CNPoint p, EFocusMove dir);
    void GetFirstLeftRightPos(CNPoint* p, bool backwards);
    void GetFirstUpDownPos(CNPoint* p, bool backwards);
    void GetFirstHeightDepthPos(CNPoint* p, bool backwards);
    void OnSetTypedLetterUsedinCW(int pos, unsigned char ch);
    void OnMarkKreuzLetterChanged(CCNBase* sender, CNPoint p);
    void SetMarked(int i, bool mark);
    void HelpWord(CNPoint p, EFocusMove dir);
    void OnSliceChanged(CCNBase* sender, ESlice s);
    void OnNoSliceChanged(CCNBase* sender);
    void OnAddRemoveWord(bool added);

    // Checking and revealing. A wrong letter is a typed letter that differs
    // from the solution; in a word search, a marked letter of no puzzle word.
    std::vector<CNPoint> GetWrongLetters();
    // Every letter typed right; a word search: every puzzle word found
    // (ticked, or all its letters marked).
    bool IsSolved();
    // The solution letter into cell p (a number crossword: that letter in
    // every cell that has it), told to the views as a typed letter that
    // leaves the focus at p; counts one help. Nothing in a word search or
    // on an empty cell.
    void RevealLetter(CNPoint p, EFocusMove dir);
    // The whole solution (a word search: every puzzle word marked and
    // ticked), told to the views as a changed word; counts one help.
    void RevealPuzzle();

    // Archive record (see archive.h). Loading throws CArchiveException on a
    // truncated or implausible record and then leaves the crossword exactly
    // as it was; on success the registered views stay registered.
    bool SaveCrossWord(CArchive& ar);
    bool LoadCrossWord(CArchive& ar);

    CWordsArray* m_pWordsArray = nullptr;
    unsigned char* m_pOccupyArray = nullptr;
    tagLetter** m_pLettersArray = nullptr;
    TCNType m_type = eTypeNone;
    uint32_t m_lcid = 0;
    bool* m_pMarkArray = nullptr;
    int m_helpWordIndex = -1;
    bool m_search = false;
    ESlice m_slice = eSliceYZ;
    bool m_showSlice = true;
    int m_maxX = 0;
    int m_maxY = 0;
    int m_maxZ = 0;
    CNStringD m_usedLetters{nullptr, 0};
    CNStringD m_typedLetters{nullptr, 0};
    CNStringD m_searchWord{nullptr, 0};
    int m_dumpWordsCount = 0;
    std::vector<CCNBase*> m_views;
    int m_helpCount = 0;

    // Rebuilds the letter records from words and occupy array (after loading
    // and generation); InitValue picks the slice for the box.
    void BuildLetterArray();
    void InitValue();

protected:
    int FindChar(CNStringD s, unsigned char ch);
    int CreateBuffer(char** out);
    void SetOriginalWordToTyped(int i);

private:
    bool Inside(CNPoint p) const;
    int CellIndex(CNPoint p) const;
    int CellCount() const;
    // Each word's typed text from the letter records of its cells.
    void TypedWordsFromLetters();
    void FreeLettersArray();
    void FreeWords();
    // Exchanges everything but the registered views.
    void SwapContent(CCW& other);
    COneWord* Word(int i); // puzzle word i, null when invalid

    // Cells of the letter array as it was built: the box may be resized
    // (loading, a generator reusing the crossword) while it exists.
    int m_lettersCount = 0;
};
