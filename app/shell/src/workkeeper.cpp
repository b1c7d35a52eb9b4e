#include "shell/workkeeper.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStatusBar>
#include <algorithm>
#include <string>

#include "dict/services.h"
#include "document/crucinetdoc.h"
#include "document/keptwordlist.h"
#include "inputwatch.h"
#include "shell/appprompts.h"
#include "shell/crucinetapp.h"
#include "shell/mainframe.h"
#include "shell/texts.h"
#include "wordsel/wordselection.h"

namespace
{

constexpr int kWordListDelayMs = 1000;
constexpr int kSettingsDelayMs = 1000;
constexpr int kDocumentDelayMs = 3000;
const QByteArray kRecoveryTag = QByteArrayLiteral("Crucinet recovery 1\n");
const QString kCopySuffix = QStringLiteral(".cnr");

// The largest recovery copy read back: far above any document of a box of
// 50 x 50 x 50 cells.
constexpr qint64 kMaxRecoveryBytes = 1024LL * 1024 * 1024;

bool WriteAtomically(const QString& path, const QByteArray& bytes, QString& error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

// Renames a file that cannot be read to a free name ending in ".damaged";
// answers the new name (empty when even that failed).
QString SetAside(const QString& path)
{
    QString target = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(target) && n < 1000; ++n)
        target = path + QStringLiteral(".%1.damaged").arg(n);
    return QFile::rename(path, target) ? target : QString();
}

// A recovery copy: the tag, the length of the original path, the path, and
// the document file's bytes.
bool ParseRecovery(const QByteArray& bytes, QString& path, std::string& document)
{
    if (!bytes.startsWith(kRecoveryTag))
        return false;
    qsizetype at = kRecoveryTag.size();
    const qsizetype end = bytes.indexOf('\n', at);
    if (end < 0 || end - at > 10)
        return false;
    bool ok = false;
    const qlonglong length = bytes.mid(at, end - at).toLongLong(&ok);
    at = end + 1;
    if (!ok || length < 0 || length >= bytes.size() - at || bytes[at + length] != '\n')
        return false;
    path = QString::fromUtf8(bytes.mid(at, length));
    at += length + 1;
    document.assign(bytes.constData() + at, static_cast<size_t>(bytes.size() - at));
    return !document.empty();
}

} // namespace

CWorkKeeper::CWorkKeeper(CCrucinetApp& app) : m_app(app)
{
    for (QTimer* timer : {&m_wordListTimer, &m_settingsTimer, &m_documentTimer})
        timer->setSingleShot(true);
    SetDelays(kWordListDelayMs, kSettingsDelayMs, kDocumentDelayMs);
    connect(&m_wordListTimer, &QTimer::timeout, this, &CWorkKeeper::WriteWordList);
    connect(&m_settingsTimer, &QTimer::timeout, this, &CWorkKeeper::WriteSettings);
    connect(&m_documentTimer, &QTimer::timeout, this, &CWorkKeeper::WriteRecovery);
    // The moments a person may have changed a setting: a field left, a key
    // or button let go (a spin step, Apply, OK, a colour or font chosen, a
    // bar dropped), the wheel over a field.
    m_inputWatch = std::make_unique<CInputWatch>([this] { SettingsMayHaveChanged(); }, nullptr);
    if (CCrucinetDoc* doc = m_app.GetDocument())
    {
        doc->AddObserver(this);
        doc->WordList().AddObserver(this);
    }
}

CWorkKeeper::~CWorkKeeper()
{
    if (CCrucinetDoc* doc = m_app.GetDocument())
    {
        doc->WordList().RemoveObserver(this);
        doc->RemoveObserver(this);
    }
}

void CWorkKeeper::SetDelays(int wordListMs, int settingsMs, int documentMs)
{
    m_wordListTimer.setInterval(wordListMs);
    m_settingsTimer.setInterval(settingsMs);
    m_documentTimer.setInterval(documentMs);
}

QString CWorkKeeper::KeptDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Morvane/Crucinet");
}

QString CWorkKeeper::WordListFile()
{
    return KeptDirectory() + QStringLiteral("/wordlist.txt");
}

QString CWorkKeeper::RecoveryDirectory()
{
    return KeptDirectory() + QStringLiteral("/recovery");
}

void CWorkKeeper::StatusMessage(const QString& text)
{
    if (CMainFrame* frame = m_app.MainFrame())
        frame->statusBar()->showMessage(text, 10000);
}

// ---------------------------------------------------------------------------
// The word list

QString CWorkKeeper::RestoreWordList()
{
    CCrucinetDoc* doc = m_app.GetDocument();
    QFile file(WordListFile());
    if (doc == nullptr || !file.exists())
        return QString();
    QString why;
    CKeptWordList list;
    if (!file.open(QIODevice::ReadOnly))
        why = file.errorString();
    else if (file.size() > static_cast<qint64>(kMaxKeptWordListBytes))
        why = QStringLiteral("the file is too large");
    else
    {
        const QByteArray bytes = file.readAll();
        std::string error;
        if (!DecodeKeptWordList(
                std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), list,
                error))
            why = QString::fromStdString(error);
    }
    file.close();
    if (!why.isEmpty())
    {
        // kept aside, so the next write does not destroy what may be saved
        const QString aside = SetAside(WordListFile());
        return CNText(eStrKeptListDamaged)
            .arg(why, aside.isEmpty() ? WordListFile() : QDir::toNativeSeparators(aside));
    }

    m_restoring = true;
    std::vector<CImportRow> rows;
    rows.reserve(list.m_rows.size());
    for (CKeptWordRow& row : list.m_rows)
        rows.push_back(
            {std::move(row.m_word), std::move(row.m_puzzleword), std::move(row.m_description)});
    doc->WordList().Append(rows);
    m_restoring = false;
    CDictionaryServices& dictionaries = m_app.Dictionaries();
    if (!list.m_rows.empty())
        dictionaries.SetFixedLocales(list.m_wordLocale, list.m_translationLocale);
    // the origin by its name: the catalog may have changed since
    int origin = -1;
    for (int i = 0; i < dictionaries.CatalogCount() && !list.m_originName.empty(); ++i)
        if (dictionaries.CatalogName(i) == list.m_originName)
            origin = i;
    m_app.WordSelection().SetOrigin(list.m_rows.empty() ? -1 : origin);
    return QString();
}

void CWorkKeeper::WriteWordList()
{
    m_wordListTimer.stop();
    const CCrucinetDoc* doc = m_app.GetDocument();
    if (doc == nullptr)
        return;
    CKeptWordList list;
    const CWordList& words = doc->WordList();
    list.m_rows.reserve(static_cast<size_t>(words.Count()));
    for (int row = 0; row < words.Count(); ++row)
        list.m_rows.push_back({words.Word(row), words.Puzzleword(row), words.Description(row)});
    CDictionaryServices& dictionaries = m_app.Dictionaries();
    list.m_wordLocale = std::max(0, dictionaries.FixedWordLocale());
    list.m_translationLocale = std::max(0, dictionaries.FixedTranslationLocale());
    const int origin = m_app.WordSelection().Origin();
    if (origin >= 0 && origin < dictionaries.CatalogCount())
    {
        list.m_origin = origin;
        list.m_originName = dictionaries.CatalogName(origin);
    }
    const std::string bytes = EncodeKeptWordList(list);
    QString error;
    if (!WriteAtomically(WordListFile(),
                         QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), error))
        StatusMessage(CNText(eStrKeptListNotWritten).arg(error));
}

// ---------------------------------------------------------------------------
// Changes

void CWorkKeeper::WordListChanged()
{
    // Not restarted by later changes: a stream of typing is written at
    // least once per delay.
    if (!m_restoring && !m_wordListTimer.isActive())
        m_wordListTimer.start();
}

void CWorkKeeper::ModifiedChanged(CCrucinetDoc&)
{
    DocumentChanged();
}

void CWorkKeeper::CrosswordChanged(CCrucinetDoc&, ECrosswordChange change)
{
    // a new crossword brings the fonts of its language
    if (change == eCrosswordFromRun || change == eCrosswordLoaded)
        SettingsMayHaveChanged();
}

void CWorkKeeper::DocumentChanged()
{
    CCrucinetDoc* doc = m_app.GetDocument();
    if (m_restoring || doc == nullptr)
        return;
    // Saved or given up: the copy goes at once, so a crash right after a
    // save does not offer what is safe already.
    if (!doc->IsModified())
    {
        m_documentTimer.stop();
        RemoveRecovery();
        return;
    }
    if (!m_documentTimer.isActive())
        m_documentTimer.start();
}

void CWorkKeeper::SettingsMayHaveChanged()
{
    if (!m_settingsTimer.isActive())
        m_settingsTimer.start();
}

void CWorkKeeper::WatchFrame(QWidget* frame)
{
    if (frame != nullptr)
        frame->installEventFilter(this);
}

bool CWorkKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        SettingsMayHaveChanged();
    return QObject::eventFilter(watched, event);
}

void CWorkKeeper::WriteSettings()
{
    m_settingsTimer.stop();
    CMainFrame* frame = m_app.MainFrame();
    CCrucinetDoc* doc = m_app.GetDocument();
    // the panes' values as closing reads them: never refused, never asked
    if (frame != nullptr && doc != nullptr && !doc->Busy())
        frame->ReadSettings(m_app.Settings().m_document.m_generation, true);
    const QByteArray record = m_app.SettingsRecordBytes();
    bool written = false;
    if (record != m_lastRecord)
    {
        m_app.SaveSettingsRecord();
        m_lastRecord = record;
        written = true;
    }
    if (frame != nullptr && frame->isVisible())
    {
        const QByteArray state = frame->saveState();
        const QByteArray geometry = frame->saveGeometry();
        if (state != m_lastState || geometry != m_lastGeometry)
        {
            frame->SaveWorkspace();
            m_lastState = state;
            m_lastGeometry = geometry;
            written = true;
        }
    }
    if (written)
        m_app.Profile().Flush();
}

// ---------------------------------------------------------------------------
// Recovery copies

bool CWorkKeeper::LockOwnCopy()
{
    if (m_lock && m_lock->isLocked())
        return true;
    if (!QDir().mkpath(RecoveryDirectory()))
        return false;
    if (m_copyPath.isEmpty())
        m_copyPath = RecoveryDirectory() +
                     QStringLiteral("/%1-%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QDateTime::currentMSecsSinceEpoch()) +
                     kCopySuffix;
    m_lock = std::make_unique<QLockFile>(m_copyPath + QStringLiteral(".lock"));
    // only a program that no longer runs leaves a lock that may be taken
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}

void CWorkKeeper::WriteRecovery()
{
    m_documentTimer.stop();
    CCrucinetDoc* doc = m_app.GetDocument();
    if (doc == nullptr || !doc->IsModified())
    {
        RemoveRecovery();
        return;
    }
    std::string bytes;
    if (!doc->SaveToBytes(bytes))
    {
        // nothing to keep: a run under way hands its crossword over later
        if (doc->GetCrossword() == nullptr && !doc->Busy())
            RemoveRecovery();
        return;
    }
    if (!LockOwnCopy())
        return;
    const QByteArray path = QByteArray::fromStdString(doc->GetPathName());
    QByteArray content = kRecoveryTag;
    content += QByteArray::number(path.size()) + '\n' + path + '\n';
    content.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString error;
    if (WriteAtomically(m_copyPath, content, error))
        m_copyWritten = true;
    else
        StatusMessage(CNText(eStrRecoveryNotWritten).arg(error));
}

void CWorkKeeper::RemoveRecovery()
{
    if (m_copyWritten)
        QFile::remove(m_copyPath);
    m_copyWritten = false;
    if (m_lock)
        m_lock->unlock();
}

bool CWorkKeeper::OfferRecovery()
{
    CCrucinetDoc* doc = m_app.GetDocument();
    QDir dir(RecoveryDirectory());
    if (doc == nullptr || !dir.exists())
        return false;
    const QFileInfoList copies =
        dir.entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& copy : copies)
    {
        const QString path = copy.absoluteFilePath();
        QLockFile lock(path + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue; // its program still runs: neither offered nor deleted

        QFile file(path);
        QString original;
        std::string document;
        bool sound = file.size() <= kMaxRecoveryBytes && file.open(QIODevice::ReadOnly) &&
                     ParseRecovery(file.readAll(), original, document);
        file.close();
        const QString name =
            original.isEmpty() ? CNText(eStrUntitled) : QDir::toNativeSeparators(original);
        if (sound)
        {
            const EMsgAnswer answer = m_app.Prompts().MessageText(
                eStrRecoveryQuestion, eMsgYesNo, CNText(eStrRecoveryQuestion).arg(name));
            if (m_app.IsTerminating())
                return false; // ended while asking: the copy stays for the next start
            if (answer != eAnswerYes)
            {
                QFile::remove(path);
                continue;
            }
            std::string error;
            if (doc->OpenFromBytes(document, original.toStdString(), error))
            {
                QFile::remove(path);
                lock.unlock();
                // the restored changes are this program's to keep from now on
                WriteRecovery();
                return true;
            }
        }
        const QString aside = SetAside(path);
        m_app.Prompts().MessageText(eStrRecoveryFailed, eMsgOk,
                                    CNText(eStrRecoveryFailed)
                                        .arg(name, aside.isEmpty()
                                                       ? QDir::toNativeSeparators(path)
                                                       : QDir::toNativeSeparators(aside)));
    }
    return false;
}

// ---------------------------------------------------------------------------
// Exit

void CWorkKeeper::FlushNow()
{
    if (m_wordListTimer.isActive())
        WriteWordList();
    if (m_documentTimer.isActive())
        WriteRecovery();
    if (m_settingsTimer.isActive())
        WriteSettings();
}

void CWorkKeeper::Finish()
{
    if (m_wordListTimer.isActive())
        WriteWordList();
    m_settingsTimer.stop();
    // A document that still has changes was not discarded by a person:
    // keep it (the program was ended from outside). Otherwise nothing waits.
    WriteRecovery();
    m_lock.reset(); // the copy stays for the next start, unlocked
}
