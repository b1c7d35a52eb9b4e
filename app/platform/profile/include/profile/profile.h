// The user's settings store: QSettings in INI form under the user's
// configuration directory (organisation "Morvane", application "Crucinet",
// so the file is Morvane/Crucinet.conf). Sections: "Settings" (named values
// and the settings record "CrucientData" as a byte array), "Fonts" (font
// records of dictionaries), "WorkSpace" (window, toolbar, dock and keyboard
// state) and "Recent File List".
//
// Every integer read is range-checked: a missing value, or one that is not a
// number or lies outside its range, reads as the default.
//
// Keys of "Fonts" are dictionary file paths; a '/' would make QSettings open
// a group, so the key is the path percent-encoded (every byte but A-Z a-z
// 0-9 - . _ ~ written as %XX). See FontKey.
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "dict/profile.h"

class CProfile : public CDictProfile
{
public:
    // The user's own store: <XDG config directory>/Morvane/Crucinet.conf.
    CProfile();
    static QString DefaultFileName();
    // A store in a given INI file (for tests and tools).
    explicit CProfile(const QString& iniPath);
    ~CProfile() override;
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    QSettings& Store() { return *m_settings; }
    QString FileName() const { return m_settings->fileName(); }

    int GetInt(const QString& section, const QString& entry, int def, int low, int high) const;
    void WriteInt(const QString& section, const QString& entry, int value);
    QString GetText(const QString& section, const QString& entry, const QString& def) const;
    void WriteText(const QString& section, const QString& entry, const QString& value);
    bool GetBytes(const QString& section, const QString& entry, QByteArray& out) const;
    void WriteBytes(const QString& section, const QString& entry, const QByteArray& value);
    bool Contains(const QString& section, const QString& entry) const;
    void RemoveSection(const QString& section);
    // Writes pending changes; false when the file cannot be written.
    bool Flush();

    // The "Fonts" key of a dictionary file path.
    static QString FontKey(const std::string& path);
    bool WriteFontRecord(const std::string& path, const std::vector<unsigned char>& record);

    // CDictProfile (section and entry as the dictionaries name them)
    std::string GetString(const std::string& section, const std::string& entry,
                          const std::string& def) const override;
    bool GetBinary(const std::string& section, const std::string& entry,
                   std::vector<unsigned char>& out) const override;
    int PixelsPerInchY() const override;

private:
    static QString Key(const QString& section, const QString& entry);

    std::unique_ptr<QSettings> m_settings;
};
