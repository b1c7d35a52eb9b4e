/*
 * Writes the pages of a CPuzzlePages to disk as one PDF, or as one SVG or PNG per page.
 * CNWritePages picks the writer by format, and the writer opens a QSaveFile per output, paints
 * into it and passes the set to CommitAll. Until that commit the target names stay untouched, so a
 * page that fails midway leaves earlier output as it was. Errors travel back as false plus a text
 * in the caller's optional string. CNPaintPages holds the paged painting that the PDF writer uses,
 * and CNPagePath names the per-page files.
 */
#include "export/render.h"

#include <memory>
#include <vector>

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "export/pages.h"

namespace
{

QString Q(const std::string& s)
{
    // The explicit length means the text needs no terminating null, and an empty string gives an
    // empty QString.
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// Returns false in every case so that callers can report and leave in one statement. A null error
// pointer drops the text.
bool Fail(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
    return false;
}

std::string Reason(const QSaveFile& file)
{
    return file.fileName().toStdString() + ": " + file.errorString().toStdString();
}

// Commits every file, or none when one of them failed before.
bool CommitAll(std::vector<std::unique_ptr<QSaveFile>>& files, std::string* error)
{
    // All files are checked before the first commit, because write errors met during painting show
    // up only in the file's state.
    for (auto& f : files)
        if (f->error() != QFileDevice::NoError)
        {
            // The text is taken before the cancelling, since cancelWriting puts an error of its
            // own on the file.
            const std::string reason = Reason(*f);
            for (auto& g : files)
                g->cancelWriting();
            return Fail(error, reason);
        }
    for (auto& f : files)
        if (!f->commit())
            return Fail(error, Reason(*f));
    return true;
}

bool WritePdf(const CPuzzlePages& pages, const std::string& path, const std::string& title,
              std::string* error)
{
    // A single file still goes in a vector so that CommitAll can finish it.
    std::vector<std::unique_ptr<QSaveFile>> files;
    files.push_back(std::make_unique<QSaveFile>(Q(path)));
    QSaveFile& file = *files.back();
    if (!file.open(QIODevice::WriteOnly))
        return Fail(error, Reason(file));
    {
        // This inner block destroys the painter and the writer before the commit, while the file
        // they write to is still open.
        QPdfWriter writer(&file);
        const QSizeF inches = pages.PageSizeInches();
        writer.setPageSize(QPageSize(inches, QPageSize::Inch));
        // With no margins the paint area equals the sheet, so CNPaintPages gets a zero offset.
        // Page size, margins and resolution are set before the painter begins.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        writer.setTitle(Q(title));
        writer.setCreator(QStringLiteral("Crucinet"));
        QPainter painter;
        if (!painter.begin(&writer))
        {
            file.cancelWriting();
            return Fail(error, path + ": the PDF cannot be started");
        }
        CNPaintPages(pages, writer, painter);
        painter.end();
    }
    return CommitAll(files, error);
}

bool WriteSvg(const CPuzzlePages& pages, const std::string& path, const std::string& title,
              std::string* error)
{
    std::vector<std::unique_ptr<QSaveFile>> files;
    const QSizeF inches = pages.PageSizeInches();
    // one SVG unit is one point
    const QSizeF points(inches.width() * 72, inches.height() * 72);
    // With no pages the loop opens nothing, and CommitAll succeeds on the empty list.
    for (int i = 0; i < pages.PageCount(); ++i)
    {
        files.push_back(std::make_unique<QSaveFile>(Q(CNPagePath(path, i))));
        QSaveFile& file = *files.back();
        if (!file.open(QIODevice::WriteOnly))
        {
            const std::string reason = Reason(file);
            for (auto& f : files)
                f->cancelWriting();
            return Fail(error, reason);
        }
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setResolution(72);
        // The size takes whole units while the view box keeps the fraction: a width of 595.44
        // points gives size 595 and view box 595.44.
        svg.setSize(points.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), points));
        svg.setTitle(Q(title));
        QPainter painter;
        if (!painter.begin(&svg))
        {
            for (auto& f : files)
                f->cancelWriting();
            return Fail(error, CNPagePath(path, i) + ": the SVG cannot be started");
        }
        pages.DrawPage(i, painter, QRectF(QPointF(0, 0), points));
        // Ending the painter completes the SVG in the file, which must happen before CommitAll.
        painter.end();
    }
    return CommitAll(files, error);
}

bool WritePng(const CPuzzlePages& pages, const std::string& path, int dpi, std::string* error)
{
    std::vector<std::unique_ptr<QSaveFile>> files;
    const QSizeF inches = pages.PageSizeInches();
    // A sheet of 8.5 by 11 inches at 300 dpi becomes 2550 by 3300 pixels.
    const QSize pixels(qRound(inches.width() * dpi), qRound(inches.height() * dpi));
    for (int i = 0; i < pages.PageCount(); ++i)
    {
        files.push_back(std::make_unique<QSaveFile>(Q(CNPagePath(path, i))));
        QSaveFile& file = *files.back();
        auto cancel = [&]()
        {
            for (auto& f : files)
                f->cancelWriting();
        };
        if (!file.open(QIODevice::WriteOnly))
        {
            const std::string reason = Reason(file);
            cancel();
            return Fail(error, reason);
        }
        QImage image(pixels, QImage::Format_RGB32);
        if (image.isNull())
        {
            cancel();
            return Fail(error, CNPagePath(path, i) + ": not enough memory for the page");
        }
        // PNG stores its density per metre, and an inch is 0.0254 m: 300 dpi gives 11811.
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        // A new QImage holds uninitialised pixels, so the paper colour has to be laid down before
        // drawing.
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is saved.
            QPainter painter(&image);
            pages.DrawPage(i, painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        if (!image.save(&file, "PNG"))
        {
            const std::string reason = CNPagePath(path, i) + ": the picture cannot be written";
            cancel();
            return Fail(error, reason);
        }
    }
    return CommitAll(files, error);
}

} // namespace

// Index 0 keeps the path as given, and later pages get their one-based number before the
// extension: "out/grid.png" with index 1 gives "out/grid-2.png".
std::string CNPagePath(const std::string& path, int index)
{
    if (index <= 0)
        return path;
    const std::string suffix = "-" + std::to_string(index + 1);
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before this position belongs to a folder, so "out.d/grid" becomes "out.d/grid-2".
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // a leading dot names a hidden file; it is no extension
    if (dot == std::string::npos || dot <= nameStart)
        return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

void CNPaintPages(const CPuzzlePages& pages, QPagedPaintDevice& device, QPainter& painter)
{
    // The sheet in device pixels; the painter's origin is the sheet's corner
    // when the device has no margins (full page).
    const QPageLayout layout = device.pageLayout();
    const QRectF sheet = layout.fullRectPixels(device.logicalDpiX());
    const QRectF paint = layout.paintRectPixels(device.logicalDpiX());
    // Shifts the target back by the margins so that it covers the whole sheet: a left margin of
    // 600 pixels puts its left edge at -600.
    const QRectF target(-paint.left(), -paint.top(), sheet.width(), sheet.height());
    for (int i = 0; i < pages.PageCount(); ++i)
    {
        // The device already starts on its first page, so a new one is requested only between
        // pages.
        if (i > 0)
            device.newPage();
        pages.DrawPage(i, painter, target);
    }
}

bool CNWritePages(const CPuzzlePages& pages, EPageFormat format, const std::string& path,
                  const std::string& title, int dpi, std::string* error)
{
    switch (format)
    {
    case EPageFormat::ePdf:
        return WritePdf(pages, path, title, error);
    case EPageFormat::eSvg:
        return WriteSvg(pages, path, title, error);
    case EPageFormat::ePng:
        // Only PNG uses dpi, so the other formats accept any value. Both limits are allowed.
        if (dpi < 72 || dpi > 1200)
            return Fail(error, "the resolution must lie between 72 and 1200 dpi");
        return WritePng(pages, path, dpi, error);
    }
    // Reached only when format holds a value outside the three cases.
    return Fail(error, "unknown page format");
}
