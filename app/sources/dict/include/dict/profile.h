// What the dictionaries read from the user's profile: the directory lists of
// section "Settings" and the font overrides of section "Fonts". The desktop
// program implements it on its settings store; headless runs use
// CHeadlessProfile, which holds no values.
#pragma once

#include <string>
#include <vector>

class CDictProfile
{
public:
    virtual ~CDictProfile() = default;

    // A string value; def when the value is absent.
    virtual std::string GetString(const std::string& section, const std::string& entry,
                                  const std::string& def) const = 0;
    // A binary value; false when absent.
    virtual bool GetBinary(const std::string& section, const std::string& entry,
                           std::vector<unsigned char>& out) const = 0;
    // Vertical pixels per logical inch of the screen, for font heights.
    virtual int PixelsPerInchY() const = 0;
};

class CHeadlessProfile final : public CDictProfile
{
public:
    std::string GetString(const std::string&, const std::string&,
                          const std::string& def) const override
    {
        return def;
    }
    bool GetBinary(const std::string&, const std::string&,
                   std::vector<unsigned char>& out) const override
    {
        out.clear();
        return false;
    }
    int PixelsPerInchY() const override { return 96; }
};
