/*
 * Connects the panes with the dictionary services, the word selection, the settings, the document
 * and the sound player. A change of dictionary runs through SelectDictionary: the closing handler
 * first drops any pronunciation, then DictionaryChanged makes the panes reload. A pronunciation
 * runs from PlayPronunciation to either OnSoundReady or OnSoundFailed, with a wait cursor while it
 * is fetched. The class also gives the selection its way to ask questions, fill the word list and
 * show progress. Wait cursors are stacked by Qt, so each one set here has to be taken off once.
 */
#include "wordselui/wordsources.h"

#include "dict/services.h"
#include "document/crucinetdoc.h"
#include "lang/langpack.h"
#include "lang/stringids.h"
#include "profile/profile.h"
#include "wordselui/wordselstrings.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>

#include <climits>

// The speaker picture lives in this static library's resources.
static void InitWordSelResources()
{
    Q_INIT_RESOURCE(wordsel);
}

namespace
{

// The text of a pronunciation failure.
unsigned FailureText(EFetchFailure failure)
{
    switch (failure)
    {
    case EFetchFailure::eBadAddress:
        return eStrVoiceBadAddress;
    case EFetchFailure::eNetwork:
        return eStrVoiceUnreachable;
    case EFetchFailure::eStatus:
        return eStrVoiceNoSound;
    case EFetchFailure::eNoLength:
        return eStrVoiceNoLength;
    case EFetchFailure::eTooLarge:
        return eStrVoiceTooLarge;
    case EFetchFailure::eTimeout:
        return eStrVoiceTimeout;
    case EFetchFailure::eTruncated:
        return eStrVoiceCutShort;
    case EFetchFailure::eNotSound:
    case EFetchFailure::eNone:
        break;
    }
    return eStrVoiceNotWave;
}

} // namespace

CWordSources::CWordSources(CDictionaryServices& services, CWordSelection& selection,
                           const CLangPack& pack, CProfile& profile, QObject* parent)
    : QObject(parent), m_services(services), m_selection(selection), m_pack(pack),
      m_profile(profile), m_flags(CFlagPictures::DefaultDirectory())
{
    InitWordSelResources();
    // The parent window is read when the question is asked, not when this function is made, so
    // m_dialogParent may be set later.
    m_askYesNo = [this](const QString& text)
    {
        return QMessageBox::question(m_dialogParent, QApplication::applicationDisplayName(), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    m_tell = [this](const QString& text)
    { QMessageBox::warning(m_dialogParent, QApplication::applicationDisplayName(), text); };
    connect(&m_pronunciation, &CPronunciation::SoundReady, this, &CWordSources::OnSoundReady);
    connect(&m_pronunciation, &CPronunciation::Failed, this, &CWordSources::OnSoundFailed);
    // Whoever changes the dictionary (a pane, the dictionaries page, the
    // quick-start dialog, the settings read at start), its voice source goes
    // with it: a download still running must not land in it.
    m_services.SetClosingHandler([this] { DropPronunciation(); });
}

CWordSources::~CWordSources()
{
    // The handler holds this object's address, so it is removed before the object goes.
    m_services.SetClosingHandler({});
    m_pronunciation.DictionaryChanged();
    EndWaitCursor();
}

QString CWordSources::Text(unsigned id) const
{
    return QString::fromStdString(m_pack.GetString(id));
}

QString CWordSources::DialogText(unsigned dialog, unsigned control) const
{
    return QString::fromStdString(m_pack.GetDialogText(dialog, control));
}

// The player is created for the first sound. Callers that just want silence test m_player instead,
// so that stopping does not create one.
CSoundPlayer& CWordSources::Player()
{
    if (!m_player)
    {
        m_player = std::make_unique<CSoundPlayer>();
        connect(m_player.get(), &CSoundPlayer::Error, this,
                [this](const QString& text)
                {
                    m_tell(Text(eStrVoiceCannotPlay) + QLatin1Char('\n') + Text(eStrVoiceNoDevice) +
                           QLatin1Char(' ') + text);
                });
    }
    return *m_player;
}

void CWordSources::SelectDictionary(int index)
{
    // the closing handler drops a pending pronunciation of the old one
    m_services.SelectDictionary(index);
    emit DictionaryChanged();
}

// Ends the wait cursor itself, so that the cursor does not depend on a SoundReady or Failed signal
// still to come.
void CWordSources::DropPronunciation()
{
    m_pronunciation.DictionaryChanged();
    EndWaitCursor();
    if (m_player)
        m_player->Stop();
}

// Gives 0 for themes and 1 for all words. Without themes the answer is 1 and the setting is not
// read. A missing setting counts as 0, and any other number than 0 as 1: a stored 5 gives 1.
int CWordSources::ThemesOrWords() const
{
    if (!m_services.HasThemes())
        return 1;
    return m_profile.GetInt(QStringLiteral("Settings"), QStringLiteral("ThemesORWords"), 0, INT_MIN,
                            INT_MAX) == 0
               ? 0
               : 1;
}

void CWordSources::SetThemesOrWords(int value)
{
    m_profile.WriteInt(QStringLiteral("Settings"), QStringLiteral("ThemesORWords"), value);
    emit ShowThemesPane(value == 0);
}

// A request is ignored while another is being fetched, when there is no voice source, or when the
// headword has no recording, which a result of 0 or less tells.
void CWordSources::PlayPronunciation(const std::string& headword)
{
    CVoiceSource* voice = m_services.Voice();
    if (voice == nullptr || headword.empty() || m_pronunciation.IsFetching())
        return;
    const long long r = voice->FindPronunciation(headword);
    if (r <= 0)
        return;
    if (m_player)
        m_player->Stop();
    const CPronunciation::EPlay result = m_pronunciation.Play(voice, static_cast<std::uint32_t>(r));
    if (result == CPronunciation::ePlayFetching && !m_waitCursor)
    {
        // m_waitCursor records that this cursor is ours, so EndWaitCursor can be called on any
        // path and takes it off at most once.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursor = true;
    }
}

void CWordSources::EndWaitCursor()
{
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
    m_waitCursor = false;
}

void CWordSources::OnSoundReady(const QByteArray& wave)
{
    EndWaitCursor();
    emit Playing(wave);
    Player().Play(wave);
}

void CWordSources::OnSoundFailed(EFetchFailure failure, const QString& detail)
{
    // The cursor must be restored before m_tell, since the message box waits for the user.
    EndWaitCursor();
    QString text = Text(eStrVoiceCannotPlay) + QLatin1Char('\n') + Text(FailureText(failure));
    if (!detail.isEmpty())
        text += QStringLiteral(" (") + detail + QLatin1Char(')');
    m_tell(text);
}

bool CWordSources::AskEmptyWordList()
{
    return m_askYesNo(Text(eStrOtherDictionary));
}

// Without a document, clearing and adding words do nothing.
void CWordSources::ClearWordList()
{
    if (m_document != nullptr)
        m_document->WordList().Clear();
}

void CWordSources::AddWord(const std::string& word, const std::string& puzzleword,
                           const std::string& description)
{
    if (m_document != nullptr)
        m_document->WordList().Append(word, puzzleword, description);
}

// Must be paired with EndProgress, which takes off the cursor set here. This cursor is separate
// from the one m_waitCursor tracks.
void CWordSources::BeginProgress(std::uint32_t total)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_progressTotal = total;
    m_progress = std::make_unique<QProgressDialog>(m_dialogParent);
    m_progress->setWindowTitle(Text(eStrRandomWordsProgress));
    m_progress->setLabelText(Text(eStrRandomWordsProgress));
    // No cancel button, as nothing here would pass a cancel on to the work being done.
    m_progress->setCancelButton(nullptr);
    auto* bar = new QProgressBar;
    bar->setFormat(QStringLiteral("%p%"));
    m_progress->setBar(bar);
    m_progress->setRange(0, 100);
    // Work expected to end within 300 ms shows no dialog.
    m_progress->setMinimumDuration(300);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->setValue(0);
}

void CWordSources::StepProgress(std::uint32_t done)
{
    if (!m_progress || m_progressTotal == 0)
        return;
    // The product is made in 64 bits, as 100 times 50,000,000 would not fit in 32. The dialog is
    // updated when the whole percent changes: with a total of 300, step 2 is still 0 and step 3
    // gives 1.
    const int percent = static_cast<int>(100ull * done / m_progressTotal);
    if (percent != m_progress->value())
        m_progress->setValue(percent);
}

void CWordSources::EndProgress()
{
    m_progress.reset();
    QApplication::restoreOverrideCursor();
}
