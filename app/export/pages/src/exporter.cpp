/*
 * Turns one export request into a written file and reports the outcome. CNExport splits the
 * formats into three paths: the web page, the two data formats that can refuse a puzzle, and the
 * drawn pages, which CPuzzlePages lays out and CNWritePages writes. The first two paths hold their
 * whole output in memory and hand it to WriteBytes, so the target is touched only once the content
 * is complete. One table links formats and extensions and serves the lookups in both directions.
 */
#include "export/exporter.h"

#include <algorithm>
#include <cctype>

#include <QLocale>
#include <QSaveFile>

#include "export/render.h"
#include "exportformats/formats.h"
#include "exportformats/webpage.h"
#include "lang/langpack.h"

namespace
{

// Extensions stand here in lower case because CNExportFormatOfPath lowers the path's extension
// before it compares.
const struct
{
    EExportFormat format;
    const char* extension;
} kFormats[] = {{EExportFormat::ePdf, "pdf"}, {EExportFormat::eSvg, "svg"},
                {EExportFormat::ePng, "png"}, {EExportFormat::eIpuz, "ipuz"},
                {EExportFormat::ePuz, "puz"}, {EExportFormat::eHtml, "html"}};

// QSaveFile collects the bytes in a temporary file and commit() renames it over the target. On a
// failed open, a short write or a failed commit, the old file stays as it was.
bool WriteBytes(const std::string& path, const std::string& bytes, std::string* error)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit())
    {
        if (error != nullptr)
            *error = path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

} // namespace

// The dot must come after the last slash, so "my.puzzles/monday" has no extension, while
// "a.b/key.PDF" gives ePdf. *format is set only when true is returned.
bool CNExportFormatOfPath(const std::string& path, EExportFormat* format)
{
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& f : kFormats)
        if (ext == f.extension)
        {
            *format = f.format;
            return true;
        }
    return false;
}

const char* CNExportExtension(EExportFormat format)
{
    for (const auto& f : kFormats)
        if (f.format == format)
            return f.extension;
    return "";
}

EExportResult CNExport(const CExportPuzzle& puzzle, const CExportTexts& texts,
                       const CExportRequest& request, std::vector<std::string>* warnings,
                       std::string* error)
{
    if (request.m_format == EExportFormat::eHtml)
    {
        // the page speaks the crossword's language, whatever the program's is
        CLangPack pack;
        // When the pack does not load, own is false and the caller's texts are used instead of
        // pageTexts.
        const bool own = CNLoadLanguagePack(pack, CNDataDirectory(),
                                            CNWebPageLocale(puzzle.m_lcid)) == ELangLoad::eLoaded;
        const CExportTexts pageTexts(pack);
        const CFormatResult result =
            CNWriteWebPage(puzzle, own ? pageTexts : texts, request.m_pages.m_solution);
        return WriteBytes(request.m_path, result.m_data, error) ? EExportResult::eDone
                                                                : EExportResult::eWriteFailed;
    }
    if (request.m_format == EExportFormat::eIpuz || request.m_format == EExportFormat::ePuz)
    {
        const CFormatResult result = request.m_format == EExportFormat::eIpuz
                                         ? CNWriteIpuz(puzzle, texts)
                                         : CNWritePuz(puzzle, texts);
        // Warnings are appended, also when the format refuses the puzzle, so entries the caller
        // already has are kept.
        if (warnings != nullptr)
            warnings->insert(warnings->end(), result.m_warnings.begin(), result.m_warnings.end());
        if (!result.m_ok)
        {
            if (error != nullptr)
                *error = result.m_error;
            return EExportResult::eCannotHold;
        }
        return WriteBytes(request.m_path, result.m_data, error) ? EExportResult::eDone
                                                                : EExportResult::eWriteFailed;
    }
    const CPuzzlePages pages(puzzle, texts, request.m_pages);
    // The web page and the data formats have returned by now, so what is neither PDF nor SVG here
    // is PNG.
    const EPageFormat format = request.m_format == EExportFormat::ePdf   ? EPageFormat::ePdf
                               : request.m_format == EExportFormat::eSvg ? EPageFormat::eSvg
                                                                         : EPageFormat::ePng;
    return CNWritePages(pages, format, request.m_path, puzzle.m_name, request.m_dpi, error)
               ? EExportResult::eDone
               : EExportResult::eWriteFailed;
}

// Only the US system picks Letter; the imperial UK system gets A4 like the metric ones.
QPageSize CNLocalePageSize()
{
    return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                         ? QPageSize::Letter
                         : QPageSize::A4);
}
