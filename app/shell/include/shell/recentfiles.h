// The last ten documents, newest first, kept in the settings store (section
// "Recent File List", File1 ... File10), and the File menu's list of them.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class CProfile;
class QMenu;

class CRecentFiles
{
public:
    explicit CRecentFiles(CProfile& profile) : m_profile(profile) {}

    QStringList Files() const;
    // path becomes the newest; the oldest beyond ten goes.
    void Add(const QString& path);
    void Remove(const QString& path);
    // Fills menu with the files, numbered for the keyboard (an ampersand of
    // a path is shown, not taken as a mnemonic); choosing one calls open.
    // The entries are disabled when !enabled; the menu without files is.
    void FillMenu(QMenu& menu, bool enabled, const std::function<void(const QString&)>& open) const;

private:
    void Write(const QStringList& files);

    CProfile& m_profile;
};
