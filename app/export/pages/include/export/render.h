// Writing the printed pages to files: PDF (every page in one file, fonts
// embedded), SVG and PNG (one file per page). Every file is written to a
// temporary file and renamed over its target only when all pages succeeded.
#pragma once

#include <string>

class CPuzzlePages;
class QPagedPaintDevice;

enum class EPageFormat
{
    ePdf,
    eSvg,
    ePng
};

// The file of page index (from 0): path itself for the first page, then
// "-2", "-3", ... before the extension ("key.png" -> "key-2.png").
std::string CNPagePath(const std::string& path, int index);

// title names the document in the PDF and SVG metadata; dpi sets the size of
// PNG pages (72-1200). False with a reason in *error.
bool CNWritePages(const CPuzzlePages& pages, EPageFormat format, const std::string& path,
                  const std::string& title, int dpi, std::string* error);

// Every page on a paged device whose page layout the pages were made for
// (a printer, a PDF writer); the painter is begun on device by the caller.
void CNPaintPages(const CPuzzlePages& pages, QPagedPaintDevice& device, class QPainter& painter);
