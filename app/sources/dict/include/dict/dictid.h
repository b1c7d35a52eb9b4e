// Dictionary ids: 16 bits, source language (or dictionary type) in the high
// byte and target language in the low byte; ids up to 256 are older ids.
#pragma once

namespace dict
{

// First dictionary type code; ids whose high byte is this or more name a
// type and one language (the low byte).
constexpr int kFirstDictionaryType = 96;
constexpr int kTypeBinaryFile = 102;
constexpr int kTypeTextToBinaryFile = 103;

// Maps an id as stored in a key file: ids above 256 stay as they are, older
// ids go through the older-id table; -1 for an unknown older id.
int MapDictionaryId(int storedId);

// Languages of a mapped id (-1 maps to 255, a code without a language).
int WordLanguageOfId(int id);
int TranslationLanguageOfId(int id);
// The language shown first in a catalog name.
int SourceLanguageOfId(int id);

} // namespace dict
