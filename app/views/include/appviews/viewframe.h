// What the crossword windows need of the program around them, kept apart
// from the main frame so the windows run without it (tests, crucinet-cli
// render): the language pack, the display settings they draw with, the
// default list fonts, and where command routing should go.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "appviews/docviewwindow.h"
#include "commands/commandids.h"
#include "dict/fontrecord.h"
#include "document/dochost.h"
#include "views/cnviewtypes.h"

class CCharTable;
class CCrucinetDoc;
class CLangPack;
struct CCommandState;
class QWidget;
struct CDocumentSettings;

// The option "Show whether typed letters are right or wrong" with the two
// colours it paints letters in.
struct CRightWrong
{
    bool m_show = false;
    COLORREF m_wrong = 0x00FF00FF;
    COLORREF m_right = 0x0000FF00;
};

class CViewFrame
{
public:
    virtual ~CViewFrame() = default;

    // A numbered text of the language pack (UTF-8); "" when it has none.
    virtual std::string Text(unsigned id) = 0;
    // A control text of a dialog template.
    virtual std::string DialogText(unsigned dialog, unsigned control) = 0;

    // Display settings: the flat view's font and its two colours (focus
    // cell, focus word), the clue font.
    virtual CFontRecord GetViewFont() = 0;
    virtual COLORREF GetViewColor1() = 0;
    virtual COLORREF GetViewColor2() = 0;
    virtual CFontRecord GetLabelFont() = 0;
    // The application's list fonts for the word list and the letter table
    // while they have none of their own: 0 the first (the clues'
    // language), 1 the second (the puzzle words' language).
    virtual CFontRecord GetListFont(int which) = 0;

    // A crossword window took the keyboard focus: it is the active view that
    // commands go to first.
    virtual void ViewActivated(QWidget* view) = 0;
    // A window's zoom changed without a command, as a fitting window's does
    // when it is resized: the zoom box follows.
    virtual void ZoomChanged(QWidget* /*view*/) {}

    // The character table the puzzle words were derived with (Crucinet.ch);
    // null when there is none.
    virtual const CCharTable* CharTable() { return nullptr; }
    // A short note for the status bar (UTF-8), such as why a typed letter
    // was refused.
    virtual void StatusHint(const std::string& /*text*/) {}

    // ---- checking and revealing
    virtual CRightWrong GetRightWrong() { return CRightWrong(); }
    // A check in window `from` found `wrong` (empty: no letter is wrong):
    // the other windows of the crossword mark them too, and the person
    // hears how it went.
    virtual void CheckDone(QWidget* /*from*/, const std::vector<CNPoint>& /*wrong*/) {}
    // Asks the person whether to reveal the whole puzzle.
    virtual bool ConfirmRevealPuzzle() { return true; }
};

// A frame with fixed answers: the language pack and the document's display
// settings as given, the default colours, the default list fonts. For the
// command-line tool and the tests; the main frame has its own.
class CFixedViewFrame : public CViewFrame
{
public:
    CFixedViewFrame(const CLangPack* pack, const CDocumentSettings* settings)
        : m_pack(pack), m_settings(settings)
    {
    }

    std::string Text(unsigned id) override;
    std::string DialogText(unsigned dialog, unsigned control) override;
    CFontRecord GetViewFont() override;
    COLORREF GetViewColor1() override { return m_viewColor1; }
    COLORREF GetViewColor2() override { return m_viewColor2; }
    CFontRecord GetLabelFont() override;
    CFontRecord GetListFont(int which) override;
    void ViewActivated(QWidget* view) override { m_activeView = view; }
    const CCharTable* CharTable() override { return m_charTable; }
    void StatusHint(const std::string& text) override { m_statusHint = text; }
    CRightWrong GetRightWrong() override { return m_rightWrong; }
    void CheckDone(QWidget*, const std::vector<CNPoint>& wrong) override
    {
        m_lastCheck = wrong;
        ++m_checks;
    }
    bool ConfirmRevealPuzzle() override { return m_revealPuzzle; }

    COLORREF m_viewColor1 = 0x00FF0000;
    COLORREF m_viewColor2 = 0x00FFFF00;
    CFontRecord m_listFonts[2];
    QWidget* m_activeView = nullptr;
    const CCharTable* m_charTable = nullptr;
    std::string m_statusHint; // the last hint
    CRightWrong m_rightWrong;
    std::vector<CNPoint> m_lastCheck; // what the last check found
    int m_checks = 0;
    bool m_revealPuzzle = true; // the answer to ConfirmRevealPuzzle

private:
    const CLangPack* m_pack;
    const CDocumentSettings* m_settings;
};
