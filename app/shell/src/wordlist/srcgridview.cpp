/*
 * Puts the word list editor together: a grid over CWordListModel, a row of buttons, and undo and
 * redo actions. CContext is the bridge through which the model and the grid reach the document,
 * the dictionary's fonts and code pages, and message boxes. User actions go to the model or to
 * CWordListImport, and the model's signals come back to refresh the buttons; WordGridChanged takes
 * in notifications from outside. Context, model, import and grid are created in that order because
 * the later ones refer to earlier ones, and the grid has to be destroyed before the model.
 */
#include "shell/wordlist/srcgridview.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "controls/flowlayout.h"
#include "document/crucinetdoc.h"
#include "fonts/qfontrecord.h"
#include "lang/stringids.h"
#include "nls/nls.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/mainframe.h"
#include "shell/texts.h"
#include "shell/wordlist/wordlistdialogs.h"
#include "shell/wordlist/wordlistimport.h"
#include "shell/wordlist/wordliststrings.h"

namespace
{

constexpr unsigned kFormView = 103;

} // namespace

// The program's side of the word list: the current dictionary's code pages
// and fonts, replaced by the fixed locales of an import while they are set.
class CSrcGridView::CContext : public CWordListContext
{
public:
    CContext(const CViewContext& context, QWidget* owner) : m_context(context), m_owner(owner) {}

    CCrucinetDoc& Doc() override { return *m_context.m_doc; }
    unsigned WordLcid() override { return m_context.m_app->WordLcid(); }
    unsigned WordCodePage() override
    {
        // A negative code page becomes 0 before the cast; without that, -1 would turn into
        // 4294967295.
        return NlsEffectiveCodePage(static_cast<unsigned>(std::max(0, Dict().WordCodePage())));
    }
    unsigned TranslationCodePage() override
    {
        return NlsEffectiveCodePage(
            static_cast<unsigned>(std::max(0, Dict().TranslationCodePage())));
    }
    QFont WordFont() override { return ListFont(Dict().WordListWordFont()); }
    QFont TranslationFont() override { return ListFont(Dict().WordListTranslationFont()); }
    std::pair<int, int> FixedLocales() override
    {
        return {Dict().FixedWordLocale(), Dict().FixedTranslationLocale()};
    }
    void SetFixedLocales(std::pair<int, int> locales) override
    {
        Dict().SetFixedLocales(locales.first, locales.second);
    }
    EMsgAnswer Message(unsigned id, const QString& text, EMsgButtons buttons) override
    {
        CCrucinetApp& app = *m_context.m_app;
        // When a hook is set it gives the answer itself and no box is opened.
        if (app.m_messageHook)
            return app.m_messageHook(static_cast<int>(id), buttons, text);
        QMessageBox box(buttons == eMsgOk ? QMessageBox::Information : QMessageBox::Question,
                        CNText(eStrProgramName), text, QMessageBox::NoButton, m_owner);
        if (buttons == eMsgOk)
            box.setStandardButtons(QMessageBox::Ok);
        else
        {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
        }
        const int answer = box.exec();
        // For a question, anything but Yes counts as No. With eMsgOk the answer is eAnswerOk
        // however the box was closed.
        return buttons == eMsgOk ? eAnswerOk : answer == QMessageBox::Yes ? eAnswerYes : eAnswerNo;
    }
    void ShowWordListTab() override
    {
        if (m_context.m_frame != nullptr && m_context.m_frame->TabView() != nullptr)
            m_context.m_frame->TabView()->ShowWordListTab();
    }

private:
    CDictionaryServices& Dict() { return m_context.m_app->Dictionaries(); }
    // The record's face and character set at the grid's own size: a
    // dictionary's display font may be sized for a large view.
    QFont ListFont(const CFontRecord& record) const
    {
        QFont font = QFontFromRecord(record);
        const QFont base = m_owner->font();
        // A font whose size was set in pixels reports a point size of -1, so in that case the
        // pixel size is carried over instead.
        if (base.pointSizeF() > 0)
            font.setPointSizeF(base.pointSizeF());
        else
            font.setPixelSize(base.pixelSize());
        return font;
    }

    // m_app and m_doc are used without a test and must be set for as long as the context lives;
    // m_frame may be null and is tested before use.
    CViewContext m_context;
    QWidget* m_owner;
};

// ---------------------------------------------------------------------------

CWordListGrid::CWordListGrid(CWordListModel& model, QWidget* parent)
    : QTableView(parent), m_model(model)
{
    setObjectName(QStringLiteral("WordListGrid"));
    setModel(&model);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Typing on a cell starts editing at once, which is why keyPressEvent has to pick out its own
    // keys before the base class sees them.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // column widths of the list: word and puzzle word narrow, the clue wide
    const int unit = std::max(1, fontMetrics().averageCharWidth());
    // The widths follow the font but have a lower limit. With an average character of 7 pixels the
    // first two columns get 16 * 7 = 112, while the third gets 400, since 50 * 7 is only 350.
    setColumnWidth(0, std::max(100, unit * 16));
    setColumnWidth(1, std::max(100, unit * 16));
    setColumnWidth(2, std::max(400, unit * 50));
    UpdateRowHeight();
    setAccessibleName(CNText(eStrWordListTab));
}

void CWordListGrid::UpdateRowHeight()
{
    // Rows share one height, fitted to the tallest of the grid's, the word and the translation
    // font, plus 6 pixels. It is not recomputed by itself, so it must be called again when one of
    // these fonts may have changed.
    const int height =
        std::max({fontMetrics().height(), QFontMetrics(m_model.Context().WordFont()).height(),
                  QFontMetrics(m_model.Context().TranslationFont()).height()});
    verticalHeader()->setDefaultSectionSize(height + 6);
}

std::vector<int> CWordListGrid::SelectedRows() const
{
    // The set counts a row once however many of its cells are selected, and sorts the result:
    // cells in rows 5, 2 and 2 give {2, 5}. With nothing selected the current row stands in; with
    // no current cell either, the result is empty.
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (rows.empty() && currentIndex().isValid())
        rows.insert(currentIndex().row());
    return std::vector<int>(rows.begin(), rows.end());
}

void CWordListGrid::DeleteSelectedRows()
{
    const std::vector<int> rows = SelectedRows();
    // The lines below rely on false for an empty selection, since rows.front() needs at least one
    // element.
    if (!m_model.DeleteRows(rows))
        return;
    // the cursor stays near where the rows were
    const int row = std::min(rows.front(), m_model.NewWordRow());
    // The rows are sorted, so front() is the topmost: after deleting 4, 5 and 9 the cursor goes to
    // row 4, or to NewWordRow() if that now lies higher. An invalid current index has column -1,
    // which becomes 0.
    setCurrentIndex(m_model.index(row, std::max(0, currentIndex().column())));
}

void CWordListGrid::keyPressEvent(QKeyEvent* event)
{
    // Qt reports Shift+Tab as Key_Backtab, so both directions are tested.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier))
    {
        event->ignore(); // the tab view switches tabs
        return;
    }
    // While a cell is being edited, Delete belongs to the text in the editor and must not remove
    // rows.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState)
    {
        DeleteSelectedRows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void CWordListGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // -1 tells the model that there is no current row.
    m_model.SetCurrentRow(current.isValid() ? current.row() : -1);
}

// ---------------------------------------------------------------------------

CSrcGridView::CSrcGridView(const CViewContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("SrcGridView"));
    m_listContext = std::make_unique<CContext>(context, this);
    m_model = std::make_unique<CWordListModel>(*m_listContext);
    m_import = std::make_unique<CWordListImport>(*m_model, this);
    // Lends the puzzle word dialog to the import; the callback returns true if the user accepted
    // it.
    m_import->m_derive = [this](int rows) { return PuzzlewordDialog(rows); };

    const auto button = [this](const QString& text)
    {
        auto* b = new QPushButton(text, this);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setAutoDefault(false);
        return b;
    };
    m_clear = button(CNDlgText(kFormView, 1187));
    m_importButton = button(CNDlgText(kFormView, 1185));
    m_derive = button(CNDlgText(kFormView, 1188));
    m_removeUnused = button(CNDlgText(kFormView, 1206));
    m_saveAs = button(CNText(eStrSaveListAs));
    connect(m_clear, &QPushButton::clicked, this, &CSrcGridView::OnClear);
    connect(m_importButton, &QPushButton::clicked, this, &CSrcGridView::OnImport);
    connect(m_derive, &QPushButton::clicked, this, &CSrcGridView::OnDerive);
    connect(m_removeUnused, &QPushButton::clicked, this, &CSrcGridView::OnRemoveUnused);
    connect(m_saveAs, &QPushButton::clicked, this, &CSrcGridView::OnSaveAs);

    m_grid = new CWordListGrid(*m_model, this);

    // the buttons wrap into a second row rather than widen a narrow window
    auto* buttons = new CFlowLayout(4);
    buttons->setContentsMargins(4, 2, 4, 2);
    for (QPushButton* b : {m_clear, m_importButton, m_derive, m_removeUnused, m_saveAs})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    setTabOrder(m_grid, m_clear);

    // undo and redo of the list, in the grid and its buttons
    QUndoStack* undo = m_model->UndoStack();
    // The stack keeps the action enabled or disabled by itself and puts this text in front of the
    // command's own, so the mnemonic and dots are stripped first.
    QAction* undoAction = undo->createUndoAction(this, WithoutMnemonic(CNText(eStrUndo)));
    undoAction->setShortcuts(QKeySequence::Undo);
    QAction* redoAction = undo->createRedoAction(this, WithoutMnemonic(CNText(eStrRedo)));
    redoAction->setShortcuts(QKeySequence::Redo);
    // the grid's own Delete key removes the rows; the menu names the key
    auto* deleteAction =
        new QAction(CNText(eStrDeleteRows) + QLatin1Char('\t') +
                        QKeySequence(QKeySequence::Delete).toString(QKeySequence::NativeText),
                    this);
    connect(deleteAction, &QAction::triggered, m_grid, &CWordListGrid::DeleteSelectedRows);
    for (QAction* a : {undoAction, redoAction})
    {
        // The shortcuts act only while the focus is in this widget or one of its children, which
        // leaves the same keys free for the rest of the window.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    m_grid->addActions({undoAction, redoAction, separator, deleteAction});
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Listening to the model keeps the buttons right whichever route changed the rows, be it
    // typing, a button or undo.
    const auto update = [this] { UpdateButtons(); };
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, update);
    connect(m_model.get(), &QAbstractItemModel::rowsRemoved, this, update);
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, update);
    connect(m_model.get(), &QAbstractItemModel::dataChanged, this, update);
    UpdateButtons();
}

// Child widgets are otherwise deleted by ~QWidget, which runs after this class's members are gone.
// The grid would then still refer to a destroyed model.
CSrcGridView::~CSrcGridView()
{
    // the grid goes before the model it shows
    delete m_grid;
    m_grid = nullptr;
}

// The numbers are the control ids that the constructor takes the labels from. Save As has its
// label from a plain string and no such id, so it answers to all other values.
QPushButton* CSrcGridView::Button(int id) const
{
    switch (id)
    {
    case 1187:
        return m_clear;
    case 1185:
        return m_importButton;
    case 1188:
        return m_derive;
    case 1206:
        return m_removeUnused;
    default:
        return m_saveAs;
    }
}

void CSrcGridView::UpdateButtons()
{
    const CCrucinetDoc& doc = *m_context.m_doc;
    const bool rows = m_model->ListRows() > 0;
    m_clear->setEnabled(rows);
    m_derive->setEnabled(rows);
    m_saveAs->setEnabled(rows);
    // Telling used words from unused ones takes a crossword that still matches the document, so a
    // stale one disables the button as a missing one does.
    m_removeUnused->setEnabled(rows && doc.GetCrossword() != nullptr && !doc.IsCrosswordStale());
}

void CSrcGridView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing moves the focus and sets a cursor; later ones, as after a change of
    // tabs, leave both as they are.
    if (!m_focused)
    {
        m_focused = true;
        m_grid->setFocus();
        if (!m_grid->currentIndex().isValid())
            m_grid->setCurrentIndex(m_model->index(0, 0));
    }
}

// A negative row stands for no particular row: the row height is measured again and scroll is
// ignored. From 0 up, the row is brought into view if scroll is set.
void CSrcGridView::WordGridChanged(int row, bool scroll)
{
    m_model->WordGridChanged(row);
    if (row < 0)
        m_grid->UpdateRowHeight();
    if (scroll && row >= 0)
        m_grid->scrollTo(m_model->index(row, 0));
    UpdateButtons();
    // a crossword being taken over is the document's only once the
    // notification has returned: look again then
    QTimer::singleShot(0, this,
                       [this]
                       {
                           UpdateButtons();
                           m_grid->viewport()->update();
                       });
}

bool CSrcGridView::PuzzlewordDialog(int rows)
{
    CPuzzlewordDlg dialog(*m_model, rows, m_context.m_app->GetProgramDirectory() + "Crucinet.ch",
                          this);
    return dialog.exec() == QDialog::Accepted;
}

void CSrcGridView::OnClear()
{
    m_model->Clear();
}

void CSrcGridView::OnImport()
{
    QString path;
    // m_chooseFile, when set, takes the place of the file dialog; its argument is false for
    // opening and true for saving. An empty path from either source ends the command without a
    // change.
    if (m_chooseFile)
        path = m_chooseFile(false);
    else
        path = QFileDialog::getOpenFileName(this, CNText(eStrImportTitle), QString(),
                                            CNText(eStrImportFilter) + QStringLiteral(";;") +
                                                CNText(eStrAllFilesFilter),
                                            nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    const int rows = m_import->ImportFile(path);
    // With no rows imported, the height and the scroll position stay as they were.
    if (rows > 0)
    {
        m_grid->UpdateRowHeight();
        m_grid->scrollToBottom();
    }
}

void CSrcGridView::OnDerive()
{
    PuzzlewordDialog(-1);
}

void CSrcGridView::OnRemoveUnused()
{
    m_model->RemoveUnused();
}

void CSrcGridView::OnSaveAs()
{
    QString path;
    if (m_chooseFile)
        path = m_chooseFile(true);
    else
    {
        // A dialog object is used instead of the static call because only an object can take a
        // default suffix: a name typed as "words" is returned as "words.txt".
        QFileDialog dialog(this, WithoutMnemonic(CNText(eStrSaveListAs)), QString(),
                           CNText(eStrImportFilter) + QStringLiteral(";;") +
                               CNText(eStrAllFilesFilter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            path = dialog.selectedFiles().first();
    }
    if (path.isEmpty())
        return;
    // The row count is reported only after a successful save, and stays in the status bar for 5000
    // ms.
    if (m_import->SaveFile(path) && m_context.m_frame != nullptr)
        m_context.m_frame->statusBar()->showMessage(CNTextF(eStrSavedRows, {m_model->ListRows()}),
                                                    5000);
}
