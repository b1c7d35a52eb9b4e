/*
 * Shows the document's word list as an editable table of three columns and makes its changes
 * undoable. One more row below the list collects a new word. Edits become commands on an undo
 * stack, which alter the list through the model's primitives and send the matching view signals.
 * The model also observes the list: m_changing marks its own changes, while rows added or removed
 * by others become an append step or empty the undo stack. m_rows is the count the views know, so
 * it has to change between the begin and end signals.
 */
#include "shell/wordlist/wordlistmodel.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "document/crucinetdoc.h"
#include "lang/stringids.h"
#include "nls/nls.h"
#include "shell/texts.h"
#include "shell/wordlist/wordliststrings.h"

namespace
{

// Above this many rows a change outside the end of the list redraws the
// whole table instead of announcing each row.
constexpr size_t kRowSignalsLimit = 200;

// Compares the stored bytes. SetCell uses it to avoid an undo step for an edit that left the row
// as it was.
bool SameRow(const CImportRow& a, const CImportRow& b)
{
    return a.word == b.word && a.puzzleword == b.puzzleword && a.description == b.description;
}

// The mark of the current row in the row header.
QPixmap CurrentRowMark(const QColor& color)
{
    QPixmap pixmap(8, 10);
    // A new QPixmap has undefined contents, so it is cleared before the triangle is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const QPointF triangle[3] = {{1, 0.5}, {7.5, 5}, {1, 9.5}};
    p.drawPolygon(triangle, 3);
    return pixmap;
}

} // namespace

QColor UsedRowColor()
{
    return QColor(255, 255, 90);
}

// ---------------------------------------------------------------------------
// Undo steps. Each remembers the fixed locales before and after it, since
// emptying the list clears them and an import sets them.

class CWordListCommand : public QUndoCommand
{
public:
    // m_before comes from the model's own copy of the locales, not from the context. When done is
    // true the list has already changed and may have altered the context's locales, while
    // m_locales still holds the earlier ones.
    CWordListCommand(CWordListModel& model, unsigned textId, bool done)
        : QUndoCommand(WithoutMnemonic(CNText(textId))), m_model(model), m_before(model.m_locales),
          m_skipRedo(done)
    {
    }

    // QUndoStack calls this once from push and again for each later redo. A step built with done
    // set skips its work in that first call only, but still settles its locales.
    void redo() override
    {
        if (m_skipRedo)
            m_skipRedo = false; // the change was made before the step was pushed
        else
        {
            // While this is set, RowsInserted, RowsRemoved and RowsChanged ignore what the list
            // reports. Without it the step's own change would look like one from outside and clear
            // the stack that is running it.
            m_model.m_changing = true;
            Redo();
            m_model.m_changing = false;
        }
        if (m_after)
            m_model.ApplyLocales(*m_after);
        else
        {
            // the first time: whatever the change left is the state after it
            m_after = m_model.m_context.FixedLocales();
            m_model.ApplyLocales(*m_after);
        }
    }

    // The locales are put back after the rows. Undoing an import into an empty list empties the
    // list again, which clears the locales, so setting them first would have no lasting effect.
    void undo() override
    {
        m_model.m_changing = true;
        Undo();
        m_model.m_changing = false;
        m_model.ApplyLocales(m_before);
    }

protected:
    virtual void Redo() = 0;
    virtual void Undo() = 0;

    CWordListModel& Model() { return m_model; }
    CCrucinetDoc& Doc() { return m_model.m_doc; }
    void Insert(const std::vector<CWordListModel::CRow>& rows) { m_model.InsertRows(rows); }
    void Remove(const std::vector<int>& rows) { m_model.RemoveRows(rows); }
    void Replace(int row, const CImportRow& values) { m_model.ReplaceRow(row, values); }
    void SetPuzzlewords(int first, const std::vector<std::string>& values)
    {
        m_model.SetPuzzlewords(first, values);
    }
    void ResetAll() { m_model.ResetAll(); }
    // Fixes the locales before the step is pushed. redo then applies these instead of recording
    // what the list happens to have.
    void SetAfter(std::pair<int, int> locales) { m_after = locales; }

private:
    CWordListModel& m_model;
    std::pair<int, int> m_before;
    // Empty until the first redo, unless SetAfter filled it. From then on each redo restores the
    // same pair.
    std::optional<std::pair<int, int>> m_after;
    bool m_skipRedo;
};

namespace
{

// A cell edit: the whole row before and after, restored as it was.
class CReplaceRowCommand : public CWordListCommand
{
public:
    // Passes done as true, because SetCell has already written the cell when it builds this step.
    CReplaceRowCommand(CWordListModel& model, int row, CImportRow before, CImportRow after)
        : CWordListCommand(model, eStrUndoEditCell, true), m_row(row),
          m_beforeRow(std::move(before)), m_afterRow(std::move(after))
    {
    }

protected:
    void Redo() override { Replace(m_row, m_afterRow); }
    void Undo() override { Replace(m_row, m_beforeRow); }

private:
    int m_row;
    CImportRow m_beforeRow;
    CImportRow m_afterRow;
};

} // namespace

// Rows appended at the end: typed into the new-word row, imported, drawn
// from a dictionary, or added outside the model.
class CAppendCommand : public CWordListCommand
{
public:
    CAppendCommand(CWordListModel& model, unsigned textId, int first, std::vector<CImportRow> rows,
                   bool done)
        : CWordListCommand(model, textId, done), m_first(first), m_rows(std::move(rows))
    {
    }

    // One past the last row of the step: 3 rows from row 10 on give 13. AppendedOutside compares
    // this with the start of the next rows to see whether they follow on directly.
    int End() const { return m_first + static_cast<int>(m_rows.size()); }
    // The new rows are already in the list, so they are only added to the record. The latest
    // locales replace the earlier ones, as they describe the state after the whole step.
    void Extend(std::vector<CImportRow> rows, std::pair<int, int> after)
    {
        for (CImportRow& r : rows)
            m_rows.push_back(std::move(r));
        SetAfter(after);
    }
    void SetLocalesAfter(std::pair<int, int> after) { SetAfter(after); }

protected:
    // The rows go back to the positions from m_first on. That holds because undo and redo run in
    // strict order, so the list again has m_first rows at this point.
    void Redo() override
    {
        std::vector<CWordListModel::CRow> rows;
        rows.reserve(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i)
            rows.push_back({m_first + static_cast<int>(i), m_rows[i]});
        Insert(rows);
    }
    void Undo() override
    {
        std::vector<int> rows(m_rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = m_first + static_cast<int>(i);
        Remove(rows);
    }

private:
    int m_first;
    std::vector<CImportRow> m_rows;
};

namespace
{

// Rows removed: deleted, cleared, or unused by the crossword.
class CRemoveCommand : public CWordListCommand
{
public:
    // The kind picks the text of the step and what Redo does besides removing rows.
    enum EKind
    {
        eDelete,
        eClear,
        eUnused
    };
    CRemoveCommand(CWordListModel& model, EKind kind, std::vector<CWordListModel::CRow> rows)
        : CWordListCommand(model,
                           kind == eClear    ? eStrUndoClear
                           : kind == eUnused ? eStrUndoRemoveUnused
                                             : eStrUndoDeleteRows,
                           false),
          m_kind(kind), m_rows(std::move(rows))
    {
    }

protected:
    void Redo() override
    {
        if (m_kind == eClear)
        {
            // Clear also resets the state the list keeps besides its rows, which removing row by
            // row is not relied on to do. ResetAll then tells the views about the whole change at
            // once.
            Doc().WordList().Clear();
            ResetAll();
            return;
        }
        std::vector<int> rows;
        rows.reserve(m_rows.size());
        for (const auto& r : m_rows)
            rows.push_back(r.index);
        Remove(rows);
        if (m_kind == eUnused)
        {
            // no row counts as used until the next crossword arrives
            Doc().MarkCrosswordStale();
            // RemoveRows announces only the rows that went. The remaining ones lose their
            // highlight as well, so the whole table is redrawn.
            Model().Refresh();
        }
    }
    // InsertRows needs the rows in ascending order, and the functions that build this step collect
    // them that way.
    void Undo() override { Insert(m_rows); }

private:
    EKind m_kind;
    std::vector<CWordListModel::CRow> m_rows;
};

// A derivation changes only the puzzleword column, so the step keeps that column alone for a run
// of rows starting at m_first. The list was already changed when the step is built.
class CPuzzlewordsCommand : public CWordListCommand
{
public:
    CPuzzlewordsCommand(CWordListModel& model, int first, std::vector<std::string> before,
                        std::vector<std::string> after)
        : CWordListCommand(model, eStrUndoDerive, true), m_first(first),
          m_before(std::move(before)), m_after(std::move(after))
    {
    }

protected:
    void Redo() override { SetPuzzlewords(m_first, m_after); }
    void Undo() override { SetPuzzlewords(m_first, m_before); }

private:
    int m_first;
    // These are separate from the private members of the same names in the base class, which hold
    // locales.
    std::vector<std::string> m_before;
    std::vector<std::string> m_after;
};

} // namespace

// ---------------------------------------------------------------------------
// The model

CWordListModel::CWordListModel(CWordListContext& context, QObject* parent)
    : QAbstractTableModel(parent), m_context(context), m_doc(context.Doc())
{
    m_rows = m_doc.WordList().Count();
    m_locales = m_context.FixedLocales();
    m_wordFont = m_context.WordFont();
    m_translationFont = m_context.TranslationFont();
    // Registered last, when m_rows and the locales already match the list, since RowsInserted
    // compares its position with m_rows.
    m_doc.WordList().AddObserver(this);
}

CWordListModel::~CWordListModel()
{
    if (!m_listGone)
        m_doc.WordList().RemoveObserver(this);
}

// The extra row is the new-word row, whose index is m_rows. A valid parent has no children in a
// flat table, so it gives 0.
int CWordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows + 1;
}

int CWordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

// Puzzlewords share the code page of the words; only the description follows the translation
// language.
unsigned CWordListModel::CodePageOf(int column) const
{
    return column == eColDescription ? m_context.TranslationCodePage() : m_context.WordCodePage();
}

QString CWordListModel::Decode(const std::string& bytes, unsigned codePage) const
{
    std::string utf8;
    if (NlsToUtf8(bytes, codePage, utf8))
        return QString::fromStdString(utf8);
    // a byte that is no character of the code page shows as U+FFFD
    QString text;
    // Each byte is now converted alone, so with a single-byte code page one bad byte among five
    // costs one character and the other four stay readable.
    for (const char c : bytes)
        text += NlsToUtf8(std::string(1, c), codePage, utf8) ? QString::fromStdString(utf8)
                                                             : QString(QChar(0xFFFD));
    return text;
}

// On failure the user has already been told, so callers simply give up. They encode before they
// change anything.
bool CWordListModel::Encode(const QString& text, unsigned codePage, std::string& bytes) const
{
    if (NlsFromUtf8(text.toStdString(), codePage, bytes))
        return true;
    // name the first character that does not fit
    const QList<uint> points = text.toUcs4();
    std::string one;
    // The text is walked as whole code points, so a character outside the basic plane is tested
    // and named as one, not as two surrogates. The code is padded to four digits: 0xE9 is shown as
    // U+00E9.
    for (const uint point : points)
    {
        const char32_t c = static_cast<char32_t>(point);
        const QString character = QString::fromUcs4(&c, 1);
        if (!NlsFromUtf8(character.toStdString(), codePage, one))
        {
            m_context.Message(
                eStrCharacterRefused,
                CNText(eStrCharacterRefused)
                    .arg(character)
                    .arg(QStringLiteral("U+%1").arg(point, 4, 16, QLatin1Char('0')).toUpper())
                    .arg(NlsEffectiveCodePage(codePage)),
                eMsgOk);
            return false;
        }
    }
    // Reached when each character converts alone but the text as a whole does not. The message
    // then names the whole text and has no code to show.
    m_context.Message(
        eStrCharacterRefused,
        CNText(eStrCharacterRefused)
            .arg(text, QStringLiteral("?"), QString::number(NlsEffectiveCodePage(codePage))),
        eMsgOk);
    return false;
}

// Takes the stored bytes, not the decoded text, so an undo step can bring back even bytes that
// Decode shows as U+FFFD.
CImportRow CWordListModel::RowAt(int row) const
{
    return {m_doc.WordList().Word(row), m_doc.WordList().Puzzleword(row),
            m_doc.WordList().Description(row)};
}

QVariant CWordListModel::data(const QModelIndex& index, int role) const
{
    // Row m_rows is let through, as it is the new-word row.
    if (!index.isValid() || index.row() > m_rows || index.column() > 2)
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    switch (role)
    {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The word cell here is always empty, because entering a word turns the row into a real
        // one at once. The other two cells show what was typed ahead of the word.
        if (row == m_rows)
            return column == eColWord         ? QString()
                   : column == eColPuzzleword ? m_pendingPuzzleword
                                              : m_pendingDescription;
        return Decode(column == eColWord         ? m_doc.WordList().Word(row)
                      : column == eColPuzzleword ? m_doc.WordList().Puzzleword(row)
                                                 : m_doc.WordList().Description(row),
                      CodePageOf(column));
    case Qt::FontRole:
        return column == eColDescription ? m_translationFont : m_wordFont;
    case Qt::BackgroundRole:
        // The new-word row is not in the list, so IsWordUsed must not be asked about it.
        if (row < m_rows && m_doc.IsWordUsed(row))
            return UsedRowColor();
        return QVariant();
    case Qt::ForegroundRole:
        // dark text on the light highlight, whatever the palette
        if (row < m_rows && m_doc.IsWordUsed(row))
            return QColor(Qt::black);
        return QVariant();
    default:
        return QVariant();
    }
}

bool CWordListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    return SetCell(index.row(), index.column(), value.toString());
}

Qt::ItemFlags CWordListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant CWordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
    {
        // The three titles have consecutive string ids starting at eStrColumnWord.
        if (role == Qt::DisplayRole && section >= 0 && section < 3)
            return CNText(static_cast<unsigned>(eStrColumnWord + section));
        return QVariant();
    }
    // Rows are numbered from 1 for the user, and the new-word row shows a star instead.
    if (role == Qt::DisplayRole)
        return section == m_rows ? QStringLiteral("*") : QString::number(section + 1);
    if (role == Qt::DecorationRole && section == m_currentRow)
        return CurrentRowMark(QColor(64, 64, 64));
    if (role == Qt::ToolTipRole && section == m_rows)
        return CNText(eStrNewWordRow);
    return QVariant();
}

// ---------------------------------------------------------------------------
// Primitives

void CWordListModel::ResetAll()
{
    beginResetModel();
    m_rows = m_doc.WordList().Count();
    endResetModel();
}

// Expects rows in ascending order, each with the index it is to have afterwards. It picks one of
// three ways to announce them: one block, one reset, or row by row.
void CWordListModel::InsertRows(const std::vector<CRow>& rows)
{
    if (rows.empty())
        return;
    // Rows that start at the end of the list can leave no gap. Otherwise they form a block if
    // their span equals their count: indexes 4, 5 and 6 give 6 - 4 + 1 = 3. Indexes 4 and 6 also
    // span 3 but are only two rows.
    const bool block = rows.front().index == m_rows ||
                       rows.back().index - rows.front().index + 1 == static_cast<int>(rows.size());
    if (block)
    {
        beginInsertRows(QModelIndex(), rows.front().index, rows.back().index);
        for (const CRow& r : rows)
            m_doc.WordList().Insert(r.index, r.values.word, r.values.puzzleword,
                                    r.values.description);
        m_rows = m_doc.WordList().Count();
        endInsertRows();
        return;
    }
    if (rows.size() > kRowSignalsLimit)
    {
        beginResetModel();
        for (const CRow& r : rows)
            m_doc.WordList().Insert(r.index, r.values.word, r.values.puzzleword,
                                    r.values.description);
        m_rows = m_doc.WordList().Count();
        endResetModel();
        return;
    }
    // Going upwards, each index is already the final one. To bring back rows 2 and 5, row 2 goes
    // in first, and the row then at 5 is the one that must make way.
    for (const CRow& r : rows)
    {
        beginInsertRows(QModelIndex(), r.index, r.index);
        m_doc.WordList().Insert(r.index, r.values.word, r.values.puzzleword, r.values.description);
        m_rows = m_doc.WordList().Count();
        endInsertRows();
    }
}

void CWordListModel::RemoveRows(const std::vector<int>& rows)
{
    if (rows.empty())
        return;
    std::vector<int> sorted = rows;
    // Removing from the bottom up keeps the smaller indexes valid. Taking out row 2 first would
    // turn row 5 into row 4.
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    // The same span test as in InsertRows, here with the largest index in front. It relies on the
    // rows containing no duplicates, which DeleteRows makes sure of.
    const bool block = sorted.front() - sorted.back() + 1 == static_cast<int>(sorted.size());
    if (block || sorted.size() > kRowSignalsLimit)
    {
        if (block)
            beginRemoveRows(QModelIndex(), sorted.back(), sorted.front());
        else
            beginResetModel();
        for (const int row : sorted)
            m_doc.WordList().Remove(row);
        m_rows = m_doc.WordList().Count();
        if (block)
            endRemoveRows();
        else
            endResetModel();
        return;
    }
    for (const int row : sorted)
    {
        beginRemoveRows(QModelIndex(), row, row);
        m_doc.WordList().Remove(row);
        // Updated for each row, since a view may ask for rowCount while it handles endRemoveRows.
        m_rows = m_doc.WordList().Count();
        endRemoveRows();
    }
}

void CWordListModel::ReplaceRow(int row, const CImportRow& values)
{
    // Removing and inserting restores the bytes exactly, also a word that
    // another row shares (the new-word row allows that). The count is the
    // same before and after, so the view sees one changed row.
    const std::pair<int, int> locales = m_context.FixedLocales();
    // Called from undo and redo, where m_changing is set. Otherwise the list's report of the
    // removal would clear the undo stack in the middle of a step.
    m_doc.WordList().Remove(row);
    m_doc.WordList().Insert(row, values.word, values.puzzleword, values.description);
    m_context.SetFixedLocales(locales); // a one-row list was empty for a moment
    emit dataChanged(index(row, 0), index(row, 2));
}

void CWordListModel::SetPuzzlewords(int first, const std::vector<std::string>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
        m_doc.WordList().SetPuzzleword(first + static_cast<int>(i), values[i]);
    // One signal covers the whole run. An empty run is skipped because its last row would lie
    // before its first.
    if (!values.empty())
        emit dataChanged(index(first, eColPuzzleword),
                         index(first + static_cast<int>(values.size()) - 1, eColPuzzleword));
}

// The context and m_locales are compared separately, because a list change may already have
// altered the context. The views must then still be refreshed, though nothing is left to set.
void CWordListModel::ApplyLocales(std::pair<int, int> locales)
{
    if (m_context.FixedLocales() != locales)
        m_context.SetFixedLocales(locales);
    if (m_locales != locales)
    {
        m_locales = locales;
        Refresh(); // other code pages and fonts
    }
}

// The fonts are cached for data(), so they are fetched again before the views are told to redraw.
// The range runs to m_rows and so includes the new-word row.
void CWordListModel::Refresh()
{
    m_wordFont = m_context.WordFont();
    m_translationFont = m_context.TranslationFont();
    emit dataChanged(index(0, 0), index(m_rows, 2));
    emit headerDataChanged(Qt::Vertical, 0, m_rows);
}

// ---------------------------------------------------------------------------
// Changes

bool CWordListModel::SetCell(int row, int column, const QString& text)
{
    // Row m_rows is valid and means the new-word row.
    if (row < 0 || row > m_rows || column < 0 || column > 2)
        return false;
    std::string bytes;
    // Encoding comes first, so a refused character leaves both the list and the pending text as
    // they were.
    if (!Encode(text, CodePageOf(column), bytes))
        return false;

    if (row == m_rows)
    {
        // Text typed before the word is held as it is and encoded again when the word arrives,
        // with the code page valid at that time.
        if (column == eColPuzzleword || column == eColDescription)
        {
            (column == eColPuzzleword ? m_pendingPuzzleword : m_pendingDescription) = text;
            emit dataChanged(index(row, column), index(row, column));
            return true;
        }
        // Only a word makes a row, so an empty one leaves the pending cells waiting.
        if (bytes.empty())
            return false;
        CImportRow added{bytes, {}, {}};
        if (!Encode(m_pendingPuzzleword, CodePageOf(eColPuzzleword), added.puzzleword) ||
            !Encode(m_pendingDescription, CodePageOf(eColDescription), added.description))
            return false;
        // Cleared only after both texts could be encoded, so a refusal keeps what was typed. It
        // also comes before the push, so the new-word row is already empty when it moves down.
        m_pendingPuzzleword.clear();
        m_pendingDescription.clear();
        m_undo.push(new CAppendCommand(*this, eStrUndoAddRows, m_rows, {added}, false));
        m_context.ShowWordListTab();
        // The push has run Redo and raised m_rows by one, so this is the new-word row at its new
        // place.
        emit dataChanged(index(m_rows, 0), index(m_rows, 2));
        return true;
    }

    const CImportRow before = RowAt(row);
    bool changed = false;
    // The guard lasts to the end of the function and so spans the direct changes to the list
    // below.
    CChanging changing(*this);
    switch (column)
    {
    case eColWord:
    {
        // The copy without spaces serves only for the tests. Blanks alone count as an empty word
        // and delete the row, and "A B" typed over a stored "AB" counts as no change. SetWord gets
        // the text with its spaces.
        std::string stripped = bytes;
        stripped.erase(std::remove(stripped.begin(), stripped.end(), ' '), stripped.end());
        if (stripped.empty())
            return DeleteRows({row});
        if (stripped == before.word)
            return true;
        changed = m_doc.WordList().SetWord(row, bytes);
        if (!changed)
            m_context.Message(eStrWordTwice,
                              CNText(eStrWordTwice).arg(Decode(stripped, CodePageOf(column))),
                              eMsgOk);
        break;
    }
    case eColPuzzleword:
        changed = m_doc.WordList().SetPuzzleword(row, bytes);
        break;
    default:
        changed = m_doc.WordList().SetDescription(row, bytes);
        break;
    }
    if (!changed)
        return false;
    const CImportRow after = RowAt(row);
    // The whole row is announced and recorded, so the step also covers anything the list altered
    // in the other two cells.
    emit dataChanged(index(row, 0), index(row, 2));
    if (!SameRow(before, after))
        m_undo.push(new CReplaceRowCommand(*this, row, before, after));
    return true;
}

bool CWordListModel::DeleteRows(std::vector<int> rows)
{
    // Sorting gives InsertRows the order it needs on undo, and removing duplicates keeps a row
    // from being deleted twice. A selection of 5, 2, 5 becomes 2, 5. Rows outside the list, the
    // new-word row among them, are dropped.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<CRow> removed;
    for (const int row : rows)
        if (row >= 0 && row < m_rows)
            removed.push_back({row, RowAt(row)});
    if (removed.empty())
        return false;
    m_undo.push(new CRemoveCommand(*this, CRemoveCommand::eDelete, std::move(removed)));
    return true;
}

bool CWordListModel::Clear()
{
    if (m_rows == 0)
    {
        // nothing to undo, but the list's state is reset all the same
        m_changing = true;
        m_doc.WordList().Clear();
        m_changing = false;
        // Passing the context's own locales sets nothing there; it brings m_locales into line with
        // what clearing left behind.
        ApplyLocales(m_context.FixedLocales());
        Refresh();
        return false;
    }
    std::vector<CRow> all;
    all.reserve(static_cast<size_t>(m_rows));
    for (int row = 0; row < m_rows; ++row)
        all.push_back({row, RowAt(row)});
    m_undo.push(new CRemoveCommand(*this, CRemoveCommand::eClear, std::move(all)));
    return true;
}

bool CWordListModel::RemoveUnused()
{
    // without a crossword, or while it is being replaced, no row counts as
    // used: removing "unused" rows then would empty the list
    if (m_doc.GetCrossword() == nullptr || m_doc.IsCrosswordStale())
        return false;
    std::vector<CRow> unused;
    for (int row = 0; row < m_rows; ++row)
        if (!m_doc.IsWordUsed(row))
            unused.push_back({row, RowAt(row)});
    m_undo.push(new CRemoveCommand(*this, CRemoveCommand::eUnused, std::move(unused)));
    return true;
}

bool CWordListModel::AppendRows(std::vector<CImportRow> rows, std::pair<int, int> locales)
{
    if (rows.empty())
        return false;
    auto* command = new CAppendCommand(*this, eStrUndoAddRows, m_rows, std::move(rows), false);
    // Given in advance, because the first redo would otherwise take over the locales the list had
    // before the import.
    command->SetLocalesAfter(locales);
    m_undo.push(command);
    m_context.ShowWordListTab();
    return true;
}

// Returns true only if a puzzleword changed and an undo step was pushed. n counts rows from the
// end of the list, and a negative n takes them all.
bool CWordListModel::Derive(const std::vector<unsigned char>& from,
                            const std::vector<unsigned char>& to, int n)
{
    if (from.empty() || from.size() != to.size() || m_rows == 0)
        return false;
    // With 100 rows, n = 30 starts at row 70, and n = 150 is limited to row 0. With n = 0 the
    // start equals m_rows, so after stays empty and the function returns false.
    const int first = n < 0 ? 0 : std::max(0, m_rows - n);
    std::vector<std::string> before;
    for (int row = first; row < m_rows; ++row)
        before.push_back(m_doc.WordList().Puzzleword(row));
    {
        CChanging changing(*this);
        m_doc.WordList().Derive(from, to, n, m_context.WordLcid());
    }
    std::vector<std::string> after;
    for (int row = first; row < m_rows; ++row)
        after.push_back(m_doc.WordList().Puzzleword(row));
    if (after.empty())
        return false;
    emit dataChanged(index(first, eColPuzzleword), index(m_rows - 1, eColPuzzleword));
    if (before == after)
        return false;
    m_undo.push(new CPuzzlewordsCommand(*this, first, std::move(before), std::move(after)));
    return true;
}

// ---------------------------------------------------------------------------
// Notifications

void CWordListModel::WordGridChanged(int row)
{
    // Not tied to m_changing, since it concerns the highlight and not the rows. An index outside
    // the list stands for a change to the whole crossword.
    if (row >= 0 && row < m_rows)
        emit dataChanged(index(row, 0), index(row, 2));
    else
        Refresh(); // a crossword arrived or went: the highlight changes
}

// The list has already grown, but m_rows still holds the old count. A first row equal to it
// therefore means rows added at the end, which can be kept as an undo step.
void CWordListModel::RowsInserted(int first, int count)
{
    if (m_changing)
        return;
    if (first == m_rows)
        AppendedOutside(m_rows, m_rows + count);
    else
        ChangedOutside();
}

// The steps refer to rows by number, so a removal they do not know about makes them useless.
void CWordListModel::RowsRemoved(int, int)
{
    if (!m_changing)
        ChangedOutside();
}

void CWordListModel::RowsChanged(int first, int count)
{
    // With a count of 0 the last row would lie before the first, so nothing is announced.
    if (!m_changing && count > 0)
        emit dataChanged(index(first, 0), index(first + count - 1, 2));
}

void CWordListModel::ChangedOutside()
{
    // some other change: the undo steps no longer fit the list
    ResetAll();
    m_undo.clear();
    // Clearing the stack has deleted the command this pointed to.
    m_openAppend = nullptr;
    m_locales = m_context.FixedLocales();
}

void CWordListModel::AppendedOutside(int from, int to)
{
    // The list holds the rows already; for the views they come into being here, when m_rows is
    // raised between the two signals.
    beginInsertRows(QModelIndex(), from, to - 1);
    m_rows = to;
    endInsertRows();
    std::vector<CImportRow> rows;
    rows.reserve(static_cast<size_t>(to - from));
    for (int row = from; row < to; ++row)
        rows.push_back(RowAt(row));
    const std::pair<int, int> locales = m_context.FixedLocales();

    // appends of one turn of the event loop (a dictionary draw adding its
    // words one by one) form one step, while that step is still the last
    const int count = m_undo.count();
    // The step may be extended only if nothing has been undone, it is still on top, and the new
    // rows follow it directly. Its address is compared with the top command before End is called,
    // so a step the stack has deleted is not used.
    if (m_openAppend != nullptr && count > 0 && m_undo.index() == count &&
        m_undo.command(count - 1) == m_openAppend && m_openAppend->End() == from)
    {
        m_openAppend->Extend(std::move(rows), locales);
        // Extend does not go through redo, which would otherwise have updated this copy.
        m_locales = locales;
        return;
    }
    auto* command = new CAppendCommand(*this, eStrUndoAddRows, from, std::move(rows), true);
    m_undo.push(command); // sets m_locales from the list's state
    m_openAppend = command;
    // Runs once control is back in the event loop, so later appends start a step of their own.
    // With this as context, the call is dropped if the model is destroyed first.
    QTimer::singleShot(0, this, [this] { m_openAppend = nullptr; });
}

void CWordListModel::SetCurrentRow(int row)
{
    if (row == m_currentRow)
        return;
    const int old = m_currentRow;
    m_currentRow = row;
    // Only the header cells of the old and new row are redrawn. The old row may lie beyond the end
    // after a removal and is then skipped; m_rows itself is allowed, as the new-word row can be
    // current.
    if (old >= 0 && old <= m_rows)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row <= m_rows)
        emit headerDataChanged(Qt::Vertical, row, row);
}
