// A *.cnq document of any bytes: opening refuses it with a message or opens
// it; a refused open leaves the open document as it was.
#include "document/crucinetdoc.h"
#include "document/headlesshost.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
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
    doc.OnOpenDocument(path);
    std::remove(path.c_str());
    return 0;
}
