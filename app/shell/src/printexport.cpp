/*
 * Prints, previews and exports the document's crossword. Print and Preview both end in PrintTo,
 * which takes paper and margins from the printer it is given and the answer key choice from the
 * profile, so that choice must be stored before drawing starts. Export fills a request from the
 * profile, lets the dialog change it and hands it to ExportTo. The three commands check CanRun
 * first, and Print and Export check again after their dialog because the document can change while
 * it is open. PrintTo and ExportTo themselves test just for a missing crossword.
 */
#include "shell/printexport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "document/crucinetdoc.h"
#include "exportformats/exportstrings.h"
#include "profile/profile.h"
#include "shell/commands.h"
#include "shell/crucinetapp.h"
#include "shell/exportdlg.h"
#include "shell/texts.h"

namespace
{

const QString kSettings = QStringLiteral("Settings");
const QString kExportFolder = QStringLiteral("ExportFolder");
const QString kExportFormat = QStringLiteral("ExportFormat");
const QString kExportSolution = QStringLiteral("ExportSolution");
const QString kExportDpi = QStringLiteral("ExportDpi");
const QString kPrintSolution = QStringLiteral("PrintSolution");

// Takes the bytes as UTF-8 with their explicit length, so a zero byte inside the string does not
// cut it short.
QString Q(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

} // namespace

CPrintExport::CPrintExport(CCrucinetApp& app, CCrucinetDoc& doc, QWidget* parent)
    : QObject(parent), m_app(app), m_doc(doc), m_parent(parent)
{
    // Messages and modal dialogs go through these three function members, so the commands below
    // depend on just the result of a call. The title is looked up at each message, not once at
    // construction.
    m_tell = [this](const QString& text, bool warning)
    {
        const QString title = CNText(eStrProgramName);
        if (warning)
            QMessageBox::warning(m_parent, title, text);
        else
            QMessageBox::information(m_parent, title, text);
    };
    m_runPrintDialog = [](QPrintDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    m_runExportDialog = [](CExportDlg& dialog) { return dialog.exec() == QDialog::Accepted; };
}

CPrintExport::~CPrintExport() = default;

bool CPrintExport::CanRun() const
{
    // Busy lasts until the crossword is handed over; the worker's last steps
    // after that touch nothing an export reads
    return m_doc.GetCrossword() != nullptr && !m_doc.Busy();
}

// Gives the base name used as puzzle name, print job name and suggested export name. Just the last
// suffix is dropped: "week.12.abc" becomes "week.12". A document without a path gets the untitled
// text.
std::string CPrintExport::DocumentName() const
{
    const QString path = Q(m_doc.GetPathName());
    if (path.isEmpty())
        return CNText(eExpUntitled).toStdString();
    return QFileInfo(path).completeBaseName().toStdString();
}

// Margins are asked for in millimetres whatever unit the layout uses, as m_marginsMm expects. The
// solution flag comes from the profile and not from the printer, which is how a changed answer key
// setting reaches the next PrintTo.
CPageOptions CPrintExport::PageOptionsOf(const QPrinter& printer) const
{
    const QPageLayout layout = printer.pageLayout();
    CPageOptions options;
    options.m_pageSize = layout.pageSize();
    options.m_orientation = layout.orientation();
    options.m_marginsMm = layout.margins(QPageLayout::Millimeter);
    options.m_solution = m_app.Profile().GetInt(kSettings, kPrintSolution, 0, 0, 1) != 0;
    return options;
}

// Draws the crossword as it is now, on the shared printer or on the one the preview passes in.
// Returns false when there is no crossword, or when the painter cannot begin or end on the
// printer. Callers check CanRun beforehand, since a busy document is not detected here.
bool CPrintExport::PrintTo(QPrinter& printer)
{
    CCW* cw = m_doc.GetCrossword();
    if (cw == nullptr)
        return false;
    const CExportTexts texts(m_app.Pack());
    const CExportPuzzle puzzle = CExportPuzzle::FromCrossword(*cw, DocumentName());
    const CPuzzlePages pages(puzzle, texts, PageOptionsOf(printer));
    // A name that is already set on the printer is kept.
    if (printer.docName().isEmpty())
        printer.setDocName(Q(puzzle.m_name));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The pages draw the whole sheet with their own margins; the printer's
    // origin is the corner of its paintable area.
    const QPageLayout layout = printer.pageLayout();
    const QRectF sheet = layout.fullRectPixels(printer.resolution());
    const QRectF paint = layout.paintRectPixels(printer.resolution());
    // Shifting the sheet by the paint offset puts its corner on the paper's corner. With a
    // paintable area starting at (40, 50), the target starts at (-40, -50) and still has the full
    // sheet size, so the pages' own margins are not added to the printer's.
    const QRectF target(-paint.left(), -paint.top(), sheet.width(), sheet.height());
    int first = 0;
    int last = pages.PageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
    {
        // The dialog counts pages from 1, the loop from 0. Pages 2 to 5 of a three-page puzzle
        // give first 1 and last min(2, 4) = 2, so pages 2 and 3 are drawn. An end before the start
        // is raised to the start.
        first = std::max(0, printer.fromPage() - 1);
        last = std::min(last, std::max(first, printer.toPage() - 1));
    }
    for (int i = first; i <= last; ++i)
    {
        // The painter already begins on a fresh page, so a new one is needed just between pages.
        if (i > first)
            printer.newPage();
        pages.DrawPage(i, painter, target);
    }
    return painter.end();
}

void CPrintExport::Print()
{
    if (!CanRun())
        return;
    QPrinter& printer = m_app.Printer();
    // The printer is shared and keeps its last range, so each print starts again from all pages.
    printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // the answer key is one more choice of the print dialog
    auto* options = new QWidget;
    // The print dialog uses the widget's window title as the caption of its tab.
    options->setWindowTitle(WithoutMnemonic(CNText(eExpDlgPrintTab)));
    auto* solution = new QCheckBox(CNText(eExpDlgSolution), options);
    solution->setChecked(m_app.Profile().GetInt(kSettings, kPrintSolution, 0, 0, 1) != 0);
    auto* layout = new QVBoxLayout(options);
    layout->addWidget(solution);
    layout->addStretch(1);
    dialog.setOptionTabs({options});
    if (!m_runPrintDialog(dialog))
        return;
    // Must come before PrintTo, which reads this setting through PageOptionsOf. A cancelled dialog
    // has returned above and leaves the setting alone.
    m_app.Profile().WriteInt(kSettings, kPrintSolution, solution->isChecked() ? 1 : 0);
    // the crossword may have gone while the dialog was open
    if (!CanRun())
        return;
    if (!PrintTo(printer))
        m_tell(CNText(eExpDlgPrintFailed), true);
}

void CPrintExport::Preview()
{
    if (!CanRun())
        return;
    // One preview at a time: a second call brings the open one to the front.
    if (m_preview)
    {
        m_preview->raise();
        return;
    }
    // the preview shows every page, whatever range was printed last
    m_app.Printer().setPrintRange(QPrinter::AllPages);
    auto* preview = new QPrintPreviewDialog(&m_app.Printer(), m_parent);
    m_preview = preview;
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(WithoutMnemonic(CNText(ID_FILE_PRINT_PREVIEW)));
    connect(preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer)
            {
                // open() below returns at once, so this runs later, for the first display and for
                // each refresh. By then the crossword may be gone or the document busy, and in
                // that case nothing is drawn.
                if (CanRun())
                    PrintTo(*printer);
            });
    // the answer key as a switch of the preview's own toolbar
    if (auto* bar = preview->findChild<QToolBar*>())
    {
        bar->addSeparator();
        QAction* key = bar->addAction(WithoutMnemonic(CNText(eExpDlgAnswerKey)));
        key->setObjectName(QStringLiteral("AnswerKey"));
        key->setCheckable(true);
        // Set before the signal is connected, so showing the stored state neither writes the
        // profile nor refreshes the preview.
        key->setChecked(m_app.Profile().GetInt(kSettings, kPrintSolution, 0, 0, 1) != 0);
        connect(key, &QAction::toggled, preview,
                [this, preview](bool on)
                {
                    // Store first, then refresh: updatePreview leads to paintRequested and
                    // PrintTo, which reads the value just written.
                    m_app.Profile().WriteInt(kSettings, kPrintSolution, on ? 1 : 0);
                    if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
                        widget->updatePreview();
                });
    }
    preview->resize(900, 800);
    preview->open();
}

// Builds the dialog's starting values from the last export and the shared printer's page layout.
// The solution flag has its own key here, so exports and prints remember it separately.
CExportRequest CPrintExport::DefaultRequest() const
{
    CProfile& profile = m_app.Profile();
    CExportRequest request;
    QString folder = profile.GetText(kSettings, kExportFolder, QString());
    // A remembered folder may have been deleted or renamed since. The document's own folder is
    // used then, or the home folder if the document has no path.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
    {
        const QString path = Q(m_doc.GetPathName());
        folder = path.isEmpty() ? QDir::homePath() : QFileInfo(path).absolutePath();
    }
    // The upper bound eHtml ties the stored number to the enum it is cast to. A format added after
    // eHtml needs this bound moved.
    const int format =
        profile.GetInt(kSettings, kExportFormat, 0, 0, static_cast<int>(EExportFormat::eHtml));
    request.m_format = static_cast<EExportFormat>(format);
    request.m_pages.m_solution = profile.GetInt(kSettings, kExportSolution, 0, 0, 1) != 0;
    request.m_dpi = profile.GetInt(kSettings, kExportDpi, 150, 72, 1200);
    const QPageLayout layout = m_app.Printer().pageLayout();
    request.m_pages.m_pageSize = layout.pageSize();
    request.m_pages.m_orientation = layout.orientation();
    request.m_pages.m_marginsMm = layout.margins(QPageLayout::Millimeter);
    // Needs m_format to be set already, since the extension depends on it.
    request.m_path = QDir(folder)
                         .filePath(Q(DocumentName()) + QLatin1Char('.') +
                                   QLatin1String(CNExportExtension(request.m_format)))
                         .toStdString();
    return request;
}

void CPrintExport::Export()
{
    if (!CanRun())
        return;
    CExportDlg dialog(m_parent);
    dialog.SetRequest(DefaultRequest());
    // The second CanRun is evaluated after the dialog closes.
    if (!m_runExportDialog(dialog) || !CanRun())
        return;
    const CExportRequest request = dialog.Request();
    CProfile& profile = m_app.Profile();
    // Format, solution and resolution are remembered even if the export then fails. The folder is
    // stored just after a success, so a failing location does not become the next default.
    profile.WriteInt(kSettings, kExportFormat, static_cast<int>(request.m_format));
    profile.WriteInt(kSettings, kExportSolution, request.m_pages.m_solution ? 1 : 0);
    profile.WriteInt(kSettings, kExportDpi, request.m_dpi);
    if (ExportTo(request))
        profile.WriteText(kSettings, kExportFolder, QFileInfo(Q(request.m_path)).absolutePath());
}

// Runs the export and reports its outcome to the user. Returns true for a finished export even if
// there were warnings; these are then shown as a plain notice.
bool CPrintExport::ExportTo(const CExportRequest& request)
{
    CCW* cw = m_doc.GetCrossword();
    if (cw == nullptr)
        return false;
    const CExportTexts texts(m_app.Pack());
    const CExportPuzzle puzzle = CExportPuzzle::FromCrossword(*cw, DocumentName());
    std::vector<std::string> warnings;
    std::string error;
    const EExportResult result = CNExport(puzzle, texts, request, &warnings, &error);
    QString notes;
    for (const std::string& w : warnings)
        notes += QLatin1Char('\n') + Q(w);
    if (result != EExportResult::eDone)
    {
        m_tell(CNText(eExpDlgFailed) + QLatin1String("\n\n") + Q(error) + notes, true);
        return false;
    }
    if (!notes.isEmpty())
        m_tell(CNText(eExpDlgNotes) + notes, false);
    return true;
}
