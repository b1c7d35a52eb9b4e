/*
 * Moves word lists between text files and the word list model. An import reads the file, refuses
 * what its form or size rules out, asks for the two languages, parses the text on a second thread
 * while a progress window runs, and then appends the rows to the model as one undo step. It may
 * end with an offer to derive puzzlewords for the new rows. Saving goes the other way: the whole
 * list is turned into bytes in memory first, and a file is written only if that succeeds.
 */
#include "shell/wordlist/wordlistimport.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTimer>
#include <atomic>
#include <thread>

#include "document/crucinetdoc.h"
#include "lang/stringids.h"
#include "shell/texts.h"
#include "shell/wordlist/wordlistdialogs.h"
#include "shell/wordlist/wordlistmodel.h"
#include "shell/wordlist/wordliststrings.h"
#include "wordlist/textexport.h"

namespace
{

// Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor does
// it on every way out of the scope, and copying is barred because a copy would restore twice.
class CWaitCursor
{
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

} // namespace

CWordListImport::CWordListImport(CWordListModel& model, QWidget* parent)
    : m_model(model), m_parent(parent)
{
}

// Returns the number of rows read, or 0 when the file cannot be read, is refused or the import is
// cancelled. In those cases the model is not touched.
int CWordListImport::ImportFile(const QString& path)
{
    CWordListContext& context = m_model.Context();
    const auto say = [&context](unsigned id, const QString& text)
    { context.Message(id, text, eMsgOk); };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        say(eStrImportCannotRead, CNText(eStrImportCannotRead));
        return 0;
    }
    const auto tell = [&say](const CImportVerdict& verdict)
    {
        for (const CImportMessage& message : verdict.m_messages)
            say(message.m_id, CNTextF(message.m_id, message.m_values));
    };
    // read at most one byte more than allowed, so a long file is known
    const QByteArray bytes = file.read(static_cast<qint64>(kMaxImportBytes) + 1);
    // This is a view into bytes, not a copy, and the reader thread works on it. bytes therefore
    // has to live until the thread is joined.
    const std::string_view text(bytes.constData(), static_cast<size_t>(bytes.size()));

    // what the first lines and the size show is refused before the language
    // is asked
    m_found = DetectImportForm(text);
    const CImportVerdict early = ImportVerdict(m_found);
    if (early.m_refused)
    {
        tell(early);
        return 0;
    }

    // Cancel keeps English for both languages.
    uint32_t wordLocale = 1033;
    uint32_t translationLocale = 1033;
    // A callback in m_askLanguages takes the place of the dialog. If it returns false, both
    // locales stay 1033 and the import goes on.
    if (m_askLanguages)
    {
        uint32_t w = 1033, t = 1033;
        if (m_askLanguages(w, t))
        {
            wordLocale = w;
            translationLocale = t;
        }
    }
    else
    {
        CImportLanguageDlg dialog(m_parent);
        dialog.SetFoundForm(FoundFormText(m_found));
        dialog.exec();
        wordLocale = dialog.WordLocale();
        translationLocale = dialog.TranslationLocale();
    }

    // the reading runs on a thread of its own; this thread keeps the
    // progress window alive and passes Cancel on
    CImportResult result;
    // Both threads use these two, so they are atomic. result is a plain object: the reader writes
    // it, and this thread looks at it only after the join.
    std::atomic<int> done{0};
    std::atomic<bool> cancel{false};
    QEventLoop loop;
    {
        CWaitCursor wait;
        QProgressDialog progress(CNText(eStrImportProgress), CNText(eStrCancel), 0, 100, m_parent);
        progress.setObjectName(QStringLiteral("ImportProgress"));
        progress.setWindowTitle(CNText(eStrImportProgress));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(m_progressDelay);
        // With auto reset on, the window would reset itself on reaching 100 although the reader
        // may still be busy.
        progress.setAutoReset(false);
        progress.setValue(0);
        std::atomic<int> total{0};
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, &progress,
                         [&]
                         {
                             // total is 0 until the reader first reports, so the test also
                             // prevents a division by zero. 150 of 600 gives 25. The factor is a
                             // long long because 100 times 30000000 no longer fits an int.
                             const int all = total.load();
                             if (all > 0)
                                 progress.setValue(static_cast<int>(100LL * done.load() / all));
                             if (progress.wasCanceled())
                                 cancel = true;
                         });
        QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&] { cancel = true; });
        if (m_progressHook)
            m_progressHook(progress);
        std::thread reader(
            [&]
            {
                // A locale of 0, from a language without one, is read as 1033 here. The 0 itself
                // still goes to AppendRows below.
                result = ImportWordListText(
                    text, wordLocale == 0 ? 1033u : wordLocale,
                    [&](int d, int all)
                    {
                        total.store(all, std::memory_order_relaxed);
                        done.store(d, std::memory_order_relaxed);
                    },
                    &cancel);
                // The quit is queued to the thread that owns the loop. If the reader finishes
                // before loop.exec starts, the event waits and is handled inside the loop; a
                // direct call at that moment would be lost and the loop would not end.
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            });
        poll.start();
        loop.exec();
        // The thread holds references to locals of this function, so it must have ended before
        // they go out of scope and before result is read.
        reader.join();
        // Cancel may have been pressed after the reader last looked at the flag. The finished
        // result is then dropped all the same.
        if (progress.wasCanceled())
            result.cancelled = true;
    }

    if (result.cancelled)
        return 0;
    const CImportVerdict verdict = ImportVerdict(result);
    if (verdict.m_refused)
    {
        tell(verdict);
        return 0;
    }
    // Counted now, because the next statement moves the rows away.
    const int rows = static_cast<int>(result.rows.size());
    m_model.AppendRows(std::move(result.rows),
                       {static_cast<int>(wordLocale), static_cast<int>(translationLocale)});
    // the lines left out, before the closing message that counts the rows
    tell(verdict);

    // the message counts the data rows; the header line is no row
    const QString read = CNTextF(eStrImportDone, {rows});
    // Deriving is not offered when the file brought its own puzzlewords or when there are no rows
    // to work on.
    if (result.HasPuzzlewordColumn() || rows == 0)
    {
        say(eStrImportDone, read);
        return rows;
    }
    // The callback gets just the count, which is enough because the new rows now stand at the end
    // of the list.
    if (context.Message(eStrImportDerive, read + QLatin1Char(' ') + CNText(eStrImportDerive),
                        eMsgYesNo) == eAnswerYes &&
        m_derive)
        m_derive(rows);
    return rows;
}

QString CWordListImport::FoundFormText(const CImportForm& found)
{
    return CNText(eStrImportFormFound)
        .arg(CNText(ImportFormName(found.form)),
             CNText(ImportEncodingName(found.utf8, found.ascii)));
}

// Returns true only after the file is committed. Every failure shows one message first.
bool CWordListImport::SaveFile(const QString& path)
{
    CWordListContext& context = m_model.Context();
    CCrucinetDoc& doc = context.Doc();
    std::string out;
    const CExportResult written = ExportWordListText(
        m_model.ListRows(),
        [&doc](int i, CImportRow& row)
        {
            row.word = doc.WordList().Word(i);
            row.puzzleword = doc.WordList().Puzzleword(i);
            row.description = doc.WordList().Description(i);
        },
        context.WordCodePage(), context.TranslationCodePage(), out);
    if (written.status != EExportStatus::eWritten)
    {
        const unsigned id = written.status == EExportStatus::eBadCharacter ? eStrSaveRefusedChar
                                                                           : eStrSaveRefusedCode;
        // The column names have consecutive string ids starting at eStrColumnWord, so the column
        // number serves as the offset.
        const QString column = CNText(eStrColumnWord + static_cast<unsigned>(written.column));
        context.Message(id, CNText(id).arg(written.row).arg(column), eMsgOk);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target in commit. An open or write
    // that fails, or a short write, leaves a file already at that path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(out.data(), static_cast<qint64>(out.size())) !=
            static_cast<qint64>(out.size()) ||
        !file.commit())
    {
        context.Message(eStrSaveFailed, CNText(eStrSaveFailed).arg(file.errorString()), eMsgOk);
        return false;
    }
    return true;
}
