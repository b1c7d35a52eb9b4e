/*
 * Passes the document's requests on to the user interface: to the main frame, its tab view and the
 * application object. Most of them need the frame and do little or nothing without one. Calls that
 * may come from a worker thread go through Post(), which queues them on m_dispatch for the thread
 * that object lives in; Shutdown() destroys it under the same mutex and so ends the queue. Message
 * boxes and the save dialog give way to hooks in the application object when these are set.
 */
#include "shell/apphost.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "document/crucinetdoc.h"
#include "lang/stringids.h"
#include "shell/crucinetapp.h"
#include "shell/crucinetview.h"
#include "shell/mainframe.h"
#include "shell/texts.h"
#include "shell/workkeeper.h"
#include "wordsel/wordselection.h"

// Queued calls run in the thread m_dispatch lives in, which is the one that constructs the host.
// So the host has to be constructed on the user-interface thread.
CAppHost::CAppHost(CCrucinetApp& app) : m_app(app), m_dispatch(new QObject) {}

CAppHost::~CAppHost()
{
    // Queued calls hold a pointer to this host, so they have to go before it does. A Shutdown()
    // that ran earlier does no harm, as deleting a null pointer does nothing.
    Shutdown();
}

void CAppHost::SetFrame(CMainFrame* frame)
{
    m_frame = frame;
}

// The lock keeps a worker inside Post() from using m_dispatch while it is destroyed. The null left
// behind tells Post() to drop whatever comes later.
void CAppHost::Shutdown()
{
    std::lock_guard<std::mutex> lock(m_postLock);
    delete m_dispatch; // drops the calls not yet run
    m_dispatch = nullptr;
}

// Even on the user-interface thread the call does not run at once but later, from the event loop.
// So nothing posted runs while m_postLock is held here.
void CAppHost::Post(std::function<void()> call)
{
    std::lock_guard<std::mutex> lock(m_postLock);
    if (m_dispatch != nullptr)
        QMetaObject::invokeMethod(m_dispatch, std::move(call), Qt::QueuedConnection);
}

QWidget* CAppHost::Parent() const
{
    return m_frame.data();
}

// ---------------------------------------------------------------------------
// Messages

EMsgAnswer CAppHost::Message(int id, EMsgButtons buttons, const std::vector<int>& args)
{
    std::string text =
        TextPack() != nullptr ? TextPack()->GetString(static_cast<unsigned>(id)) : std::string();
    // the pack's texts take up to three numbers
    const long long a = args.size() > 0 ? args[0] : 0;
    const long long b = args.size() > 1 ? args[1] : 0;
    const long long c = args.size() > 2 ? args[2] : 0;
    // The numbers {7, 12} take the second form with a = 7 and b = 12; a fourth and later ones are
    // ignored. Without numbers the text skips CNFormat and stays as the pack has it.
    if (!args.empty())
        text = args.size() == 1   ? CNFormat(text, {a})
               : args.size() == 2 ? CNFormat(text, {a, b})
                                  : CNFormat(text, {a, b, c});
    return MessageText(id, buttons, QString::fromStdString(text));
}

EMsgAnswer CAppHost::MessageText(int id, EMsgButtons buttons, const QString& message)
{
    // The hook gets the finished text and its answer stands for the person's; no box opens. The id
    // is used only here.
    if (m_app.m_messageHook)
        return m_app.m_messageHook(id, buttons, message);

    QMessageBox box(buttons == eMsgOk ? QMessageBox::Information : QMessageBox::Question,
                    CNText(eStrProgramName), message, QMessageBox::NoButton, Parent());
    switch (buttons)
    {
    case eMsgOk:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case eMsgYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case eMsgYesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Escape and the window's close button then count as Cancel, not as No.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec())
    {
    case QMessageBox::Yes:
        return eAnswerYes;
    case QMessageBox::No:
        return eAnswerNo;
    case QMessageBox::Cancel:
        return eAnswerCancel;
    // Ok has no case of its own and arrives here. A question that ends without one of its buttons
    // gets the answer that agrees to nothing: No, or Cancel where there is one.
    default:
        return buttons == eMsgOk ? eAnswerOk : buttons == eMsgYesNo ? eAnswerNo : eAnswerCancel;
    }
}

void CAppHost::DocumentChanged(EDocChange change)
{
    if (CWorkKeeper* keeper = m_app.Keeper())
        keeper->DocumentChanged(change);
}

void CAppHost::FileError(EDocFileError error, const std::string& path, const std::string& detail)
{
    // Whatever is neither of the first two errors is reported as a failed save.
    const unsigned id = error == eFileCannotOpen ? eStrFileCannotOpen
                        : error == eFileDamaged  ? eStrFileDamaged
                                                 : eStrFileCannotSave;
    QString text = CNText(id) + QStringLiteral("\n\n") + QString::fromStdString(path);
    if (!detail.empty())
        text += QStringLiteral("\n(") + QString::fromStdString(detail) + QLatin1Char(')');
    if (m_app.m_messageHook)
    {
        m_app.m_messageHook(static_cast<int>(id), eMsgOk, text);
        return;
    }
    QMessageBox::critical(Parent(), CNText(eStrProgramName), text);
}

// ---------------------------------------------------------------------------
// Main frame

bool CAppHost::HasMainFrame()
{
    return !m_frame.isNull();
}

void CAppHost::ShowOptionPane(int page)
{
    // Page 0 becomes true, the settings page (CCommandRouter passes true for ID_SETTINGS_PAGE);
    // every other number becomes false, the words page.
    if (m_frame)
        m_frame->ShowOptionPane(page == 0);
}

bool CAppHost::NewCrosswordDialog(GenerationSettings& settings)
{
    if (m_frame && m_frame->m_newCrosswordDialog)
        return m_frame->m_newCrosswordDialog(settings);
    // Without the dialog the request goes on with the settings as they are;
    // the word list checks then say what is missing.
    return true;
}

void CAppHost::ShowSettings()
{
    if (m_frame)
        m_frame->ShowSettings(m_app.Settings().m_document.m_generation);
}

bool CAppHost::ReadSettings(bool silent)
{
    return m_frame && m_frame->ReadSettings(m_app.Settings().m_document.m_generation, silent);
}

bool CAppHost::ValidateSizePage()
{
    return m_frame && m_frame->ValidateSizePage();
}

bool CAppHost::PuzzlewordDialog(int rows)
{
    // the derivation dialog belongs to the word list grid
    if (m_frame)
        if (CWordGridWindow* grid = m_frame->TabView()->WordGrid())
            return grid->PuzzlewordDialog(rows);
    return false;
}

std::string CAppHost::GetRandomSearchWord()
{
    return m_app.WordSelection().RandomSearchWord();
}

void CAppHost::SetTitleForType(int type)
{
    if (m_frame)
        m_frame->SetTitleForType(type);
}

void CAppHost::EnableBars(bool enable)
{
    if (m_frame)
        m_frame->EnableBars(enable);
}

bool CAppHost::PrepareWordPage(TCNType type, bool hasDescriptions)
{
    return m_frame && m_frame->PrepareWordPage(type, hasDescriptions);
}

void CAppHost::UpdateSearchFieldFont()
{
    if (m_frame)
        m_frame->UpdateSearchFieldFont();
}

void CAppHost::RefreshViews()
{
    if (m_frame)
        m_frame->RefreshViews();
}

// ---------------------------------------------------------------------------
// Generation: worker thread

void CAppHost::StartGenerationTimer()
{
    // The frame is tested when the call runs, not when it is posted: it may have gone in between,
    // and widgets may be touched only on the user-interface thread.
    Post(
        [this]
        {
            if (m_frame)
                m_frame->StartGenerationTimer();
        });
}

void CAppHost::StopGenerationTimer()
{
    Post(
        [this]
        {
            if (m_frame)
                m_frame->StopGenerationTimer();
        });
}

void CAppHost::HandOverPending()
{
    Post(
        [this]
        {
            // Delivery comes first, so that the title and the update below see the new crossword.
            // It does not depend on a frame.
            if (m_doc != nullptr)
                m_doc->DeliverNewCrossword();
            if (m_frame)
            {
                m_frame->StopGenerationTimer();
                // Shown for five seconds; it also replaces the stopping message of CCommandRouter,
                // which has no time limit.
                m_frame->statusBar()->showMessage(CNText(eStrGenerationDone), 5000);
                m_frame->UpdateTitle();
                m_frame->RequestUpdate();
            }
        });
}

// ---------------------------------------------------------------------------
// Tab view and windows

void CAppHost::ShowWordListTab()
{
    if (m_frame)
        m_frame->TabView()->ShowWordListTab();
}

void CAppHost::ShowPreview()
{
    if (!m_frame)
        return;
    m_frame->Clock().Reset(); // a new run: its time starts at 0
    m_frame->TabView()->ShowPreview();
    m_frame->RequestUpdate();
}

void CAppHost::RebuildTabs(const CTabLayout& layout)
{
    if (m_frame)
        m_frame->TabView()->RebuildTabs(layout);
}

void CAppHost::RemoveCrosswordTabs()
{
    if (m_frame)
        m_frame->TabView()->RemoveCrosswordTabs();
}

int CAppHost::GetActiveTab()
{
    return m_frame ? m_frame->TabView()->ActiveTab() : -1;
}

void CAppHost::ActivateTab(int index)
{
    if (m_frame)
        m_frame->TabView()->ActivateTab(index);
}

void CAppHost::DetachAllViews()
{
    if (!m_frame)
        return;
    for (CDocViewWindow* w : m_frame->DocumentWindows(true))
        if (w != nullptr)
            w->DetachCW();
}

void CAppHost::AttachAllViews(CCW* crossword, bool notify)
{
    if (!m_frame)
        return;
    for (CDocViewWindow* w : m_frame->DocumentWindows(true))
        if (w != nullptr)
            w->AttachCW(crossword, notify);
    m_frame->RequestUpdate();
}

// Finds the window a view state belongs to: the slot is its position in DocumentWindows(false),
// and the window must show the kind of view asked for. With three windows slot 2 is the last and
// slot 3 answers null. GetViewState() and SetViewState() both go through here, so a state is not
// given to a window of another kind.
CDocViewWindow* CAppHost::Slot(int slot, EDocView view) const
{
    if (!m_frame || slot < 0)
        return nullptr;
    const std::vector<CDocViewWindow*> windows = m_frame->DocumentWindows(false);
    if (static_cast<size_t>(slot) >= windows.size() ||
        windows[static_cast<size_t>(slot)] == nullptr)
        return nullptr;
    CDocViewWindow* w = windows[static_cast<size_t>(slot)];
    EDocView kind;
    // kind is not initialised, so it may be compared only after DocView() has answered true.
    return w->DocView(kind) && kind == view ? w : nullptr;
}

bool CAppHost::GetViewState(int slot, EDocView view, CViewState& state)
{
    CDocViewWindow* w = Slot(slot, view);
    return w != nullptr && w->GetViewState(state);
}

void CAppHost::SetViewState(int slot, EDocView view, const CViewState& state)
{
    if (CDocViewWindow* w = Slot(slot, view))
        w->SetViewState(state);
}

void CAppHost::WordGridChanged(int row, bool scroll)
{
    if (m_frame)
        if (CWordGridWindow* grid = m_frame->TabView()->WordGrid())
            grid->WordGridChanged(row, scroll);
}

// ---------------------------------------------------------------------------
// Dictionary services

uint32_t CAppHost::GetDictionaryLCID()
{
    const int locale = m_app.Dictionaries().WordLocale();
    // without a dictionary or an import the words count as English
    return locale > 0 ? static_cast<uint32_t>(locale) : 1033u;
}

bool CAppHost::GetDictionaryFont(CFontRecord& font)
{
    // A fixed word locale goes before the dictionary, so the word list's font is used even when a
    // dictionary is there. With neither, font keeps what the caller put in it.
    CDictionaryServices& dict = m_app.Dictionaries();
    if (dict.FixedWordLocale() > 0)
        font = dict.WordListWordFont();
    else if (dict.HasDictionary())
        font = dict.WordFont();
    else
        return false;
    return true;
}

uint32_t CAppHost::GetWordLCID()
{
    return GetDictionaryLCID();
}

void CAppHost::ClearFixedLocales()
{
    m_app.Dictionaries().ClearFixedLocales();
}

// ---------------------------------------------------------------------------
// Profile and application

std::string CAppHost::GetLastFile()
{
    return m_app.GetLastFile();
}

void CAppHost::SetLastFile(const std::string& path)
{
    m_app.SetLastFile(path);
}

bool CAppHost::OpenDocumentFile(const std::string& path)
{
    return m_app.OpenDocumentFile(path);
}

// path goes both ways: it is the name offered first and takes the chosen one only on success.
// After the dialog is cancelled it is as it was.
bool CAppHost::ChooseSavePath(std::string& path)
{
    if (m_app.m_savePathHook)
        return m_app.m_savePathHook(path);
    const QString filter =
        CNText(eStrFileFilter) + QStringLiteral(";;") + CNText(eStrAllFilesFilter);
    QFileDialog dialog(Parent(), WithoutMnemonic(CNText(ID_FILE_SAVE_AS)),
                       QString::fromStdString(path), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets this one: puzzle becomes puzzle.cnq, while a name that
    // has a suffix keeps it.
    dialog.setDefaultSuffix(QStringLiteral("cnq"));
    // An accepted dialog without a file counts as cancelled, which keeps first() from being called
    // on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first().toStdString();
    return true;
}
