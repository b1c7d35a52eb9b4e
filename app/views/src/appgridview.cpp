/*
 * Shows the crossword's letters in a table of two column pairs, number and letter, the first half
 * of the letters on the left and the rest on the right. CCNGridCtrl handles keys and clipboard and
 * passes new text through m_setCellText to CellTextRequested, which checks it and stores it in
 * m_grid; CHostedGrid writes m_grid's letters back into the cells. LetterCell and LetterOfCell
 * translate between letters and cells and count the header as row 0, while the control's own rows
 * start below it, hence the + 1 and - 1 in the calls. Both rely on m_rows, which includes the
 * header.
 */
#include "appviews/appgridview.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include "appviews/viewtext.h"
#include "fonts/qfontrecord.h"
#include "lang/stringids.h"
#include "viewimages.h"

namespace
{

// Text colours of a letter: not typed, typed and wrong, typed and right
// (0x00BBGGRR: black, red, and a green dark enough to read on white).
const COLORREF kLetterColors[] = {0x000000, 0x0000FF, 0x008000};

QColor ColorOf(COLORREF c)
{
    // Red sits in the lowest byte of a COLORREF, so 0x0000FF becomes pure red.
    return QColor(CNRed(c), CNGreen(c), CNBlue(c));
}

bool IsNumberColumn(int column)
{
    return column == 0 || column == 2;
}

} // namespace

// ---------------------------------------------------------------------------
// CCNGridCtrl

CCNGridCtrl::CCNGridCtrl(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("CCNGridCtrl"));
    // Qt's cell editors stay off; keyPressEvent takes the keys, so no text enters a cell without
    // passing the checks.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without this, Tab would move the focus to another widget before keyPressEvent could see it.
    setTabKeyNavigation(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(13);
    font.setWeight(QFont::Normal);
    setFont(font);
}

bool CCNGridCtrl::IsEditable(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    // RebuildTable sets the UserRole mark only on cells that have a letter. A position outside the
    // table has no item and is not editable either, which PasteText relies on.
    return it != nullptr && !IsNumberColumn(column) && (it->flags() & Qt::ItemIsEnabled) &&
           it->data(Qt::UserRole).toBool();
}

void CCNGridCtrl::MoveTo(int row, int column)
{
    // Needed before the clamps: in an empty table the upper limit would be -1, below the lower
    // one, which std::clamp does not allow.
    if (rowCount() == 0 || columnCount() == 0)
        return;
    row = std::clamp(row, 0, rowCount() - 1);
    column = std::clamp(column, 0, columnCount() - 1);
    setCurrentCell(row, column);
}

QString CCNGridCtrl::SelectedText() const
{
    // Cells are joined by tabs and rows by line breaks, the form spreadsheets use. Several
    // selected ranges follow one another as further lines.
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    QStringList lines;
    for (const QTableWidgetSelectionRange& r : ranges)
        for (int row = r.topRow(); row <= r.bottomRow(); ++row)
        {
            QStringList fields;
            for (int column = r.leftColumn(); column <= r.rightColumn(); ++column)
            {
                const QTableWidgetItem* it = item(row, column);
                fields << (it != nullptr ? it->text() : QString());
            }
            lines << fields.join(QLatin1Char('\t'));
        }
    return lines.join(QLatin1Char('\n'));
}

void CCNGridCtrl::PasteText(const QString& text)
{
    if (!m_setCellText || currentRow() < 0 || currentColumn() < 0)
        return;
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    QStringList lines = plain.split(QLatin1Char('\n'));
    // Copied tables often end in a line break, which would otherwise count as one more row. Empty
    // text leaves no lines at all, and nothing is pasted.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const int row0 = currentRow(), column0 = currentColumn();
    // A single text skips the IsEditable test, so it also works while a number cell is current.
    if (lines.size() == 1 && !lines.first().contains(QLatin1Char('\t')))
    {
        // one text into one cell; a number cell passes it to its letter
        m_setCellText(row0, column0, lines.first());
        return;
    }
    for (int i = 0; i < lines.size(); ++i)
    {
        // A block is laid out from the current cell, and what falls on number cells or outside the
        // table is skipped. Pasting "1", tab, "A" at column 0 drops the 1 and puts A in column 1,
        // so a copied block fits back in its place.
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < fields.size(); ++j)
            if (IsEditable(row0 + i, column0 + j))
                m_setCellText(row0 + i, column0 + j, fields[j]);
    }
}

void CCNGridCtrl::keyPressEvent(QKeyEvent* event)
{
    const int row = currentRow(), column = currentColumn();
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    if (ctrl)
    {
        switch (event->key())
        {
        case Qt::Key_A:
            selectAll();
            return;
        case Qt::Key_C:
            QApplication::clipboard()->setText(SelectedText());
            return;
        case Qt::Key_V:
            PasteText(QApplication::clipboard()->text());
            return;
        case Qt::Key_X:
        {
            // The numbers in the selection are copied as well, but only letter cells are cleared
            // below.
            QApplication::clipboard()->setText(SelectedText());
            // The copy has been made by now; without a receiver for the text, cutting ends there.
            if (!m_setCellText)
                return;
            for (const QTableWidgetSelectionRange& r : selectedRanges())
                for (int y = r.topRow(); y <= r.bottomRow(); ++y)
                    for (int x = r.leftColumn(); x <= r.rightColumn(); ++x)
                        if (IsEditable(y, x))
                            m_setCellText(y, x, QString());
            return;
        }
        default:
            QTableWidget::keyPressEvent(event);
            return;
        }
    }
    switch (event->key())
    {
    case Qt::Key_Tab:
        // Moves on cell by cell and wraps. With 3 rows and 4 columns, row 0 column 3 leads to row
        // 1 column 0, and the last cell leads back to the first.
        if (row >= 0)
            MoveTo(column + 1 < columnCount() ? row : (row + 1) % std::max(1, rowCount()),
                   (column + 1) % columnCount());
        return;
    case Qt::Key_Backtab:
        // The reverse: from row 0 column 0 it goes to row 2 column 3 in the same table. Adding the
        // count before the remainder keeps the value from going negative.
        if (row >= 0)
            MoveTo(column > 0 ? row : (row + rowCount() - 1) % std::max(1, rowCount()),
                   (column + columnCount() - 1) % columnCount());
        return;
    case Qt::Key_Home:
        // Home and End stay in the column and go to the first or last row. Without a current cell
        // the column is -1 and is raised to 0.
        MoveTo(0, std::max(0, column));
        return;
    case Qt::Key_End:
        MoveTo(rowCount() - 1, std::max(0, column));
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Number columns are jumped over: right from 1 skips 2 and lands on 3. Left from 1 skips 0
        // and reaches -1, which is outside, so the current cell stays.
        if (!m_allColumns && row >= 0)
        {
            // only the letter columns
            const int step = event->key() == Qt::Key_Left ? -1 : 1;
            int target = column + step;
            if (IsNumberColumn(target))
                target += step;
            if (target >= 0 && target < columnCount())
                MoveTo(row, target);
            return;
        }
        QTableWidget::keyPressEvent(event);
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // An empty text erases. Only the current cell is cleared, even if more are selected; on a
        // number cell the letter beside it goes.
        if (m_setCellText && row >= 0)
            m_setCellText(row, column, QString());
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Enter, Escape and the like carry no printable text and go on to the table.
    if (!text.isEmpty() && text.at(0).isPrint() && m_setCellText && row >= 0)
    {
        m_setCellText(row, column, text);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// CAppGridView

CAppGridView::CAppGridView(CViewFrame& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_caption(new QLabel(this)), m_control(new CCNGridCtrl(this))
{
    setObjectName(QStringLiteral("CAppGridView"));
    // A height of 0 means that the window has no list font of its own; ApplyFont then uses the
    // frame's.
    m_listFont.m_height = 0;
    m_caption->setObjectName(QStringLiteral("GridCaption"));
    m_caption->setText(FromUtf8(m_frame.Text(eStrLetterTable)));
    // the caption's font, bold
    QFont bold = m_caption->font();
    bold.setWeight(QFont::Bold);
    m_caption->setFont(bold);
    m_caption->setBuddy(m_control);
    m_control->setAccessibleName(m_caption->text());
    m_control->SetAllColumns(false);
    m_control->m_setCellText = [this](int row, int column, const QString& text)
    { CellTextRequested(row, column, text); };
    // A click on a number selects its letter too, since LetterOfCell accepts both columns of a
    // pair. With no current cell the row is -1, which becomes 0, the header, and is turned down.
    connect(m_control, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int)
            {
                const int a = LetterOfCell(row + 1, column);
                if (a >= 0)
                    m_grid.SetCurrentLetter(a);
            });
    // The focus always lands on the control, so this widget learns of it through the event filter
    // installed on the next line.
    setFocusProxy(m_control);
    m_control->installEventFilter(this);
    // Needs the control made above. With no letters it still sets up the four columns and their
    // headings.
    m_grid.RebuildTable();
}

CAppGridView::~CAppGridView() = default;

bool CAppGridView::LetterCell(int a, int* row, int* column) const
{
    // With no letters there is only the header row: no letter has a cell
    // (and R - 1 is 0).
    const int per = m_rows - 1;
    const int n = m_grid.m_pCW != nullptr ? m_grid.m_pCW->GetUsedLetterCount() : 0;
    if (per <= 0 || a < 0 || a >= n)
        return false;
    // Five letters take three rows a half. Letter 4, the fifth, gets row 4 % 3 + 1 = 2 and column
    // 2 * (4 / 3) + 1 = 3.
    if (row != nullptr)
        *row = a % per + 1;
    if (column != nullptr)
        *column = 2 * (a / per) + 1;
    return true;
}

int CAppGridView::LetterOfCell(int row, int column) const
{
    const int per = m_rows - 1;
    if (m_grid.m_pCW == nullptr || per <= 0 || row < 1 || row > per || column < 0 || column > 3)
        return -1;
    // The reverse of LetterCell: row 2 column 3 gives 3 * 1 + 2 - 1 = 4, and number column 2 gives
    // the same. With five letters, row 3 column 3 gives 5, a spare cell, so the answer is -1.
    const int a = per * (column / 2) + row - 1;
    return a < m_grid.m_pCW->GetUsedLetterCount() ? a : -1;
}

void CAppGridView::CellTextRequested(int row, int column, const QString& text)
{
    const int a = LetterOfCell(row + 1, column);
    if (a < 0)
        return;
    // A space stands for an empty cell, so an empty text passes through as an erase and skips both
    // checks.
    unsigned char byte = ' ';
    if (!text.isEmpty() && !TypedByte(text, m_grid.GetCodePage(), &byte))
        return;
    // LetterOfCell gave a letter, so m_pCW is not null here.
    if (byte != ' ' && RefuseSpelledOut(byte, *m_grid.m_pCW, m_grid.GetCodePage(), m_frame))
        return;
    m_grid.SetLetter(a, byte);
}

void CAppGridView::CHostedGrid::RebuildTable()
{
    CAppGridView& w = m_window;
    CCNGridCtrl& grid = *w.m_control;
    const int n = GetLettersCount();
    // Half the letters, rounded up, plus the header: 5 letters give 4, and none give 1.
    w.m_rows = (n + 1) / 2 + 1;
    // The list font: the window's own, else the application's second one;
    // an empty table forgets it.
    if (n == 0)
    {
        w.m_listFont = CFontRecord();
        w.m_listFont.m_height = 0;
    }
    else if (w.m_listFont.m_height == 0)
        w.m_listFont = w.m_frame.GetListFont(1);
    w.ApplyFont();

    // Clearing and refilling would report changes of the current cell, and the handler set up in
    // the constructor would then overwrite the current letter before it is restored below.
    const QSignalBlocker block(grid);
    // Deletes the old items, so pointers to them must not be kept across a rebuild.
    grid.clear();
    grid.setColumnCount(4);
    grid.setRowCount(w.m_rows - 1);
    const QString number = FromUtf8(w.m_frame.Text(eStrGridNumber));
    const QString letter = FromUtf8(w.m_frame.Text(eStrGridLetter));
    grid.setHorizontalHeaderLabels({number, letter, number, letter});
    const int per = w.m_rows - 1;
    for (int r = 1; r <= per; ++r)
        for (int p = 0; p < 2; ++p)
        {
            // p is the half of the table: with three rows a half, the second half starts at letter
            // 3.
            const int a = per * p + r - 1;
            auto* numberItem = new QTableWidgetItem();
            auto* letterItem = new QTableWidgetItem();
            numberItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            letterItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            numberItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            letterItem->setTextAlignment(Qt::AlignCenter);
            if (a < n)
            {
                numberItem->setText(QString::number(a + 1));
                // Read by IsEditable. With an odd number of letters the last cell on the right
                // goes without it.
                letterItem->setData(Qt::UserRole, true); // takes a letter
            }
            else
                numberItem->setIcon(LetterStateIcon(LETTER_IMAGE_COUNT - 1));
            // The table takes ownership of both items.
            grid.setItem(r - 1, 2 * p, numberItem);
            grid.setItem(r - 1, 2 * p + 1, letterItem);
        }
    // RefreshLetter looks its items up in the table, so they must all be in place by now.
    for (int a = 0; a < n; ++a)
        RefreshLetter(a);
    QHeaderView* header = grid.horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    int row = 0, column = 0;
    // Puts the cursor back on the current letter; an index without a cell leaves no cell chosen.
    if (w.LetterCell(GetCurrentLetter(), &row, &column))
        grid.setCurrentCell(row - 1, column);
}

void CAppGridView::CHostedGrid::RefreshLetter(int index)
{
    CAppGridView& w = m_window;
    int row = 0, column = 0;
    if (!w.LetterCell(index, &row, &column))
        return;
    QTableWidgetItem* letterItem = w.m_control->item(row - 1, column);
    QTableWidgetItem* numberItem = w.m_control->item(row - 1, column - 1);
    if (letterItem == nullptr || numberItem == nullptr)
        return;
    // 0 is not typed, 1 wrong and 2 right; the same number picks the text colour and the icon.
    const int state = !IsTypedLetter(index) ? 0 : IsCorrectLetter(index) ? 2 : 1;
    const unsigned char ch = GetLetter(index);
    const QSignalBlocker block(w.m_control);
    // An empty letter is kept as a space but shown as no text, so copying the cell gives an empty
    // field.
    letterItem->setText(ch == ' ' ? QString() : QString(GetCodePage().ToUnicode(ch)));
    letterItem->setForeground(ColorOf(kLetterColors[state]));
    numberItem->setIcon(LetterStateIcon(state));
    // Kept under a role of its own, apart from the UserRole mark that IsEditable reads.
    numberItem->setData(Qt::UserRole + 1, state);
}

void CAppGridView::ApplyFont()
{
    const CFontRecord& font = m_listFont.m_height != 0 ? m_listFont : m_frame.GetListFont(1);
    m_control->setFont(QFontFromRecord(font));
    const int h = QFontMetrics(m_control->font()).height();
    // Leaves 6 pixels around the text but never goes below 20: a font height of 13 gives 20, and
    // 24 gives 30.
    m_control->verticalHeader()->setDefaultSectionSize(std::max(h + 6, 20));
}

// ---------------------------------------------------------------------------
// Document side

void CAppGridView::AttachCW(CCW* cw, bool reset)
{
    if (cw == nullptr)
    {
        DetachCW();
        return;
    }
    // A new crossword starts from the application's list font.
    if (reset)
        m_listFont.m_height = 0;
    // Comes after the font is dropped, so that a rebuild during the attach picks up the frame's
    // list font.
    m_grid.AttachCW(cw, reset);
}

void CAppGridView::DetachCW()
{
    m_grid.DetachCW();
    // The table empties; the list font stays for the next crossword.
    const QSignalBlocker block(m_control);
    m_control->setRowCount(0);
    // Only the header is left, so LetterCell and LetterOfCell find no rows and turn every request
    // down.
    m_rows = 1;
}

bool CAppGridView::GetViewState(CViewState& state)
{
    state.m_data.assign(m_grid.GetSaveDataSize(), 0);
    m_grid.GetSaveData(state.m_data.data());
    // A height of 0 may be stored too, and on return it again means the frame's font.
    state.m_font = m_listFont;
    return true;
}

void CAppGridView::SetViewState(const CViewState& state)
{
    if (state.m_data.empty())
        return;
    std::vector<unsigned char> bytes = state.m_data;
    // The font is taken over only if m_grid accepts the data, so a refused state changes neither.
    if (m_grid.SetSaveData(bytes.data(), static_cast<unsigned>(bytes.size())))
        m_listFont = state.m_font;
}

void CAppGridView::SourceDataChanged()
{
    // Matters when the window uses the frame's font, which may have changed; a list font of its
    // own stays.
    ApplyFont();
}

// ---------------------------------------------------------------------------
// Layout and painting

void CAppGridView::Layout()
{
    const int w = width(), h = height();
    const int ch = m_caption->sizeHint().height();
    m_caption->setGeometry(4, 4, std::max(0, w - 8), ch);
    // With a caption 20 high in a window of 300, the table starts at 32 and is 264 high, leaving 4
    // pixels below. The lower limits of 0 keep a tiny window from giving negative sizes.
    m_control->setGeometry(4, ch + 12, std::max(0, w - 8), std::max(0, h - ch - 16));
}

void CAppGridView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void CAppGridView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    // QRect's bottom() is the last row inside, so the line lies just under the caption: at 24 for
    // a caption 20 high, 8 pixels above the table.
    const int y = m_caption->geometry().bottom() + 1;
    p.drawLine(4, y, width() - 4, y);
}

bool CAppGridView::eventFilter(QObject* watched, QEvent* event)
{
    // Only listens: the event goes on to the control, which still has to take the focus itself.
    if (watched == m_control && event->type() == QEvent::FocusIn)
        m_frame.ViewActivated(this);
    return QWidget::eventFilter(watched, event);
}
