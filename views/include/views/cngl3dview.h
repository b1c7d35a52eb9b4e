// CCNGL3DView: the crossword as a cube of cells drawn with OpenGL, with
// rotation, zoom, slices and paper types. The host window owns the context
// and answers the host operations with the user's settings. Its kind is
// eViewOpenGL3D (7).
#pragma once

#include <memory>

#include "views/cnsolverview.h"

class VIEWS_API CCNGL3DView : public CCNSolverView
{
public:
    CCNGL3DView();
    ~CCNGL3DView() override;

    void AttachCW(CCW* cw, bool reset);
    CCW* DetachCW();

    unsigned GetSaveDataSize();
    void GetSaveData(unsigned char* data);
    bool SetSaveData(unsigned char* data, unsigned size);

    void InitGL();
    void ResizeWinow(int width, int height);
    void DrawCW();

    // ---- the solver's input (the rest is CCNSolverView's)
    void LetterTyped(unsigned char ch);
    void ProcessSelection(CNPoint point);

    void RotateAroundX(int angle, bool redraw);
    void RotateAroundY(int angle, bool redraw);
    void TranslateX(float distance, bool redraw);
    void TranslateY(float distance, bool redraw);
    void ScaleIn(float step, bool redraw);
    void ScaleOut(float step, bool redraw);
    float GetScale();

    // ---- slices (the queries are CCNSolverView's) and paper
    void SetSlice(ESlice slice);
    void NoSliceChanged();
    void SetPaperType(EPaperType paper);
    EPaperType GetPaperType();
    void ResetCrossWordValues();
    void ViewActivated();

    void SelectItem(CCNBase* sender, int item) override;
    void SelectFocus(CCNBase* sender, CNPoint cell, int word, EFocusMove dir) override;
    void ChangeLetter(int letter) override;
    void ChangeLetter(CNPoint cell, CNPoint next, EFocusMove dir) override;
    void MarkKreuzLetterChanged(CNPoint cell) override;
    void ChangeWord() override;
    void ChangeSlice(CCNBase* sender, ESlice slice) override;
    void NoSlice(CCNBase* sender, bool showSlice) override;
    void ChangeMovement(EFocusMove dir, int word) override;
    void SourceDataChanged() override;

    // ---- host operations, in slot order (buffers as in CCNGLView)
    virtual bool ShareLists(); // false: no lists are shared
    virtual int GetSharedGlValue() = 0;
    virtual void BuildFontLists(unsigned* listBase, float* xOffsets, float* yOffsets) = 0;
    virtual void RedrawWait1() = 0;
    virtual void RedrawWait2() = 0;
    virtual void RedrawWait3(int) = 0;
    virtual void RedrawWait4(int, int, int) = 0;
    virtual void RedrawWait5() = 0;
    virtual void RedrawWait6() = 0;
    virtual void RedrawWait7(int) = 0;
    virtual void GetLabelFontFile(char* buffer, int size) = 0;
    virtual void GetTexture1Path(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetTexture2Path(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetTexture3Path(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetTexture4Path(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetTexture5Path(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetPaperTexturePath(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetGlColor5f(float* rgb) = 0;
    virtual void GetGlColor5i(int* rgb) = 0;
    virtual void GetGlColor7f(float* rgb) = 0;
    virtual void GetGlColor8f(float* rgb) = 0;
    virtual void GetGlColor6b(unsigned char* rgb) = 0;
    virtual void GetGlColor2b(unsigned char* rgb) = 0;
    virtual void GetGlColor3b(unsigned char* rgb) = 0;
    virtual void GetGlColor4b(unsigned char* rgb) = 0;
    virtual void GetGlColor1b(unsigned char* rgb) = 0;
    virtual void GetTransparencyColor(unsigned char* rgb) = 0;
    virtual float GetGlConstant() = 0; // 2.0
    virtual bool GetGlFlag() = 0;
    virtual bool GetGlOption1() = 0;
    virtual bool GetGlOption2() = 0;
    virtual bool GetGlOption3() = 0;
    virtual float GetGlValue3() = 0; // GlValue3 x 0.05
    virtual int GetGlLevel() = 0;
    virtual float GetGlValue1() = 0; // GlValue1 x 0.2, 0.07 for 0
    virtual float GetGlValue2() = 0; // GlValue2 x 0.02
    virtual int GetGlMode() = 0;
    virtual bool IsActiveTab() = 0;
    virtual bool GetTextureTiling(int index, int* x, int* y) = 0;
    virtual bool ShowOption1() = 0;
    virtual bool ShowZahlenNumbers() = 0;
    virtual bool ShowBeginWordNumbers() = 0;
    virtual bool ShowSearchWordNumbers() = 0;
    virtual bool ShowOption2() = 0;
    virtual bool UseTransparencyColor() = 0;
    virtual unsigned char ToUpperInCrosswordLocale(unsigned char ch) = 0;
    virtual bool MakeCurrent() = 0;
    virtual void ReleaseCurrent() = 0;

    // ---- beyond the fixed interface, for hosts and tests
    // Frees every OpenGL object of the view; the host calls it with its
    // context current before the context goes (InitGL builds anew).
    void FreeGL();
    bool IsGLReady() const;
    // The layer of the slice plane (0-based); false outside the box.
    bool SetLayer(int layer);
    // Whether the slice plane is shown cut open.
    bool IsSliceShown() const;
    void SetShowFocus(bool show);
    // The cell under a device pixel of the last frame; false for none.
    bool CellAtPixel(int x, int y, CNPoint* cell);
    // Whether the last frame drew the letters (they are left out while the
    // cells are too small on screen to read them).
    bool LettersDrawn() const;

private:
    struct CImpl;
    void Changed(CNPoint cell);
    void ChangedAll();
    std::unique_ptr<CImpl> m_impl;
};
