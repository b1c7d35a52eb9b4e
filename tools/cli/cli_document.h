// What the document commands of crucinet-cli (generate, show, dump) share:
// the host that prints the document's messages in the user's language, text
// conversion to UTF-8, and opening a document file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "document/crucinetdoc.h"
#include "document/headlesshost.h"
#include "lang/langpack.h"

namespace cli
{

// Prints every message to standard error (in the language pack of the
// user's locale) and answers questions Yes only when told to.
class CCliHost : public CHeadlessHost
{
public:
    explicit CCliHost(bool answerYes);

    EMsgAnswer Message(int id, EMsgButtons buttons, const std::vector<int>& args) override;
    void FileError(EDocFileError error, const std::string& path,
                   const std::string& detail) override;

    // A numbered text, formatted; "message N" when the pack lacks it.
    std::string Text(int id, const std::vector<int>& args = {}) const;

private:
    CLangPack m_pack;
};

// 8-bit text of a code page as UTF-8; bytes without a character become U+FFFD.
std::string ToUtf8(const std::string& bytes, uint32_t lcid);
std::string ToUtf8(const unsigned char* bytes, int length, uint32_t lcid);

// An open document with its host and settings.
struct COpenDocument
{
    CDocumentSettings m_settings;
    CCliHost m_host{false};
    CCrucinetDoc m_doc{m_host, &m_settings};
};

// Opens path; null (the reason printed) when it cannot be read or is not a
// sound version-20 document.
std::unique_ptr<COpenDocument> OpenDocument(const std::string& path);

} // namespace cli
