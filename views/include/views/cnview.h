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

    // ---- state kept in the document: focus, axis, slice and layer
    unsigned GetSaveDataSize();
    void GetSaveData(unsigned char* data);
    // False (state unchanged) for bytes of another class or version, of
    // another size, or with a value out of range.
    bool SetSaveData(unsigned char* data, unsigned size);

    // ---- drawing: content coordinates start at origin (minus the scroll
    // position); only cells inside the painter's clip are drawn.
    void DrawCrossWord(CDC* dc, CNPoint origin);
    int GetSquareSize();
    // Extent of the drawing in squares (plane, margins and the slice line
    // of a three-dimensional crossword).
    int GetCWWidth();
    int GetCWHeight();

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
    // Whether the focus cell and word are highlighted (a picture for print
    // shows neither).
    void SetShowFocus(bool show);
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
    int HeaderHeight();

    std::unique_ptr<CPaint> m_paint;
    bool m_showFocus = true;
    QRect m_update;
    bool m_updateAll = false;
};
