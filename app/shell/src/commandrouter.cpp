/*
 * Runs the commands of the main window and keeps their actions up to date. Route() offers a
 * command to the active view first and handles it here only if the view does not take it.
 * UpdateStates() asks the active view, then the document, and then uses its own rules; from the
 * answer it sets each action, the search field and at the end the zoom box. Route() requests an
 * update after a command, since the command may have changed what these show.
 */
#include "shell/commandrouter.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include "appviews/docviewwindow.h"
#include "controls/workpane.h"
#include "document/crucinetdoc.h"
#include "nls/nls.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/customizedlg.h"
#include "shell/mainframe.h"
#include "shell/printexport.h"
#include "shell/texts.h"
#include "shell/zoombox.h"

void CCommandRouter::Route(int id)
{
    CMainFrame& f = m_frame;
    // A view that takes the command ends the routing, so it can give an id below a meaning of its
    // own. A view's command that no view takes, such as ID_SHOW_LETTERS, matches no case and only
    // requests an update.
    if (CDocViewWindow* view = f.ActiveView())
        if (view->OnCommand(id))
        {
            f.RequestUpdate();
            return;
        }
    switch (id)
    {
    case ID_FILE_NEW:
    case ID_GENERATE:
        f.OnFileNew();
        break;
    case ID_FILE_OPEN:
        f.OnFileOpen();
        break;
    case ID_FILE_SAVE:
        f.OnFileSave(false);
        break;
    case ID_FILE_SAVE_AS:
        f.OnFileSave(true);
        break;
    case ID_FILE_PRINT_SETUP:
        f.m_app.PrintSetup(&f);
        break;
    case ID_FILE_PRINT:
        f.m_printExport->Print();
        break;
    case ID_FILE_PRINT_PREVIEW:
        f.m_printExport->Preview();
        break;
    case ID_FILE_EXPORT:
        f.m_printExport->Export();
        break;
    case ID_APP_EXIT:
        f.close();
        break;
    case ID_APP_ABOUT:
        QMessageBox::about(&f, WithoutMnemonic(CNText(ID_APP_ABOUT)),
                           CNText(eStrAboutText).arg(QCoreApplication::applicationVersion()));
        break;
    case ID_HELP:
        f.ShowGuide();
        break;
    case ID_STOP:
        if (f.IsGenerating())
        {
            // This only asks; the generation ends a little later. The message has no time limit
            // and stays until another replaces it.
            f.m_doc.RequestStop();
            f.statusBar()->showMessage(CNText(eStrGenerationStopping));
        }
        break;
    case ID_STATISTICS:
        f.OnStatistics();
        break;
    case ID_VIEW_LAYOUT:
        f.OnViewLayout();
        break;
    case ID_OPTIONS:
        // UpdateStates() disables the action under the same two conditions. They are tested here
        // too, so that a call that does not come from the action obeys them.
        if (f.m_optionsDialog && !f.IsGenerating())
            f.m_optionsDialog();
        break;
    case ID_VIEW_SOLVING_BAR:
    case ID_VIEW_DISPLAY_BAR:
    case ID_VIEW_SLICES_BAR:
    case ID_VIEW_PAPER_BAR:
    {
        // Only the four ids of the cases above get here, so the last branch can only mean the
        // paper bar.
        QToolBar* bar = id == ID_VIEW_SOLVING_BAR   ? f.m_solvingBar
                        : id == ID_VIEW_DISPLAY_BAR ? f.m_displayBar
                        : id == ID_VIEW_SLICES_BAR  ? f.m_slicesBar
                                                    : f.m_paperBar;
        bar->setVisible(!bar->isVisible());
        break;
    }
    case ID_VIEW_OPTION_PANE:
        f.m_optionPane->setVisible(!f.m_optionPane->isVisible());
        break;
    case ID_SETTINGS_PAGE:
    case ID_WORDS_PAGE:
        f.ShowOptionPane(id == ID_SETTINGS_PAGE);
        break;
    case ID_KEYBOARD:
    case ID_CUSTOMIZE:
    {
        // One dialog serves both commands and is told by the number which was chosen. The
        // shortcuts go to the profile only when it is accepted.
        CCustomizeDlg dlg(f, id == ID_KEYBOARD ? 1 : 0);
        if (dlg.exec() == QDialog::Accepted)
            f.m_commands.SaveShortcuts(f.m_app.Profile());
        break;
    }
    case ID_NEXT_TAB:
    case ID_PREVIOUS_TAB:
        f.m_view->NextTab(id == ID_NEXT_TAB);
        break;
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
        f.m_zoom->Step(id == ID_ZOOM_IN);
        break;
    case ID_ZOOM_FIT:
        f.m_zoom->Fit();
        break;
    default:
        break;
    }
    f.RequestUpdate();
}

void CCommandRouter::UpdateStates()
{
    CMainFrame& f = m_frame;
    const bool busy = f.IsGenerating();
    CDocViewWindow* view = f.ActiveView();
    for (const int id : f.m_commands.Ids())
    {
        QAction* action = f.m_commands.Action(id);
        // A fresh state for each command, so that nothing carries over from the one before.
        CCommandState state;
        bool handled = view != nullptr && view->UpdateCommand(id, state);
        if (!handled)
            handled = f.m_doc.UpdateCommand(id, state);
        if (!handled)
        {
            // A handler that answered false may have written into the state, so it starts anew. A
            // case below sets one field and leaves the others at their defaults.
            state = CCommandState();
            switch (id)
            {
            case ID_GENERATE:
            case ID_OPTIONS:
                // ID_OPTIONS also needs a dialog to open: with none set and no generation running,
                // ID_GENERATE is enabled and ID_OPTIONS is not.
                state.m_enabled = !busy && (id != ID_OPTIONS || f.m_optionsDialog);
                break;
            case ID_VIEW_LAYOUT:
                // the rebuild would destroy windows under a running generation
                state.m_enabled = !busy;
                break;
            case ID_VIEW_SOLVING_BAR:
                state.m_checked = f.m_solvingBar->isVisible();
                break;
            case ID_VIEW_DISPLAY_BAR:
                state.m_checked = f.m_displayBar->isVisible();
                break;
            case ID_VIEW_SLICES_BAR:
                state.m_checked = f.m_slicesBar->isVisible();
                break;
            case ID_VIEW_PAPER_BAR:
                state.m_checked = f.m_paperBar->isVisible();
                break;
            case ID_VIEW_OPTION_PANE:
                state.m_checked = f.m_optionPane->isVisible();
                break;
            case ID_ZOOM_IN:
            case ID_ZOOM_OUT:
            case ID_ZOOM_FIT:
                state.m_enabled = f.m_zoom->CanStep();
                break;
            case ID_LAYER_PREVIOUS:
            case ID_LAYER_NEXT:
                state.m_enabled = false; // the flat view's
                break;
            case ID_FILE_PRINT_SETUP:
                state.m_enabled = !busy;
                break;
            case ID_FILE_PRINT:
            case ID_FILE_PRINT_PREVIEW:
            case ID_FILE_EXPORT:
                state.m_enabled = f.m_printExport->CanRun();
                break;
            default:
                break;
            }
        }
        action->setEnabled(state.m_enabled);
        // CCommandTable listens to triggered, which setChecked() does not emit, so a refresh sets
        // off no command.
        if (action->isCheckable())
            action->setChecked(state.m_checked);
        if (id == ID_SEARCH_WORD)
        {
            QString text;
            if (state.m_textId != 0)
                text = CNText(static_cast<unsigned>(state.m_textId));
            else
            {
                // The state's own text is in the code page of the crossword's locale and has to
                // become UTF-8 for QString. Without a crossword the code page passed is 0.
                std::string utf8;
                CCW* cw = f.m_doc.GetCrossword();
                const unsigned codePage =
                    cw != nullptr ? NlsCodePageOfLcid(static_cast<uint32_t>(cw->GetLCID())) : 0;
                NlsToUtf8(state.m_text, codePage, utf8);
                text = QString::fromStdString(utf8);
            }
            // Setting an equal text again would move the cursor to the end and drop the selection
            // while a person works in the field.
            if (f.m_searchField->text() != text)
                f.m_searchField->setText(text);
            f.m_searchField->setEnabled(state.m_enabled);
        }
    }
    // the zoom box follows the active view's scale
    f.m_zoom->Update();
    f.setWindowModified(f.m_doc.IsModified());
}
