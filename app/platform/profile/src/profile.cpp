/*
 * Wraps one QSettings object behind two layers. The QString methods address a value as
 * section/entry and do the real work, while the std::string overrides used by dictionaries convert
 * their arguments and call down to them. Font records are written and read under the same encoded
 * key, so both directions must go through FontKey. Writes stay in the memory of QSettings until it
 * syncs, and Flush is where a caller learns whether the file took them.
 */
#include "profile/profile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

#include "dict/fontrecord.h"

CProfile::CProfile() : CProfile(DefaultFileName()) {}

QString CProfile::DefaultFileName()
{
    // GenericConfigLocation adds no organisation or application name of its own, so the path does
    // not depend on the names set in QCoreApplication.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Morvane/Crucinet.conf");
}

CProfile::CProfile(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

CProfile::~CProfile()
{
    // The outcome is not looked at here; a caller that must know whether the save worked calls
    // Flush first.
    m_settings->sync();
}

QString CProfile::Key(const QString& section, const QString& entry)
{
    return section + QLatin1Char('/') + entry;
}

int CProfile::GetInt(const QString& section, const QString& entry, int def, int low, int high) const
{
    const QVariant v = m_settings->value(Key(section, entry));
    if (!v.isValid())
        return def;
    bool ok = false;
    // Going through text handles both a number set in this run and one read back from the file as
    // a string. Parsing in 64 bits lets 3000000000 arrive intact and fail the range test instead
    // of wrapping; after that test the cast to int cannot lose anything.
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < low || n > high)
        return def;
    return static_cast<int>(n);
}

void CProfile::WriteInt(const QString& section, const QString& entry, int value)
{
    m_settings->setValue(Key(section, entry), value);
}

QString CProfile::GetText(const QString& section, const QString& entry, const QString& def) const
{
    const QVariant v = m_settings->value(Key(section, entry));
    // A value stored as bytes is taken as UTF-8. An entry that exists but is empty yields the
    // empty text, not def.
    if (!v.isValid() || v.userType() == QMetaType::QByteArray)
        return v.isValid() ? QString::fromUtf8(v.toByteArray()) : def;
    return v.toString();
}

void CProfile::WriteText(const QString& section, const QString& entry, const QString& value)
{
    m_settings->setValue(Key(section, entry), value);
}

bool CProfile::GetBytes(const QString& section, const QString& entry, QByteArray& out) const
{
    const QVariant v = m_settings->value(Key(section, entry));
    // Text is refused rather than converted, so a caller never mistakes a string for a binary
    // record.
    if (!v.isValid() || v.userType() != QMetaType::QByteArray)
    {
        out.clear();
        return false;
    }
    out = v.toByteArray();
    return true;
}

void CProfile::WriteBytes(const QString& section, const QString& entry, const QByteArray& value)
{
    m_settings->setValue(Key(section, entry), value);
}

bool CProfile::Contains(const QString& section, const QString& entry) const
{
    return m_settings->contains(Key(section, entry));
}

void CProfile::RemoveSection(const QString& section)
{
    // Removes every key below the section; QSettings takes an empty name as everything in its
    // current group.
    m_settings->remove(section);
}

bool CProfile::Flush()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString CProfile::FontKey(const std::string& path)
{
    // The encoded form is pure ASCII, so Latin-1 loses nothing: "/a b" becomes "%2Fa%20b".
    return QString::fromLatin1(QUrl::toPercentEncoding(QByteArray::fromStdString(path)));
}

bool CProfile::WriteFontRecord(const std::string& path, const std::vector<unsigned char>& record)
{
    // A record of another length is rejected before it can replace a stored one. True means handed
    // to QSettings, not yet written to disk.
    if (record.size() != CFontRecord::kSize)
        return false;
    WriteBytes(
        QStringLiteral("Fonts"), FontKey(path),
        QByteArray(reinterpret_cast<const char*>(record.data()), static_cast<int>(record.size())));
    return true;
}

std::string CProfile::GetString(const std::string& section, const std::string& entry,
                                const std::string& def) const
{
    return GetText(QString::fromStdString(section), QString::fromStdString(entry),
                   QString::fromStdString(def))
        .toStdString();
}

bool CProfile::GetBinary(const std::string& section, const std::string& entry,
                         std::vector<unsigned char>& out) const
{
    out.clear();
    const QString qSection = QString::fromStdString(section);
    // Dictionaries pass the plain file path as the entry; it is encoded here to match the key
    // WriteFontRecord used.
    const QString key =
        qSection == QLatin1String("Fonts") ? FontKey(entry) : QString::fromStdString(entry);
    QByteArray bytes;
    if (!GetBytes(qSection, key, bytes))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

int CProfile::PixelsPerInchY() const
{
    // The cast fails when there is no application object or it has no GUI, and the fixed value
    // below is used. Adding 0.5 rounds, so 95.6 gives 96, and the lower bound of 1 keeps the
    // result usable as a divisor.
    if (const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = app->primaryScreen())
            return std::max(1, static_cast<int>(screen->logicalDotsPerInchY() + 0.5));
    return 96;
}
