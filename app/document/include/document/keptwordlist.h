// The word list as the program keeps it between two starts: every row's
// word, puzzle word and clue as raw bytes of their code page (any byte,
// ';', '"', CR and LF included, which the import format cannot carry), the
// fixed word and translation locales and the dictionary the words came from.
//
// The file is text where it can be and length-prefixed where it must be:
//
//   Crucinet word list 1
//   locales <word locale> <translation locale>
//   origin <catalog index> <length of the name>
//   <name bytes>
//   rows <count>
//   <word length> <puzzle word length> <clue length>
//   <word bytes>
//   <puzzle word bytes>
//   <clue bytes>
//   ... one such block per row ...
//   end
//
// Every byte block is followed by a line feed. Reading checks the tag, every
// number and every length against the bytes that remain, so a cut or
// damaged file is refused as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CKeptWordRow
{
    std::string m_word;
    std::string m_puzzleword;
    std::string m_description;
};

struct CKeptWordList
{
    std::vector<CKeptWordRow> m_rows;
    int32_t m_wordLocale = 0;        // 0: not fixed
    int32_t m_translationLocale = 0; // 0: not fixed
    int32_t m_origin = -1;           // catalog index of the words' dictionary, -1: none
    std::string m_originName;        // its catalog name (the index may move)
};

// The largest file the reader takes; a list of a few hundred thousand rows
// stays far below it.
constexpr size_t kMaxKeptWordListBytes = 512u * 1024u * 1024u;

std::string EncodeKeptWordList(const CKeptWordList& list);
// false with a short reason in error when bytes are not a complete list of
// this version; out is then left as it was.
bool DecodeKeptWordList(std::string_view bytes, CKeptWordList& out, std::string& error);
