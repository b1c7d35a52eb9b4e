// CCNGLView: the flat crossword drawn with OpenGL. The host window owns the
// context and answers the host operations with the user's settings; the
// library renders, loads textures and swaps buffers. Its kind is
// eViewOpenGL (3).
#pragma once

#include <memory>

#include "views/cnsolverview.h"

class VIEWS_API CCNGLView : public CCNSolverView
{
public:
    CCNGLView();
    ~CCNGLView() override;

    void AttachCW(CCW* cw, bool reset);
    CCW* DetachCW();

    unsigned GetSaveDataSize();
    void GetSaveData(unsigned char* data);
    bool SetSaveData(unsigned char* data, unsigned size);

    // ---- rendering: InitGL once the context is current, ResizeWinow for a
    // height above 0, DrawCW for each frame
    void InitGL();
    void ResizeWinow(int width, int height);
    void DrawCW();

    // ---- the solver's input (the rest is CCNSolverView's)
    void LetterTyped(unsigned char ch);
    // A click at client point (x, y; z 0).
    void ProcessSelection(CNPoint point);

    // ---- camera
    void RotateAroundX(int angle, bool redraw);
    void RotateAroundY(int angle, bool redraw);
    void TranslateX(float distance, bool redraw);
    void TranslateY(float distance, bool redraw);
    void ScaleIn(float step, bool redraw);
    void ScaleOut(float step, bool redraw);
    float GetScale();

    // ---- notifications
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

    // ---- host operations, in slot order. Buffers for texts come with their
    // size; the host writes at most size - 1 characters and a NUL.
    virtual bool ShareLists(); // false: no lists are shared
    virtual int GetSharedGlValue() = 0;
    virtual void BuildFontLists(unsigned* listBase, float* xOffsets, float* yOffsets) = 0;
    virtual void RedrawWait1() = 0;
    virtual void RedrawWait2() = 0;
    virtual void RedrawWait3(int) = 0;
    virtual void RedrawWait4(int, int, int) = 0;
    virtual void RedrawWait5() = 0;
    virtual void RedrawWait6() = 0;
    virtual void GetLabelFontFile(char* buffer, int size) = 0;
    virtual void GetTexture1Path(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetTexture2Path(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetTexture3Path(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetTexture4Path(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetTexture5Path(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetGlColor5f(float* rgb) = 0;
    virtual void GetGlColor5i(int* rgb) = 0;
    virtual void GetGlColor7f(float* rgb) = 0;
    virtual void GetGlColor8f(float* rgb) = 0;
    virtual void GetGlColor6b(unsigned char* rgb) = 0;
    virtual void GetGlColor2b(unsigned char* rgb) = 0;
    virtual void GetGlColor3b(unsigned char* rgb) = 0;
    virtual void GetGlColor1b(unsigned char* rgb) = 0;
    virtual void GetTransparencyColor(unsigned char* rgb) = 0;
    virtual float GetGlConstant() = 0; // 2.0
    virtual bool GetGlFlag() = 0;
    virtual bool GetGlOption1() = 0;
    virtual bool GetGlOption2() = 0;
    virtual bool GetGlOption3() = 0;
    virtual int GetGlLevel() = 0;
    virtual float GetGlValue3() = 0; // GlValue3 x 0.05
    virtual float GetGlValue1() = 0; // GlValue1 x 0.1, 0.07 for 0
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
    // The layer of the plane shown (0-based); false outside the box.
    bool SetLayer(int layer);
    // Whether the focus cell and word are highlighted.
    void SetShowFocus(bool show);
    // The cell under a device pixel of the last frame; false for none.
    bool CellAtPixel(int x, int y, CNPoint* cell);

private:
    struct CImpl;
    void RedrawAll();
    // Repaints for a moved focus; the board is made anew when its plane
    // moved to another layer.
    void FocusMoved(int layerBefore);
    std::unique_ptr<CImpl> m_impl;
};
