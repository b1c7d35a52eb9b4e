// A profile held in maps, for tests ("Section/entry" keys).
#pragma once

#include "dict/profile.h"

#include <map>
#include <string>
#include <vector>

class CMapProfile final : public CDictProfile
{
public:
    std::string GetString(const std::string& section, const std::string& entry,
                          const std::string& def) const override
    {
        // Section and entry are joined with a slash, so a test fills "Settings/KeyFiles" to answer
        // section Settings, entry KeyFiles. A stored empty string is returned as it is; def is for
        // absent keys only.
        auto it = m_strings.find(section + "/" + entry);
        return it == m_strings.end() ? def : it->second;
    }
    bool GetBinary(const std::string& section, const std::string& entry,
                   std::vector<unsigned char>& out) const override
    {
        auto it = m_binaries.find(section + "/" + entry);
        // On a miss out keeps its old contents, so callers must check the result.
        if (it == m_binaries.end())
            return false;
        out = it->second;
        return true;
    }
    int PixelsPerInchY() const override { return m_dpi; }

    // Public so that tests can set values directly.
    std::map<std::string, std::string> m_strings;
    std::map<std::string, std::vector<unsigned char>> m_binaries;
    int m_dpi = 96;
};
