// Page layout. Everything is laid out in dots of 1/1200 inch with fonts sized
// in pixels of that unit, so text is measured once, the same for every
// device, and drawing only scales.
#include "export/pages.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "exportformats/exportstrings.h"

namespace
{

constexpr double kDpi = 1200.0;
// One inch is 25.4 mm or 1200 dots, so 1 mm is about 47.2 dots.
double Mm(double mm)
{
    return mm * kDpi / 25.4;
}
// There are 72 points to the inch, so 10 pt is about 166.7 dots.
double Pt(double pt)
{
    return pt * kDpi / 72.0;
}

const QColor kInk(0, 0, 0);
const QColor kDim(150, 150, 150);
const QColor kFooter(110, 110, 110);

// Sizes stay in points here; MakeFont converts them to dots at the moment of measuring or drawing.
struct CFontSpec
{
    double m_pt = 10;
    bool m_bold = false;
};

// Measuring and drawing both get their fonts here, which keeps measured widths true to what is
// painted. Pixel sizes are whole numbers of at least 1: 10 pt becomes 167 dots, and the rounding
// hardly shows at this resolution.
QFont MakeFont(const CFontSpec& spec)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(Pt(spec.m_pt)))));
    f.setBold(spec.m_bold);
    // Hinting would fit glyphs to the pixels of one device and so change their widths from device
    // to device.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Letter spacing turns ligatures off, so "fl" stays two letters for
    // anyone who copies or searches the text of a PDF.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
    return f;
}

QString Q(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// ---- what a page holds

struct CTextItem
{
    QPointF m_base; // baseline start
    QString m_text;
    CFontSpec m_font;
    QColor m_color = kInk;
    bool m_right = false; // m_base is the end of the text
};

// m_origin is the top left corner of the cells, below any layer heading; m_cell is the edge of a
// cell in dots; m_layer counts from 0.
struct CGridItem
{
    QPointF m_origin;
    double m_cell = 0;
    int m_layer = 0;
};

// Number crossword: boxes 1..n with their code, letters where known.
struct CLetterKeyItem
{
    QPointF m_origin;
    double m_box = 0;
    int m_perRow = 1;
};

// The boxes that collect the search word.
struct CSearchItem
{
    QPointF m_origin;
    double m_box = 0;
    int m_perRow = 1;
};

// Pages hold positions and sizes only; letters and numbers of the cells are read from the puzzle
// when drawing. m_key decides for the whole page whether solutions are shown.
struct CPage
{
    bool m_key = false;
    std::vector<CTextItem> m_texts;
    std::vector<CGridItem> m_grids;
    std::vector<CLetterKeyItem> m_letterKeys;
    std::vector<CSearchItem> m_searches;
};

// ---- flowing content: lists and blocks poured into columns

struct CFlowItem
{
    enum EKind
    {
        eHeading,    // bold, kept with the next item
        eSubheading, // bold, smaller, kept with the next item
        eEntry,      // number column + wrapped text
        eParagraph,  // wrapped text, smaller
        eLetterKey,
        eSearchBoxes
    } m_kind = eEntry;
    // A null string means that there is no number column, and the text then takes the full width.
    QString m_number;
    QString m_text;
    bool m_dim = false;
};

// A column to pour text into; columns side by side share a group, whose
// text is balanced when it ends there.
struct CRegion
{
    // This is an index and not a pointer, because the vector of pages grows while text is poured.
    int m_page = 0;
    QRectF m_rect;
    int m_group = 0;
};

} // namespace

struct CPuzzlePages::CImpl
{
    // This is a copy, since drawing reads the puzzle long after the constructor has returned.
    const CExportPuzzle m_p;
    const CExportTexts& m_t; // used while laying out only
    CPageOptions m_options;
    QSizeF m_pageInches;
    QRectF m_content; // dots
    std::vector<CPage> m_pages;
    // Pages from this index on belong to the answer key.
    int m_puzzlePages = 0;
    // word search key: the number of each word in the key list
    std::map<int, int> m_keyNumbers;

    // Computes the printable area in dots. A4 in portrait with margins of 15 mm leaves about 180 x
    // 267 mm.
    CImpl(const CExportPuzzle& p, const CExportTexts& t, const CPageOptions& o)
        : m_p(p), m_t(t), m_options(o)
    {
        QSizeF inches = o.m_pageSize.size(QPageSize::Inch);
        if (o.m_orientation == QPageLayout::Landscape)
            inches.transpose();
        m_pageInches = inches;
        const QMarginsF& mm = o.m_marginsMm;
        m_content =
            QRectF(Mm(mm.left()), Mm(mm.top()), inches.width() * kDpi - Mm(mm.left() + mm.right()),
                   inches.height() * kDpi - Mm(mm.top() + mm.bottom()));
        // Margins that leave less than 40 mm in either direction are dropped for 5 mm on every
        // side, so the layout has an area to work with.
        if (m_content.width() < Mm(40) || m_content.height() < Mm(40))
            m_content = QRectF(0, 0, inches.width() * kDpi, inches.height() * kDpi)
                            .adjusted(Mm(5), Mm(5), -Mm(5), -Mm(5));
    }

    // ---- geometry helpers

    static double LineHeight(const CFontSpec& f)
    {
        return QFontMetricsF(MakeFont(f)).lineSpacing();
    }
    static double Ascent(const CFontSpec& f) { return QFontMetricsF(MakeFont(f)).ascent(); }
    static double Width(const QString& s, const CFontSpec& f)
    {
        return QFontMetricsF(MakeFont(f)).horizontalAdvance(s);
    }

    // Breaks text into lines that fit width, measured with the same font that draws them. A word
    // longer than the line is broken inside rather than left to run over. The result has at least
    // one line, so an empty text still takes up height.
    static std::vector<QString> Wrap(const QString& text, const CFontSpec& f, double width)
    {
        std::vector<QString> lines;
        QTextLayout layout(text, MakeFont(f));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;)
        {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // The caller subtracts the number column first, so a narrow column could leave a width
            // of zero or less.
            line.setLineWidth(std::max(width, 1.0));
            QString piece = text.mid(line.textStart(), line.textLength());
            // The space at which a line was broken still belongs to that line and is cut off here.
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines.push_back(piece);
        }
        layout.endLayout();
        if (lines.empty())
            lines.push_back(QString());
        return lines;
    }

    void AddText(CPage& page, QPointF base, const QString& text, const CFontSpec& f,
                 QColor color = kInk, bool right = false)
    {
        page.m_texts.push_back(CTextItem{base, text, f, color, right});
    }

    // ---- title line; answers the top of what follows
    double Title(CPage& page, bool key)
    {
        const CFontSpec bold{13, true}, plain{11, false};
        const double base = m_content.top() + Ascent(bold);
        QString name = Q(m_p.m_name);
        QString rest = QStringLiteral("  —  ") + Q(m_t.TypeName(m_p.m_type)) +
                       QStringLiteral(", ") + Q(m_t.Size(m_p.m_x, m_p.m_y, m_p.m_z));
        // The prefix is added before shortening, so it counts towards the width of the name.
        if (key)
            name = Q(m_t.Get(eExpAnswerKey)) + QStringLiteral(": ") + name;
        // The type and size keep their full length and the name gives way, losing its middle, but
        // it is allowed at least 30 mm.
        const double maxName = m_content.width() - Width(rest, plain);
        name = QFontMetricsF(MakeFont(bold))
                   .elidedText(name, Qt::ElideMiddle, std::max(maxName, Mm(30)));
        AddText(page, QPointF(m_content.left(), base), name, bold);
        // The second text starts where the shortened name ends, which is why the name is measured
        // again after eliding.
        AddText(page, QPointF(m_content.left() + Width(name, bold), base), rest, plain);
        return m_content.top() + LineHeight(bold) + Mm(4);
    }

    // ---- grids

    // A 3-D word search key tags letters with word numbers: it needs room.
    bool TaggedKey() const { return m_p.m_type == eTypeKreuz && m_p.Is3D(); }

    // For a flat grid this is the upper limit of the cell size; for layers it is where PlaceLayers
    // starts its search downwards.
    double PreferredCell(bool key) const
    {
        if (key)
            return TaggedKey() ? Mm(10) : m_p.m_type == eTypeKreuz ? Mm(7) : Mm(6.5);
        switch (m_p.m_type)
        {
        case eTypeKreuz:
            return Mm(7);
        case eTypeFillIn:
            return Mm(7.5);
        default:
            return Mm(8.5);
        }
    }
    // Read only in the search for 3-D puzzles; flat grids shrink as far as they must.
    double SmallestCell(bool key) const
    {
        if (key)
            return TaggedKey() ? Mm(6) : Mm(3.5);
        return m_p.m_type == eTypeKreuz ? Mm(4) : Mm(5);
    }
    // Zero for a flat puzzle, so the same formula for the height of a block serves both kinds.
    double LayerHeading() const { return m_p.Is3D() ? LineHeight({10, true}) + Mm(1) : 0; }

    // How many layer blocks of cell size c fit in a rectangle of w x h.
    int LayersPerArea(double c, double w, double h, int* perRow) const
    {
        // n blocks need n - 1 gaps, so one gap is added to the space and to each block before
        // dividing. With 180 mm of width and blocks of 42.5 mm, (180 + 7) / 49.5 gives 3 blocks; a
        // fourth would need 191 mm. A negative space counts as no blocks.
        const double gapX = Mm(7), gapY = Mm(5);
        const int cols = static_cast<int>(std::floor((w + gapX) / (m_p.m_x * c + gapX)));
        const int rows =
            static_cast<int>(std::floor((h + gapY) / (LayerHeading() + m_p.m_y * c + gapY)));
        *perRow = std::max(cols, 0);
        return std::max(cols, 0) * std::max(rows, 0);
    }

    // Places every layer from top on (new pages as needed); answers the
    // bottom of the last row of layers on the last page, and the right edge
    // of a flat grid in *right.
    double PlaceLayers(double top, bool key, double minColumn, double* right)
    {
        // The first page offers only the height below the title, later pages the full height, so
        // the two are kept apart when pages are counted.
        const double W = m_content.width();
        const double firstH = m_content.bottom() - top;
        const double fullH = m_content.height();
        // X and Y are divisors below, so they are at least 1.
        const int X = std::max(m_p.m_x, 1), Y = std::max(m_p.m_y, 1), Z = m_p.m_z;
        double cell = 0;
        if (!m_p.Is3D())
        {
            // The share of the height a flat grid may take; the rest is left for the lists below
            // it. A classic grid of 25 x 25 in an area of 180 x 250 mm gets min(8.5, 180 / 25 =
            // 7.2, 250 * 0.62 / 25 = 6.2), so cells of 6.2 mm.
            double share = m_p.m_type == eTypeClassic || m_p.m_type == eTypeFillIn ? 0.62 : 0.78;
            if (key)
                share = 0.9;
            cell = std::min({PreferredCell(key), W / X, firstH * share / Y});
        }
        else
        {
            // The size in the allowed range that needs the fewest pages;
            // among those the largest.
            int bestPages = 0;
            // The loop runs one dot past the limit, because repeated subtraction gathers rounding
            // errors that could skip the smallest size.
            for (double c = PreferredCell(key); c >= SmallestCell(key) - 1; c -= Mm(0.25))
            {
                int perRow = 0;
                const int first = LayersPerArea(c, W, firstH, &perRow);
                const int full = LayersPerArea(c, W, fullH, &perRow);
                if (full == 0)
                    continue;
                // Layers left after the first page are divided by those of a full page, rounded
                // up. With 10 layers, 3 on the first page and 4 on each later one, this is 1 + (7
                // + 3) / 4 = 3 pages.
                const int pages = first >= Z ? 1 : 1 + (Z - first + full - 1) / full;
                // Sizes come in falling order, so the strict comparison keeps the largest size
                // among those with equal page counts.
                if (bestPages == 0 || pages < bestPages)
                {
                    bestPages = pages;
                    cell = c;
                }
            }
            // The cell then shrinks below the limit until one layer with its heading fits a full
            // page.
            if (cell == 0) // even one layer does not fit at the smallest size
                cell = std::min(W / X, (fullH - LayerHeading()) / Y);
        }

        const double gapX = Mm(7), gapY = Mm(5);
        const double blockW = X * cell, blockH = LayerHeading() + Y * cell;
        int perRow = std::max(1, static_cast<int>(std::floor((W + gapX) / (blockW + gapX))));
        // Without this limit two layers in a row with room for four would be centred as if there
        // were four, and stand too far left.
        perRow = std::min(perRow, std::max(Z, 1));
        double y = top;
        double x0 = m_content.left();
        // Centred, unless a flat grid leaves room for a column of text beside it.
        if (m_p.Is3D() || W - blockW - gapX < minColumn)
            x0 += (W - (perRow * blockW + (perRow - 1) * gapX)) / 2;
        int column = 0;
        *right = x0 + blockW;
        for (int z = 0; z < Z; ++z)
        {
            if (column == perRow)
            {
                column = 0;
                y += blockH + gapY;
            }
            // The half dot absorbs rounding. A block already at the top of the page stays there
            // even if it is too high, since a new page would offer no more room.
            if (y + blockH > m_content.bottom() + 0.5 && y > m_content.top() + 0.5)
            {
                m_pages.emplace_back();
                m_pages.back().m_key = key;
                y = m_content.top();
                column = 0;
            }
            const double x = x0 + column * (blockW + gapX);
            // The reference is taken only after a page may have been added, because growing the
            // vector can move the pages.
            CPage& page = m_pages.back();
            if (m_p.Is3D())
            {
                const CFontSpec f{10, true};
                AddText(page, QPointF(x, y + Ascent(f)), Q(m_t.Format(eExpLayer, {z + 1, Z})), f);
            }
            page.m_grids.push_back(CGridItem{QPointF(x, y + LayerHeading()), cell, z});
            ++column;
        }
        return y + blockH;
    }

    // ---- flow

    CFontSpec EntryFont(double scale) const { return {10 * scale, false}; }

    // Boxes follow the text size only down to 80 %, so on puzzle pages they range from 8 to 6.4
    // mm; the key, laid out at 0.9, has 5.4 mm.
    double LetterBox(double scale, bool key) const
    {
        return (key ? Mm(6) : Mm(8)) * std::max(scale, 0.8);
    }

    // Height of item in a column of width w; when page is given, the item is
    // placed there at (x, y).
    double Item(const CFlowItem& item, double w, double scale, bool key, CPage* page, double x,
                double y)
    {
        // Measuring and placing share this code, so the height used to choose a column is the
        // height the item takes up there. The height includes the space after the item.
        const CFontSpec entry = EntryFont(scale);
        switch (item.m_kind)
        {
        case CFlowItem::eHeading:
        case CFlowItem::eSubheading:
        {
            const CFontSpec f{(item.m_kind == CFlowItem::eHeading ? 11.5 : 10) * scale, true};
            const double before = item.m_kind == CFlowItem::eHeading ? Mm(2) : Mm(1);
            if (page != nullptr)
                AddText(*page, QPointF(x, y + before + Ascent(f)), item.m_text, f);
            return before + LineHeight(f) + Mm(0.6);
        }
        case CFlowItem::eEntry:
        {
            const CFontSpec number{entry.m_pt, true};
            // The column is as wide as three digits and a space whatever the number, so the texts
            // of a list line up.
            const double indent =
                item.m_number.isNull() ? 0 : Width(QStringLiteral("888 "), number);
            const std::vector<QString> lines = Wrap(item.m_text, entry, w - indent);
            const double lh = LineHeight(entry);
            if (page != nullptr)
            {
                const QColor color = item.m_dim ? kDim : kInk;
                const double base = y + Ascent(entry);
                // The number is right-aligned and ends one space before the text: in "7" and "12"
                // the last digits stand below each other.
                if (!item.m_number.isNull())
                    AddText(*page, QPointF(x + indent - Width(QStringLiteral(" "), number), base),
                            item.m_number, number, color, true);
                for (size_t i = 0; i < lines.size(); ++i)
                    AddText(*page, QPointF(x + indent, base + i * lh), lines[i], entry, color);
            }
            return lines.size() * lh + Mm(0.5);
        }
        case CFlowItem::eParagraph:
        {
            const CFontSpec f{9 * scale, false};
            const std::vector<QString> lines = Wrap(item.m_text, f, w);
            const double lh = LineHeight(f);
            if (page != nullptr)
                for (size_t i = 0; i < lines.size(); ++i)
                    AddText(*page, QPointF(x, y + Ascent(f) + i * lh), lines[i], f);
            return lines.size() * lh + Mm(2);
        }
        case CFlowItem::eLetterKey:
        case CFlowItem::eSearchBoxes:
        {
            const bool letters = item.m_kind == CFlowItem::eLetterKey;
            const int n = static_cast<int>(letters ? m_p.m_alphabet.size() : m_p.m_search.size());
            const double box = LetterBox(scale, key);
            // perRow is at least 1, so the division below holds also for a column narrower than
            // one box.
            const int perRow = std::max(1, std::min(n, static_cast<int>(std::floor(w / box))));
            const int rows = (n + perRow - 1) / perRow;
            if (page != nullptr)
            {
                if (letters)
                    page->m_letterKeys.push_back(CLetterKeyItem{QPointF(x, y), box, perRow});
                else
                    page->m_searches.push_back(CSearchItem{QPointF(x, y), box, perRow});
            }
            // 26 boxes of 8 mm in a column of 55 mm stand 6 to a row, which makes 5 rows and 5 * 8
            // + 4 * 1.5 + 2 = 48 mm. The 1.5 mm between rows must match DrawBoxes.
            return rows * box + (rows - 1) * Mm(1.5) + Mm(2);
        }
        }
        return 0;
    }

    bool KeepWithNext(const CFlowItem& item) const
    {
        return item.m_kind == CFlowItem::eHeading || item.m_kind == CFlowItem::eSubheading;
    }

    // Columns of a full page (continuation pages).
    std::vector<QRectF> Columns(const QRectF& area, double minWidth) const
    {
        // As many columns of at least minWidth as fit, from 1 to 5, widened to fill the area. For
        // 180 mm and a minimum of 55 mm, 186 / 61 gives 3 columns of (180 - 12) / 3 = 56 mm. An
        // area narrower than minWidth becomes a single column.
        const double gap = Mm(6);
        int n = static_cast<int>(std::floor((area.width() + gap) / (minWidth + gap)));
        n = std::max(1, std::min(n, 5));
        const double w = (area.width() - (n - 1) * gap) / n;
        std::vector<QRectF> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(area.left() + i * (w + gap), area.top(), w, area.height());
        return out;
    }

    // Pours items into the regions, then into new pages of columns; answers
    // the pages it made (on top of base). Where the text ends in a group of
    // columns, it is spread evenly over them.
    std::vector<CPage> Flow(const std::vector<CFlowItem>& items, double scale, double minColumn,
                            bool key, std::vector<CPage> pages, std::vector<CRegion> regions)
    {
        // heights by column width, measured once
        std::map<long long, std::vector<double>> measured;
        // Balancing asks for the same heights again and again, and wrapping text is the costly
        // part, so each is computed once per width. Widths are rounded to whole dots to serve as
        // keys; -1 marks a height not yet measured.
        auto height = [&](size_t i, double w)
        {
            std::vector<double>& hs = measured[std::llround(w)];
            if (hs.empty())
                hs.assign(items.size(), -1);
            if (hs[i] < 0)
                hs[i] = Item(items[i], w, scale, key, nullptr, 0, 0);
            return hs[i];
        };
        // The room an item must find in a column: a heading also asks for the height of the item
        // after it, so it does not end a column alone. The position itself advances only by the
        // item's own height.
        auto needed = [&](size_t i, double w)
        {
            double h = height(i, w);
            if (KeepWithNext(items[i]) && i + 1 < items.size())
                h += height(i + 1, w);
            return h;
        };
        // Whether items from `from` on fit into n columns of width w and
        // height cap, poured as below.
        auto fits = [&](size_t from, int n, double w, double cap)
        {
            // This is a trial run of the placing loop below, without pages. Both must break
            // columns by the same rule, or balanced columns would overflow when they are filled.
            int column = 0;
            double y = 0;
            for (size_t i = from; i < items.size(); ++i)
            {
                const double h = needed(i, w);
                if (h > cap + 0.5)
                    return false; // a cap below one item balances nothing
                if (y + h > cap + 0.5 && y > 0.5)
                {
                    if (++column == n)
                        return false;
                    y = 0;
                }
                y += height(i, w);
            }
            return true;
        };

        // The bottoms used for pouring are kept apart from the rectangles, so that balancing can
        // raise them. This list and regions must grow together, as both are read with the index r.
        std::vector<double> bottoms;
        for (const CRegion& g : regions)
            bottoms.push_back(g.m_rect.bottom());
        // The first group number not yet taken; each page added later gets its own.
        int groups = 0;
        for (const CRegion& g : regions)
            groups = std::max(groups, g.m_group + 1);

        size_t r = 0;
        double y = 0;
        // Makes region index the current one, with item the next to be placed, and adds a page of
        // columns when the regions have run out. On entering the first column of a group, it also
        // decides whether the group is balanced.
        auto enter = [&](size_t index, size_t item)
        {
            r = index;
            while (r >= regions.size())
            {
                pages.emplace_back();
                pages.back().m_key = key;
                for (const QRectF& c : Columns(m_content, minColumn))
                {
                    regions.push_back(CRegion{static_cast<int>(pages.size()) - 1, c, groups});
                    bottoms.push_back(c.bottom());
                }
                ++groups;
            }
            y = regions[r].m_rect.top();
            // Balancing sets the bottoms of the whole group at once, so it must not run again in
            // the group's later columns.
            const bool firstOfGroup = r == 0 || regions[r - 1].m_group != regions[r].m_group;
            if (!firstOfGroup || item >= items.size())
                return;
            // Regions of a group lie next to each other in the list, so counting stops at the
            // first different number.
            int n = 0;
            while (r + n < regions.size() && regions[r + n].m_group == regions[r].m_group)
                ++n;
            const double w = regions[r].m_rect.width();
            const double full = regions[r].m_rect.height();
            // If the remaining items do not all fit here, the columns are filled to their full
            // height and the text goes on in the next group.
            if (n < 2 || !fits(item, n, w, full))
                return;
            // Bisection for the lowest common height: hi is a height that fits throughout, lo one
            // that does not. After 24 halvings, a column of 12600 dots is settled to far less than
            // one dot.
            double lo = 0, hi = full;
            for (int step = 0; step < 24; ++step)
            {
                const double mid = (lo + hi) / 2;
                (fits(item, n, w, mid) ? hi : lo) = mid;
            }
            for (int k = 0; k < n; ++k)
                bottoms[r + k] = regions[r].m_rect.top() + hi;
        };
        enter(0, 0);
        for (size_t i = 0; i < items.size(); ++i)
        {
            // An item that does not fit moves on to the next region. Once it has moved, an empty
            // column takes it whatever its height; otherwise an item taller than a page would add
            // new pages without end.
            for (int attempt = 0;; ++attempt)
            {
                // This reference is fetched anew in each round, because enter() may add regions
                // and so move them in memory.
                const QRectF& rect = regions[r].m_rect;
                const double h = needed(i, rect.width());
                const bool empty = y <= rect.top() + 0.5;
                // an item taller than a whole column goes where it starts
                if (y + h <= bottoms[r] + 0.5 || (empty && attempt > 0))
                    break;
                enter(r + 1, i);
            }
            const QRectF rect = regions[r].m_rect;
            Item(items[i], rect.width(), scale, key, &pages[static_cast<size_t>(regions[r].m_page)],
                 rect.left(), y);
            y += height(i, rect.width());
        }
        return pages;
    }

    // Lays the flow out at the largest text size (within limits) that needs
    // no more pages than the smallest size.
    void FlowShrinking(const std::vector<CFlowItem>& items, double minColumn, bool key,
                       const std::vector<CRegion>& regions)
    {
        // Flow opens a page when it has no region to start in, so an empty list could cost a blank
        // sheet.
        if (items.empty())
            return;
        const double scales[] = {1.0, 0.95, 0.9, 0.85, 0.8, 0.75};
        std::vector<std::vector<CPage>> tried;
        // Each attempt starts from its own copy of the pages with the grids on them. The minimum
        // column width shrinks with the text, so smaller text may also get more columns.
        for (double s : scales)
            tried.push_back(Flow(items, s, minColumn * s, key, m_pages, regions));
        // The last attempt has the smallest text and sets the target. If the sizes need 3, 3, 2,
        // 2, 2 and 2 pages, the third, 0.9, is taken. The last one matches itself, so a layout is
        // always chosen.
        const size_t fewest = tried.back().size();
        for (auto& t : tried)
            if (t.size() == fewest)
            {
                m_pages = std::move(t);
                return;
            }
    }

    // Free regions on the last page: beside a flat grid and below the grids.
    std::vector<CRegion> RegionsAfterGrids(double bottom, double gridRight, double minColumn)
    {
        // Lists the space beside the grid before the space below it, which is also the order in
        // which text fills them. The two have different groups, as each is balanced for itself.
        // With no usable space the list is empty and Flow starts on a new page.
        std::vector<CRegion> regions;
        const int page = static_cast<int>(m_pages.size()) - 1;
        const double gap = Mm(7);
        if (!m_p.Is3D())
        {
            // The top 12 mm are left out, because the title line runs across the full width there.
            const QRectF side(gridRight + gap, m_content.top() + Mm(12),
                              m_content.right() - gridRight - gap,
                              bottom - m_content.top() - Mm(12));
            if (side.width() >= minColumn)
                for (const QRectF& c : Columns(side, minColumn))
                    regions.push_back(CRegion{page, c, 0});
        }
        const QRectF below(m_content.left(), bottom + Mm(6), m_content.width(),
                           m_content.bottom() - bottom - Mm(6));
        // A strip lower than 25 mm is left empty.
        if (below.height() >= Mm(25))
            for (const QRectF& c : Columns(below, minColumn))
                regions.push_back(CRegion{page, c, 1});
        return regions;
    }

    // Builds the list in reading order, with the search word boxes ahead of the lists that belong
    // to the puzzle type. Nothing is measured here, so FlowShrinking can pour the same items at
    // several sizes.
    std::vector<CFlowItem> PuzzleFlow() const
    {
        std::vector<CFlowItem> items;
        auto heading = [&](const std::string& text, bool sub = false)
        {
            CFlowItem i;
            i.m_kind = sub ? CFlowItem::eSubheading : CFlowItem::eHeading;
            i.m_text = Q(text);
            items.push_back(i);
        };
        if (!m_p.m_search.empty())
        {
            heading(m_t.Get(eExpSearchWord));
            CFlowItem i;
            i.m_kind = CFlowItem::eSearchBoxes;
            items.push_back(i);
        }
        switch (m_p.m_type)
        {
        case eTypeClassic:
        {
            const std::pair<int, unsigned> lists[] = {
                {eOrRight, eExpAcross}, {eOrDown, eExpDown}, {eOrDepth, eExpDepth}};
            for (const auto& list : lists)
            {
                const auto words = m_p.WordsAlong(list.first);
                // A direction without words gets no heading either.
                if (words.empty())
                    continue;
                heading(m_t.Get(list.second));
                for (const CExportWord* w : words)
                {
                    CFlowItem i;
                    i.m_number = QString::number(w->m_number);
                    // the length stays with the clue's last word
                    i.m_text = Q(w->m_clue) + QStringLiteral("\u00A0(%1)").arg(w->m_length);
                    items.push_back(i);
                }
            }
            break;
        }
        case eTypeZahlen:
        {
            heading(m_t.Get(eExpLetterKey));
            CFlowItem i;
            i.m_kind = CFlowItem::eLetterKey;
            items.push_back(i);
            break;
        }
        case eTypeFillIn:
        {
            heading(m_t.Get(eExpWordBank));
            // The map puts the groups in order of rising length; within a group the words keep the
            // order of SortedWords.
            std::map<int, std::vector<const CExportWord*>> bank;
            for (const CExportWord* w : m_p.SortedWords())
                bank[w->m_length].push_back(w);
            for (const auto& group : bank)
            {
                heading(m_t.Format(eExpLetters, {group.first}), true);
                for (const CExportWord* w : group.second)
                {
                    CFlowItem i;
                    i.m_text = Q(w->m_text);
                    // Words with m_help set get a tick and are printed grey.
                    if (w->m_help)
                    {
                        i.m_text = QStringLiteral("✓ ") + i.m_text;
                        i.m_dim = true;
                    }
                    items.push_back(i);
                }
            }
            break;
        }
        case eTypeKreuz:
        {
            heading(m_t.Get(eExpFindWords));
            if (m_p.Is3D())
            {
                CFlowItem note;
                note.m_kind = CFlowItem::eParagraph;
                note.m_text = Q(m_t.Get(eExpNote3DSearch));
                items.push_back(note);
            }
            for (const CExportWord* w : m_p.SortedWords())
            {
                CFlowItem i;
                i.m_text = Q(w->m_text);
                items.push_back(i);
            }
            break;
        }
        default:
            break;
        }
        return items;
    }

    // Empty for a puzzle without a search word that is neither eTypeZahlen nor a 3-D eTypeKreuz;
    // its key then consists of the grids alone.
    std::vector<CFlowItem> KeyFlow()
    {
        std::vector<CFlowItem> items;
        auto heading = [&](const std::string& text)
        {
            CFlowItem i;
            i.m_kind = CFlowItem::eHeading;
            i.m_text = Q(text);
            items.push_back(i);
        };
        if (!m_p.m_search.empty())
        {
            heading(m_t.Get(eExpSearchWord));
            CFlowItem i;
            i.m_kind = CFlowItem::eSearchBoxes;
            items.push_back(i);
        }
        if (m_p.m_type == eTypeZahlen)
        {
            heading(m_t.Get(eExpLetterKey));
            CFlowItem i;
            i.m_kind = CFlowItem::eLetterKey;
            items.push_back(i);
        }
        // The list is needed only here, because the tags in the grid carry numbers instead of
        // outlining whole words.
        if (m_p.m_type == eTypeKreuz && m_p.Is3D())
        {
            heading(m_t.Get(eExpFindWords));
            CFlowItem note;
            note.m_kind = CFlowItem::eParagraph;
            note.m_text = Q(m_t.Get(eExpNote3DKey));
            items.push_back(note);
            for (const CExportWord* w : m_p.SortedWords())
            {
                CFlowItem i;
                // Layout has filled m_keyNumbers before this runs; a missing word would be entered
                // with the number 0.
                i.m_number = QString::number(m_keyNumbers[w->m_index]);
                i.m_text = Q(w->m_text);
                items.push_back(i);
            }
        }
        return items;
    }

    // The narrowest column for puzzle pages at full text size, also used to decide whether a flat
    // grid moves left to make room for text beside it.
    double MinColumn() const
    {
        return m_p.m_type == eTypeClassic ? Mm(55) : m_p.m_type == eTypeZahlen ? Mm(40) : Mm(32);
    }

    // Order matters: word numbers first, as the key's list needs them; then the puzzle pages, so
    // that they can be counted; then the key; and last the footers, which need the total.
    void Layout()
    {
        // Numbers follow SortedWords, the order in which KeyFlow lists the words, so the printed
        // list runs 1, 2, 3 and so on.
        int number = 0;
        for (const CExportWord* w : m_p.SortedWords())
            m_keyNumbers[w->m_index] = ++number;

        // the puzzle
        m_pages.emplace_back();
        double right = 0;
        double top = Title(m_pages.back(), false);
        double bottom = PlaceLayers(top, false, MinColumn(), &right);
        FlowShrinking(PuzzleFlow(), MinColumn(), false,
                      RegionsAfterGrids(bottom, right, MinColumn()));
        m_puzzlePages = static_cast<int>(m_pages.size());

        if (m_options.m_solution)
        {
            m_pages.emplace_back();
            m_pages.back().m_key = true;
            top = Title(m_pages.back(), true);
            // The key starts on a page of its own, and PlaceLayers and the flow go on from the
            // last page, so the puzzle pages stay unchanged.
            bottom = PlaceLayers(top, true, Mm(40), &right);
            const std::vector<CFlowItem> items = KeyFlow();
            // Flow would open a page even for an empty list when the grids leave no room.
            if (!items.empty())
            {
                const std::vector<CRegion> regions = RegionsAfterGrids(bottom, right, Mm(40));
                m_pages = Flow(items, 0.9, Mm(40), true, m_pages, regions);
            }
        }

        // page numbers
        const int n = static_cast<int>(m_pages.size());
        // A single sheet carries no page number.
        if (n > 1)
        {
            const CFontSpec f{8, false};
            // The baseline lies halfway into the bottom margin, but at least 4 mm above the edge
            // of the paper: 7.5 mm for a margin of 15 mm.
            const double base = m_pageInches.height() * kDpi -
                                std::max(Mm(m_options.m_marginsMm.bottom()) / 2, Mm(4));
            for (int i = 0; i < n; ++i)
            {
                const QString text = Q(m_t.Format(eExpPage, {i + 1, n}));
                const double w = Width(text, f);
                AddText(m_pages[static_cast<size_t>(i)],
                        QPointF(m_pageInches.width() * kDpi / 2 - w / 2, base), text, f, kFooter);
            }
        }
    }

    // ---- drawing

    static void SetFont(QPainter& painter, const CFontSpec& f) { painter.setFont(MakeFont(f)); }

    void DrawCentered(QPainter& painter, const QRectF& r, const QString& text, const CFontSpec& f,
                      QColor color) const
    {
        painter.setPen(color);
        SetFont(painter, f);
        painter.drawText(r, Qt::AlignCenter, text);
    }

    // A word search word inside one layer: a rounded outline from its first
    // to its last letter.
    void Capsule(QPainter& painter, QPointF a, QPointF b, double radius) const
    {
        // The painter is moved to the first letter and turned, so that the word runs along the x
        // axis and one upright rectangle serves every direction. QLineF measures angles
        // counter-clockwise while QPainter turns clockwise, hence the minus. With both ends equal
        // the outline is a circle.
        const QLineF line(a, b);
        painter.save();
        painter.translate(a);
        painter.rotate(-line.angle());
        const double length = line.length();
        painter.drawRoundedRect(QRectF(-radius, -radius, length + 2 * radius, 2 * radius), radius,
                                radius);
        painter.restore();
    }

    // Within a cell the order is background, circle, corner number and letter, so that the letter
    // lies on top. Pen and brush are set anew for each cell because the steps within it change
    // them.
    void DrawGrid(QPainter& painter, const CGridItem& g, bool key) const
    {
        const double c = g.m_cell;
        const int X = m_p.m_x, Y = m_p.m_y, z = g.m_layer;
        const bool search = m_p.m_type == eTypeKreuz;
        const QPen thin(kInk, std::max(Pt(0.5), c * 0.02));
        // Font sizes are fractions of the cell, turned from dots into points. A cell of 8.5 mm is
        // about 24.1 pt, which gives a letter of 13.3 pt and a corner number of 6.5 pt. The small
        // sizes do not go below 3 pt.
        const CFontSpec letter{c * 0.55 * 72 / kDpi, false};
        const CFontSpec small{std::max(c * 0.27 * 72 / kDpi, 3.0), false};
        const CFontSpec tag{std::max(c * 0.2 * 72 / kDpi, 3.0), false};
        // in a tagged key the letters sit low, the tags above them
        const double low = key && TaggedKey() ? c * 0.1 : 0;
        const CFontSpec letterLow{c * (low > 0 ? 0.45 : 0.55) * 72 / kDpi, false};

        if (search)
        {
            painter.setPen(QPen(kInk, Pt(0.8)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(g.m_origin, QSizeF(X * c, Y * c)));
        }
        for (int y = 0; y < Y; ++y)
            for (int x = 0; x < X; ++x)
            {
                const CExportCell& cell = m_p.Cell(x, y, z);
                const QRectF r(g.m_origin.x() + x * c, g.m_origin.y() + y * c, c, c);
                if (search)
                {
                    // On the key the filler letters turn grey, so that the words stand out.
                    if (cell.m_letter)
                        DrawCentered(painter, r.translated(0, low), Q(cell.m_text), letterLow,
                                     key && cell.m_filler ? kDim : kInk);
                    continue;
                }
                // Blocks stay white: the generator's grids are free-form, and
                // the box's outline below shows their extent.
                if (!cell.m_letter)
                    continue;
                painter.setPen(thin);
                painter.setBrush(Qt::white);
                painter.drawRect(r);
                // Positions count from 0 and a negative one means none. The number shown is one
                // higher, the same as on the box that collects this letter.
                if (cell.m_searchPos >= 0)
                {
                    painter.setBrush(QColor(240, 240, 240));
                    painter.setPen(QPen(kDim, Pt(0.5)));
                    painter.drawEllipse(r.center(), c * 0.40, c * 0.40);
                    painter.setPen(kInk);
                    SetFont(painter, small);
                    painter.drawText(r.adjusted(c * 0.06, c * 0.04, -c * 0.06, -c * 0.02),
                                     Qt::AlignRight | Qt::AlignBottom,
                                     QString::number(cell.m_searchPos + 1));
                }
                int corner = 0;
                if (m_p.m_type == eTypeZahlen)
                    corner = cell.m_code;
                else if (m_p.m_type == eTypeClassic)
                    corner = cell.m_number;
                // Zero stands for no number, as in a cell where no word starts.
                if (corner > 0)
                {
                    painter.setPen(kInk);
                    SetFont(painter, small);
                    painter.drawText(r.adjusted(c * 0.07, c * 0.03, 0, 0),
                                     Qt::AlignLeft | Qt::AlignTop, QString::number(corner));
                }
                if (key || cell.m_given)
                {
                    // The letter moves down and to the right to clear the number in the corner.
                    const QRectF lr = corner > 0 ? r.adjusted(c * 0.08, c * 0.16, 0, 0) : r;
                    DrawCentered(painter, lr, Q(cell.m_text), letter, kInk);
                }
            }

        if (search && key)
            DrawWordOutlines(painter, g, tag, low);
        if (!search)
        {
            // the box's outline, so a layer's extent shows where its edge
            // cells are blocks
            painter.setPen(QPen(kDim, Pt(0.5)));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(g.m_origin, QSizeF(X * c, Y * c)));
        }
    }

    // Words that stay in one layer are outlined whole. A word through the layers has one letter in
    // each, which gets a dashed circle and the word's number from the key list.
    void DrawWordOutlines(QPainter& painter, const CGridItem& g, const CFontSpec& tag,
                          double low) const
    {
        const double c = g.m_cell;
        const int z = g.m_layer;
        const double radius = low > 0 ? c * 0.34 : c * 0.42;
        auto centre = [&](long long x, long long y)
        { return QPointF(g.m_origin.x() + (x + 0.5) * c, g.m_origin.y() + (y + 0.5) * c + low); };
        painter.setBrush(Qt::NoBrush);
        // Tags are gathered by cell first, because several words may pass through one letter;
        // words 3 and 17 then share the tag "3,17".
        std::map<std::pair<int, int>, QStringList> tags;
        for (const CExportWord& w : m_p.m_words)
        {
            int dx = 0, dy = 0, dz = 0;
            if (!CNDirectionVector(w.m_orientation, &dx, &dy, &dz) || w.m_length < 1)
                continue;
            if (dz == 0)
            {
                if (w.m_begin.z != z)
                    continue;
                // The last letter is length - 1 steps from the first: from x = 2, with 5 letters
                // and dx = 1, it is at 6. The wide type keeps the product from overflowing.
                const long long ex = w.m_begin.x + static_cast<long long>(w.m_length - 1) * dx;
                const long long ey = w.m_begin.y + static_cast<long long>(w.m_length - 1) * dy;
                painter.setPen(QPen(kInk, Pt(0.8)));
                Capsule(painter, centre(w.m_begin.x, w.m_begin.y), centre(ex, ey), radius);
                continue;
            }
            // a word through the layers: its one letter in this layer
            const long long k = static_cast<long long>(z - w.m_begin.z) / dz;
            // k is the index of the letter in this layer. For a word that starts in layer 3 with
            // dz = -1, layer 1 gives (1 - 3) / -1 = 2, the third letter. A k outside the word, or
            // a division with a remainder, means that the word has no letter here.
            if (k < 0 || k >= w.m_length || w.m_begin.z + k * dz != z)
                continue;
            const long long x = w.m_begin.x + k * dx, y = w.m_begin.y + k * dy;
            if (x < 0 || y < 0 || x >= m_p.m_x || y >= m_p.m_y)
                continue;
            painter.setPen(QPen(kInk, Pt(0.8), Qt::DashLine));
            painter.drawEllipse(centre(x, y), radius, radius);
            // The lookup uses find because this method is const and must not add entries.
            const auto it = m_keyNumbers.find(w.m_index);
            if (it != m_keyNumbers.end())
                tags[{static_cast<int>(x), static_cast<int>(y)}].push_back(
                    QString::number(it->second));
        }
        painter.setPen(kInk);
        SetFont(painter, tag);
        for (const auto& t : tags)
        {
            const QRectF r(g.m_origin.x() + t.first.first * c, g.m_origin.y() + t.first.second * c,
                           c, c);
            // The strip is a tenth of a cell wider on both sides, which gives joined numbers more
            // room. It covers the top of the cell, above the lowered letter.
            painter.drawText(QRectF(r.left() - c * 0.1, r.top() - c * 0.02, c * 1.2, c * 0.3),
                             Qt::AlignHCenter | Qt::AlignTop, t.second.join(QLatin1Char(',')));
        }
    }

    // Draws n numbered boxes, for the letter key or for the search word. The letter key has its
    // numbers top left and shows given letters even on puzzle pages; the search word has them
    // bottom right and shows letters only on the key.
    void DrawBoxes(QPainter& painter, QPointF origin, double box, int perRow, int n, bool key,
                   bool letterKey) const
    {
        const CFontSpec small{std::max(box * 0.27 * 72 / kDpi, 4.0), false};
        const CFontSpec letter{box * 0.52 * 72 / kDpi, false};
        for (int i = 0; i < n; ++i)
        {
            // Box 7 with 6 to a row is in row 1, column 1. The distance between rows must match
            // the height that Item reserved.
            const int row = i / perRow, col = i % perRow;
            const QRectF r(origin.x() + col * box, origin.y() + row * (box + Mm(1.5)), box, box);
            painter.setPen(QPen(kInk, Pt(0.6)));
            painter.setBrush(Qt::white);
            painter.drawRect(r);
            painter.setPen(kInk);
            SetFont(painter, small);
            const Qt::Alignment corner =
                letterKey ? (Qt::AlignLeft | Qt::AlignTop) : (Qt::AlignRight | Qt::AlignBottom);
            painter.drawText(r.adjusted(box * 0.07, box * 0.03, -box * 0.07, -box * 0.02), corner,
                             QString::number(i + 1));
            QString text;
            if (letterKey)
            {
                // Box i shows the number i + 1, but alphabet and given flags are read with i
                // itself.
                if (key || m_p.m_givenCodes[static_cast<size_t>(i)])
                    text = Q(m_p.m_alphabet[static_cast<size_t>(i)]);
            }
            else if (key)
                text = Q(m_p.m_search[static_cast<size_t>(i)]);
            if (!text.isEmpty())
                DrawCentered(painter, letterKey ? r.adjusted(box * 0.08, box * 0.16, 0, 0) : r,
                             text, letter, kInk);
        }
    }

    // Only the scale depends on the device. A sheet drawn at 150 dots per inch is scaled by 150 /
    // 1200 = 0.125. Width and height are scaled separately, so a target of other proportions
    // stretches the page.
    void Draw(int index, QPainter& painter, const QRectF& target) const
    {
        const CPage& page = m_pages[static_cast<size_t>(index)];
        // The caller gets the painter back with its own transform, pen and font.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.translate(target.topLeft());
        painter.scale(target.width() / (m_pageInches.width() * kDpi),
                      target.height() / (m_pageInches.height() * kDpi));
        for (const CGridItem& g : page.m_grids)
            DrawGrid(painter, g, page.m_key);
        for (const CLetterKeyItem& k : page.m_letterKeys)
            DrawBoxes(painter, k.m_origin, k.m_box, k.m_perRow,
                      static_cast<int>(m_p.m_alphabet.size()), page.m_key, true);
        for (const CSearchItem& s : page.m_searches)
            DrawBoxes(painter, s.m_origin, s.m_box, s.m_perRow,
                      static_cast<int>(m_p.m_search.size()), page.m_key, false);
        for (const CTextItem& t : page.m_texts)
        {
            painter.setPen(t.m_color);
            SetFont(painter, t.m_font);
            QPointF base = t.m_base;
            // Right-aligned texts are stored by their end, so their width is taken off here,
            // measured with the same font as in the layout.
            if (t.m_right)
                base.rx() -= Width(t.m_text, t.m_font);
            painter.drawText(base, t.m_text);
        }
        painter.restore();
    }
};

// The whole layout happens here, while texts is certain to exist; CImpl holds it only by
// reference, and drawing does not read it.
CPuzzlePages::CPuzzlePages(const CExportPuzzle& puzzle, const CExportTexts& texts,
                           const CPageOptions& options)
    : m(std::make_unique<CImpl>(puzzle, texts, options))
{
    m->Layout();
}

// Defined here because unique_ptr needs the complete CImpl to delete it, and the header only
// declares that type.
CPuzzlePages::~CPuzzlePages() = default;

int CPuzzlePages::PageCount() const
{
    return static_cast<int>(m->m_pages.size());
}

int CPuzzlePages::PuzzlePageCount() const
{
    return m->m_puzzlePages;
}

QSizeF CPuzzlePages::PageSizeInches() const
{
    return m->m_pageInches;
}

// An index outside the pages draws nothing.
void CPuzzlePages::DrawPage(int index, QPainter& painter, const QRectF& target) const
{
    if (index < 0 || index >= PageCount())
        return;
    m->Draw(index, painter, target);
}
