#include "views/cnview.h"

#include <algorithm>
#include <array>
#include <cmath>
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
constexpr int kFields = 6;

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

// Measures and glyph caches of the drawing; renewed when the font changes.
struct CCNView::CPaint
{
    bool m_valid = false;
    int m_square = 24;
    int m_margin = 12;
    QFont m_letterFont;
    QFont m_numberFont;
    QFont m_headerFont;
    std::array<QStaticText, 256> m_letters;
    std::array<bool, 256> m_letterReady{};
    std::unordered_map<int, QStaticText> m_numbers;

    const QStaticText& Letter(const CCNCodePage& codePage, unsigned char byte)
    {
        if (!m_letterReady[byte])
        {
            QStaticText& text = m_letters[byte];
            text.setTextFormat(Qt::PlainText);
            text.setPerformanceHint(QStaticText::AggressiveCaching);
            const QChar ch = codePage.ToUnicode(byte);
            text.setText(ch.isNull() ? QString(QChar(0xFFFD)) : QString(ch));
            text.prepare(QTransform(), m_letterFont);
            m_letterReady[byte] = true;
        }
        return m_letters[byte];
    }

    const QStaticText& Number(int n)
    {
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

CCNView::CCNView() : m_paint(std::make_unique<CPaint>())
{
    m_viewType = eViewFlatGrid;
}

CCNView::~CCNView()
{
    if (m_pCW != nullptr)
        m_pCW->RemoveView(this);
}

// ---------------------------------------------------------------------------
// The crossword

void CCNView::AttachCW(CCW* cw, bool reset)
{
    if (m_pCW != nullptr)
        DetachCW();
    if (cw == nullptr)
        return;
    m_pCW = cw;
    cw->AddView(this);
    m_codePage.SetLCID(static_cast<std::uint32_t>(cw->GetLCID()));
    m_paint->m_valid = false;
    if (reset)
        m_focus.Reset(*cw);
    else
        m_focus.Clamp(*cw);
    InvalidateAll();
    RedrawWait();
}

CCW* CCNView::DetachCW()
{
    CCW* cw = m_pCW;
    if (cw != nullptr)
        cw->RemoveView(this);
    m_pCW = nullptr;
    InvalidateAll();
    return cw;
}

bool CCNView::IsCrossWord()
{
    return m_pCW != nullptr;
}

// ---------------------------------------------------------------------------
// State

unsigned CCNView::GetSaveDataSize()
{
    return cnstate::RecordSize(kFields);
}

void CCNView::GetSaveData(unsigned char* data)
{
    cnstate::CWriter w(kTag, cnstate::kVersion);
    w.Int(m_focus.m_cell.x).Int(m_focus.m_cell.y).Int(m_focus.m_cell.z);
    w.Int(m_focus.m_dir).Int(m_focus.m_slice).Int(m_focus.m_layer);
    w.CopyTo(data);
}

bool CCNView::SetSaveData(unsigned char* data, unsigned size)
{
    cnstate::CReader r(data, size, kTag, kFields);
    const int last = CCNFocus::kMaxSide - 1;
    CCNFocus f;
    f.m_cell.x = r.Int(0, last);
    f.m_cell.y = r.Int(0, last);
    f.m_cell.z = r.Int(0, last);
    f.m_dir = static_cast<EFocusMove>(r.Int(eMoveHorizontal, eMoveDepth));
    f.m_slice = static_cast<ESlice>(r.Int(eSliceYZ, eSliceXY));
    f.m_layer = r.Int(0, last);
    if (!r.Ok())
        return false;
    m_focus = f;
    if (m_pCW != nullptr)
    {
        m_focus.Clamp(*m_pCW);
        InvalidateAll();
        RedrawWait();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Measures

void CCNView::EnsureLayout()
{
    CPaint& p = *m_paint;
    if (p.m_valid)
        return;
    CNLogFont font;
    GetViewFont(&font);
    p.m_letterFont = CNFontFromLogFont(font);
    const int pixels = CNFontPixelSize(font);
    p.m_square = std::max(16, static_cast<int>(std::lround(pixels * 1.9)));
    p.m_margin = p.m_square / 2;
    p.m_numberFont = p.m_letterFont;
    p.m_numberFont.setBold(false);
    p.m_numberFont.setItalic(false);
    p.m_numberFont.setUnderline(false);
    p.m_numberFont.setStrikeOut(false);
    p.m_numberFont.setPixelSize(std::max(7, p.m_square * 27 / 100));
    p.m_headerFont = p.m_numberFont;
    p.m_headerFont.setPixelSize(std::max(9, p.m_square * 2 / 5));
    p.m_headerFont.setBold(true);
    p.m_letterReady.fill(false);
    p.m_numbers.clear();
    p.m_valid = true;
}

int CCNView::GetSquareSize()
{
    EnsureLayout();
    return m_paint->m_square;
}

int CCNView::HeaderHeight()
{
    // A three-dimensional crossword names its plane and layer above it.
    return m_pCW != nullptr && m_pCW->GetCWSizeZ() > 1 ? m_paint->m_square : 0;
}

int CCNView::GetCWWidth()
{
    if (m_pCW == nullptr)
        return 0;
    return CCNFocus::Columns(*m_pCW, m_focus.m_slice) + 1;
}

int CCNView::GetCWHeight()
{
    if (m_pCW == nullptr)
        return 0;
    return CCNFocus::Rows(*m_pCW, m_focus.m_slice) + 1 + (m_pCW->GetCWSizeZ() > 1 ? 1 : 0);
}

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

bool CCNView::CellAtPoint(CNPoint point, CNPoint* cell)
{
    if (m_pCW == nullptr)
        return false;
    EnsureLayout();
    const int sq = m_paint->m_square;
    const int x = point.x - m_paint->m_margin;
    const int y = point.y - m_paint->m_margin - HeaderHeight();
    if (x < 0 || y < 0)
        return false;
    const int c = x / sq, r = y / sq;
    const ESlice s = m_focus.m_slice;
    if (c >= CCNFocus::Columns(*m_pCW, s) || r >= CCNFocus::Rows(*m_pCW, s))
        return false;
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

void CCNView::InvalidateFocus(const CCNFocus& before)
{
    if (before.m_layer != m_focus.m_layer || before.m_slice != m_focus.m_slice)
    {
        InvalidateAll();
        return;
    }
    InvalidateCell(before.m_cell);
    InvalidateWord(before.m_word);
    InvalidateCell(m_focus.m_cell);
    InvalidateWord(m_focus.m_word);
}

QRect CCNView::TakeUpdateRect()
{
    QRect r = m_update;
    if (m_updateAll)
    {
        EnsureLayout();
        const int sq = m_paint->m_square;
        r = QRect(0, 0, std::max(1, GetCWWidth() * sq), std::max(1, GetCWHeight() * sq));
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

bool CCNView::SetLayer(int layer)
{
    if (m_pCW == nullptr || layer < 0 || layer >= CCNFocus::Layers(*m_pCW, m_focus.m_slice))
        return false;
    if (layer != m_focus.m_layer)
    {
        m_focus.m_layer = layer;
        InvalidateAll();
        Redraw5();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Drawing

void CCNView::DrawCrossWord(CDC* dc, CNPoint origin)
{
    if (dc == nullptr || m_pCW == nullptr)
        return;
    EnsureLayout();
    CPaint& paint = *m_paint;
    CCW& cw = *m_pCW;
    const ESlice s = m_focus.m_slice;
    const int columns = CCNFocus::Columns(cw, s);
    const int rows = CCNFocus::Rows(cw, s);
    const int layer = m_focus.m_layer;
    const int sq = paint.m_square;
    const int gx = origin.x + paint.m_margin;
    const int gy = origin.y + paint.m_margin + HeaderHeight();
    if (columns <= 0 || rows <= 0)
        return;

    // Only the cells the painter's clip reaches.
    int c0 = 0, c1 = columns - 1, r0 = 0, r1 = rows - 1;
    if (dc->hasClipping())
    {
        const QRect clip = dc->clipBoundingRect().toAlignedRect();
        c0 = std::max(c0, static_cast<int>(std::floor((clip.left() - gx) / double(sq))));
        c1 = std::min(c1, static_cast<int>(std::floor((clip.right() - gx) / double(sq))));
        r0 = std::max(r0, static_cast<int>(std::floor((clip.top() - gy) / double(sq))));
        r1 = std::min(r1, static_cast<int>(std::floor((clip.bottom() - gy) / double(sq))));
        // a clip beside the grid reaches no cell: only the frame is drawn
        if (c0 > c1 || r0 > r1)
        {
            c0 = r0 = 0;
            c1 = r1 = -1;
        }
    }

    const TCNType type = cw.GetCNType();
    const bool beginNumbers = type == eTypeClassic || type == eTypeFillIn;
    const bool codeNumbers = type == eTypeZahlen;
    const bool searchNumbers = cw.CanShowSearchWordNumber();
    const QColor focusCell = ColorOf(GetViewColor1());
    const QColor focusWord = ColorOf(GetViewColor2());

    // The focus word's cells in this plane.
    std::vector<char> inWord;
    if (m_showFocus && m_focus.m_word >= 0)
    {
        inWord.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
        for (const CNPoint& c : CCNFocus::WordCells(cw, m_focus.m_word))
            if (CCNFocus::LayerOf(c, s) == layer)
            {
                const int col = CCNFocus::ColumnOf(c, s), row = CCNFocus::RowOf(c, s);
                if (col >= 0 && row >= 0 && col < columns && row < rows)
                    inWord[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                           static_cast<size_t>(col)] = 1;
            }
    }
    const bool focusHere = m_showFocus && CCNFocus::LayerOf(m_focus.m_cell, s) == layer;
    const int focusCol = CCNFocus::ColumnOf(m_focus.m_cell, s);
    const int focusRow = CCNFocus::RowOf(m_focus.m_cell, s);

    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    dc->setRenderHint(QPainter::TextAntialiasing, true);

    // In passes, so the painter changes its font and pen rarely: the
    // backgrounds, then the rings of the search word, then the numbers, then
    // the letters.
    const int pad = std::max(1, sq / 16);
    struct CCellInk
    {
        QRect m_rect;
        const tagLetter* m_letter;
        bool m_dark;
    };
    std::vector<CCellInk> cells;
    cells.reserve(static_cast<size_t>(c1 - c0 + 1) * static_cast<size_t>(std::max(0, r1 - r0 + 1)));
    if (c0 <= c1 && r0 <= r1)
        dc->fillRect(QRect(gx + c0 * sq, gy + r0 * sq, (c1 - c0 + 1) * sq, (r1 - r0 + 1) * sq),
                     Qt::white);
    for (int r = r0; r <= r1; ++r)
    {
        for (int c = c0; c <= c1; ++c)
        {
            const QRect rect(gx + c * sq, gy + r * sq, sq, sq);
            const tagLetter* letter = cw.GetLetterFromArray(CCNFocus::CellAt(c, r, layer, s));
            if (letter == nullptr)
            {
                dc->fillRect(rect, kBlock);
                continue;
            }
            QColor background(Qt::white);
            if (focusHere && c == focusCol && r == focusRow)
                background = focusCell;
            else if (!inWord.empty() &&
                     inWord[static_cast<size_t>(r) * static_cast<size_t>(columns) +
                            static_cast<size_t>(c)] != 0)
                background = focusWord;
            else if (type == eTypeKreuz && letter->m_typed != ' ')
                background = kMarked;
            if (background != Qt::white)
                dc->fillRect(rect, background);
            cells.push_back({rect, letter, qGray(background.rgb()) < 128});
        }
    }

    const QColor black(Qt::black), white(Qt::white);
    bool dark = false;
    dc->setPen(black);
    auto ink = [&](bool wantDark)
    {
        if (wantDark != dark)
        {
            dark = wantDark;
            dc->setPen(dark ? white : black);
        }
    };

    if (searchNumbers)
    {
        dc->setRenderHint(QPainter::Antialiasing, true);
        dc->setBrush(Qt::NoBrush);
        for (const CCellInk& cell : cells)
            if ((cell.m_letter->m_flags & CELL_SEARCH_LETTER) != 0)
            {
                dc->setPen(QPen(kSearchRing, 1.0));
                dc->drawEllipse(QRectF(cell.m_rect).adjusted(2.5, 2.5, -2.5, -2.5));
            }
        dc->setRenderHint(QPainter::Antialiasing, false);
        dark = false;
        dc->setPen(black);
    }

    dc->setFont(paint.m_numberFont);
    for (const CCellInk& cell : cells)
    {
        const tagLetter* letter = cell.m_letter;
        int number = 0;
        if (codeNumbers)
            number = letter->m_letterIndex + 1;
        else if (beginNumbers && (letter->m_flags & CELL_WORD_BEGIN) != 0)
            number = letter->m_number;
        if (number > 0)
        {
            ink(cell.m_dark);
            dc->drawStaticText(QPointF(cell.m_rect.left() + pad + 1, cell.m_rect.top()),
                               paint.Number(number));
        }
        if (searchNumbers && (letter->m_flags & CELL_SEARCH_LETTER) != 0)
        {
            ink(cell.m_dark);
            const QStaticText& n = paint.Number(letter->m_searchPos + 1);
            dc->drawStaticText(QPointF(cell.m_rect.right() - pad - n.size().width(),
                                       cell.m_rect.bottom() - n.size().height()),
                               n);
        }
    }

    // A word search shows its letters; the other types what was typed.
    dc->setFont(paint.m_letterFont);
    const double lift = sq / 14.0;
    for (const CCellInk& cell : cells)
    {
        const unsigned char shown =
            type == eTypeKreuz ? cell.m_letter->m_letter : cell.m_letter->m_typed;
        if (shown == ' ' || shown == 0)
            continue;
        const QStaticText& t = paint.Letter(m_codePage, shown);
        const QSizeF size = t.size();
        ink(cell.m_dark);
        dc->drawStaticText(QPointF(cell.m_rect.left() + (sq - size.width()) / 2.0,
                                   cell.m_rect.top() + (sq - size.height()) / 2.0 + lift),
                           t);
    }

    // Thin rules between the cells, then the frame.
    std::vector<QLine> lines;
    lines.reserve(static_cast<size_t>(c1 - c0 + r1 - r0 + 4));
    const int top = gy + r0 * sq, bottom = gy + (r1 + 1) * sq;
    const int left = gx + c0 * sq, right = gx + (c1 + 1) * sq;
    for (int c = std::max(c0, 1); c <= std::min(c1 + 1, columns - 1); ++c)
        lines.emplace_back(gx + c * sq, top, gx + c * sq, bottom);
    for (int r = std::max(r0, 1); r <= std::min(r1 + 1, rows - 1); ++r)
        lines.emplace_back(left, gy + r * sq, right, gy + r * sq);
    dc->setPen(QPen(kRule, 1.0));
    dc->drawLines(lines.data(), static_cast<int>(lines.size()));
    dc->setPen(QPen(Qt::black, 2.0));
    dc->setBrush(Qt::NoBrush);
    dc->drawRect(QRect(gx, gy, columns * sq, rows * sq));

    // Found words of a word search are crossed out.
    if (type == eTypeKreuz)
    {
        dc->setRenderHint(QPainter::Antialiasing, true);
        QPen strike(kStrike, std::max(2.0, sq / 7.0));
        strike.setCapStyle(Qt::RoundCap);
        dc->setPen(strike);
        auto centre = [&](CNPoint p)
        {
            return QPointF(gx + (CCNFocus::ColumnOf(p, s) + 0.5) * sq,
                           gy + (CCNFocus::RowOf(p, s) + 0.5) * sq);
        };
        for (int i = 0; i < cw.WordsCount(); ++i)
        {
            if (!cw.IsMarked(i))
                continue;
            const std::vector<CNPoint> wordCells = CCNFocus::WordCells(cw, i);
            std::vector<CNPoint> here;
            for (const CNPoint& p : wordCells)
                if (CCNFocus::LayerOf(p, s) == layer)
                    here.push_back(p);
            if (here.size() >= 2)
                dc->drawLine(centre(here.front()), centre(here.back()));
            else if (here.size() == 1)
            {
                // a word that crosses the plane: a slash through its cell
                const QPointF m = centre(here.front());
                dc->drawLine(m + QPointF(-sq * 0.3, sq * 0.3), m + QPointF(sq * 0.3, -sq * 0.3));
            }
        }
    }

    // The plane and layer of a three-dimensional crossword.
    if (cw.GetCWSizeZ() > 1)
    {
        static const char* const planes[] = {"YZ", "XZ", "XY"};
        static const char* const across[] = {"x", "y", "z"};
        const QString caption = QStringLiteral("%1   %2 = %3 / %4")
                                    .arg(QLatin1String(planes[s]), QLatin1String(across[s]))
                                    .arg(layer + 1)
                                    .arg(CCNFocus::Layers(cw, s));
        dc->setFont(paint.m_headerFont);
        dc->setPen(Qt::black);
        dc->drawText(QRect(gx, origin.y + paint.m_margin, columns * sq, sq),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
    dc->restore();
}

// ---------------------------------------------------------------------------
// Input

void CCNView::LetterTyped(unsigned char ch)
{
    if (m_pCW == nullptr || !CNIsLetterByte(ch))
        return;
    m_focus.LetterTyped(this, *m_pCW, ToUpperInCrosswordLocale(ch));
}

void CCNView::LetterDeleted()
{
    if (m_pCW != nullptr)
        m_focus.LetterDeleted(this, *m_pCW);
}

void CCNView::MarkKreuzLetter()
{
    if (m_pCW != nullptr)
        m_focus.MarkKreuzLetter(this, *m_pCW);
}

void CCNView::MoveFocusLeft()
{
    if (m_pCW != nullptr)
        m_focus.MoveLeft(*m_pCW);
}

void CCNView::MoveFocusRight()
{
    if (m_pCW != nullptr)
        m_focus.MoveRight(*m_pCW);
}

void CCNView::MoveFocusUp()
{
    if (m_pCW != nullptr)
        m_focus.MoveUp(*m_pCW);
}

void CCNView::MoveFocusDown()
{
    if (m_pCW != nullptr)
        m_focus.MoveDown(*m_pCW);
}

void CCNView::MoveFocusDepth()
{
    if (m_pCW != nullptr)
        m_focus.MoveDepth(*m_pCW);
}

void CCNView::MoveFocusHeight()
{
    if (m_pCW != nullptr)
        m_focus.MoveHeight(*m_pCW);
}

void CCNView::HelpWord()
{
    if (m_pCW != nullptr)
        m_focus.HelpWord(*m_pCW);
}

void CCNView::FocusChanged(CNPoint point)
{
    CNPoint cell;
    if (m_pCW != nullptr && CellAtPoint(point, &cell))
        m_focus.CellClicked(this, *m_pCW, cell);
}

// ---------------------------------------------------------------------------
// Slices

void CCNView::SliceChanged(ESlice slice)
{
    if (m_pCW != nullptr)
        m_focus.ChangeSlice(this, *m_pCW, slice);
}

bool CCNView::IsAvailableSlice(ESlice slice)
{
    return m_pCW != nullptr && m_pCW->IsAvailableSlice(slice);
}

ESlice CCNView::GetSlice()
{
    return m_focus.m_slice;
}

bool CCNView::CanShowZahlenNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowZahlenNumber();
}

bool CCNView::CanShowBeginWordNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowBeginWordNumber();
}

bool CCNView::CanShowSearchWordNumber()
{
    return m_pCW != nullptr && m_pCW->CanShowSearchWordNumber();
}

unsigned long CCNView::GetCrossWordLCID()
{
    return m_pCW != nullptr ? m_pCW->GetLCID() : 0;
}

// ---------------------------------------------------------------------------
// Notifications

void CCNView::SelectItem(CCNBase*, int item)
{
    if (m_pCW == nullptr)
        return;
    const CCNFocus before = m_focus;
    m_focus.OnSelectItem(*m_pCW, item);
    InvalidateFocus(before);
    Redraw1();
}

void CCNView::SelectFocus(CCNBase*, CNPoint cell, int word, EFocusMove dir)
{
    if (m_pCW == nullptr)
        return;
    const CCNFocus before = m_focus;
    m_focus.OnSelectFocus(*m_pCW, cell, word, dir);
    InvalidateFocus(before);
    Redraw1();
}

void CCNView::ChangeLetter(int)
{
    // one letter of the alphabet changed in every cell that has it
    InvalidateAll();
    RedrawWait();
}

void CCNView::ChangeLetter(CNPoint cell, CNPoint next, EFocusMove dir)
{
    if (m_pCW == nullptr)
        return;
    const CCNFocus before = m_focus;
    m_focus.OnChangeLetter(*m_pCW, next, dir);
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
    if (m_pCW == nullptr)
        return;
    const ESlice before = m_focus.m_slice;
    m_focus.OnChangeSlice(*m_pCW, slice);
    if (before != m_focus.m_slice)
    {
        InvalidateAll();
        Redraw6();
    }
}

void CCNView::NoSlice(CCNBase*, bool)
{
    // The flat view always shows one plane; the switch changes nothing here.
    InvalidateAll();
    Redraw4();
}

void CCNView::ChangeMovement(EFocusMove dir, int word)
{
    if (m_pCW == nullptr)
        return;
    const CCNFocus before = m_focus;
    m_focus.OnChangeMovement(*m_pCW, dir, word);
    InvalidateFocus(before);
    Redraw1();
}

void CCNView::SourceDataChanged()
{
    m_paint->m_valid = false;
    InvalidateAll();
    RedrawWait();
}
