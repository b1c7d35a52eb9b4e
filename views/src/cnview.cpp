/*
 * Draws one plane of a crossword as a flat grid of squares, maps points to cells, and handles
 * typing, clicks and dragging over word search words. Layout is lazy: Remeasure only drops the
 * measures, and EnsureLayout works out the square, margins and fonts again before they are read.
 * Notifications update the focus through the base class, gather the area to repaint in m_update or
 * m_updateAll, and then call a Redraw method; TakeUpdateRect hands that area out and clears it.
 * DrawCrossWord builds a CPlanePaint for a single paint and runs its passes in a fixed order,
 * since later passes use the cells collected by the first and paint over its ink.
 */
#include "views/cnview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include "statebytes.h"

namespace
{

const char kTag[] = "CNFV";
// The first version kept the focus only; the second adds the zoom.
constexpr std::int32_t kFocusVersion = 1;
constexpr std::int32_t kZoomVersion = 2;

// A square of 1.9 times the view font's pixel size holds a letter, its
// number and the rules around them.
constexpr double kSquarePerPixel = 1.9;
// The smallest square a zoom or a small window gives.
constexpr int kMinSquare = 4;
// The caption line of a three-dimensional crossword stays readable even
// when the squares are small.
constexpr int kMinCaption = 18;

bool SameCell(CNPoint a, CNPoint b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

QColor ColorOf(COLORREF c)
{
    return QColor(CNRed(c), CNGreen(c), CNBlue(c));
}

const QColor kBlock(0x44, 0x44, 0x44);       // a cell no word runs through
const QColor kRule(0x70, 0x70, 0x70);        // thin rules between cells
const QColor kMarked(0xFF, 0xE8, 0x8C);      // a word search letter the solver marked
const QColor kSearchRing(0x80, 0x80, 0x80);  // a letter of the search word
const QColor kStrike(0xC0, 0x10, 0x10, 150); // a word found in a word search

} // namespace

// Measures and glyph caches of the drawing; the fonts and caches are
// renewed when the font or the square changes.
struct CCNView::CPaint
{
    bool m_valid = false;     // the measures follow zoom, window and plane
    // Separate from m_valid, because a new zoom or window needs new measures but not another
    // reading of the font.
    bool m_fontValid = false; // the host's view font was read
    QFont m_viewFont;         // face, weight and style of the letters
    int m_base = 24;          // the square at 100 %
    int m_square = 0;         // 0: no fonts made yet
    int m_margin = 12;
    int m_header = 24; // the caption line of a three-dimensional crossword
    QFont m_letterFont;
    QFont m_numberFont;
    QFont m_headerFont;
    std::array<QStaticText, 256> m_letters;
    // Tells which entries of m_letters are made for the present letter font; clearing it makes
    // Letter build them again.
    std::array<bool, 256> m_letterReady{};
    std::unordered_map<int, QStaticText> m_numbers;

    // Builds a glyph on first use and keeps it under its code page byte until the square or the
    // font changes.
    const QStaticText& Letter(const CCNCodePage& codePage, unsigned char byte)
    {
        if (!m_letterReady[byte])
        {
            QStaticText& text = m_letters[byte];
            // Plain text keeps a character such as < or & from being read as markup.
            text.setTextFormat(Qt::PlainText);
            text.setPerformanceHint(QStaticText::AggressiveCaching);
            const QChar ch = codePage.ToUnicode(byte);
            // A byte without a character in the code page shows the replacement character, so the
            // cell does not look empty.
            text.setText(ch.isNull() ? QString(QChar(0xFFFD)) : QString(ch));
            // Preparing with the letter font lays the text out now, so the size Labels uses for
            // centring belongs to the font it draws with.
            text.prepare(QTransform(), m_letterFont);
            m_letterReady[byte] = true;
        }
        return m_letters[byte];
    }

    const QStaticText& Number(int n)
    {
        // The cache has no upper bound on n, hence a map instead of an array; EnsureLayout empties
        // it along with the letters.
        auto it = m_numbers.find(n);
        if (it == m_numbers.end())
        {
            QStaticText text(QString::number(n));
            text.setTextFormat(Qt::PlainText);
            text.setPerformanceHint(QStaticText::AggressiveCaching);
            text.prepare(QTransform(), m_numberFont);
            it = m_numbers.emplace(n, text).first;
        }
        return it->second;
    }
};

CCNView::CCNView() : CCNSolverView(eViewFlatGrid), m_paint(std::make_unique<CPaint>()) {}

// Defined here, where CPaint is a complete type, as the unique_ptr needs it to delete the object.
CCNView::~CCNView() = default;

// ---------------------------------------------------------------------------
// The crossword

void CCNView::AttachCW(CCW* cw, bool reset)
{
    // The former crossword is let go before the new one is tried, so a failed attach leaves the
    // view without any.
    if (m_pCW != nullptr)
        DetachCW();
    if (!AttachFocus(cw, reset))
        return;
    // Makes EnsureLayout read the view font again for this crossword, instead of reusing the
    // former one.
    m_paint->m_fontValid = false;
    Remeasure();
    InvalidateAll();
    RedrawWait();
}

CCW* CCNView::DetachCW()
{
    CCW* cw = Unregister();
    // The ends of a drag are cells of the crossword just released.
    m_drag = CDrag();
    InvalidateAll();
    return cw;
}

// ---------------------------------------------------------------------------
// State

unsigned CCNView::GetSaveDataSize()
{
    // The extra field is the zoom. The count must agree with what GetSaveData writes, as the
    // caller's buffer is sized by it.
    return cnstate::RecordSize(kFocusFields + 1);
}

void CCNView::GetSaveData(unsigned char* data)
{
    // SetSaveData reads the fields in this order: the focus, then the zoom.
    cnstate::CWriter w(kTag, kZoomVersion);
    WriteFocus(w);
    w.Int(m_zoom);
    w.CopyTo(data);
}

bool CCNView::SetSaveData(unsigned char* data, unsigned size)
{
    cnstate::CReader r(data, size, kTag, kFocusFields + 1, kZoomVersion);
    CCNFocus focus = ReadFocus(r);
    const int zoom = r.Int(kFitZoom, kMaxZoom);
    // The reader's range also lets through numbers between kFitZoom and kMinZoom, which are no
    // zoom, so they are refused here.
    if (!r.Ok() || (zoom != kFitZoom && zoom < kMinZoom))
    {
        // The same bytes are tried again as a record of the first version, one field shorter.
        cnstate::CReader first(data, size, kTag, kFocusFields, kFocusVersion);
        focus = ReadFocus(first);
        // Neither m_zoom nor m_focus has been touched yet, so a refused record leaves the view as
        // it was.
        if (!first.Ok())
            return false;
        // A record without a zoom opens fitted to the window.
        m_zoom = kFitZoom;
    }
    else
        m_zoom = zoom;
    // The focus brings its slice with it, and the slice sets the number of columns and rows, so
    // the measures have to be dropped afterwards.
    RestoreFocus(focus);
    Remeasure();
    if (m_pCW != nullptr)
    {
        InvalidateAll();
        RedrawWait();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Measures

void CCNView::Remeasure()
{
    m_paint->m_valid = false;
}

// Brings the measures up to date in two steps: the font is read if it was dropped, then the square
// is worked out, and the fonts and glyphs are remade only if the square differs. Whatever reads
// m_square, m_margin or m_header has to call this first.
void CCNView::EnsureLayout()
{
    CPaint& p = *m_paint;
    if (p.m_valid)
        return;
    if (!p.m_fontValid)
    {
        CNLogFont font;
        GetViewFont(&font);
        p.m_viewFont = CNFontFromLogFont(font);
        // A font of 13 pixels gives 13 * 1.9 = 24.7, a square of 25; one of 8 pixels gives 15 and
        // is raised to 16.
        p.m_base =
            std::max(16, static_cast<int>(std::lround(CNFontPixelSize(font) * kSquarePerPixel)));
        p.m_fontValid = true;
        // Zero matches no real square, so the fonts and glyphs are remade below even when the
        // square comes out the same.
        p.m_square = 0;
    }
    // This division cuts off while the zoomed size is rounded, so at full zoom the clamp below may
    // take a pixel off.
    const int largest = std::max(kMinSquare, p.m_base * kMaxZoom / 100);
    const int square = m_zoom == kFitZoom
                           ? FitSquare(largest)
                           : std::clamp(static_cast<int>(std::lround(p.m_base * m_zoom / 100.0)),
                                        kMinSquare, largest);
    // ContentSizeAt must use the same half square and caption height, or the content would not end
    // where the drawing does.
    p.m_margin = square / 2;
    p.m_header = std::max(square, kMinCaption);
    p.m_valid = true;
    if (square == p.m_square)
        return; // the fonts and glyphs made for this square still serve
    p.m_square = square;
    // Letters and numbers grow with the square; the face, weight and style
    // are the view font's.
    p.m_letterFont = p.m_viewFont;
    // The inverse of the base size: a square of 25 gives 25 / 1.9 = 13.2, so 13 pixels. The lower
    // bound is there because a pixel size must be above zero.
    p.m_letterFont.setPixelSize(
        std::max(1, static_cast<int>(std::lround(square / kSquarePerPixel))));
    p.m_numberFont = p.m_viewFont;
    // Numbers keep the face of the view font but drop its styles, which are hard to read at this
    // size.
    p.m_numberFont.setBold(false);
    p.m_numberFont.setItalic(false);
    p.m_numberFont.setUnderline(false);
    p.m_numberFont.setStrikeOut(false);
    // three tenths of the square, rounded up: 9 pixels at a square of 30
    p.m_numberFont.setPixelSize(std::max(4, (square * 3 + 9) / 10));
    p.m_headerFont = p.m_numberFont;
    // Two fifths of the caption line: 20 pixels at a height of 50, while a height of 18 would give
    // 7 and is raised to 10.
    p.m_headerFont.setPixelSize(std::max(10, p.m_header * 2 / 5));
    p.m_headerFont.setBold(true);
    // The cached texts were laid out in the old fonts.
    p.m_letterReady.fill(false);
    p.m_numbers.clear();
}

// The whole extent for a given square, without touching the layout, so that FitSquare can try
// sizes. Ten columns by eight rows at a square of 25 give 250 + 24 = 274 by 200 + 24 = 224, and a
// three-dimensional crossword adds a caption of 25.
QSize CCNView::ContentSizeAt(int square)
{
    if (m_pCW == nullptr)
        return QSize(0, 0);
    const ESlice s = m_focus.m_slice;
    const int margins = 2 * (square / 2);
    const int header = m_pCW->GetCWSizeZ() > 1 ? std::max(square, kMinCaption) : 0;
    return QSize(CCNFocus::Columns(*m_pCW, s) * square + margins,
                 CCNFocus::Rows(*m_pCW, s) * square + margins + header);
}

int CCNView::FitSquare(int largest)
{
    const int columns = m_pCW != nullptr ? CCNFocus::Columns(*m_pCW, m_focus.m_slice) : 0;
    const int rows = m_pCW != nullptr ? CCNFocus::Rows(*m_pCW, m_focus.m_slice) : 0;
    // Without a window or a plane to fit, the font's size.
    if (columns <= 0 || rows <= 0 || m_viewSize.width() <= 0 || m_viewSize.height() <= 0)
        return std::min(m_paint->m_base, largest);
    // An upper bound that leaves out margins and caption; the loop then steps down until they fit
    // too. For a flat grid of 10 by 10 in a window of 300 by 300 it starts at 30 (content 330),
    // passes 29 (318) and 28 (308), and stops at 27 (296), if the largest square allows 30.
    int square = std::min({largest, m_viewSize.width() / columns, m_viewSize.height() / rows});
    for (; square > kMinSquare; --square)
    {
        const QSize content = ContentSizeAt(square);
        if (content.width() <= m_viewSize.width() && content.height() <= m_viewSize.height())
            break;
    }
    // In a very small window the content stays larger than the window instead of shrinking
    // further.
    return std::max(square, kMinSquare);
}

int CCNView::GetSquareSize()
{
    EnsureLayout();
    return m_paint->m_square;
}

QSize CCNView::GetContentSize()
{
    EnsureLayout();
    return ContentSizeAt(m_paint->m_square);
}

// Reads m_header as it stands, so the callers run EnsureLayout beforehand.
int CCNView::HeaderHeight()
{
    // A three-dimensional crossword names its plane and layer above it.
    return m_pCW != nullptr && m_pCW->GetCWSizeZ() > 1 ? m_paint->m_header : 0;
}

// The width in whole squares, margins included and rounded up: a content of 274 at a square of 25
// gives (274 + 24) / 25 = 11. The square is at least kMinSquare, so the division also works
// without a crossword, where the result is 0.
int CCNView::GetCWWidth()
{
    const int square = GetSquareSize();
    return (GetContentSize().width() + square - 1) / square;
}

int CCNView::GetCWHeight()
{
    const int square = GetSquareSize();
    return (GetContentSize().height() + square - 1) / square;
}

void CCNView::SetViewSize(int width, int height)
{
    // Negative sizes count as 0, which FitSquare takes as having no window.
    const QSize size(std::max(0, width), std::max(0, height));
    if (size == m_viewSize)
        return;
    m_viewSize = size;
    // With a fixed zoom the square does not depend on the window, so the layout stays.
    if (m_zoom == kFitZoom)
    {
        Remeasure();
        InvalidateAll();
    }
}

void CCNView::SetZoom(int percent)
{
    // The fit value is tested first, as clamping would turn it into the smallest zoom.
    const int zoom = percent == kFitZoom ? kFitZoom : std::clamp(percent, kMinZoom, kMaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    Remeasure();
    InvalidateAll();
}

int CCNView::GetZoomPercent()
{
    if (m_zoom != kFitZoom)
        return m_zoom;
    EnsureLayout();
    // The percentage that the fitted square amounts to: a square of 27 on a base of 25 is 108.
    return static_cast<int>(std::lround(100.0 * m_paint->m_square / m_paint->m_base));
}

// Gives the cell's rectangle with the content's corner at (0, 0), or an empty one if the cell is
// not in the plane shown. InvalidateCell relies on the empty answer to skip such cells.
QRect CCNView::CellRect(CNPoint cell)
{
    if (m_pCW == nullptr || CCNFocus::LayerOf(cell, m_focus.m_slice) != m_focus.m_layer)
        return QRect();
    EnsureLayout();
    const ESlice s = m_focus.m_slice;
    const int c = CCNFocus::ColumnOf(cell, s), r = CCNFocus::RowOf(cell, s);
    if (c < 0 || r < 0 || c >= CCNFocus::Columns(*m_pCW, s) || r >= CCNFocus::Rows(*m_pCW, s))
        return QRect();
    const int sq = m_paint->m_square;
    return QRect(m_paint->m_margin + c * sq, m_paint->m_margin + HeaderHeight() + r * sq, sq, sq);
}

// The reverse of CellRect. Points in the margins, the caption or beyond the grid give false and
// leave *cell unset.
bool CCNView::CellAtPoint(CNPoint point, CNPoint* cell)
{
    if (m_pCW == nullptr)
        return false;
    EnsureLayout();
    const int sq = m_paint->m_square;
    const int x = point.x - m_paint->m_margin;
    const int y = point.y - m_paint->m_margin - HeaderHeight();
    // Tested before dividing, because integer division rounds towards zero: -10 / 25 is 0 and
    // would hit the first column from within the margin.
    if (x < 0 || y < 0)
        return false;
    const int c = x / sq, r = y / sq;
    const ESlice s = m_focus.m_slice;
    if (c >= CCNFocus::Columns(*m_pCW, s) || r >= CCNFocus::Rows(*m_pCW, s))
        return false;
    // A null cell is allowed, for a caller that just wants to know whether the point hits the
    // grid.
    if (cell != nullptr)
        *cell = CCNFocus::CellAt(c, r, m_focus.m_layer, s);
    return true;
}

// ---------------------------------------------------------------------------
// What to repaint

void CCNView::InvalidateAll()
{
    m_updateAll = true;
}

void CCNView::InvalidateCell(CNPoint cell)
{
    const QRect r = CellRect(cell);
    if (!r.isEmpty())
        m_update = m_update.united(r);
}

void CCNView::InvalidateWord(int word)
{
    if (m_pCW == nullptr || word < 0)
        return;
    for (const CNPoint& c : CCNFocus::WordCells(*m_pCW, word))
        InvalidateCell(c);
}

// Repaints both the old and the new focus, so the old highlight goes away. If the layer or slice
// differs, the whole plane has changed and single cells would not do.
void CCNView::InvalidateFocus(const CCNFocus& before)
{
    if (before.m_layer != m_focus.m_layer || before.m_slice != m_focus.m_slice)
        InvalidateAll();
    else
    {
        // The cells are added besides the words because a focus can have no word.
        InvalidateCell(before.m_cell);
        InvalidateWord(before.m_word);
        InvalidateCell(m_focus.m_cell);
        InvalidateWord(m_focus.m_word);
    }
}

// Has to run both before and after the ends change: the first call covers the old mark, the second
// the new one. It does nothing once the drag is inactive.
void CCNView::InvalidateDrag()
{
    // the mark lies within the rectangle of its two ends
    if (m_drag.m_active)
    {
        InvalidateCell(m_drag.m_from);
        InvalidateCell(m_drag.m_to);
    }
}

// Returns what has to be repainted and resets it, so a second call straight after gives an empty
// rectangle.
QRect CCNView::TakeUpdateRect()
{
    QRect r = m_update;
    if (m_updateAll)
    {
        const QSize content = GetContentSize();
        // At least one pixel each way, so the request is not lost as an empty rectangle when there
        // is no crossword and the content is 0 by 0.
        r = QRect(0, 0, std::max(1, content.width()), std::max(1, content.height()));
    }
    m_update = QRect();
    m_updateAll = false;
    return r;
}

void CCNView::SetShowFocus(bool show)
{
    if (show == m_showFocus)
        return;
    m_showFocus = show;
    InvalidateAll();
}

void CCNView::SetRightWrong(bool show, COLORREF wrong, COLORREF right)
{
    if (show == m_rightWrong && wrong == m_wrongInk && right == m_rightInk)
        return;
    m_rightWrong = show;
    m_wrongInk = wrong;
    m_rightInk = right;
    InvalidateAll();
}

// The repaint is handed to ChangeLayer as a callback instead of being done here.
bool CCNView::SetLayer(int layer)
{
    return ChangeLayer(layer,
                       [this]
                       {
                           InvalidateAll();
                           Redraw5();
                       });
}

bool CCNView::CanStepLayer(int step)
{
    if (m_pCW == nullptr)
        return false;
    const int layer = m_focus.m_layer + step;
    return layer >= 0 && layer < CCNFocus::Layers(*m_pCW, m_focus.m_slice);
}

bool CCNView::StepLayer(int step)
{
    if (!CanStepLayer(step))
        return false;
    const ESlice s = m_focus.m_slice;
    // Worked out before the focus moves, because MoveTo can change m_focus.m_layer through the
    // notification; adding the step afterwards could count it twice.
    const int layer = m_focus.m_layer + step;
    CNPoint cell;
    // The crossword tells every view of the new focus, this one among them,
    // which then shows the focus's plane.
    if (CCNFocus::NearestLetter(*m_pCW, s, layer, CCNFocus::ColumnOf(m_focus.m_cell, s),
                                CCNFocus::RowOf(m_focus.m_cell, s), &cell))
        m_focus.MoveTo(this, *m_pCW, cell);
    // a plane without letters is shown all the same
    return SetLayer(layer);
}

// ---------------------------------------------------------------------------
// Drawing

// One paint of the plane shown: where it lies, the cells the painter's clip
// reaches, and a pass for each layer of ink. The passes keep the painter's
// font and pen changes rare.
struct CCNView::CPlanePaint
{
    // Needs an attached crossword and a finished layout, as it copies the square and margin from
    // m_paint.
    CPlanePaint(CCNView& view, QPainter& dc, CNPoint origin);

    bool HasCells() const { return m_columns > 0 && m_rows > 0; }
    // White under the cells the clip reaches, blocks where no word runs,
    // and the backgrounds of marked letters and of the focus cell and word.
    void Cells();
    // Rings round the letters of the search word.
    void SearchRings();
    // Word and letter numbers, then the letters: a word search shows its
    // letters, the other types what was typed.
    void Labels();
    // Thin rules between the cells, then the frame.
    void Rules();
    // Found words of a word search are crossed out.
    void Strikes();
    // The plane and layer of a three-dimensional crossword.
    void Caption();
    // The mark of a word search word being dragged over.
    void DragMark();

private:
    // A lettered cell within the clip, gathered by Cells for the later passes. The letter pointer
    // is borrowed from the crossword and serves for this one paint.
    struct CCellInk
    {
        QRect m_rect;
        const tagLetter* m_letter;
        bool m_dark;
        CNPoint m_cell;
    };

    QColor Background(int column, int row, const tagLetter& letter) const;
    // The right or wrong colour of a cell's letter; invalid for plain ink.
    QColor Judged(const CCellInk& cell) const;
    // Dark cells get white ink.
    void Ink(bool dark);
    QPointF Centre(CNPoint p) const;

    CCNView& m_view;
    CPaint& m_paint;
    CCW& m_cw;
    QPainter& m_dc;
    CNPoint m_origin;
    ESlice m_slice;
    int m_layer;
    int m_columns;
    int m_rows;
    int m_sq;
    int m_gx; // the plane's top left corner
    int m_gy;
    // The cells the clip reaches: columns c0 ... c1, rows r0 ... r1.
    int m_c0 = 0, m_c1 = -1, m_r0 = 0, m_r1 = -1;
    TCNType m_type;
    QColor m_focusCell;
    QColor m_focusWord;
    // The focus word's cells in the plane (empty when it is not shown).
    std::vector<char> m_inWord;
    // True when the focus is to be shown and its cell lies on this layer.
    bool m_focusHere = false;
    int m_focusColumn;
    int m_focusRow;
    std::vector<CCellInk> m_cells;
    // The ink the pen has now, as Ink last set it. A pass that sets the pen directly has to put
    // both back in step before Ink is used again.
    bool m_dark = false;
};

// Members are set in the order of their declaration, not of this list: m_columns and m_rows read
// m_cw and m_slice, and m_gx and m_gy read m_paint, so those must stay declared first.
CCNView::CPlanePaint::CPlanePaint(CCNView& view, QPainter& dc, CNPoint origin)
    : m_view(view), m_paint(*view.m_paint), m_cw(*view.m_pCW), m_dc(dc), m_origin(origin),
      m_slice(view.m_focus.m_slice), m_layer(view.m_focus.m_layer),
      m_columns(CCNFocus::Columns(m_cw, m_slice)), m_rows(CCNFocus::Rows(m_cw, m_slice)),
      m_sq(m_paint.m_square), m_gx(origin.x + m_paint.m_margin),
      m_gy(origin.y + m_paint.m_margin + view.HeaderHeight()), m_type(m_cw.GetCNType()),
      m_focusCell(ColorOf(view.GetViewColor1())), m_focusWord(ColorOf(view.GetViewColor2())),
      m_focusColumn(CCNFocus::ColumnOf(view.m_focus.m_cell, m_slice)),
      m_focusRow(CCNFocus::RowOf(view.m_focus.m_cell, m_slice))
{
    if (!HasCells())
        return;
    m_c1 = m_columns - 1;
    m_r1 = m_rows - 1;
    if (dc.hasClipping())
    {
        // Pixels become cell indexes: with a square of 25 and the grid at 12, a clip from 60 to
        // 110 reaches columns 1 (1.92) to 3 (3.92). Rounding down matters left of the grid, where
        // -0.28 must give -1 and not column 0.
        const QRect clip = dc.clipBoundingRect().toAlignedRect();
        const double sq = m_sq;
        m_c0 = std::max(m_c0, static_cast<int>(std::floor((clip.left() - m_gx) / sq)));
        m_c1 = std::min(m_c1, static_cast<int>(std::floor((clip.right() - m_gx) / sq)));
        m_r0 = std::max(m_r0, static_cast<int>(std::floor((clip.top() - m_gy) / sq)));
        m_r1 = std::min(m_r1, static_cast<int>(std::floor((clip.bottom() - m_gy) / sq)));
        // a clip beside the grid reaches no cell: only the frame is drawn
        if (m_c0 > m_c1 || m_r0 > m_r1)
        {
            // The empty range in this exact form makes the counts in Cells and Rules come out as 0
            // instead of negative.
            m_c0 = m_r0 = 0;
            m_c1 = m_r1 = -1;
        }
    }
    const CCNFocus& focus = view.m_focus;
    if (view.m_showFocus && focus.m_word >= 0)
    {
        // One flag per cell of the plane, row by row: with 10 columns, column 3 of row 2 is entry
        // 23. Cells of the word on other layers are left out.
        m_inWord.assign(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows), 0);
        for (const CNPoint& c : CCNFocus::WordCells(m_cw, focus.m_word))
            if (CCNFocus::LayerOf(c, m_slice) == m_layer)
            {
                const int col = CCNFocus::ColumnOf(c, m_slice), row = CCNFocus::RowOf(c, m_slice);
                if (col >= 0 && row >= 0 && col < m_columns && row < m_rows)
                    m_inWord[static_cast<size_t>(row) * static_cast<size_t>(m_columns) +
                             static_cast<size_t>(col)] = 1;
            }
    }
    m_focusHere = view.m_showFocus && CCNFocus::LayerOf(focus.m_cell, m_slice) == m_layer;
}

// The first match wins: the focus cell lies over its word, and both hide the colour of a marked
// word search letter.
QColor CCNView::CPlanePaint::Background(int column, int row, const tagLetter& letter) const
{
    if (m_focusHere && column == m_focusColumn && row == m_focusRow)
        return m_focusCell;
    // The list is empty when no focus word is shown, so this test must come before the lookup.
    if (!m_inWord.empty() && m_inWord[static_cast<size_t>(row) * static_cast<size_t>(m_columns) +
                                      static_cast<size_t>(column)] != 0)
        return m_focusWord;
    if (m_type == eTypeKreuz && letter.m_typed != ' ')
        return kMarked;
    return QColor(Qt::white);
}

void CCNView::CPlanePaint::Cells()
{
    m_cells.reserve(static_cast<size_t>(m_c1 - m_c0 + 1) *
                    static_cast<size_t>(std::max(0, m_r1 - m_r0 + 1)));
    // One white fill for the whole area saves a fill for each plain cell; below, only blocks and
    // coloured cells are painted over it.
    if (m_c0 <= m_c1 && m_r0 <= m_r1)
        m_dc.fillRect(QRect(m_gx + m_c0 * m_sq, m_gy + m_r0 * m_sq, (m_c1 - m_c0 + 1) * m_sq,
                            (m_r1 - m_r0 + 1) * m_sq),
                      Qt::white);
    for (int r = m_r0; r <= m_r1; ++r)
        for (int c = m_c0; c <= m_c1; ++c)
        {
            const QRect rect(m_gx + c * m_sq, m_gy + r * m_sq, m_sq, m_sq);
            const tagLetter* letter =
                m_cw.GetLetterFromArray(CCNFocus::CellAt(c, r, m_layer, m_slice));
            // A cell without a letter becomes a block and is not added to m_cells, so the later
            // passes do not see it.
            if (letter == nullptr)
            {
                m_dc.fillRect(rect, kBlock);
                continue;
            }
            const QColor background = Background(c, r, *letter);
            if (background != Qt::white)
                m_dc.fillRect(rect, background);
            // Backgrounds with a grey value below 128 take white ink. The marked colour (255, 232,
            // 140) has a grey value of 225 and keeps black.
            m_cells.push_back({rect, letter, qGray(background.rgb()) < 128,
                               CCNFocus::CellAt(c, r, m_layer, m_slice)});
        }
    // Sets the pen and m_dark to the same ink, the state in which Ink expects to start.
    m_dark = false;
    m_dc.setPen(QColor(Qt::black));
}

void CCNView::CPlanePaint::Ink(bool dark)
{
    if (dark != m_dark)
    {
        m_dark = dark;
        m_dc.setPen(dark ? QColor(Qt::white) : QColor(Qt::black));
    }
}

void CCNView::CPlanePaint::SearchRings()
{
    if (!m_cw.CanShowSearchWordNumber())
        return;
    m_dc.setRenderHint(QPainter::Antialiasing, true);
    m_dc.setBrush(Qt::NoBrush);
    for (const CCellInk& cell : m_cells)
        if ((cell.m_letter->m_flags & CELL_SEARCH_LETTER) != 0)
        {
            m_dc.setPen(QPen(kSearchRing, 1.0));
            // The inset keeps the ring clear of the rules at the cell's edge.
            m_dc.drawEllipse(QRectF(cell.m_rect).adjusted(2.5, 2.5, -2.5, -2.5));
        }
    m_dc.setRenderHint(QPainter::Antialiasing, false);
    // The ring pen was set without Ink, so both are put back to black here; otherwise the first
    // label would be drawn in the ring's grey.
    m_dark = false;
    m_dc.setPen(QColor(Qt::black));
}

void CCNView::CPlanePaint::Labels()
{
    const bool beginNumbers = m_type == eTypeClassic || m_type == eTypeFillIn;
    const bool codeNumbers = m_type == eTypeZahlen;
    const bool searchNumbers = m_cw.CanShowSearchWordNumber();
    const int pad = std::max(1, m_sq / 16);
    m_dc.setFont(m_paint.m_numberFont);
    for (const CCellInk& cell : m_cells)
    {
        const tagLetter* letter = cell.m_letter;
        int number = 0;
        // The index counts from 0 and the number shown from 1, so an index of -1 gives 0 and no
        // number is drawn.
        if (codeNumbers)
            number = letter->m_letterIndex + 1;
        else if (beginNumbers && (letter->m_flags & CELL_WORD_BEGIN) != 0)
            number = letter->m_number;
        if (number > 0)
        {
            Ink(cell.m_dark);
            m_dc.drawStaticText(QPointF(cell.m_rect.left() + pad + 1, cell.m_rect.top()),
                                m_paint.Number(number));
        }
        if (searchNumbers && (letter->m_flags & CELL_SEARCH_LETTER) != 0)
        {
            // The position within the search word, counted from 1, goes to the bottom right
            // corner, away from the other numbers at the top left.
            Ink(cell.m_dark);
            const QStaticText& n = m_paint.Number(letter->m_searchPos + 1);
            m_dc.drawStaticText(QPointF(cell.m_rect.right() - pad - n.size().width(),
                                        cell.m_rect.bottom() - n.size().height()),
                                n);
        }
    }

    // Letters are drawn in a second loop over the cells, so the font changes once and not twice
    // per cell.
    m_dc.setFont(m_paint.m_letterFont);
    // Added to the top edge, so it moves the letter down from the centre: by 2 pixels at a square
    // of 28.
    const double lift = m_sq / 14.0;
    for (const CCellInk& cell : m_cells)
    {
        const unsigned char shown =
            m_type == eTypeKreuz ? cell.m_letter->m_letter : cell.m_letter->m_typed;
        if (shown == ' ' || shown == 0)
            continue;
        const QStaticText& t = m_paint.Letter(m_view.m_codePage, shown);
        const QSizeF size = t.size();
        const QColor judged = Judged(cell);
        // A judged letter has its own colour and bypasses Ink, so m_dark no longer describes the
        // pen until it is put back after drawing.
        if (judged.isValid())
            m_dc.setPen(judged);
        else
            Ink(cell.m_dark);
        m_dc.drawStaticText(QPointF(cell.m_rect.left() + (m_sq - size.width()) / 2.0,
                                    cell.m_rect.top() + (m_sq - size.height()) / 2.0 + lift),
                            t);
        if (judged.isValid())
            m_dc.setPen(m_dark ? QColor(Qt::white) : QColor(Qt::black)); // as Ink left it
    }
}

// Check marks come first and count even when the right and wrong colours are switched off. The
// comparison with the solution needs that switch, a typed letter, and a crossword that is not a
// word search.
QColor CCNView::CPlanePaint::Judged(const CCellInk& cell) const
{
    const tagLetter& letter = *cell.m_letter;
    if (m_view.IsCheckedWrong(cell.m_cell))
        return ColorOf(m_view.m_wrongInk);
    if (!m_view.m_rightWrong || m_type == eTypeKreuz || letter.m_typed == ' ' ||
        letter.m_typed == 0)
        return QColor();
    return ColorOf(letter.m_typed == letter.m_letter ? m_view.m_rightInk : m_view.m_wrongInk);
}

void CCNView::CPlanePaint::Rules()
{
    std::vector<QLine> lines;
    // Up to m_c1 - m_c0 + 2 upright rules and m_r1 - m_r0 + 2 level ones, since a range of cells
    // has one more edge than it has cells.
    lines.reserve(static_cast<size_t>(m_c1 - m_c0 + m_r1 - m_r0 + 4));
    const int top = m_gy + m_r0 * m_sq, bottom = m_gy + (m_r1 + 1) * m_sq;
    const int left = m_gx + m_c0 * m_sq, right = m_gx + (m_c1 + 1) * m_sq;
    // Covers the edges on both sides of the clipped cells but leaves the outer edges to the frame:
    // ten columns have rules 1 to 9.
    for (int c = std::max(m_c0, 1); c <= std::min(m_c1 + 1, m_columns - 1); ++c)
        lines.emplace_back(m_gx + c * m_sq, top, m_gx + c * m_sq, bottom);
    for (int r = std::max(m_r0, 1); r <= std::min(m_r1 + 1, m_rows - 1); ++r)
        lines.emplace_back(left, m_gy + r * m_sq, right, m_gy + r * m_sq);
    m_dc.setPen(QPen(kRule, 1.0));
    m_dc.drawLines(lines.data(), static_cast<int>(lines.size()));
    m_dc.setPen(QPen(Qt::black, 2.0));
    m_dc.setBrush(Qt::NoBrush);
    // The frame is given for the whole grid, and the painter's clip cuts it down.
    m_dc.drawRect(QRect(m_gx, m_gy, m_columns * m_sq, m_rows * m_sq));
}

// Halves are kept, so lines run through the true middle: column 2 at a square of 25 and a grid at
// 12 gives 12 + 62.5 = 74.5.
QPointF CCNView::CPlanePaint::Centre(CNPoint p) const
{
    return QPointF(m_gx + (CCNFocus::ColumnOf(p, m_slice) + 0.5) * m_sq,
                   m_gy + (CCNFocus::RowOf(p, m_slice) + 0.5) * m_sq);
}

void CCNView::CPlanePaint::Strikes()
{
    if (m_type != eTypeKreuz)
        return;
    m_dc.setRenderHint(QPainter::Antialiasing, true);
    // A seventh of the square, about 3.6 pixels at 25; squares below 14 keep the minimum of 2.
    QPen strike(kStrike, std::max(2.0, m_sq / 7.0));
    strike.setCapStyle(Qt::RoundCap);
    m_dc.setPen(strike);
    for (int i = 0; i < m_cw.WordsCount(); ++i)
    {
        if (!m_cw.IsMarked(i))
            continue;
        // The word's cells on this layer, in word order, so the first and last are the ends of the
        // line.
        std::vector<CNPoint> here;
        for (const CNPoint& p : CCNFocus::WordCells(m_cw, i))
            if (CCNFocus::LayerOf(p, m_slice) == m_layer)
                here.push_back(p);
        if (here.size() >= 2)
            m_dc.drawLine(Centre(here.front()), Centre(here.back()));
        else if (here.size() == 1)
        {
            // a word that crosses the plane: a slash through its cell
            const QPointF m = Centre(here.front());
            // Runs from lower left to upper right, 7.5 pixels each way from the centre at a square
            // of 25.
            m_dc.drawLine(m + QPointF(-m_sq * 0.3, m_sq * 0.3),
                          m + QPointF(m_sq * 0.3, -m_sq * 0.3));
        }
    }
}

void CCNView::CPlanePaint::Caption()
{
    if (m_cw.GetCWSizeZ() <= 1)
        return;
    // Both tables are indexed by the slice, so their order must follow ESlice. The second names
    // the axis along which the layers are stacked.
    static const char* const planes[] = {"YZ", "XZ", "XY"};
    static const char* const across[] = {"x", "y", "z"};
    // Layers count from 0 but are shown from 1: entry 2 of the tables with layer 1 of 3 reads XY,
    // then z = 2 / 3.
    const QString caption = QStringLiteral("%1   %2 = %3 / %4")
                                .arg(QLatin1String(planes[m_slice]), QLatin1String(across[m_slice]))
                                .arg(m_layer + 1)
                                .arg(CCNFocus::Layers(m_cw, m_slice));
    m_dc.setFont(m_paint.m_headerFont);
    m_dc.setPen(Qt::black);
    m_dc.drawText(QRect(m_gx, m_origin.y + m_paint.m_margin, m_columns * m_sq, m_paint.m_header),
                  Qt::AlignLeft | Qt::AlignVCenter, caption);
}

void CCNView::CPlanePaint::DragMark()
{
    const CDrag& drag = m_view.m_drag;
    if (!drag.m_active || CCNFocus::LayerOf(drag.m_from, m_slice) != m_layer)
        return;
    // a translucent band in the focus colour, as a highlighter leaves it
    QColor ink = m_focusCell;
    ink.setAlpha(90);
    m_dc.setRenderHint(QPainter::Antialiasing, true);
    if (SameCell(drag.m_from, drag.m_to))
    {
        m_dc.setPen(Qt::NoPen);
        m_dc.setBrush(ink);
        // Half the band's width of 0.8 squares, so the mark keeps its thickness when the drag
        // leaves the first cell: at a square of 25, a radius of 10 and a band of 20.
        const double r = m_sq * 0.4;
        m_dc.drawEllipse(Centre(drag.m_from), r, r);
        m_dc.setBrush(Qt::NoBrush);
    }
    else
    {
        QPen band(ink, m_sq * 0.8);
        band.setCapStyle(Qt::RoundCap);
        m_dc.setPen(band);
        m_dc.drawLine(Centre(drag.m_from), Centre(drag.m_to));
    }
    m_dc.setRenderHint(QPainter::Antialiasing, false);
}

void CCNView::DrawCrossWord(CDC* dc, CNPoint origin)
{
    if (dc == nullptr || m_pCW == nullptr)
        return;
    // Must come before the plane is built, since its constructor copies the measures.
    EnsureLayout();
    CPlanePaint plane(*this, *dc, origin);
    if (!plane.HasCells())
        return;
    // The passes change the pen, font, brush and render hints; the caller gets its own back at the
    // end.
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setRenderHint(QPainter::TextAntialiasing, true);
    // Runs first, as it clears the area and fills the cell list used by SearchRings and Labels.
    // The strikes and the translucent drag mark come later so that they lie over the letters.
    plane.Cells();
    plane.SearchRings();
    plane.Labels();
    plane.Rules();
    plane.Strikes();
    plane.Caption();
    plane.DragMark();
    dc->restore();
}

// ---------------------------------------------------------------------------
// Input

void CCNView::LetterTyped(unsigned char ch)
{
    // Letters are stored in upper case, so the byte is raised by the crossword's own locale before
    // it goes on.
    if (TakesLetter(ch))
        TypeLetter(ToUpperInCrosswordLocale(ch));
}

void CCNView::FocusChanged(CNPoint point)
{
    CNPoint cell;
    if (CellAtPoint(point, &cell))
        CellClicked(cell);
}

// Starts a mark on an occupied cell of a word search. False means that no drag was begun and the
// caller can treat the press as something else.
bool CCNView::DragStart(CNPoint point)
{
    CNPoint cell;
    // The order counts: CellAtPoint fills in the cell that IsOccupy then looks up.
    if (m_pCW == nullptr || m_pCW->GetCNType() != eTypeKreuz || !CellAtPoint(point, &cell) ||
        m_pCW->IsOccupy(cell) == 0)
        return false;
    // Covers the mark of an earlier drag that was never ended, before its ends are overwritten.
    InvalidateDrag();
    m_drag.m_active = true;
    m_drag.m_from = m_drag.m_to = cell;
    InvalidateDrag();
    return true;
}

void CCNView::DragTo(CNPoint point)
{
    if (!m_drag.m_active || m_pCW == nullptr)
        return;
    // If the pointer is off the grid or not in line with the start, the mark falls back to the
    // first cell.
    CNPoint to = m_drag.m_from;
    CNPoint cell;
    if (CellAtPoint(point, &cell) && m_pCW->IsOccupy(cell) != 0)
    {
        const ESlice s = m_focus.m_slice;
        // From column 2, row 3 to column 5, row 6 both differences are 3, a diagonal; to column 5,
        // row 4 they are 3 and 1, which is no line a word can take.
        const int dc = CCNFocus::ColumnOf(cell, s) - CCNFocus::ColumnOf(m_drag.m_from, s);
        const int dr = CCNFocus::RowOf(cell, s) - CCNFocus::RowOf(m_drag.m_from, s);
        // across, down or diagonal
        if (dc == 0 || dr == 0 || std::abs(dc) == std::abs(dr))
            to = cell;
    }
    // Most pointer moves stay within a cell and need no repaint.
    if (SameCell(to, m_drag.m_to))
        return;
    InvalidateDrag();
    m_drag.m_to = to;
    InvalidateDrag();
}

// Ends the drag and returns true only if a word was found between its ends; a release on the
// starting cell counts as a click and gives false.
bool CCNView::DragEnd(CNPoint point)
{
    if (!m_drag.m_active)
        return false;
    const CNPoint from = m_drag.m_from;
    // Has to come before the reset, because InvalidateDrag ignores an inactive drag and the mark
    // would stay on screen.
    InvalidateDrag();
    m_drag = CDrag();
    CNPoint cell;
    if (m_pCW == nullptr || !CellAtPoint(point, &cell))
        return false;
    if (SameCell(cell, from))
    {
        CellClicked(cell);
        return false;
    }
    // Uses the cell under the pointer, not the end of the mark last shown. A pair of cells that
    // bounds no word is turned down there.
    return MarkWordFound(from, cell);
}

// ---------------------------------------------------------------------------
// Notifications

void CCNView::SelectItem(CCNBase*, int item)
{
    // Copied before the Follow call overwrites it, as the repaint needs the old cell and word too.
    const CCNFocus before = m_focus;
    if (!FollowItem(item))
        return;
    InvalidateFocus(before);
    Redraw1();
}

void CCNView::SelectFocus(CCNBase*, CNPoint cell, int word, EFocusMove dir)
{
    const CCNFocus before = m_focus;
    if (!FollowFocus(cell, word, dir))
        return;
    InvalidateFocus(before);
    Redraw1();
}

void CCNView::ChangeLetter(int)
{
    // one letter of the alphabet changed in every cell that has it
    InvalidateAll();
    // This redraw is for changes across the grid; a single typed letter takes the lighter path in
    // the next method.
    RedrawWait();
}

void CCNView::ChangeLetter(CNPoint cell, CNPoint next, EFocusMove dir)
{
    const CCNFocus before = m_focus;
    if (!FollowLetter(next, dir))
        return;
    // The changed cell is added by itself, since it need not belong to the old or the new focus.
    InvalidateCell(cell);
    InvalidateFocus(before);
    Redraw3();
}

void CCNView::MarkKreuzLetterChanged(CNPoint cell)
{
    InvalidateCell(cell);
    Redraw2(cell.x, cell.y, cell.z);
}

void CCNView::ChangeWord()
{
    InvalidateAll();
    RedrawWait();
}

void CCNView::ChangeSlice(CCNBase*, ESlice slice)
{
    // False also when this slice was shown already; the layout and a running drag are then left
    // alone.
    if (!FollowSlice(slice))
        return;
    // The ends of the drag were chosen in the former plane and need not form a line in this one.
    m_drag = CDrag();
    Remeasure(); // another plane: another extent, and another fit
    InvalidateAll();
    Redraw6();
}

void CCNView::NoSlice(CCNBase*, bool)
{
    // The flat view always shows one plane; the switch changes nothing here.
    InvalidateAll();
    Redraw4();
}

void CCNView::ChangeMovement(EFocusMove dir, int word)
{
    const CCNFocus before = m_focus;
    if (!FollowMovement(dir, word))
        return;
    InvalidateFocus(before);
    Redraw1();
}

void CCNView::SourceDataChanged()
{
    // The view font is read again as well, which makes EnsureLayout rebuild the fonts and glyphs
    // along with the measures.
    m_paint->m_fontValid = false;
    Remeasure();
    InvalidateAll();
    RedrawWait();
}
