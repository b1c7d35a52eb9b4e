// crucinet-cli export FILE.cnq --format pdf|svg|png|ipuz|puz|html --out PATH
//   [--solution] [--page a4|letter] [--dpi N]
// Pages (PDF, SVG, PNG) with the answer key on request; ipuz and .puz always
// carry the solution; the web page is solvable, or with --solution the
// filled answer page.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <QGuiApplication>

#include "cli_document.h"
#include "command.h"
#include "export/exporter.h"
#include "exportformats/exportstrings.h"
#include "nls/nls.h"

namespace
{

const char* const kUsage = "FILE.cnq --format pdf|svg|png|ipuz|puz|html --out PATH [--solution] "
                           "[--page a4|letter] [--dpi N]";

int Usage(const std::string& why)
{
    if (!why.empty())
        std::fprintf(stderr, "crucinet-cli export: %s\n", why.c_str());
    std::fprintf(stderr, "usage: crucinet-cli export %s\n", kUsage);
    return cli::eExitUsage;
}

// Qt's notes about the session (no runtime directory for a tool started
// outside a desktop) are no news for the user; everything else goes out.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// The pages need fonts, so a GUI application object, made only when pages
// are drawn (null when one exists). Without a display the offscreen platform
// serves.
std::unique_ptr<QGuiApplication> MakeGuiApplication()
{
    if (QGuiApplication::instance() != nullptr)
        return nullptr;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if ((display == nullptr || *display == 0) && (wayland == nullptr || *wayland == 0) &&
        (platform == nullptr || *platform == 0))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "crucinet-cli";
    static char* argv[] = {name, nullptr};
    qInstallMessageHandler(QuietMessages);
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The document's name for titles: the file name without its extension.
std::string DocumentName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

int Export(const std::vector<std::string>& args)
{
    std::string path, format, out, page = "a4";
    bool solution = false;
    int dpi = 150;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& a = args[i];
        auto value = [&](std::string& into)
        {
            if (i + 1 >= args.size())
                return false;
            into = args[++i];
            return true;
        };
        if (a == "--solution")
            solution = true;
        else if (a == "--format")
        {
            if (!value(format))
                return Usage("--format needs a value");
        }
        else if (a == "--out")
        {
            if (!value(out))
                return Usage("--out needs a path");
        }
        else if (a == "--page")
        {
            if (!value(page))
                return Usage("--page needs a value");
        }
        else if (a == "--dpi")
        {
            std::string text;
            if (!value(text))
                return Usage("--dpi needs a value");
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end != 0 || n < 72 || n > 1200)
                return Usage("--dpi must be a whole number from 72 to 1200");
            dpi = static_cast<int>(n);
        }
        else if (path.empty() && a.rfind("--", 0) != 0)
            path = a;
        else
            return Usage("unexpected argument '" + a + "'");
    }
    if (path.empty())
        return Usage("no document named");
    if (out.empty())
        return Usage("--out is required");
    if (format != "pdf" && format != "svg" && format != "png" && format != "ipuz" &&
        format != "puz" && format != "html")
        return Usage(format.empty() ? "--format is required" : "unknown format '" + format + "'");
    if (page != "a4" && page != "letter")
        return Usage("--page must be a4 or letter");

    const auto open = cli::OpenDocument(path);
    if (!open)
        return cli::eExitUsage;
    CLangPack pack;
    CNLoadLanguagePack(pack, CNDataDirectory(), CNUserLocaleName());
    const CExportTexts texts(pack);
    const CExportPuzzle puzzle =
        CExportPuzzle::FromCrossword(*open->m_doc.GetCrossword(), DocumentName(path));

    CExportRequest request;
    request.m_path = out;
    CNExportFormatOfPath("." + format, &request.m_format);
    request.m_dpi = dpi;
    request.m_pages.m_pageSize = QPageSize(page == "letter" ? QPageSize::Letter : QPageSize::A4);
    request.m_pages.m_solution = solution;
    // ipuz, .puz and the web page need no fonts
    std::unique_ptr<QGuiApplication> app;
    if (request.m_format != EExportFormat::eIpuz && request.m_format != EExportFormat::ePuz &&
        request.m_format != EExportFormat::eHtml)
        app = MakeGuiApplication();
    std::vector<std::string> warnings;
    std::string error;
    const EExportResult result = CNExport(puzzle, texts, request, &warnings, &error);
    for (const std::string& w : warnings)
        std::fprintf(stderr, "crucinet-cli export: %s\n", w.c_str());
    if (result != EExportResult::eDone)
        std::fprintf(stderr, "crucinet-cli export: %s\n", error.c_str());
    switch (result)
    {
    case EExportResult::eDone:
        return cli::eExitOk;
    case EExportResult::eCannotHold:
        return cli::eExitNotFound;
    default:
        return cli::eExitUsage;
    }
}

const bool kRegistered = cli::RegisterCommand({"export", kUsage, Export});

} // namespace
