// The word list as a table: rows served straight from the document's three
// columns (word, puzzle word, clue) plus the new-word row at the end, with
// every change of the list going through one undo stack.
//
// Texts: the list holds 8-bit text in the code pages of the word and the
// translation language; the model converts to and from Unicode and refuses a
// character the code page cannot hold instead of replacing it.
//
// Changes the model did not make (rows added by the dictionary panes, the
// command-line import) arrive as WordGridChanged after the fact: rows
// appended to the end become an undo step of their own (appends within one
// turn of the event loop form one step); any other unexplained change of the
// row count empties the undo stack, whose steps would no longer fit.
#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QUndoStack>
#include <string>
#include <utility>
#include <vector>

#include "document/dochost.h"
#include "document/wordlist.h"
#include "wordlist/textimport.h"

class CCrucinetDoc;

// What the word list needs of the program besides the document.
class CWordListContext
{
public:
    virtual ~CWordListContext() = default;
    virtual CCrucinetDoc& Doc() = 0;
    // The words' locale, for upper-casing derived puzzle words.
    virtual unsigned WordLcid() = 0;
    // Code pages of the words (and puzzle words) and of the clues.
    virtual unsigned WordCodePage() = 0;
    virtual unsigned TranslationCodePage() = 0;
    virtual QFont WordFont() = 0;
    virtual QFont TranslationFont() = 0;
    // The fixed word and translation locales (0: not set).
    virtual std::pair<int, int> FixedLocales() = 0;
    virtual void SetFixedLocales(std::pair<int, int> locales) = 0;
    // A numbered message with its text already formatted (id names it for
    // the tests' message hook).
    virtual EMsgAnswer Message(unsigned id, const QString& text, EMsgButtons buttons) = 0;
    // Rows were added: the word list's tab comes to the front.
    virtual void ShowWordListTab() = 0;
};

// The background of a row the current crossword uses, RGB(255, 255, 90).
QColor UsedRowColor();

class CWordListModel : public QAbstractTableModel, private CWordListObserver
{
    Q_OBJECT
public:
    enum EColumn
    {
        eColWord,
        eColPuzzleword,
        eColDescription
    };

    explicit CWordListModel(CWordListContext& context, QObject* parent = nullptr);
    ~CWordListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QUndoStack* UndoStack() { return &m_undo; }
    CWordListContext& Context() { return m_context; }
    // Rows of the list; the new-word row is the one after them.
    int ListRows() const { return m_rows; }
    int NewWordRow() const { return m_rows; }

    // ---- changes, each one undo step; false when nothing changed
    // A typed cell: the edit rules of the list (spaces removed from words,
    // a word another row has refused, an empty word removes the row); the
    // new-word row adds a row once its word is typed and keeps the puzzle
    // word and clue typed before it.
    bool SetCell(int row, int column, const QString& text);
    // Removes the rows (the new-word row and rows outside the list are
    // skipped).
    bool DeleteRows(std::vector<int> rows);
    bool Clear();
    // Removes the rows the current crossword does not use; nothing while
    // no crossword is current or it is being replaced.
    bool RemoveUnused();
    // Appends rows (an import, a dictionary draw); the fixed locales become
    // `locales` with them.
    bool AppendRows(std::vector<CImportRow> rows, std::pair<int, int> locales);
    // Derives the puzzle words of all rows (n < 0) or of the last n rows.
    bool Derive(const std::vector<unsigned char>& from, const std::vector<unsigned char>& to,
                int n);

    // The pending values of the new-word row.
    QString PendingPuzzleword() const { return m_pendingPuzzleword; }
    QString PendingDescription() const { return m_pendingDescription; }

    // Row `row` is to be drawn again (-1: every row, e.g. the crossword that
    // marks the used rows changed).
    void WordGridChanged(int row);
    // The row of the current cell, marked in the row header.
    void SetCurrentRow(int row);
    // Fonts or code pages changed: everything is drawn again.
    void Refresh();

    // Texts of the list in Unicode; the byte form of a typed text, false
    // (message naming the first character that does not fit) when the code
    // page cannot hold it.
    QString Decode(const std::string& bytes, unsigned codePage) const;
    bool Encode(const QString& text, unsigned codePage, std::string& bytes) const;
    unsigned CodePageOf(int column) const;

    struct CRow
    {
        int index;
        CImportRow values;
    };

private:
    friend class CWordListCommand;

    CImportRow RowAt(int row) const;
    // The primitives the undo steps are made of; each keeps the view informed.
    void InsertRows(const std::vector<CRow>& rows); // ascending indices
    void RemoveRows(const std::vector<int>& rows);  // any order
    void ReplaceRow(int row, const CImportRow& values);
    void SetPuzzlewords(int first, const std::vector<std::string>& values);
    void ApplyLocales(std::pair<int, int> locales);
    void ResetAll();
    void AppendedOutside(int from, int to);

    CWordListContext& m_context;
    CCrucinetDoc& m_doc;
    QUndoStack m_undo;
    int m_rows = 0;          // list rows as the view knows them
    bool m_changing = false; // the model itself changes the list
    // Marks the model's own changes of the list while it makes them.
    struct CChanging
    {
        explicit CChanging(CWordListModel& model) : m_model(model), m_was(model.m_changing)
        {
            m_model.m_changing = true;
        }
        ~CChanging() { m_model.m_changing = m_was; }
        CWordListModel& m_model;
        bool m_was;
    };

    // CWordListObserver: changes the model did not make
    void RowsInserted(int first, int count) override;
    void RowsRemoved(int first, int count) override;
    void RowsChanged(int first, int count) override;
    void WordListGone() override { m_listGone = true; }
    void ChangedOutside();
    bool m_listGone = false; // the document went before the window
    int m_currentRow = -1;
    QString m_pendingPuzzleword;
    QString m_pendingDescription;
    std::pair<int, int> m_locales;                // fixed locales as last seen
    class CAppendCommand* m_openAppend = nullptr; // outside appends of this turn
    QFont m_wordFont;
    QFont m_translationFont;
};
