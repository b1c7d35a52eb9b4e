// Print, Print Preview and Export in the running program: the commands
// follow the crossword, the export dialog writes the chosen format and keeps
// the folder, failures are told and leave nothing behind, the printed and
// previewed pages carry the answer key only when asked.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "appfixture.h"
#include "document/crucinetdoc.h"
#include "shell/commands.h"
#include "shell/crucinetapp.h"
#include "shell/exportdlg.h"
#include "shell/mainframe.h"
#include "shell/printexport.h"
#include "shell/texts.h"

namespace
{

// Gives at most the first n bytes, fewer when the file is shorter, and an empty array when it
// cannot be opened. Asking for 2 bytes of a file that holds "x" therefore also shows that nothing
// was appended to it.
QByteArray Head(const QString& path, int n)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(n) : QByteArray();
}

// A name put into the file box as if typed (its extension picks the format).
void Type(CExportDlg& dialog, const QString& path)
{
    // QLineEdit::setText does not emit textEdited, so the signal is sent by hand; a dialog
    // listening for edits would otherwise miss the new name.
    dialog.PathEdit()->setText(path);
    emit dialog.PathEdit()->textEdited(path);
}

} // namespace

// The tests share one running program: initTestCase starts it and makes its crossword, init
// empties the list of messages before each test, and cleanupTestCase ends the program. Folder,
// format and hooks set by one test therefore last into the next, and ExportWith installs its own
// dialog hook on every call.
class PrintExportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void commandsNeedACrossword();
    void exportThroughTheDialog_data();
    void exportThroughTheDialog();
    void exportFailuresAreTold();
    void printAndPreviewWithAnswerKey();
    void screenshots();

private:
    // Runs Export with the dialog set up by choose, then accepted.
    bool ExportWith(const std::function<void(CExportDlg&)>& choose);

    std::unique_ptr<CAppFixture> m_app;
    // Messages in the order they were told, from two sources: CPrintExport's are recorded with a
    // leading "!" when they are warnings, the export dialog's without a mark.
    QStringList m_told;
};

CRUCINET_TEST_SUITE(PrintExportTest);

void PrintExportTest::initTestCase()
{
    m_app = std::make_unique<CAppFixture>();
    QVERIFY(m_app->Start());
    CPrintExport& pe = m_app->Frame().PrintExport();
    // This has to be asked before MakeCrossword, because the shared program keeps its crossword
    // for the rest of the suite.
    QVERIFY(!pe.CanRun());
    QVERIFY(m_app->MakeCrossword(0));
    pe.m_tell = [this](const QString& text, bool warning)
    { m_told << (warning ? QStringLiteral("!") : QString()) + text; };
}

void PrintExportTest::cleanupTestCase()
{
    m_app.reset();
}

void PrintExportTest::init()
{
    FailOnBadConnections();
    m_told.clear();
}

// Replaces the running of the dialog by a hook: the export command hands its dialog over, choose
// fills it in, a click on Export submits it, and the hook's return value tells the command whether
// to go on. The result says whether the dialog was accepted, not whether a file was written.
bool PrintExportTest::ExportWith(const std::function<void(CExportDlg&)>& choose)
{
    bool accepted = false;
    m_app->Frame().PrintExport().m_runExportDialog = [&](CExportDlg& dialog)
    {
        // The replace question is answered with no, so a target that already exists keeps the
        // dialog from being accepted.
        dialog.m_askReplace = [](const QString&) { return false; };
        dialog.m_tell = [this](const QString& text) { m_told << text; };
        choose(dialog);
        QTest::mouseClick(dialog.ExportButton(), Qt::LeftButton);
        accepted = dialog.result() == QDialog::Accepted;
        return accepted;
    };
    // The hook runs inside this call. If the command stops before reaching the dialog, accepted
    // stays false.
    m_app->Frame().OnCommand(ID_FILE_EXPORT);
    return accepted;
}

void PrintExportTest::commandsNeedACrossword()
{
    CMainFrame& frame = m_app->Frame();
    frame.UpdateCommands();
    for (const int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_EXPORT})
        QVERIFY(frame.Commands().Action(id)->isEnabled());

    // A second program without a crossword, beside the shared one that has its own.
    CAppFixture empty;
    QVERIFY(empty.Start());
    empty.Frame().UpdateCommands();
    for (const int id : {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_EXPORT})
        QVERIFY(!empty.Frame().Commands().Action(id)->isEnabled());
    // and the command itself does nothing then
    bool asked = false;
    // The assignment both notes the call and gives the hook's result. OnCommand goes past the
    // disabled action, so this proves a check in the command itself.
    empty.Frame().PrintExport().m_runExportDialog = [&](CExportDlg&) { return asked = true; };
    empty.Frame().OnCommand(ID_FILE_EXPORT);
    QVERIFY(!asked);
}

void PrintExportTest::exportThroughTheDialog_data()
{
    QTest::addColumn<QString>("typed"); // the name typed into the file box
    QTest::addColumn<int>("format");    // the format then chosen, -1 none
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("head");
    QTest::newRow("pdf by its name") << "puzzle.pdf" << -1 << "puzzle.pdf" << QByteArray("%PDF");
    // The format chosen last wins over the typed extension: "puzzle.pdf" has to come out as
    // "puzzle.ipuz".
    QTest::newRow("ipuz by the box") << "puzzle.pdf" << static_cast<int>(EExportFormat::eIpuz)
                                     << "puzzle.ipuz" << QByteArray("{");
    QTest::newRow("png, name without extension")
        << "picture" << static_cast<int>(EExportFormat::ePng) << "picture.png"
        << QByteArray("\x89PNG");
    // The empty head marks the format whose signature does not stand at the start of the file; the
    // test then looks for it at offset 2.
    QTest::newRow("puz") << "across.puz" << -1 << "across.puz" << QByteArray();
    QTest::newRow("web page by the box") << "puzzle.pdf" << static_cast<int>(EExportFormat::eHtml)
                                         << "puzzle.html" << QByteArray("<!DOCTYPE html>");
    QTest::newRow("web page by its name")
        << "solve-me.html" << -1 << "solve-me.html" << QByteArray("<!DOCTYPE html>");
}

void PrintExportTest::exportThroughTheDialog()
{
    QFETCH(QString, typed);
    QFETCH(int, format);
    QFETCH(QString, written);
    QFETCH(QByteArray, head);
    const QString folder = m_app->TempPath(QStringLiteral("out"));
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + written;
    // A file left by an earlier row would bring up the replace question, which is answered with
    // no, and would make the check for existence meaningless.
    QFile::remove(path);
    QVERIFY(ExportWith(
        [&](CExportDlg& dialog)
        {
            dialog.PathEdit()->clear();
            QTest::keyClicks(dialog.PathEdit(), folder + QLatin1Char('/') + typed);
            if (format >= 0)
            {
                QComboBox* box = dialog.FormatBox();
                box->setCurrentIndex(box->findData(format));
                // Setting the index from code does not emit activated, the signal of a choice made
                // by the user.
                emit box->activated(box->currentIndex());
            }
            dialog.PaperBox()->setCurrentIndex(dialog.PaperBox()->findData(QPageSize::A4));
            if (dialog.DpiBox()->isEnabled())
                dialog.DpiBox()->setValue(72);
        }));
    QVERIFY2(m_told.isEmpty() || !m_told.first().startsWith(QLatin1Char('!')),
             qPrintable(m_told.join(QLatin1Char('\n'))));
    QVERIFY2(QFile::exists(path), qPrintable(path));
    // In a .puz file two bytes precede the text "ACROSS&DOWN". Fourteen bytes are read and the
    // first two dropped; the 12 left are 11 characters and the closing zero, which the explicit
    // length keeps in the expected value.
    if (!head.isEmpty())
        QCOMPARE(Head(path, head.size()), head);
    else
        QCOMPARE(Head(path, 14).mid(2, 12), QByteArray("ACROSS&DOWN\0", 12));
    if (written.endsWith(QLatin1String(".png")))
    {
        // an A4 page at 72 dpi
        const QImage page(path);
        // A4 is 210 mm wide: 210 / 25.4 * 72 = 595.3, so 595 pixels.
        QCOMPARE(page.width(), 595);
    }
    // the next export starts in this folder with this format
    const CExportRequest next = m_app->Frame().PrintExport().DefaultRequest();
    QCOMPARE(QFileInfo(QString::fromStdString(next.m_path)).absolutePath(), folder);
    QCOMPARE(QFileInfo(QString::fromStdString(next.m_path)).suffix(), QFileInfo(written).suffix());
}

void PrintExportTest::exportFailuresAreTold()
{
    // a folder that cannot be: a path below a plain file (even root cannot)
    const QString blocker = m_app->TempPath(QStringLiteral("plain-file"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    const QString target = blocker + QStringLiteral("/puzzle.pdf");
    // The dialog accepts this name; the failure comes afterwards, when the file is to be written.
    // Hence the result is true and the message is a warning of CPrintExport.
    QVERIFY(ExportWith([&](CExportDlg& dialog) { Type(dialog, target); }));
    QCOMPARE(m_told.size(), 1);
    QVERIFY(m_told.first().startsWith(QLatin1Char('!') + CNText(eExpDlgFailed)));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(Head(blocker, 2), QByteArray("x"));

    // an existing file is replaced only when the user agrees; an empty name
    // is refused with a message and the dialog stays open
    m_told.clear();
    const QString existing = m_app->TempPath(QStringLiteral("keep.svg"));
    QVERIFY(QFile::copy(blocker, existing));
    QVERIFY(!ExportWith([&](CExportDlg& dialog) { Type(dialog, existing); }));
    QCOMPARE(Head(existing, 2), QByteArray("x"));
    QVERIFY(!ExportWith([&](CExportDlg& dialog) { Type(dialog, QString()); }));
    // One entry for both attempts: declining the replacement tells nothing, and the message about
    // the empty name has no "!" because it comes from the dialog.
    QCOMPARE(m_told, QStringList{CNText(eExpDlgNoName)});
}

void PrintExportTest::printAndPreviewWithAnswerKey()
{
    CPrintExport& pe = m_app->Frame().PrintExport();
    const QString pdf = m_app->TempPath(QStringLiteral("printed.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(pe.PrintTo(printer));
    QCOMPARE(Head(pdf, 4), QByteArray("%PDF"));

    pe.Preview();
    QPrintPreviewDialog* preview = pe.PreviewDialog();
    QVERIFY(preview != nullptr);
    auto* widget = preview->findChild<QPrintPreviewWidget*>();
    QVERIFY(widget != nullptr);
    // The preview lays out its pages after it is opened, so the first count has to be waited for.
    QTRY_VERIFY(widget->pageCount() > 0);
    const int puzzlePages = widget->pageCount();
    auto* key = preview->findChild<QAction*>(QStringLiteral("AnswerKey"));
    QVERIFY(key != nullptr);
    // The test does not assume how the box starts. It flips it and expects more pages if the key
    // is now on, fewer if it is now off.
    key->setChecked(!key->isChecked());
    const int toggled = widget->pageCount();
    QVERIFY(key->isChecked() ? toggled > puzzlePages : toggled < puzzlePages);
    SaveScreenshot(preview, QStringLiteral("print-preview-EN"));
    key->setChecked(false);
    preview->close();
    QTRY_VERIFY(pe.PreviewDialog() == nullptr);
}

void PrintExportTest::screenshots()
{
    if (qEnvironmentVariableIsEmpty("CRUCINET_SCREENSHOT_DIR"))
        QSKIP("CRUCINET_SCREENSHOT_DIR is not set");
    for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"})
    {
        CAppFixture f(locale);
        QVERIFY(f.Start());
        const QString code = QString::fromStdString(f.App().LanguageCode());
        CExportDlg dialog(&f.Frame());
        dialog.SetRequest(f.Frame().PrintExport().DefaultRequest());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        SaveScreenshot(&dialog, QStringLiteral("export-") + code);
        dialog.FormatBox()->setCurrentIndex(2);
        emit dialog.FormatBox()->activated(2);
        SaveScreenshot(&dialog, QStringLiteral("export-png-") + code);
        // The English preview is already pictured by printAndPreviewWithAnswerKey.
        if (code != QLatin1String("EN"))
        {
            QVERIFY(f.MakeCrossword(0));
            f.Frame().PrintExport().Preview();
            QPrintPreviewDialog* preview = f.Frame().PrintExport().PreviewDialog();
            QVERIFY(preview != nullptr);
            QTest::qWait(200);
            SaveScreenshot(preview, QStringLiteral("print-preview-") + code);
            preview->close();
        }
    }
}

#include "printexport_test.moc"
