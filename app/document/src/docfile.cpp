// The *.cnq document file: reading, writing and the framework's open, save
// and close steps.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "crossword/archive.h"
#include "document/crucinetdoc.h"
#include "lang/stringids.h"

namespace
{

// Everything a document file holds, read completely before any of it is
// taken over.
struct CDocFileContent
{
    CTabLayout m_layout;
    std::unique_ptr<CCW> m_crossword;
    CFontRecord m_viewFont;
    CFontRecord m_labelFont;
    int32_t m_activeTab = -1;
    std::vector<EDocView> m_views;
    // Parallel to m_views: the state at index i belongs to the view at index i.
    std::vector<CViewState> m_states;
};

void NeedBytes(CArchive& ar, uint64_t count, const char* what)
{
    // Called before memory is reserved or a loop is run for a count taken from the file, so a
    // false count fails here and not after a huge allocation.
    if (ar.RemainingBytes() < count)
        throw CArchiveException(what);
}

CFontRecord ReadFont(CArchive& ar)
{
    unsigned char bytes[CFontRecord::kSize];
    ar.Read(bytes, CFontRecord::kSize);
    CFontRecord font;
    font.FromBytes(bytes, sizeof bytes);
    return font;
}

void WriteFont(CArchive& ar, const CFontRecord& font)
{
    const auto bytes = font.ToBytes();
    ar.Write(bytes.data(), CFontRecord::kSize);
}

CDocFileContent ReadContent(CArchive& ar)
{
    CDocFileContent c;
    // The type is read to step past it; the views below follow the type in the crossword record. A
    // document stored without a crossword has -1 here.
    int32_t type = 0;
    int32_t version = 0;
    ar >> type >> version;
    if (version != DOCUMENT_FILE_VERSION)
        throw CArchiveException("unsupported document version");

    int32_t count = 0;
    ar >> count;
    // The count later indexes the fixed entries array, so it is checked before the first entry is
    // read.
    if (count < 0 || count > LAYOUT_MAX_ENTRIES)
        throw CArchiveException("view layout count outside 0-100");
    NeedBytes(ar, static_cast<uint64_t>(count) * LAYOUT_ENTRY_BYTES, "view layout cut short");
    c.m_layout.m_count = count;
    for (int i = 0; i < count; ++i)
    {
        TabLayoutEntry& e = c.m_layout.m_entries[static_cast<size_t>(i)];
        ar >> e.m_kind >> e.m_floating >> e.m_positionA >> e.m_positionB;
    }

    // The record refuses unknown types and words that leave the box or
    // disagree with their cells.
    c.m_crossword = std::make_unique<CCW>();
    c.m_crossword->LoadCrossWord(ar);
    const TCNType cwType = c.m_crossword->GetCNType();

    c.m_viewFont = ReadFont(ar);
    c.m_labelFont = ReadFont(ar);
    ar >> c.m_activeTab;

    // The file holds no list of views; it is rebuilt from the type, the clues and the layout, and
    // must come out as it did when the file was written, or the states are read for the wrong
    // views.
    c.m_views = CCrucinetDoc::ViewList(cwType, c.m_crossword->IsDescription(), c.m_layout);
    for (EDocView view : c.m_views)
    {
        CViewState state;
        int32_t length = 0;
        ar >> length;
        // Checked before the cast to an unsigned type, which would turn -1 into the largest 64-bit
        // number.
        if (length < 0)
            throw CArchiveException("negative view state length");
        NeedBytes(ar, static_cast<uint64_t>(length), "view state cut short");
        if (length > 0)
        {
            state.m_data.resize(static_cast<size_t>(length));
            ar.Read(state.m_data.data(), static_cast<unsigned>(length));
            // The font follows only a state that has data; a length of 0 is the whole record.
            // Serialize writes it by the same rule.
            if (DocViewHasFont(view))
                state.m_font = ReadFont(ar);
        }
        // Empty states are added too, which keeps the indices in step with m_views.
        c.m_states.push_back(std::move(state));
    }
    return c;
}

} // namespace

void CCrucinetDoc::Serialize(CArchive& ar)
{
    // Storing and loading must handle the same fields in the same order: type, version, layout,
    // crossword, two fonts, active tab, then one state per view. Storing changes no member here;
    // loading reads everything into a local first and then swaps it in.
    if (ar.IsStoring())
    {
        const int32_t type = m_crossword ? static_cast<int32_t>(m_crossword->GetCNType()) : -1;
        ar << type << DOCUMENT_FILE_VERSION;
        const int32_t count = std::clamp(m_layout.m_count, 0, LAYOUT_MAX_ENTRIES);
        ar << count;
        for (int i = 0; i < count; ++i)
        {
            const TabLayoutEntry& e = m_layout.m_entries[static_cast<size_t>(i)];
            ar << e.m_kind << e.m_floating << e.m_positionA << e.m_positionB;
        }
        // Stands in when there is no crossword, so the record is present in either case.
        CCW empty;
        (m_crossword ? m_crossword.get() : &empty)->SaveCrossWord(ar);
        const CDocumentSettings defaults;
        const CDocumentSettings& s = m_settings != nullptr ? *m_settings : defaults;
        WriteFont(ar, s.ViewFont);
        WriteFont(ar, s.LabelFont);
        // the windows' states, as they are now
        std::vector<CViewState> states;
        // A local copy that observers may overwrite; m_activeTab itself stays as it was.
        int activeTab = m_activeTab;
        TellObservers([this, &states, &activeTab](CDocObserver& o)
                      { o.CollectViewStates(*this, states, activeTab); });
        ar << static_cast<int32_t>(activeTab);

        // A view without a window, or without state, writes length 0.
        const std::vector<EDocView> views = ViewList();
        // Runs over the views, not the collected states, because the reader expects one length per
        // view. With 4 views and 2 states, the last two get length 0.
        for (size_t i = 0; i < views.size(); ++i)
        {
            const CViewState* state = i < states.size() ? &states[i] : nullptr;
            if (state == nullptr || state->m_data.empty() || state->m_data.size() > INT32_MAX)
            {
                ar << int32_t{0};
                continue;
            }
            ar << static_cast<int32_t>(state->m_data.size());
            ar.Write(state->m_data.data(), static_cast<unsigned>(state->m_data.size()));
            if (DocViewHasFont(views[i]))
                WriteFont(ar, state->m_font);
        }
        return;
    }

    CDocFileContent c = ReadContent(ar); // throws before anything changes
    // Told while the old crossword still exists, so observers can let go of it before it is
    // replaced.
    TellObservers([this](CDocObserver& o) { o.CrosswordChanged(*this, eCrosswordGoing); });
    m_layout = c.m_layout;
    // Has to precede the move, while m_crossword still points to the crossword that holds the
    // watcher.
    UnwatchCrossword();
    m_crossword = std::move(c.m_crossword);
    WatchCrossword();
    if (m_settings != nullptr)
    {
        m_settings->ViewFont = c.m_viewFont;
        m_settings->LabelFont = c.m_labelFont;
    }
    // The tab and the states are in place before eCrosswordLoaded is told, so an observer can use
    // them in that notice.
    m_activeTab = c.m_activeTab;
    m_loadedStates = std::move(c.m_states);
    TellObservers([this](CDocObserver& o) { o.CrosswordChanged(*this, eCrosswordLoaded); });
}

void CCrucinetDoc::SetModifiedFlag(bool modified)
{
    // Observers are told even when the flag keeps its value.
    m_modified = modified;
    TellObservers([this](CDocObserver& o) { o.ModifiedChanged(*this); });
}

EOpenResult CCrucinetDoc::ReadDocument(std::iostream& in, const std::string& path, bool silent)
{
    // Looks at the first 8 bytes before loading, so that a wrong version gets its own message.
    // Bytes 4 to 7 hold the version, lowest byte first: 2C 01 00 00 reads as 300. A file shorter
    // than 8 bytes counts as a wrong version too.
    unsigned char head[8] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const int32_t version = static_cast<int32_t>(
        static_cast<uint32_t>(head[4]) | static_cast<uint32_t>(head[5]) << 8 |
        static_cast<uint32_t>(head[6]) << 16 | static_cast<uint32_t>(head[7]) << 24);
    if (in.gcount() < 8 || version != DOCUMENT_FILE_VERSION)
    {
        if (!silent)
            m_prompts.Message(eStrFileVersion, eMsgOk, {});
        return eOpenDamaged;
    }
    in.clear();
    // Back to the start, because Serialize reads type and version again.
    in.seekg(0);
    std::string detail;
    try
    {
        CArchive ar(in, CArchive::load);
        Serialize(ar);
        return eOpened;
    }
    catch (const CArchiveException& e)
    {
        // Reading fails before Serialize takes anything over, so the document still has its
        // previous crossword.
        detail = e.what();
    }
    catch (const std::bad_alloc&)
    {
        detail = "out of memory";
    }
    if (!silent)
        m_prompts.FileError(eFileDamaged, path, detail);
    return eOpenDamaged;
}

EOpenResult CCrucinetDoc::Open(const std::string& path, bool silent)
{
    if (Busy())
        return eOpenBusy;
    std::fstream file(path, std::ios::in | std::ios::binary);
    if (!file)
    {
        if (!silent)
            m_prompts.FileError(eFileCannotOpen, path, std::strerror(errno));
        return eOpenUnreadable;
    }
    const EOpenResult result = ReadDocument(file, path, silent);
    if (result != eOpened)
        return result;
    // Path and flag change only after a successful read; the path comes first, so observers of the
    // flag see the new one.
    m_pathName = path;
    SetModifiedFlag(false);
    return eOpened;
}

bool CCrucinetDoc::SaveToBytes(std::string& bytes)
{
    if (!m_crossword || Busy())
        return false;
    std::stringstream buffer(std::ios::in | std::ios::out | std::ios::binary);
    {
        // The inner block ends the archive before the bytes are copied, so whatever it writes on
        // closing is included.
        CArchive ar(buffer, CArchive::store);
        Serialize(ar);
    }
    bytes = buffer.str();
    return true;
}

bool CCrucinetDoc::OpenFromBytes(const std::string& bytes, const std::string& path,
                                 std::string& error)
{
    if (Busy())
    {
        error = "a generation is running";
        return false;
    }
    std::stringstream in(bytes, std::ios::in | std::ios::out | std::ios::binary);
    // the caller tells the person what went wrong
    if (ReadDocument(in, path, true) != eOpened)
    {
        error = "the document is damaged";
        return false;
    }
    m_pathName = path;
    // Unlike Open, this leaves the document modified, so SaveModified asks before the content is
    // given up.
    SetModifiedFlag(true);
    return true;
}

bool CCrucinetDoc::WriteFile(const std::string& path, std::string& error)
{
    std::string bytes;
    if (!SaveToBytes(bytes))
    {
        error = "no crossword";
        return false;
    }

    // Write a temporary file beside the target and rename it over the
    // target, so a failed save leaves the previous file as it was.
    std::string temp = path + ".XXXXXX";
    // mkstemp replaces the X's inside `temp` itself, so `temp` holds the real name for the rename
    // and the unlink below.
    const int fd = mkstemp(temp.data());
    if (fd < 0)
    {
        error = std::strerror(errno);
        return false;
    }
    struct stat old
    {
    };
    // An existing target passes on its permission bits, such as 0640; a new file gets 0644.
    // Without this the saved file would keep the owner-only mode of mkstemp.
    const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = fchmod(fd, mode) == 0;
    size_t done = 0;
    while (ok && done < bytes.size())
    {
        // write may take fewer bytes than asked: if 4096 of 10000 go out, the next pass starts at
        // offset 4096 with 5904 left. An interrupted call is repeated; any other result below 1
        // ends the loop as a failure.
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    ok = ok && fsync(fd) == 0;
    if (!ok)
        error = std::strerror(errno);
    // The file is closed after a failure as well, but a close error is reported only if nothing
    // failed earlier, so the first cause is kept.
    if (close(fd) != 0 && ok)
    {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0)
    {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

bool CCrucinetDoc::OnSaveDocument(const std::string& path)
{
    // A running generation refuses without a message; other failures are shown. Path and flag stay
    // as they were unless the file was written.
    if (Busy())
        return false;
    std::string error;
    if (!m_crossword)
        error = "no crossword";
    else if (WriteFile(path, error))
    {
        m_pathName = path;
        SetModifiedFlag(false);
        return true;
    }
    m_prompts.FileError(eFileCannotSave, path, error);
    return false;
}

bool CCrucinetDoc::SaveModified()
{
    // True means the caller may go on and drop the document. Cancelling the question or the path
    // choice, or a failed save, answers false, so the changes are not lost.
    if (!m_modified)
        return true;
    switch (m_prompts.Message(eStrSaveChanges, eMsgYesNoCancel, {}))
    {
    case eAnswerCancel:
        return false;
    case eAnswerYes:
    {
        std::string path = m_pathName;
        if (path.empty() && !m_prompts.ChooseSavePath(path))
            return false;
        return OnSaveDocument(path);
    }
    default:
        return true; // No: the changes are given up
    }
}
