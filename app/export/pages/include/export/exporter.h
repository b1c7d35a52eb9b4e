// One export request, as the program's Export command and crucinet-cli make
// it: the format, the file, the page options; every format written
// atomically.
#pragma once

#include <string>
#include <vector>

#include "export/pages.h"
#include "exportformats/puzzle.h"
#include "exportformats/texts.h"

enum class EExportFormat
{
    ePdf,
    eSvg,
    ePng,
    eIpuz,
    ePuz,
    eHtml // the solvable web page
};

enum class EExportResult
{
    eDone,
    eCannotHold, // the format cannot hold this puzzle (nothing written)
    eWriteFailed // the file could not be written (nothing replaced)
};

struct CExportRequest
{
    EExportFormat m_format = EExportFormat::ePdf;
    std::string m_path;
    CPageOptions m_pages; // PDF, SVG, PNG; m_solution also for the web page
    int m_dpi = 150;      // PNG, 72-1200
};

// The format of a file name by its extension (case ignored); false when the
// extension names none.
bool CNExportFormatOfPath(const std::string& path, EExportFormat* format);
// "pdf", "svg", "png", "ipuz", "puz", "html"
const char* CNExportExtension(EExportFormat format);

// Writes the puzzle; warnings collects what was left out, *error the reason
// of a failure. Pages need a QGuiApplication. The web page takes its texts
// from the language pack of the crossword's language (texts when that pack
// cannot be loaded).
EExportResult CNExport(const CExportPuzzle& puzzle, const CExportTexts& texts,
                       const CExportRequest& request, std::vector<std::string>* warnings,
                       std::string* error);

// The paper size of the user's locale: Letter where US measures are used,
// A4 elsewhere.
QPageSize CNLocalePageSize();
