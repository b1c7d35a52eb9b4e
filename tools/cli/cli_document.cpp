// Shared by the document commands; registers no command of its own.
#include "cli_document.h"

#include <cstdio>

#include "nls/nls.h"

namespace cli
{

// Gives the document commands a host that prints, a conversion to UTF-8 and a way to open a file.
// OpenDocument creates host and document together and loads the file; what the document reports
// meanwhile reaches CCliHost, which first calls CHeadlessHost and then writes a line to standard
// error. Texts of the document go through ToUtf8 with the document's lcid, which selects the code
// page.
CCliHost::CCliHost(bool answerYes)
{
    m_answerYes = answerYes;
    // Without a pack the messages still say which text they stand for.
    CNLoadLanguagePack(m_pack, CNDataDirectory(), CNUserLocaleName());
}

std::string CCliHost::Text(int id, const std::vector<int>& args) const
{
    const std::string text = m_pack.GetString(static_cast<unsigned>(id));
    if (text.empty())
    {
        // Without a text the id and the arguments are listed: id 12 with 3 and 4 gives "message 12
        // 3 4".
        std::string s = "message " + std::to_string(id);
        for (int a : args)
            s += " " + std::to_string(a);
        return s;
    }
    switch (args.size())
    {
    case 0:
        return CNFormat(text, {});
    case 1:
        return CNFormat(text, {args[0]});
    case 2:
        return CNFormat(text, {args[0], args[1]});
    // Three arguments are the most that are passed on; of five, the last two are dropped.
    default:
        return CNFormat(text, {args[0], args[1], args[2]});
    }
}

EMsgAnswer CCliHost::Message(int id, EMsgButtons buttons, const std::vector<int>& args)
{
    // The base class decides the answer, so the line printed below can show what was really
    // returned.
    const EMsgAnswer answer = CHeadlessHost::Message(id, buttons, args);
    std::string line = Text(id, args);
    if (buttons != eMsgOk)
        line += answer == eAnswerYes ? " [Yes]" : " [No]";
    std::fprintf(stderr, "%s\n", line.c_str());
    return answer;
}

void CCliHost::FileError(EDocFileError error, const std::string& path, const std::string& detail)
{
    CHeadlessHost::FileError(error, path, detail);
    switch (error)
    {
    case eFileCannotOpen:
        std::fprintf(stderr, "%s: cannot be opened (%s)\n", path.c_str(), detail.c_str());
        break;
    case eFileDamaged:
        std::fprintf(stderr, "%s: damaged or not a crossword document (%s)\n", path.c_str(),
                     detail.c_str());
        break;
    case eFileCannotSave:
        std::fprintf(stderr, "%s: cannot be saved (%s)\n", path.c_str(), detail.c_str());
        break;
    }
}

std::string ToUtf8(const std::string& bytes, uint32_t lcid)
{
    const unsigned codePage = NlsCodePageOfLcid(lcid);
    std::string out;
    if (NlsToUtf8(bytes, codePage, out))
        return out;
    out.clear();
    for (char c : bytes)
    {
        std::string one;
        out += NlsToUtf8(std::string(1, c), codePage, one) ? one : "\xEF\xBF\xBD";
    }
    return out;
}

std::string ToUtf8(const unsigned char* bytes, int length, uint32_t lcid)
{
    // A negative length would turn into a huge size in the cast below.
    if (bytes == nullptr || length <= 0)
        return std::string();
    return ToUtf8(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)),
                  lcid);
}

std::unique_ptr<COpenDocument> OpenDocument(const std::string& path)
{
    auto open = std::make_unique<COpenDocument>();
    // The host gets its document before loading starts, because the load can already report
    // through it.
    open->m_host.SetDocument(&open->m_doc);
    if (!open->m_doc.OnOpenDocument(path) || open->m_doc.GetCrossword() == nullptr)
    {
        // The general line appears only if the host recorded nothing; otherwise a reason has been
        // printed already.
        if (open->m_host.m_messages.empty() && open->m_host.m_fileErrors.empty())
            std::fprintf(stderr, "%s: cannot be opened\n", path.c_str());
        return nullptr;
    }
    return open;
}

} // namespace cli
