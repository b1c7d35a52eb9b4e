// CCNPreview: the animated preview of a crossword while the generator
// builds it; it learns of placed and removed words through NewWord and
// RemoveWord. The host window owns the context and the animation timer.
// Its kind is eViewPreview (6), the only kind the generator feeds.
#pragma once

#include <memory>

#include "views/cnviewbase.h"

class VIEWS_API CCNPreview : public CCNViewBase
{
public:
    CCNPreview();
    ~CCNPreview() override;

    void AttachCW(CCW* cw, bool reset);
    CCW* DetachCW();

    void InitGL();
    void ResizeWinow(int width, int height);
    void DrawCW();

    void RotateAroundX(int angle, bool redraw);
    void RotateAroundY(int angle, bool redraw);
    void RotateAroundZ(int angle, bool redraw);
    void RotateLightAroundX(int angle, bool redraw);
    void RotateLightAroundY(int angle, bool redraw);
    void TranslateX(float distance, bool redraw);
    void TranslateY(float distance, bool redraw);
    void ScaleIn(float step, bool redraw);
    void ScaleOut(float step, bool redraw);
    float GetScale();
    // Takes the words that arrived since the last frame into the picture.
    void UpdateStateArray();

    TCNType GetCNType();
    int GetCWSizeX();
    int GetCWSizeY();
    int GetCWSizeZ();
    int GetWordCount();

    void NewWord(char* buffer, int size) override;
    void RemoveWord() override;
    void SourceDataChanged() override;

    // ---- host operations, in slot order (buffers as in CCNGLView)
    virtual void BuildPreviewFontLists(unsigned* listBaseA, unsigned* listBaseB, float* xOffsets,
                                       float* yOffsets) = 0;
    virtual bool MakeCurrent() = 0;
    virtual void ReleaseCurrent() = 0;
    virtual int Random() = 0;
    virtual bool ShowOption1() = 0;
    virtual void GetPreviewTexturePath(char* buffer, int size, bool withDirectory) = 0;
    virtual void GetPreviewTextureTiling(int* x, int* y) = 0;
    virtual void GetLabelFontFile(char* buffer, int size) = 0;
    virtual void GetGlColor5f(float* rgb) = 0;
    virtual void GetGlColor6b(unsigned char* rgb) = 0;
    virtual void GetGlColor2b(unsigned char* rgb) = 0;
    virtual void GetGlColor3b(unsigned char* rgb) = 0;
    virtual int GetTypeCaption(char* buffer, int size) = 0;
    virtual int GetSizeCaption(char* buffer, int size) = 0;
    virtual int GetTimeCaption(char* buffer, int size) = 0;
    virtual int GetWordCountCaption(char* buffer, int size) = 0;
    virtual void StartAnimation() = 0;
    virtual void StopAnimation() = 0;
    virtual bool PreviewAutoRotate() = 0;
    virtual bool PreviewFlag() = 0;
    virtual float GetPreviewValue() = 0; // PreviewValue x 0.05
    virtual bool PreviewOption1() = 0;
    virtual bool PreviewOption2() = 0;
    virtual bool PreviewOption3() = 0;
    virtual bool PreviewOption4() = 0;
    virtual int GetElapsedSeconds() = 0;
    virtual bool IsActiveTab() = 0;
    virtual void SetSharedGlValue(int value) = 0;
    virtual int GetSharedGlValue() = 0;

    // ---- beyond the fixed interface, for hosts and tests
    // A run starts: an empty box of that type and size, whose words will
    // come through NewWord and RemoveWord. lcid: the words' locale.
    void BeginRun(TCNType type, int x, int y, int z, unsigned long lcid);
    // The letters of the word the last NewWord placed (bytes in the words'
    // code page), for the picture.
    void NewWordLetters(const unsigned char* letters, int length);
    // The locale the letters are in; the host builds its lists for it.
    unsigned long GetLCID() const;
    // Frees every OpenGL object; the host calls it with its context current
    // before the context goes (InitGL builds anew).
    void FreeGL();
    bool IsGLReady() const;
    // Words the picture shows being placed or taken back.
    int GetAnimatingCount() const;

private:
    struct CImpl;
    void Redraw();
    std::unique_ptr<CImpl> m_impl;
};
