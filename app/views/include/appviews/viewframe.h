// What the crossword windows need of the program around them, kept apart
// from the main frame so the windows run without it (tests, crucinet-cli
// render): the language pack, the display settings they draw with, the
// default list fonts, and where command routing should go.
#pragma once

#include <cstdint>
#include <string>

#include "appviews/docviewwindow.h"
#include "commands/commandids.h"
#include "dict/fontrecord.h"
#include "document/dochost.h"
#include "views/cnviewtypes.h"

class CCrucinetDoc;
class CLangPack;
struct CCommandState;
class QWidget;
struct CDocumentSettings;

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

    COLORREF m_viewColor1 = 0x00FF0000;
    COLORREF m_viewColor2 = 0x00FFFF00;
    CFontRecord m_listFonts[2];
    QWidget* m_activeView = nullptr;

private:
    const CLangPack* m_pack;
    const CDocumentSettings* m_settings;
};
