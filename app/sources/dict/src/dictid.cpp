/*
 * Turns the dictionary id kept in a key file into a two-byte id and splits that id into language
 * codes. MapDictionaryId comes first, because the other functions expect its result and do not
 * recognise the small older numbers.
 */
#include "dict/dictid.h"

#include <utility>

namespace dict
{

namespace
{

// Pairs of older number and two-byte id: 20 becomes 0x0102, which splits into word language 1 and
// translation language 2.
constexpr std::pair<int, int> kOlderIds[] = {
    {1, 0x0201},   {2, 0x0301},   {3, 0x0401},   {4, 0x0501},   {10, 0x0601},  {11, 0x0701},
    {12, 0x0801},  {20, 0x0102},  {21, 0x0103},  {22, 0x0104},  {23, 0x0105},  {33, 0x0106},
    {34, 0x0107},  {35, 0x0108},  {40, 0x0302},  {41, 0x0402},  {42, 0x0502},  {43, 0x0602},
    {44, 0x0702},  {45, 0x0802},  {46, 0x0203},  {47, 0x0204},  {48, 0x0205},  {49, 0x0206},
    {50, 0x0207},  {51, 0x0208},  {52, 0x0305},  {53, 0x0405},  {54, 0x0605},  {55, 0x0705},
    {56, 0x0805},  {57, 0x0503},  {58, 0x0504},  {59, 0x0506},  {60, 0x0507},  {61, 0x0508},
    {62, 0x0304},  {63, 0x0604},  {64, 0x0704},  {65, 0x0804},  {66, 0x0403},  {67, 0x0406},
    {68, 0x0407},  {69, 0x0408},  {70, 0x0603},  {71, 0x0703},  {72, 0x0803},  {73, 0x0306},
    {74, 0x0307},  {75, 0x0308},  {76, 0x0608},  {77, 0x0708},  {78, 0x0806},  {79, 0x0807},
    {80, 0x0607},  {81, 0x0706},  {150, 0x6001}, {151, 0x6002}, {152, 0x6003}, {153, 0x6004},
    {154, 0x6005}, {155, 0x6006}, {156, 0x6007}, {157, 0x6008}, {158, 0x6040},
};

int HighByte(int id)
{
    return (id >> 8) & 0xFF;
}
int LowByte(int id)
{
    return id & 0xFF;
}

} // namespace

int MapDictionaryId(int storedId)
{
    // Ids above 256 are already in the two-byte form; a smaller number without a table row gives
    // -1.
    if (storedId > 256)
        return storedId;
    for (const auto& [older, id] : kOlderIds)
        if (older == storedId)
            return id;
    return -1;
}

int WordLanguageOfId(int id)
{
    // From 0x6000 up the high byte holds no language: 0x6003 gives word language 3.
    return id < 0x6000 ? HighByte(id) : LowByte(id);
}

int TranslationLanguageOfId(int id)
{
    return LowByte(id);
}

int SourceLanguageOfId(int id)
{
    return HighByte(id) >= kFirstDictionaryType ? LowByte(id) : HighByte(id);
}

} // namespace dict
