// The crossword windows on the offscreen platform: keys and clicks, the
// letter table, the word list, the clue text, and the document's state
// records and modified flag. With CRUCINET_VIEW_SHOTS set to a directory,
// pictures of every window in both language packs are written there for a
// person to look at.
#include <fstream>
#include <memory>
#include <sstream>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "appviews/appcwview.h"
#include "appviews/appgridview.h"
#include "appviews/applistctrlview.h"
#include "appviews/apprichedit.h"
#include "appviews/viewbar.h"
#include "appviews/viewset.h"
#include "appviews/viewtext.h"
#include "crossword/archive.h"
#include "document/crucinetdoc.h"
#include "document/headlesshost.h"
#include "lang/langpack.h"
#include "viewfixture.h"

namespace
{

// Drives the crossword windows with simulated keys, clicks and clipboard text, and checks the
// effect in the crossword model, in other windows attached to it, or in a recording view. The
// windows of a test share one CCW, and a change made in one reaches the others through it. The
// document tests write a file with DocumentBytes and open it through CCrucinetDoc, whose notices
// make CWindowHost build, fill and attach the windows. initTestCase has to come first, since it
// creates the frame that the later tests build their windows on; a language pack that cannot be
// loaded ends the whole run.
CLangPack LoadPack(const char* code)
{
    CLangPack pack;
    const std::string path = std::string(CRUCINET_LANG_DIR) + "/CNLang" + code + ".txt";
    if (!pack.LoadFromFile(path))
        qFatal("language pack %s missing", path.c_str());
    return pack;
}

// The host of a document whose crossword windows are real ones, built for
// the document's view list as the tab view and the word page would.
class CWindowHost : public CHeadlessHost
{
public:
    explicit CWindowHost(CViewFrame& frame) : m_frame(frame) {}

    // The base class handles the notice first. After that the order matters: make the windows,
    // give them their stored states, then attach them to the crossword.
    void CrosswordChanged(CCrucinetDoc& doc, ECrosswordChange change) override
    {
        CHeadlessHost::CrosswordChanged(doc, change);
        // Returns early because the rest of the method would attach the windows again to the
        // crossword they have just let go.
        if (change == eCrosswordGoing)
        {
            DetachAllViews();
            return;
        }
        // A change of layout keeps the present windows and only attaches them again; other changes
        // that get this far replace them, which makes pointers from Window() invalid.
        if (change != eLayoutChanged)
            MakeWindows(doc);
        CCW* cw = doc.GetCrossword();
        if (change == eCrosswordLoaded)
        {
            const std::vector<EDocView> views = doc.ViewList();
            const std::vector<CViewState>& states = doc.LoadedViewStates();
            // View, window and state belong together by position. The loop ends with the shorter
            // list, so a document with fewer states than views leaves the remaining windows at
            // their defaults.
            for (size_t i = 0; i < views.size() && i < states.size(); ++i)
                m_set.SetViewState(static_cast<int>(i), views[i], states[i]);
        }
        // The flag is false only after a load, when the windows have just received their stored
        // states. letterTableRows attaches in the same way to keep the font it has set.
        m_set.AttachAll(cw, change != eCrosswordLoaded);
    }
    void CollectViewStates(CCrucinetDoc& doc, std::vector<CViewState>& states,
                           int& activeTab) override
    {
        CHeadlessHost::CollectViewStates(doc, states, activeTab);
        const std::vector<EDocView> views = doc.ViewList();
        // Starts from one default record for each view, replacing what the base class put there,
        // so that the index of a record is again the index of its window.
        states.assign(views.size(), CViewState());
        for (size_t i = 0; i < views.size(); ++i)
            m_set.GetViewState(static_cast<int>(i), views[i], states[i]);
    }
    void DetachAllViews() { m_set.DetachAll(); }

    // The windows of the document's views, as the program's tab view makes
    // them (the OpenGL windows are not part of these tests).
    void MakeWindows(CCrucinetDoc& doc)
    {
        // Destroys the old windows. The set works with plain pointers to them, so it must not be
        // used again until SetWindows has given it the new ones at the end.
        m_windows.clear();
        std::vector<CDocViewWindow*> windows;
        for (EDocView kind : doc.ViewList())
        {
            std::unique_ptr<CDocViewWindow> w;
            switch (kind)
            {
            case eDocViewLetterTable:
                w = std::make_unique<CAppGridView>(m_frame);
                break;
            case eDocViewWordList:
                w = std::make_unique<CAppListCtrlView>(m_frame);
                break;
            case eDocViewClueText:
                w = std::make_unique<CAppRichEditView>(m_frame);
                break;
            case eDocViewFlat:
                w = std::make_unique<CAppCWView>(m_frame);
                break;
            // A kind without a window leaves w null. The null is still stored in both lists, or
            // the windows after it would slip out of step with the view list.
            default:
                break;
            }
            // The pointer has to be taken before the move, which leaves w empty.
            windows.push_back(w.get());
            m_windows.push_back(std::move(w));
        }
        m_set.SetWindows(windows);
    }
    // Detaches the windows at the end of a test, also when a failed QVERIFY returns early. Declare
    // it after the document: locals are destroyed in reverse order, so the windows then let go of
    // the crossword before the document is destroyed.
    struct CDetachGuard
    {
        CWindowHost& m_host;
        ~CDetachGuard() { m_host.DetachAllViews(); }
    };

    // Returns the first window of the wanted class in view order, or nullptr if there is none.
    // Null entries need no check, as dynamic_cast turns a null pointer into null.
    template <typename T> T* Window()
    {
        for (auto& w : m_windows)
            if (auto* t = dynamic_cast<T*>(w.get()))
                return t;
        return nullptr;
    }

    CCrucinetDoc* m_document = nullptr;

private:
    CViewFrame& m_frame;
    // Owns the windows. m_set refers to them by plain pointer and is declared later, so it is
    // destroyed before them.
    std::vector<std::unique_ptr<CDocViewWindow>> m_windows;
    CDocViewSet m_set;
};

// A document file around a crossword: the given layout, default fonts and
// empty view blocks.
std::string DocumentBytes(CCW& cw, const CTabLayout& layout)
{
    std::stringstream s(std::ios::in | std::ios::out | std::ios::binary);
    {
        // The archive lives in an inner block so that it is finished with the stream before
        // s.str() takes the bytes.
        CArchive ar(s, CArchive::store);
        ar << static_cast<int32_t>(cw.GetCNType()) << int32_t{20} << layout.m_count;
        for (int i = 0; i < layout.m_count; ++i)
        {
            const TabLayoutEntry& e = layout.m_entries[static_cast<size_t>(i)];
            ar << e.m_kind << e.m_floating << e.m_positionA << e.m_positionB;
        }
        cw.SaveCrossWord(ar);
        for (const CFontRecord& f : {DefaultViewFont(), DefaultLabelFont()})
            ar.Write(f.ToBytes().data(), CFontRecord::kSize);
        ar << int32_t{-1};
        // Writes one zero for each view. The count comes from the same ViewList rule, applied to
        // this type and layout, so the blocks match the views that the document will have.
        for (size_t i = 0;
             i < CCrucinetDoc::ViewList(cw.GetCNType(), cw.IsDescription(), layout).size(); ++i)
            ar << int32_t{0};
    }
    return s.str();
}

// Binary mode keeps every byte as it is in the file. A file that cannot be opened gives an empty
// string, which is why saveOpenSaveIsIdentical also checks that the bytes are not empty.
std::string ReadAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is closed on return, so the document can open the file straight away.
void WriteAll(const QString& path, const std::string& bytes)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << bytes;
}

// m_count must agree with the entries filled in, since DocumentBytes writes exactly that many.
CTabLayout FlatLayout()
{
    CTabLayout layout;
    layout.m_count = 2;
    layout.m_entries[0] = {LAYOUT_KIND_FLAT, false, 0, 0};
    layout.m_entries[1] = {LAYOUT_KIND_GL, false, 0, 0};
    return layout;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, with initTestCase before the
// tests. A slot ending in _data is no test of its own but supplies the rows for the test of the
// same name.
class CAppViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void flatViewKeyboard();
    void ctrlTabReachesTheTabView();
    void clickHonoursTheScrollPosition();
    void letterTableRows_data();
    void letterTableRows();
    void letterTableEditsGoThroughTheModel();
    void listCheckBoxes();
    void listSelectionIsNotEchoed();
    void clueTextClearsForAWordWithoutClue();
    void solvingMarksTheDocumentModified();
    void saveOpenSaveIsIdentical();
    void screenshots();

private:
    CLangPack m_pack;
    CDocumentSettings m_settings;
    // Built from the addresses of m_pack and m_settings. Both are declared above it and so outlive
    // it.
    std::unique_ptr<CFixedViewFrame> m_frame;
};

void CAppViewsTest::initTestCase()
{
    m_pack = LoadPack("EN");
    m_frame = std::make_unique<CFixedViewFrame>(&m_pack, &m_settings);
}

// CAT (word 0) and CUP (word 1) start in the same cell, so the C typed into one counts for the
// other as well.
void CAppViewsTest::flatViewKeyboard()
{
    CCW cw;
    BuildFlat(cw);
    CAppCWView view(*m_frame);
    view.resize(300, 300);
    view.AttachCW(&cw, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setFocus();

    QTest::keyClicks(&view, "ca");
    QCOMPARE(Typed(cw, 0), std::string("CA "));
    // Typing has already moved the focus past the A, so Backspace must go back a cell to clear it.
    QTest::keyClick(&view, Qt::Key_Backspace);
    QCOMPARE(Typed(cw, 0), std::string("C  "));
    // nothing that is no letter reaches the crossword
    RecordingView spy(CCNBase::eViewWordList);
    cw.AddView(&spy);
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape})
        QTest::keyClick(&view, key);
    QVERIFY(spy.calls.empty());
    // The spy is declared after cw and would be destroyed first, so it has to be taken out while
    // both still exist.
    cw.RemoveView(&spy);
    // arrows act on release; Down turns onto CUP from its first letter
    QTest::keyClick(&view, Qt::Key_Left);
    QVERIFY(SamePoint(view.View().GetFocus().m_cell, {0, 0, 0}));
    QTest::keyClick(&view, Qt::Key_Down);
    QVERIFY(SamePoint(view.View().GetFocus().m_cell, {0, 1, 0}));
    QTest::keyClicks(&view, "up");
    QCOMPARE(Typed(cw, 1), std::string("CUP"));
    QCOMPARE(Typed(cw, 3), std::string("P  ")); // the crossing word has its P

    // commands: a flat crossword has only the XY slice; help is enabled
    CCommandState state;
    // The return value says that the view knows the command, the state whether it can be used now:
    // the YZ slice is known but disabled.
    QVERIFY(view.UpdateCommand(ID_SLICE_XY, state));
    QVERIFY(state.m_enabled && state.m_checked);
    QVERIFY(view.UpdateCommand(ID_SLICE_YZ, state));
    QVERIFY(!state.m_enabled && !state.m_checked);
    // CUP is already complete, so help changes no letter, yet it is still counted.
    QVERIFY(view.OnCommand(ID_HELP_WORD));
    QCOMPARE(Typed(cw, 1), std::string("CUP"));
    QCOMPARE(cw.m_helpCount, 1);
    view.DetachCW();
    // The same command was enabled a moment ago. Without a crossword it is still answered, but as
    // disabled.
    QVERIFY(view.UpdateCommand(ID_HELP_WORD, state));
    QVERIFY(!state.m_enabled);
}

void CAppViewsTest::ctrlTabReachesTheTabView()
{
    CCW cw;
    BuildFlat(cw);
    QTabWidget tabs;
    // addTab makes the view a child of tabs, which deletes it. As tabs is declared after cw, the
    // view is gone before the crossword is.
    auto* view = new CAppCWView(*m_frame);
    tabs.addTab(new QWidget, QStringLiteral("words"));
    tabs.addTab(view, QStringLiteral("flat"));
    tabs.setCurrentIndex(1);
    view->AttachCW(&cw, true);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));
    view->setFocus();
    // The view must not swallow this key: the tab widget has to receive it to change pages. From
    // the last of the two pages it wraps round to the first, index 0.
    QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs.currentIndex(), 0);
    QCOMPARE(Typed(cw, 0), std::string("   "));
}

void CAppViewsTest::clickHonoursTheScrollPosition()
{
    CCW cw;
    // ANSWER has six letters from column 14 and so ends at column 19 of row 19, the last cell of
    // the grid, which can be clicked only after scrolling.
    Build(cw, eTypeClassic, 20, 20, 1,
          {{"ANSWER", {14, 19, 0}, eOrRight, nullptr, 2},
           {"QUESTION", {0, 0, 0}, eOrDown, nullptr, 1}});
    CAppCWView view(*m_frame);
    view.resize(160, 160);
    view.AttachCW(&cw, true);
    view.SetZoom(100); // larger than the window: it scrolls
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    const QPoint scroll(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
    // Without an offset in both directions the click would hit the right cell even if the view
    // ignored scrolling.
    QVERIFY(scroll.x() > 0 && scroll.y() > 0);
    // CellRect counts from the corner of the whole drawing, a mouse event from the corner of the
    // visible part. The test subtracts the offset and the view has to add it again.
    const QPoint target = view.View().CellRect({19, 19, 0}).center() - scroll;
    QVERIFY(view.viewport()->rect().contains(target));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, target);
    QVERIFY(SamePoint(view.View().GetFocus().m_cell, {19, 19, 0}));
}

void CAppViewsTest::letterTableRows_data()
{
    QTest::addColumn<int>("letters");
    QTest::newRow("none") << 0;
    QTest::newRow("five") << 5;
}

void CAppViewsTest::letterTableRows()
{
    QFETCH(int, letters);
    CCW cw;
    BuildNumbers(cw);
    if (letters == 0)
    {
        // The arrays are freed before their pointers are overwritten, as nothing would refer to
        // them afterwards.
        CNFree(cw.m_usedLetters.m_pData);
        CNFree(cw.m_typedLetters.m_pData);
        cw.m_usedLetters = {nullptr, 0};
        cw.m_typedLetters = {nullptr, 0};
        cw.BuildLetterArray();
    }
    CAppGridView grid(*m_frame);
    grid.resize(300, 300);
    CViewState state;
    // Reads the window's own state first, so that only the font height differs from a valid
    // record.
    grid.GetViewState(state);
    state.m_font.m_height = -17; // a list font of the document
    grid.SetViewState(state);
    grid.AttachCW(&cw, false);
    if (letters == 0)
    {
        // the header row only, and the list font is forgotten
        QCOMPARE(grid.RowCount(), 1);
        // RowCount includes the header row, the control's own rowCount does not: 1 against 0 for
        // an empty table.
        QCOMPARE(grid.Control().rowCount(), 0);
        QCOMPARE(grid.ListFont().m_height, 0);
        int row = 0, column = 0;
        QVERIFY(!grid.LetterCell(0, &row, &column));
        QCOMPARE(grid.LetterOfCell(1, 1), -1);
        return;
    }
    QCOMPARE(grid.RowCount(), 4);
    QCOMPARE(grid.ListFont().m_height, -17);
    // Five letters fill three rows, going down the first pair of columns and then the second.
    // Letter 4, for example, is in row 4 % 3 + 1 = 2 and column 3, with its number in column 2.
    for (int a = 0; a < 5; ++a)
    {
        int row = 0, column = 0;
        QVERIFY(grid.LetterCell(a, &row, &column));
        QCOMPARE(row, a % 3 + 1);
        QCOMPARE(column, a < 3 ? 1 : 3);
        QCOMPARE(grid.LetterOfCell(row, column), a);
        QCOMPARE(grid.LetterOfCell(row, column - 1), a); // its number cell
    }
    QCOMPARE(grid.LetterOfCell(3, 3), -1); // the free place of the second pair
    // The control does not count the header, so its row 2 is row 3 of LetterOfCell: the number
    // cell beside the free place is empty too.
    QCOMPARE(grid.Control().item(2, 2)->text(), QString());
}

void CAppViewsTest::letterTableEditsGoThroughTheModel()
{
    CCW cw;
    BuildNumbers(cw); // C A T E N
    CAppGridView grid(*m_frame);
    grid.resize(300, 300);
    grid.AttachCW(&cw, true);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    CCNGridCtrl& table = grid.Control();
    table.setFocus();

    // typing into the number column of the second pair: letter 3 (E)
    table.setCurrentCell(0, 2);
    QTest::keyClick(&table, Qt::Key_E);
    QCOMPARE(cw.GetTypedLetterUsedinCW(3), 'E');
    QCOMPARE(table.item(0, 3)->text(), QStringLiteral("E"));
    QCOMPARE(cw.GetLetterFromArray({2, 1, 0})->m_typed, 'E'); // in the crossword too

    // paste a column of letters from the first cell on
    table.setCurrentCell(0, 1);
    // Each line goes one cell further down, and lower case is raised: letters 0 to 2 become C, A
    // and X. The third should be T, so the table has right and wrong letters to colour.
    QApplication::clipboard()->setText(QStringLiteral("c\na\nx"));
    QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(cw.GetTypedLetterUsedinCW(0), 'C');
    QCOMPARE(cw.GetTypedLetterUsedinCW(1), 'A');
    QCOMPARE(cw.GetTypedLetterUsedinCW(2), 'X');
    QCOMPARE(table.item(2, 1)->text(), QStringLiteral("X"));
    QCOMPARE(table.item(2, 1)->foreground().color(), QColor(255, 0, 0)); // wrong: red
    QCOMPARE(table.item(0, 1)->foreground().color(), QColor(0, 128, 0));

    // cut and Delete clear through the model as well
    table.setCurrentCell(2, 1, QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(&table, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("X"));
    // A cleared letter is a space in the model but an empty string in the table.
    QCOMPARE(cw.GetTypedLetterUsedinCW(2), ' ');
    table.setCurrentCell(0, 1);
    QTest::keyClick(&table, Qt::Key_Delete);
    QCOMPARE(cw.GetTypedLetterUsedinCW(0), ' ');
    QCOMPARE(table.item(0, 1)->text(), QString());

    // Left and Right stay on the letter columns
    table.setCurrentCell(1, 1);
    QTest::keyClick(&table, Qt::Key_Right);
    QCOMPARE(table.currentColumn(), 3);
    QTest::keyClick(&table, Qt::Key_Left);
    QCOMPARE(table.currentColumn(), 1);
    // a letter typed in the flat view shows in the table
    CAppCWView view(*m_frame);
    // The view and the table know nothing of each other. The letter gets from one to the other
    // only because both are attached to cw.
    view.AttachCW(&cw, true);
    view.View().LetterTyped('N'); // at C
    QCOMPARE(table.item(0, 1)->text(), QStringLiteral("N"));
}

void CAppViewsTest::listCheckBoxes()
{
    CCW cw;
    BuildFlat(cw, eTypeFillIn);
    CAppListCtrlView list(*m_frame);
    // The second list shows whether a tick really passes through the crossword, instead of just
    // staying in the control that was clicked.
    CAppListCtrlView other(*m_frame);
    list.AttachCW(&cw, true);
    other.AttachCW(&cw, true);
    QTreeWidget& control = list.Control();
    QCOMPARE(control.topLevelItemCount(), 4);
    QCOMPARE(control.topLevelItem(0)->text(1), QStringLiteral("3")); // the word's length
    QCOMPARE(control.topLevelItem(0)->text(2), QStringLiteral("CAT"));
    QVERIFY(control.topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);

    control.topLevelItem(2)->setCheckState(0, Qt::Checked);
    QVERIFY(cw.IsMarked(2));
    // the other list hears of it as a changed word and shows the tick
    QCOMPARE(other.Control().topLevelItem(2)->checkState(0), Qt::Checked);
    control.topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    QVERIFY(!cw.IsMarked(2));
    QCOMPARE(other.Control().topLevelItem(2)->checkState(0), Qt::Unchecked);

    // a classic crossword shows its clues with state images, no check boxes
    CCW classic;
    BuildFlat(classic);
    CAppListCtrlView clues(*m_frame);
    clues.AttachCW(&classic, true);
    QTreeWidgetItem* first = clues.Control().topLevelItem(0);
    QVERIFY(!(first->flags() & Qt::ItemIsUserCheckable));
    QCOMPARE(first->text(2), QStringLiteral("a pet"));
    // The image number is three times the solving state plus the direction, with 0 for right and 1
    // for down. The states are 0 for nothing typed, 1 for wrong and 2 for right, so CAT complete
    // gives 2 * 3 + 0 = 6.
    QCOMPARE(clues.ItemImage(0), 0); // right, nothing typed
    QCOMPARE(clues.ItemImage(1), 1); // down
    CAppCWView view(*m_frame);
    view.AttachCW(&classic, true);
    for (char c : {'C', 'A', 'T'})
        view.View().LetterTyped(static_cast<unsigned char>(c));
    QCOMPARE(clues.ItemImage(0), 2 * 3); // typed and right
    // After the last letter the focus stays on the T, so one step left reaches the A, which the X
    // replaces.
    view.View().MoveFocusLeft();
    view.View().LetterTyped('X');        // CXT
    QCOMPARE(clues.ItemImage(0), 1 * 3); // typed and wrong
}

void CAppViewsTest::listSelectionIsNotEchoed()
{
    CCW cw;
    BuildFlat(cw);
    CAppListCtrlView list(*m_frame);
    list.AttachCW(&cw, true);
    RecordingView spy(CCNBase::eViewFlatGrid);
    cw.AddView(&spy);

    cw.OnSelectItemChanged(nullptr, 2); // the model selects: the list shows it...
    QCOMPARE(list.Control().currentItem(), list.Control().topLevelItem(2));
    // While it follows the model the list also changes its own current item. If it passed that on
    // like a click by the user, the spy would have a second call here.
    QCOMPARE(list.List().GetSelected(), 2);
    // ...without sending it back
    QCOMPARE(spy.calls, (std::vector<std::string>{"SelectItem null 2"}));

    // the user's selection goes to the crossword once
    list.Control().setCurrentItem(list.Control().topLevelItem(3));
    // One call from the model above and one from the user; a third would mean that the selection
    // came back as an echo.
    QCOMPARE(spy.calls.size(), size_t(2));
    QCOMPARE(spy.calls.back(), std::string("SelectItem 1 3"));
    cw.RemoveView(&spy);
}

void CAppViewsTest::clueTextClearsForAWordWithoutClue()
{
    CCW cw;
    BuildFlat(cw);
    CAppRichEditView clue(*m_frame);
    clue.AttachCW(&cw, true);
    // Attaching is enough to show the clue of word 0, CAT; nothing has been selected yet.
    QCOMPARE(clue.Control().toPlainText(), QStringLiteral("a pet"));
    QVERIFY(clue.Control().isReadOnly());
    cw.OnSelectItemChanged(nullptr, 3);
    QCOMPARE(clue.Control().toPlainText(), QStringLiteral("to write with"));
    cw.OnSelectItemChanged(nullptr, 2); // TON has none: nothing stale stays
    QCOMPARE(clue.Control().toPlainText(), QString());
}

void CAppViewsTest::solvingMarksTheDocumentModified()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("classic.cnq"));
    CCW cw;
    BuildFlat(cw);
    WriteAll(path, DocumentBytes(cw, FlatLayout()));

    CDocumentSettings settings;
    CWindowHost host(*m_frame);
    CCrucinetDoc doc(host, &settings);
    // The document needs the host for its constructor, so the host can be told of the document
    // only afterwards, and this has to happen before a file is opened.
    host.SetDocument(&doc);
    CWindowHost::CDetachGuard guard{host};
    host.m_document = &doc;
    QVERIFY(doc.OnOpenDocument(path.toStdString()));
    CAppCWView* view = host.Window<CAppCWView>();
    QVERIFY(view != nullptr && view->GetCW() == doc.GetCrossword());
    // opening, attaching, moving and changing nothing: closing asks nothing
    view->View().MoveFocusDown();
    QVERIFY(!doc.IsModified());
    // With nothing changed SaveModified agrees without asking, so the message list stays empty.
    // After the letter below it asks once, and the answer No also lets the document close.
    QVERIFY(doc.SaveModified());
    QVERIFY(host.m_messages.empty());

    view->View().LetterTyped('C');
    QVERIFY(doc.IsModified());
    QVERIFY(doc.SaveModified()); // answered No
    QCOMPARE(host.m_messages.size(), size_t(1));
    QCOMPARE(host.m_messages[0].m_id, 51566);

    // a tick in the word list is a solving action too
    const QString fillin = dir.filePath(QStringLiteral("fillin.cnq"));
    CCW puzzle;
    BuildFlat(puzzle, eTypeFillIn);
    WriteAll(fillin, DocumentBytes(puzzle, FlatLayout()));
    // Opening the second file replaces the windows. view points to a destroyed one from here on,
    // so the list is fetched anew through Window().
    QVERIFY(doc.OnOpenDocument(fillin.toStdString()));
    QVERIFY(!doc.IsModified());
    host.Window<CAppListCtrlView>()->List().SetMarked(true, 1);
    QVERIFY(doc.IsModified());
}

void CAppViewsTest::saveOpenSaveIsIdentical()
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.cnq"));
    const QString saved = dir.filePath(QStringLiteral("saved.cnq"));
    const QString again = dir.filePath(QStringLiteral("again.cnq"));
    CCW cw;
    BuildCube(cw);
    WriteAll(first, DocumentBytes(cw, FlatLayout()));

    CDocumentSettings settings;
    CWindowHost host(*m_frame);
    CCrucinetDoc doc(host, &settings);
    host.SetDocument(&doc);
    CWindowHost::CDetachGuard guard{host};
    host.m_document = &doc;
    QVERIFY(doc.OnOpenDocument(first.toStdString()));
    CAppCWView* view = host.Window<CAppCWView>();
    // The steps up to the save give letters, focus, direction, slice and selected word values that
    // differ from those of a newly opened file. A part that was not stored would show up below.
    view->View().LetterTyped('C');
    view->View().LetterTyped('A');
    view->View().MoveFocusDepth();                          // from the T along TEN
    host.Window<CAppListCtrlView>()->List().SetSelected(2); // moves the focus to NOD
    view->View().MoveFocusDown();
    view->View().SliceChanged(eSliceYZ);
    const CNPoint focus = view->View().GetFocus().m_cell;
    QVERIFY(SamePoint(focus, {2, 1, 2}));
    QVERIFY(doc.OnSaveDocument(saved.toStdString()));

    QVERIFY(doc.OnOpenDocument(saved.toStdString()));
    // The open has replaced the windows, so the old pointer must not be used any more.
    view = host.Window<CAppCWView>();
    QCOMPARE(Typed(*doc.GetCrossword(), 0), std::string("CA "));
    QVERIFY(SamePoint(view->View().GetFocus().m_cell, focus));
    QCOMPARE(view->View().GetFocus().m_dir, eMoveVertical);
    QCOMPARE(view->View().GetSlice(), eSliceYZ);
    QCOMPARE(host.Window<CAppListCtrlView>()->List().GetSelected(), 2);
    QVERIFY(host.Window<CAppListCtrlView>()->ListFont().m_height != 0);
    // Saves at once after opening, with only read access in between, so any difference must come
    // from the saving or the loading itself.
    QVERIFY(doc.OnSaveDocument(again.toStdString()));
    // The first file is left out of the comparison: it has empty view blocks and none of the
    // changes made since.
    const std::string a = ReadAll(saved), b = ReadAll(again);
    QVERIFY(!a.empty());
    QVERIFY(a == b);
}

void CAppViewsTest::screenshots()
{
    const QString out = qEnvironmentVariable("CRUCINET_VIEW_SHOTS");
    // QSKIP leaves the function, so an ordinary run builds none of the windows below.
    if (out.isEmpty())
        QSKIP("set CRUCINET_VIEW_SHOTS to a directory for pictures of the windows");
    QDir().mkpath(out);
    for (const char* code : {"EN", "GE"})
    {
        // Pack, settings and frame are made anew for each language and declared before the
        // windows, which therefore never outlive them.
        CLangPack pack = LoadPack(code);
        CDocumentSettings settings;
        CFixedViewFrame frame(&pack, &settings);
        const QString suffix = QStringLiteral("-%1.png").arg(QLatin1String(code));

        CCW classic;
        BuildFlat(classic);
        CCW cube;
        BuildCube(cube);
        CCW numbers;
        BuildNumbers(numbers);
        CCW fillin;
        BuildFlat(fillin, eTypeFillIn);

        // the word page beside the flat view of a classic crossword
        QMainWindow window;
        window.resize(900, 560);
        auto* page = new QSplitter(Qt::Vertical);
        auto* list = new CAppListCtrlView(frame);
        auto* clue = new CAppRichEditView(frame);
        page->addWidget(list);
        page->addWidget(clue);
        page->setSizes({340, 170});
        auto* tabs = new QTabWidget;
        auto* flat = new CAppCWView(frame);
        tabs->addTab(flat, FromUtf8(pack.GetString(51476)));
        auto* central = new QSplitter;
        central->addWidget(page);
        central->addWidget(tabs);
        central->setSizes({300, 600});
        window.setCentralWidget(central);
        auto* bar = new CViewBar(frame, QStringLiteral("ViewBar0"), &window);
        window.addDockWidget(Qt::BottomDockWidgetArea, bar);
        // The element type is written out because pointers to three different classes give the
        // compiler no common type to deduce from the braces.
        for (CDocViewWindow* w : std::initializer_list<CDocViewWindow*>{list, clue, flat})
            w->AttachCW(&classic, true);
        bar->View().AttachCW(&cube, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        flat->setFocus();
        QTest::keyClicks(flat, "cat");
        // The focus rests on the T after "cat". Two steps left bring it to the C, and Down turns
        // onto CUP, where the u goes into the second cell.
        QTest::keyClick(flat, Qt::Key_Left);
        QTest::keyClick(flat, Qt::Key_Left);
        QTest::keyClick(flat, Qt::Key_Down);
        QTest::keyClicks(flat, "u");
        bar->View().View().MoveFocusRight();
        bar->View().View().MoveFocusRight();
        bar->View().View().MoveFocusDepth();
        QVERIFY(window.grab().save(out + QStringLiteral("/window") + suffix));
        QVERIFY(flat->CreateContextMenu(&window)->grab().save(out + "/contextmenu" + suffix));

        CAppGridView grid(frame);
        grid.resize(300, 260);
        grid.AttachCW(&numbers, true);
        // Letter 0 is C and letter 3 is E, so the picture shows a right letter beside a wrong one.
        grid.Grid().SetLetter(0, 'C');
        grid.Grid().SetLetter(3, 'X');
        QVERIFY(grid.grab().save(out + QStringLiteral("/letters") + suffix));

        CAppListCtrlView ticks(frame);
        ticks.resize(300, 260);
        ticks.AttachCW(&fillin, true);
        ticks.List().SetMarked(true, 2);
        QVERIFY(ticks.grab().save(out + QStringLiteral("/fillin-list") + suffix));
        // No CWindowHost takes part here, so the windows are detached by hand while the crosswords
        // still exist.
        for (CDocViewWindow* w : std::initializer_list<CDocViewWindow*>{list, clue, flat})
            w->DetachCW();
        bar->View().DetachCW();
    }
}

// Supplies a main function that creates the QApplication, which must exist before any widget does.
QTEST_MAIN(CAppViewsTest)
#include "appviews_test.moc"
