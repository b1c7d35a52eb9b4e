// What the word selection panes read and write of the user's settings: the
// dictionary side (directories, font overrides) and the "ThemesORWords"
// switch. The program's settings object implements it; CQtWordSelProfile is
// a stand-alone one on QSettings.
#pragma once

#include "dict/profile.h"

#include <QSettings>

#include <memory>
#include <string>
#include <vector>

class CWordSelProfile : public CDictProfile
{
public:
    virtual int GetInt(const std::string& section, const std::string& entry, int def) const = 0;
    virtual void SetInt(const std::string& section, const std::string& entry, int value) = 0;
    virtual void SetBinary(const std::string& section, const std::string& entry,
                           const std::vector<unsigned char>& bytes) = 0;
};

// On QSettings: a section is a group, an entry a key; entries that hold '/'
// or '\' (the file paths of font overrides) are percent-encoded.
class CQtWordSelProfile final : public CWordSelProfile
{
public:
    // Without settings: the user's Morvane/Crucinet INI file.
    explicit CQtWordSelProfile(std::unique_ptr<QSettings> settings = nullptr);

    std::string GetString(const std::string& section, const std::string& entry,
                          const std::string& def) const override;
    bool GetBinary(const std::string& section, const std::string& entry,
                   std::vector<unsigned char>& out) const override;
    int PixelsPerInchY() const override;
    int GetInt(const std::string& section, const std::string& entry, int def) const override;
    void SetInt(const std::string& section, const std::string& entry, int value) override;
    void SetBinary(const std::string& section, const std::string& entry,
                   const std::vector<unsigned char>& bytes) override;

    static QString Key(const std::string& section, const std::string& entry);

private:
    std::unique_ptr<QSettings> m_settings;
};
