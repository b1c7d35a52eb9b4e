// The printed form of a puzzle: its pages laid out once and drawn with
// QPainter on any paint device (printer, PDF, SVG, image). Needs a
// QGuiApplication for fonts; uses no widgets.
#pragma once

#include <memory>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

#include "exportformats/puzzle.h"
#include "exportformats/texts.h"

class QPainter;

struct CPageOptions
{
    QPageSize m_pageSize{QPageSize::A4};
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_marginsMm{15, 15, 15, 15};
    bool m_solution = false; // answer key pages after the puzzle
};

class CPuzzlePages
{
public:
    // Lays the puzzle out; the texts are read now and not kept.
    CPuzzlePages(const CExportPuzzle& puzzle, const CExportTexts& texts,
                 const CPageOptions& options);
    ~CPuzzlePages();
    CPuzzlePages(const CPuzzlePages&) = delete;
    CPuzzlePages& operator=(const CPuzzlePages&) = delete;

    int PageCount() const;
    // Pages of the puzzle itself; the answer key follows them.
    int PuzzlePageCount() const;
    // The whole sheet in inches (orientation applied).
    QSizeF PageSizeInches() const;
    // Draws page index so that the whole sheet fills target (painter units).
    void DrawPage(int index, QPainter& painter, const QRectF& target) const;

    struct CImpl;

private:
    std::unique_ptr<CImpl> m;
};
