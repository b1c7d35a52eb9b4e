/*
 * Stores the settings of the word selection in QSettings, as strings, numbers and byte arrays
 * under a section and an entry. Every read and write builds its key with Key(), so both sides
 * agree on the name. The class owns the QSettings object, and if given none it opens an INI file
 * of the user.
 */
#include "wordselprofile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

CQtWordSelProfile::CQtWordSelProfile(std::unique_ptr<QSettings> settings)
    : m_settings(std::move(settings))
{
    if (!m_settings)
        m_settings =
            std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                        QStringLiteral("Morvane"), QStringLiteral("Crucinet"));
}

// QSettings takes a slash as a group separator, so slashes in the entry are percent-encoded:
// section "S" and entry "a/b" give "S/a%2Fb". The section is not encoded. A change here would make
// values already stored unreachable.
QString CQtWordSelProfile::Key(const std::string& section, const std::string& entry)
{
    return QString::fromStdString(section) + QLatin1Char('/') +
           QString::fromLatin1(
               QUrl::toPercentEncoding(QString::fromStdString(entry), QByteArray(), "/\\"));
}

std::string CQtWordSelProfile::GetString(const std::string& section, const std::string& entry,
                                         const std::string& def) const
{
    const QVariant v = m_settings->value(Key(section, entry));
    // The default stands for a missing key; a stored empty string is returned as it is.
    return v.isValid() ? v.toString().toStdString() : def;
}

bool CQtWordSelProfile::GetBinary(const std::string& section, const std::string& entry,
                                  std::vector<unsigned char>& out) const
{
    const QVariant v = m_settings->value(Key(section, entry));
    // Cleared before the test, so out holds no old bytes when the key is missing.
    out.clear();
    if (!v.isValid())
        return false;
    const QByteArray bytes = v.toByteArray();
    out.assign(bytes.begin(), bytes.end());
    return true;
}

int CQtWordSelProfile::PixelsPerInchY() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Adding 0.5 rounds to the nearest whole number: 95.6 gives 96. Without a screen 96 is
    // assumed.
    return screen != nullptr ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
}

int CQtWordSelProfile::GetInt(const std::string& section, const std::string& entry, int def) const
{
    bool ok = false;
    const int value = m_settings->value(Key(section, entry), def).toInt(&ok);
    // Text that is not a number gives the default, as a missing key does.
    return ok ? value : def;
}

void CQtWordSelProfile::SetInt(const std::string& section, const std::string& entry, int value)
{
    m_settings->setValue(Key(section, entry), value);
}

void CQtWordSelProfile::SetBinary(const std::string& section, const std::string& entry,
                                  const std::vector<unsigned char>& bytes)
{
    m_settings->setValue(Key(section, entry),
                         QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<qsizetype>(bytes.size())));
}
