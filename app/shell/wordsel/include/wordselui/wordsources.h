// What the three word selection panes and the dictionaries page share: the
// current dictionary, the word selection, the document whose word list they
// fill, the texts, the flag pictures, and the pronunciations with their
// player. It turns the word selection's questions and progress into message
// boxes and a progress dialog, and reopens the dictionary when one is chosen.
#pragma once

#include "voicenet/pronunciation.h"
#include "voiceplay/soundplayer.h"
#include "wordsel/wordselection.h"
#include "wordselui/flagpictures.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class CCrucinetDoc;
class CDictionaryServices;
class CLangPack;
class CProfile;
class QProgressDialog;
class QWidget;

class CWordSources : public QObject, public CWordListSink
{
    Q_OBJECT
public:
    // Everything given must outlive this object.
    CWordSources(CDictionaryServices& services, CWordSelection& selection, const CLangPack& pack,
                 CProfile& profile, QObject* parent = nullptr);
    ~CWordSources() override;

    CDictionaryServices& Services() { return m_services; }
    CWordSelection& Selection() { return m_selection; }
    const CLangPack& Pack() const { return m_pack; }
    CProfile& Profile() { return m_profile; }
    CFlagPictures& Flags() { return m_flags; }
    void SetFlagDirectory(const QString& directory) { m_flags = CFlagPictures(directory); }

    // The document whose word list the panes fill (null: adds do nothing).
    void SetDocument(CCrucinetDoc* document) { m_document = document; }
    CCrucinetDoc* Document() const { return m_document; }
    // Parent of the questions, messages and the progress dialog.
    void SetDialogParent(QWidget* parent) { m_dialogParent = parent; }

    // A numbered text of the language pack.
    QString Text(unsigned id) const;
    QString DialogText(unsigned dialog, unsigned control = 0) const;

    // Makes catalog index the current dictionary (reopened even when it is
    // the current one) and sends DictionaryChanged. A pending pronunciation
    // is dropped by every change of the dictionary, also one made on the
    // services directly.
    void SelectDictionary(int index);

    // "ThemesORWords": 0 themes, 1 words; 1 when the dictionary has no themes.
    int ThemesOrWords() const;
    void SetThemesOrWords(int value);

    // Plays the pronunciation of a headword (word code page), with the wait
    // cursor while it is fetched; a request while a fetch is pending is
    // ignored. One message tells a failure.
    void PlayPronunciation(const std::string& headword);
    CPronunciation& Pronunciation() { return m_pronunciation; }
    CSoundPlayer& Player();

    // Message boxes of the panes (overridable for tests).
    std::function<bool(const QString&)> m_askYesNo;
    std::function<void(const QString&)> m_tell;

    // ---- CWordListSink
    bool AskEmptyWordList() override;
    void ClearWordList() override;
    void AddWord(const std::string& word, const std::string& puzzleword,
                 const std::string& description) override;
    void BeginProgress(std::uint32_t total) override;
    void StepProgress(std::uint32_t done) override;
    void EndProgress() override;

signals:
    // After the current dictionary was reopened: panes refill themselves.
    void DictionaryChanged();
    // The themes pane (true) or the words pane is to be shown expanded.
    void ShowThemesPane(bool themes);
    // The sound of a headword is being played (for tests).
    void Playing(const QByteArray& wave);

private:
    // The voice source is going: abort its download, stop the sound.
    void DropPronunciation();
    void OnSoundReady(const QByteArray& wave);
    void OnSoundFailed(EFetchFailure failure, const QString& detail);
    void EndWaitCursor();

    CDictionaryServices& m_services;
    CWordSelection& m_selection;
    const CLangPack& m_pack;
    CProfile& m_profile;
    CFlagPictures m_flags;
    CCrucinetDoc* m_document = nullptr;
    QPointer<QWidget> m_dialogParent;
    CPronunciation m_pronunciation;
    std::unique_ptr<CSoundPlayer> m_player;
    bool m_waitCursor = false;
    std::unique_ptr<QProgressDialog> m_progress;
    std::uint32_t m_progressTotal = 0;
};
