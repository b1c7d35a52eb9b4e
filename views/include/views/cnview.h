// CCNView: the flat crossword view. It draws one slice plane of the attached
// crossword on a QPainter and turns the solver's keys and clicks into the
// crossword's solving operations at its focus; the host window paints,
// scrolls and forwards input, and answers the host operations at the end.
// Its kind is eViewFlatGrid (2).
#pragma once

#include <memory>

#include <QRect>

#include "views/cnsolverview.h"

class VIEWS_API CCNView : public CCNSolverView
{
public:
    CCNView();
    ~CCNView() override;

    // ---- the crossword
    // reset: after a generation (focus at the first word); false after
    // loading, once SetSaveData restored the state (clamped to the box).
    void AttachCW(CCW* cw, bool reset);
    CCW* DetachCW();

    // ---- state kept in the document: focus, axis, slice, layer and zoom
    unsigned GetSaveDataSize();
    void GetSaveData(unsigned char* data);
    // False (state unchanged) for bytes of another class or version, of
    // another size, or with a value out of range. A record of the first
    // version, which kept no zoom, fits the plane to the window.
    bool SetSaveData(unsigned char* data, unsigned size);

    // ---- drawing: content coordinates start at origin (minus the scroll
    // position); only cells inside the painter's clip are drawn.
    void DrawCrossWord(CDC* dc, CNPoint origin);
    int GetSquareSize();
    // Extent of the drawing in squares (plane, margins and the slice line
    // of a three-dimensional crossword), rounded up.
    int GetCWWidth();
    int GetCWHeight();
    // The same extent in pixels.
    QSize GetContentSize();

    // ---- the solver's input (the rest is CCNSolverView's)
    void LetterTyped(unsigned char ch);
    // A click at point (content coordinates: the client point plus the
    // scroll position; z is 0).
    void FocusChanged(CNPoint point);

    // ---- notifications of the crossword
    void SelectItem(CCNBase* sender, int item) override;
    void SelectFocus(CCNBase* sender, CNPoint cell, int word, EFocusMove dir) override;
    void ChangeLetter(int letter) override;
    void ChangeLetter(CNPoint cell, CNPoint next, EFocusMove dir) override;
    void MarkKreuzLetterChanged(CNPoint cell) override;
    void ChangeWord() override;
    void ChangeSlice(CCNBase* sender, ESlice slice) override;
    void NoSlice(CCNBase* sender, bool showSlice) override;
    void ChangeMovement(EFocusMove dir, int word) override;
    // The view font or colours changed: measure and draw anew.
    void SourceDataChanged() override;

    // ---- beyond the fixed interface, for hosts and tests
    // The layer of the current slice plane (0-based); false outside the box.
    bool SetLayer(int layer);
    // Whether the plane `step` layers on (-1 the previous one, +1 the next)
    // exists.
    bool CanStepLayer(int step);
    // Shows the plane `step` layers on and moves the focus there: to the
    // same row and column, or to the nearest letter when that cell holds
    // none. False, and nothing changes, past the first or the last layer.
    bool StepLayer(int step);

    // ---- zoom. At 100 % the square follows the size of the view font;
    // fitting (the default) takes the largest square at which the whole
    // plane fits the host's window. The host repaints everything after a
    // change of zoom or window size.
    static constexpr int kFitZoom = 0;
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 1000;
    // The size of the host's window in pixels, which fitting fills.
    void SetViewSize(int width, int height);
    // A zoom in percent, clamped to kMinZoom ... kMaxZoom, or kFitZoom.
    void SetZoom(int percent);
    int GetZoom() const { return m_zoom; }
    // The zoom set in percent; while fitting, the square's size in percent
    // of its size at 100 %.
    int GetZoomPercent();

    // ---- a word search is solved by dragging from the first letter of a
    // word to its last (content coordinates, as FocusChanged)
    // A press on a letter of a word search starts a drag; false elsewhere
    // and for the other types.
    bool DragStart(CNPoint point);
    // The pointer moved: the mark runs from the first letter to the letter
    // under point when the two lie along one of the plane's eight
    // directions, else it covers the first letter alone.
    void DragTo(CNPoint point);
    // The release ends the drag. On another letter it marks the puzzle word
    // between the two found (MarkWordFound); on the first letter it is a
    // click. True when a word was marked.
    bool DragEnd(CNPoint point);
    bool IsDragging() const { return m_drag.m_active; }
    // Whether the focus cell and word are highlighted (a picture for print
    // shows neither).
    void SetShowFocus(bool show);
    // Whether typed letters show in their right or wrong colour (a word
    // search has none); letters a check found wrong show in the wrong
    // colour either way. The host's setting, given here because the host
    // operations are fixed.
    void SetRightWrong(bool show, COLORREF wrong, COLORREF right);
    // The content rectangle that changed since the last call; empty when
    // nothing did. The host repaints it (shifted by its scroll position) in
    // each of its repaint operations.
    QRect TakeUpdateRect();
    // The cell under a content point; false outside the plane.
    bool CellAtPoint(CNPoint point, CNPoint* cell);
    // Content rectangle of a cell; empty when the cell is not in the plane
    // shown.
    QRect CellRect(CNPoint cell);

    // ---- host operations, in slot order. Every repaint operation repaints
    // TakeUpdateRect() at once; RedrawWait under the wait cursor.
    virtual void Redraw1() = 0;              // the focus moved
    virtual void RedrawWait() = 0;           // the whole crossword changed
    virtual void Redraw2(int, int, int) = 0; // one cell changed (x, y, z)
    virtual void Redraw3() = 0;              // a letter was typed or deleted
    virtual void Redraw4() = 0;              // slice display switched
    virtual void Redraw5() = 0;              // the layer shown changed
    virtual void Redraw6() = 0;              // the slice changed: new extent
    virtual bool IsActiveTab() = 0;
    virtual unsigned char ToUpperInCrosswordLocale(unsigned char ch) = 0;
    virtual void GetViewFont(CNLogFont* font) = 0;
    virtual COLORREF GetViewColor1() = 0; // focus cell
    virtual COLORREF GetViewColor2() = 0; // focus word

private:
    struct CPaint;
    struct CPlanePaint;

    void EnsureLayout();
    void InvalidateAll();
    void InvalidateCell(CNPoint cell);
    void InvalidateWord(int word);
    // Invalidates what a focus change touches: old and new focus and word.
    void InvalidateFocus(const CCNFocus& before);
    void InvalidateDrag();
    int HeaderHeight();
    // The drawing's extent in pixels at a square of `square` pixels.
    QSize ContentSizeAt(int square);
    // The largest square at which the plane fits the view size.
    int FitSquare(int largest);
    // Measures and fonts anew at the next use (zoom, window, plane).
    void Remeasure();

    struct CDrag
    {
        bool m_active = false;
        CNPoint m_from{0, 0, 0};
        CNPoint m_to{0, 0, 0}; // the first letter again while not aligned
    };

    std::unique_ptr<CPaint> m_paint;
    int m_zoom = kFitZoom;
    QSize m_viewSize;
    CDrag m_drag;
    bool m_showFocus = true;
    bool m_rightWrong = false;
    COLORREF m_wrongInk = 0x00FF00FF;
    COLORREF m_rightInk = 0x0000FF00;
    QRect m_update;
    bool m_updateAll = false;
};
