// Print, Print Preview and Export of the current crossword: the puzzle is
// taken from the document once per request and laid out by the export
// engine; the printer keeps the user's paper, orientation and margins, the
// profile the last export folder and format.
#pragma once

#include <QObject>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "export/exporter.h"

class CCrucinetApp;
class CCrucinetDoc;
class CExportDlg;
class QPrinter;
class QPrintDialog;
class QWidget;

class CPrintExport : public QObject
{
    Q_OBJECT
public:
    // app and doc outlive this object; parent is the dialogs' parent.
    CPrintExport(CCrucinetApp& app, CCrucinetDoc& doc, QWidget* parent);
    ~CPrintExport() override;

    // There is a crossword and no generation is running.
    bool CanRun() const;

    void Print();
    void Preview();
    void Export();

    // The export of the current crossword as request asks; a failure or the
    // writers' notes are told. True when the file was written.
    bool ExportTo(const CExportRequest& request);
    // Draws every page (or the printer's page range) on printer, laid out
    // for its page layout; false when the printer cannot be drawn on.
    bool PrintTo(QPrinter& printer);

    // The dialog the next Export starts from: the remembered folder and
    // format, the document's name.
    CExportRequest DefaultRequest() const;

    // Tests answer what would otherwise wait for a person: a message
    // (warning true for failures), the print dialog, and the export dialog
    // (set up, answers whether it was accepted).
    std::function<void(const QString& text, bool warning)> m_tell;
    std::function<bool(QPrintDialog& dialog)> m_runPrintDialog;
    std::function<bool(CExportDlg& dialog)> m_runExportDialog;
    // The open preview, for tests and screenshots (null when none).
    QPrintPreviewDialog* PreviewDialog() const { return m_preview; }

private:
    std::string DocumentName() const;
    CPageOptions PageOptionsOf(const QPrinter& printer) const;

    CCrucinetApp& m_app;
    CCrucinetDoc& m_doc;
    QPointer<QWidget> m_parent;
    QPointer<QPrintPreviewDialog> m_preview;
};
