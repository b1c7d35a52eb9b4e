// The language packs of the source tree, each read once, for the export
// tests' texts.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lang/langpack.h"

inline const CLangPack& Pack(const std::string& code = "EN")
{
    static std::map<std::string, CLangPack> packs;
    CLangPack& pack = packs[code];
    if (pack.IsEmpty())
    {
        std::string error;
        EXPECT_TRUE(pack.LoadFromFile(
            std::string(CRUCINET_LANG_SOURCE_DIR) + "/CNLang" + code + ".txt", &error))
            << error;
    }
    return pack;
}
