// Writes the seed corpora of the fuzz targets with the program's own writers:
//   fuzz_make_seeds DATA_DIR OUTPUT_DIR
// DATA_DIR holds the sample word lists; OUTPUT_DIR/<target>/ receives the
// seeds (fuzz/corpus in the repository).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "codec/blockcodec.h"
#include "crossword/archive.h"
#include "dictwriter/dictwriter.h"
#include "document/crucinetdoc.h"
#include "document/headlesshost.h"
#include "wordlist/textimport.h"

namespace
{

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an error, so a wrong DATA_DIR
// shows only in the seeds that come out.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the target's folder as needed and replaces an older seed of the same name. Binary mode
// keeps the bytes as given, which the seeds that differ only in their line ends depend on.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
}

// The first lines of a file (the header and `rows` rows).
std::string FirstLines(const std::string& text, int lines)
{
    // `end` is the position of the last newline found, and each search starts one past it. For
    // "a\nb\nc\n" and two lines it goes 0, 1, 3, and the result is the first 4 characters. A text
    // with fewer newlines than asked for ends at npos and is returned whole.
    size_t end = 0;
    for (int i = 0; i < lines && end != std::string::npos; ++i)
        end = text.find('\n', end == 0 ? 0 : end + 1);
    return end == std::string::npos ? text : text.substr(0, end + 1);
}

// Documents and crossword records of every type, flat and in three
// dimensions, generated from the English sample list; one with typed
// letters and a search word.
void DocumentSeeds(const std::string& words, const fs::path& out)
{
    const CImportResult list = ImportWordListText(words, 1033);
    // Indexed by the type value below, so the order must follow TCNType and a type added to the
    // looped range needs a name here.
    const char* const names[] = {"classic", "number", "fillin", "wordsearch"};
    for (int type = eTypeClassic; type <= eTypeKreuz; ++type)
        for (int z : {1, 3})
        {
            CDocumentSettings settings;
            GenerationSettings& s = settings.m_generation;
            s.m_type = static_cast<TCNType>(type);
            // Flat boxes are 8 x 8 x 1 (64 cells), deep ones 5 x 5 x 3 (75 cells), so both stay
            // small.
            s.m_sizeX = s.m_sizeY = z == 1 ? 8 : 5;
            s.m_sizeZ = z;
            s.m_sequential = false;
            if (type == eTypeClassic || type == eTypeFillIn)
            {
                s.m_searchWordMode = 2;
                s.m_searchWord = "OAK";
            }
            // The document keeps working with the host and settings, so both are declared before
            // it and outlive it; the host learns of the document only once that exists.
            CHeadlessHost host;
            host.m_answerYes = true;
            CCrucinetDoc doc(host, &settings);
            host.SetDocument(&doc);
            host.m_options.m_placementPauseMs = 0;
            // A fixed seed for each type, shared by its flat and deep variants, in place of one
            // that changes from run to run.
            host.m_options.m_seed = static_cast<uint32_t>(17 + type);
            doc.WordList().Append(list.rows);
            // The options and the word list must be in place by now: the request and the
            // generation that follows work from them.
            host.RequestNew();
            host.RunGeneration(doc);
            CCW* cw = doc.GetCrossword();
            // A generation that yields no crossword leaves this combination without seeds; the
            // others go on.
            if (cw == nullptr)
                continue;
            // some solving, so the typed texts are not all blank
            cw->OnSetTypedLetterInPos(cw->GetWordBegin(0), 'E', eMoveHorizontal);
            cw->OnSetTypedLetterUsedinCW(0, 'E');
            const std::string name = std::string(names[type]) + (z == 1 ? "-flat" : "-3d");
            // Despite its name this is the finished seed. The document writes the file itself
            // instead of going through WriteFile, so the folder has to be made here.
            const fs::path temp = out / "fuzz_document" / (name + ".cnq");
            fs::create_directories(temp.parent_path());
            if (doc.OnSaveDocument(temp.string()))
                std::printf("%s\n", temp.c_str());
            // The same crossword once more, as its bare record without the document around it, for
            // the archive target.
            std::stringstream record;
            CArchive ar(record, CArchive::store);
            cw->SaveCrossWord(ar);
            WriteFile(out / "fuzz_archive" / (name + ".record"), record.str());
        }
}

void TextImportSeeds(const fs::path& data, const fs::path& out)
{
    const std::string en = FirstLines(ReadFile(data / "words-en.txt"), 30);
    const std::string de = FirstLines(ReadFile(data / "words-de.txt"), 30);
    WriteFile(out / "fuzz_textimport" / "english-lf.txt", en);
    // Turns each LF into CR LF, so this seed and the one before differ in nothing but line ends.
    std::string crlf;
    for (char c : en)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFile(out / "fuzz_textimport" / "english-crlf.txt", crlf);
    WriteFile(out / "fuzz_textimport" / "german-utf8.txt", de);
    // The same German rows behind the three bytes of the UTF-8 byte order mark.
    WriteFile(out / "fuzz_textimport" / "german-bom.txt", "\xEF\xBB\xBF" + de);
    // The description column comes before the word, an empty row stands between the entries, a
    // semicolon sits inside quotes, and the last row has no line end.
    WriteFile(out / "fuzz_textimport" / "columns-reordered.txt",
              "\"Description\";\"word\"\r\n\"clue\";\"cat\"\r\n\r\n\"a;b\";\"dog\"");
}

void DictionarySeeds(const fs::path& out)
{
    std::vector<dictc::CEntrySource> entries;
    const char* const heads[] = {"apple", "bread", "chair", "dance",  "eagle",
                                 "flame", "grape", "house", "island", "jelly"};
    for (const char* head : heads)
        entries.push_back({head, dictc::MakeBilingualEntry(head, std::string("the ") + head,
                                                           {{"noun", std::string("a ") + head},
                                                            {"verb", std::string("to ") + head}})});
    const fs::path temp = fs::temp_directory_path() / "crucinet-seeds";
    fs::create_directories(temp);
    for (ECNBlockMethod method :
         {eBlockStored, eBlockGamma, eBlockRanked, eBlockModel, eBlockModelLiteral})
    {
        dictc::CWriterOptions options;
        options.method = method;
        // Small blocks, so that ten entries do not fit into one.
        options.wordsPerBlock = 4;
        options.displayName = "seed";
        options.wordFont = {"Times", 10, 0};
        // Sorting works in place, so each method starts from a fresh copy. It takes the stored id
        // from the options and has to come before the writing.
        std::vector<dictc::CEntrySource> sorted = entries;
        dictc::SortEntries(sorted, options.storedId);
        std::string error;
        const fs::path key = temp / "d.key", atx = temp / "d.atx";
        if (!dictc::WriteDictionary(sorted, options, key.string(), atx.string(), error))
        {
            std::fprintf(stderr, "%s\n", error.c_str());
            continue;
        }
        // Both files are read back at once, since the next method writes to the same two paths.
        const std::string keyBytes = ReadFile(key), atxBytes = ReadFile(atx);
        // One seed carries both files: the key file's length in four bytes, low byte first, then
        // the key file, then the atx file. A key file of 0x1234 bytes starts the seed with 34 12
        // 00 00. The length is what marks where the second file begins.
        std::string seed;
        for (int k = 0; k < 4; ++k)
            seed += static_cast<char>((keyBytes.size() >> (8 * k)) & 0xFF);
        WriteFile(out / "fuzz_dictionary" / ("method-" + std::to_string(method)),
                  seed + keyBytes + atxBytes);
    }
    fs::remove_all(temp);
}

void BlockSeeds(const fs::path& data, const fs::path& out)
{
    const std::string text = FirstLines(ReadFile(data / "words-en.txt"), 40);
    // Short repeats at several distances, beside the real word list, so the methods meet both
    // kinds of text.
    const std::string repeated = "abcabcabcabcabcabc the the the crossword crossword";
    for (ECNBlockMethod method :
         {eBlockStored, eBlockGamma, eBlockRanked, eBlockModel, eBlockModelLiteral})
        for (const auto& [name, plain] :
             {std::pair<const char*, const std::string&>{"list", text}, {"repeats", repeated}})
        {
            const std::vector<unsigned char> block = CNEncodeBlock(
                reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), method);
            // An empty result means there is no block to store, so no seed is written for that
            // pair of text and method.
            if (!block.empty())
                WriteFile(out / "fuzz_blockcodec" /
                              (std::string(name) + "-method-" + std::to_string(method)),
                          std::string(block.begin(), block.end()));
        }
}

// Little-endian fields of the picture and sound headers.
void PutLE(std::string& s, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        s.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// PCM sounds as a pronunciation server sends them: mono and stereo, 8 and
// 16 bits, and one with a chunk before the data.
void WaveSeeds(const fs::path& out)
{
    struct Format
    {
        const char* name;
        int channels, bits;
        bool extraChunk;
    };
    for (const Format f : {Format{"mono8", 1, 8, false}, Format{"stereo16", 2, 16, false},
                           Format{"mono16-list", 1, 16, true}})
    {
        // 64 bytes of a repeatable pattern: 64 samples of mono8, 16 stereo frames of 16 bits, or
        // 32 samples of mono16.
        std::string pcm;
        for (int i = 0; i < 64; ++i)
            pcm.push_back(static_cast<char>((i * 37) & 0xFF));
        std::string extra;
        if (f.extraChunk)
        {
            extra = "LIST";
            // The chunk size counts only what follows it, the 4 bytes of "INFO"; the whole chunk
            // takes 12 bytes.
            PutLE(extra, 4, 4);
            extra += "INFO";
        }
        std::string wave = "RIFF";
        // Everything after this field: "WAVE" (4), the format chunk (8 + 16), the optional chunk,
        // the data header (8) and the samples. That is 100 bytes, or 112 with the LIST chunk,
        // exactly the file size less 8, the most that fuzz_wave.cpp lets an accepted sound claim.
        PutLE(wave, static_cast<uint32_t>(4 + 24 + extra.size() + 8 + pcm.size()), 4);
        wave += "WAVEfmt ";
        PutLE(wave, 16, 4);
        PutLE(wave, 1, 2); // PCM
        PutLE(wave, static_cast<uint32_t>(f.channels), 2);
        PutLE(wave, 22050, 4);
        // Bytes per second, then bytes per frame: stereo16 gives 22050 * 2 * 16 / 8 = 88200 and 2
        // * 16 / 8 = 4.
        PutLE(wave, static_cast<uint32_t>(22050 * f.channels * f.bits / 8), 4);
        PutLE(wave, static_cast<uint32_t>(f.channels * f.bits / 8), 2);
        PutLE(wave, static_cast<uint32_t>(f.bits), 2);
        wave += extra;
        wave += "data";
        PutLE(wave, static_cast<uint32_t>(pcm.size()), 4);
        wave += pcm;
        WriteFile(out / "fuzz_wave" / (std::string(f.name) + ".wav"), wave);
    }
}

// Headwords and senses in the target's layout: a code page selector byte,
// then the text that is split into headword and senses, with link-like
// parts.
void EntryPageSeeds(const fs::path& out)
{
    // The first byte indexes kCodePages in fuzz_entrypage.cpp: 1 is 1251, 2 is 1252, 3 is 1253 and
    // 5 is 932, so reordering that table changes what these seeds test. The literal is broken
    // after \xDF because the following "e" is a hex digit and would be read as part of the escape.
    const std::pair<const char*, std::string> entries[] = {
        {"english", std::string(1, '\x02') + "house:1 a building; dwelling<b>&amp;</b>"},
        {"german", std::string(1, '\x02') + "Haus:2 Geb\xE4"
                                            "ude, Stra\xDF"
                                            "e \"quoted\""},
        {"cyrillic", std::string(1, '\x01') + "\xE4\xEE\xEC:0 \xE7\xE4\xE0\xED\xE8\xE5"},
        {"greek", std::string(1, '\x03') + "\xF3\xF0\xDF\xF4\xE9:7 house"},
        {"japanese", std::string(1, '\x05') + "\x89\xC6:1 house \x82\xA0"},
    };
    for (const auto& [name, bytes] : entries)
        WriteFile(out / "fuzz_entrypage" / name, bytes);
}

// 4-bit bottom-up pictures of flag size and a small top-down one, as the
// flag pictures are stored.
void DibSeeds(const fs::path& out)
{
    struct Picture
    {
        const char* name;
        int width, height;
        bool topDown;
    };
    for (const Picture p :
         {Picture{"flag-18x12", 18, 12, false}, Picture{"topdown-5x3", 5, 3, true}})
    {
        // Rows are padded to 4 bytes: 18 pixels need 9 bytes and take 12, 5 pixels need 2.5 and
        // take 4.
        const uint32_t rowBytes = static_cast<uint32_t>(((p.width * 4 + 31) / 32) * 4);
        const uint32_t bits = rowBytes * static_cast<uint32_t>(p.height);
        // The file header (14), the info header (40) and 16 palette entries of 4 bytes put the
        // pixels at byte 118.
        const uint32_t offset = 14 + 40 + 16 * 4;
        std::string bmp = "BM";
        PutLE(bmp, offset + bits, 4);
        PutLE(bmp, 0, 4);
        PutLE(bmp, offset, 4);
        PutLE(bmp, 40, 4);
        PutLE(bmp, static_cast<uint32_t>(p.width), 4);
        // A negative height marks a picture stored from the top row down; -3 is written as FD FF
        // FF FF.
        PutLE(bmp, static_cast<uint32_t>(p.topDown ? -p.height : p.height), 4);
        PutLE(bmp, 1, 2);
        PutLE(bmp, 4, 2);
        PutLE(bmp, 0, 4); // uncompressed
        PutLE(bmp, bits, 4);
        PutLE(bmp, 2835, 4);
        PutLE(bmp, 2835, 4);
        PutLE(bmp, 16, 4);
        PutLE(bmp, 0, 4);
        // Sixteen greys from 0x000000 to 15 * 0x111111 = 0xFFFFFF, with the fourth byte of each
        // entry zero.
        for (uint32_t i = 0; i < 16; ++i)
            PutLE(bmp, (i * 0x111111u) & 0xFFFFFFu, 4);
        // Two pixels per byte, the left one in the high half: row 1, byte 2 gives 0x32. The
        // padding bytes are filled with the pattern as well.
        for (int row = 0; row < p.height; ++row)
            for (uint32_t b = 0; b < rowBytes; ++b)
                bmp.push_back(static_cast<char>(((row + b) % 16) << 4 | (b % 16)));
        WriteFile(out / "fuzz_dib" / (std::string(p.name) + ".bmp"), bmp);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: fuzz_make_seeds DATA_DIR OUTPUT_DIR\n");
        return 2;
    }
    const fs::path data = argv[1], out = argv[2];
    DocumentSeeds(ReadFile(data / "words-en.txt"), out);
    TextImportSeeds(data, out);
    DictionarySeeds(out);
    BlockSeeds(data, out);
    WaveSeeds(out);
    EntryPageSeeds(out);
    DibSeeds(out);
    return 0;
}
