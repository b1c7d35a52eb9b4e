// A *.cnq document of any bytes: opening refuses it with a message, leaving
// the document without a crossword and without a path, or opens it with a
// crossword; an opened document saves again.
#include "document/crucinetdoc.h"
#include "document/headlesshost.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = std::string("/tmp/crucinet-fuzz-") + std::to_string(getpid()) + ".cnq";
    if (FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CDocumentSettings settings;
    CHeadlessHost host;
    CCrucinetDoc doc(host, &settings);
    host.SetDocument(&doc);
    if (doc.OnOpenDocument(path))
    {
        if (doc.GetCrossword() == nullptr || doc.GetPathName() != path)
            std::abort();
        if (!doc.OnSaveDocument(path))
            std::abort(); // an opened crossword saves
    }
    else if (doc.GetCrossword() != nullptr || !doc.GetPathName().empty() ||
             host.m_messages.size() + host.m_fileErrors.size() == 0)
        std::abort(); // a refused open says why and changes nothing
    std::remove(path.c_str());
    return 0;
}
