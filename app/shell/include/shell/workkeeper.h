// Keeps the user's work safe from one start to the next and through a crash:
// the word list in $XDG_DATA_HOME/Morvane/Crucinet/wordlist.txt (restored at
// start), the settings written to the settings store a moment after they
// change, and a recovery copy of a modified document in the folder
// recovery/ beside it (offered after a crash).
//
// Everything is written on the user-interface thread, atomically, and only
// after a change: while nothing changes no timer runs. Each program holds a
// lock on its own recovery copy, so a copy is offered only when the program
// that wrote it no longer runs.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "document/dochost.h"
#include "document/wordlist.h"

class QLockFile;
class QWidget;
class CCrucinetApp;
class CInputWatch;

class CWorkKeeper : public QObject, public CDocObserver, public CWordListObserver
{
    Q_OBJECT
public:
    explicit CWorkKeeper(CCrucinetApp& app);
    ~CWorkKeeper() override;

    // $XDG_DATA_HOME/Morvane/Crucinet (~/.local/share/... when unset).
    static QString KeptDirectory();
    static QString WordListFile();
    static QString RecoveryDirectory();

    // Start: the kept word list goes into the (empty) document list with its
    // locales and origin. A file that cannot be read is renamed with the
    // suffix ".damaged"; the message for the person is answered, to be shown
    // once the window is up (empty when all went well).
    QString RestoreWordList();
    // Start: offers the recovery copies of programs that no longer run, the
    // newest first; Yes restores the document (and answers true), No deletes
    // the copy.
    bool OfferRecovery();

    // ---- the document and its word list
    void ModifiedChanged(CCrucinetDoc& doc) override;
    void CrosswordChanged(CCrucinetDoc& doc, ECrosswordChange change) override;
    void RowsInserted(int, int) override { WordListChanged(); }
    void RowsRemoved(int, int) override { WordListChanged(); }
    void RowsChanged(int, int) override { WordListChanged(); }
    // Something a person did may have changed a setting: the settings are
    // read silently from the panes and written a moment later.
    void SettingsMayHaveChanged();
    // The main window's place and size are settings too.
    void WatchFrame(QWidget* frame);

    // Writes whatever waits for its timer now.
    void FlushNow();
    // Exit: everything pending is written; the recovery copy stays when the
    // document still has changes (the program was ended without asking),
    // otherwise it goes.
    void Finish();

    // Tests: the delays before writing (ms).
    void SetDelays(int wordListMs, int settingsMs, int documentMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WordListChanged();
    void DocumentChanged();
    void WriteWordList();
    void WriteSettings();
    void WriteRecovery();
    void RemoveRecovery();
    bool LockOwnCopy();
    void StatusMessage(const QString& text);

    CCrucinetApp& m_app;
    std::unique_ptr<CInputWatch> m_inputWatch;
    QTimer m_wordListTimer;
    QTimer m_settingsTimer;
    QTimer m_documentTimer;
    bool m_restoring = false;
    // what the store holds already, so an unchanged state is not written
    QByteArray m_lastRecord;
    QByteArray m_lastState;
    QByteArray m_lastGeometry;
    // this program's recovery copy and its lock
    QString m_copyPath;
    std::unique_ptr<QLockFile> m_lock;
    bool m_copyWritten = false;
};
