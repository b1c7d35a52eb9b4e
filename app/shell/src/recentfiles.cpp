/*
 * Keeps the recent file list in the profile as File1 to File10, newest first, and shows it as a
 * menu. No list is held in memory: changes read the entries, edit them and write them back.
 */
#include "shell/recentfiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include "profile/profile.h"

namespace
{
const QString kRecent = QStringLiteral("Recent File List");
constexpr int kRecentCount = 10;
} // namespace

QStringList CRecentFiles::Files() const
{
    QStringList files;
    for (int i = 1; i <= kRecentCount; ++i)
    {
        const QString file = m_profile.GetText(kRecent, QStringLiteral("File%1").arg(i), QString());
        // Gaps and repeated entries are skipped, so the result may be shorter than the stored
        // list.
        if (!file.isEmpty() && !files.contains(file))
            files << file;
    }
    return files;
}

void CRecentFiles::Write(const QStringList& files)
{
    // Without this, shrinking from three files to two would leave the old File3 behind.
    m_profile.RemoveSection(kRecent);
    for (int i = 0; i < files.size() && i < kRecentCount; ++i)
        m_profile.WriteText(kRecent, QStringLiteral("File%1").arg(i + 1), files[i]);
}

void CRecentFiles::Add(const QString& path)
{
    QStringList files = Files();
    // A known path moves to the front; an eleventh file falls off in Write.
    files.removeAll(path);
    files.prepend(path);
    Write(files);
}

void CRecentFiles::Remove(const QString& path)
{
    QStringList files = Files();
    if (files.removeAll(path) > 0)
        Write(files);
}

void CRecentFiles::FillMenu(QMenu& menu, bool enabled,
                            const std::function<void(const QString&)>& open) const
{
    menu.clear();
    const QStringList files = Files();
    int n = 0;
    for (const QString& file : files)
    {
        ++n;
        const QString shown =
            QDir::toNativeSeparators(file).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The tenth entry gets the key 0. The path is inserted last, so a "%1" in a file name
        // stays as it is.
        QAction* a = menu.addAction(QStringLiteral("&%1 %2").arg(n % 10).arg(shown));
        a->setEnabled(enabled);
        QObject::connect(a, &QAction::triggered, &menu, [open, file] { open(file); });
    }
    menu.setEnabled(n > 0);
}
