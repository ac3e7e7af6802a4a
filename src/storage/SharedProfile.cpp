#include "storage/SharedProfile.h"

#include "storage/RestoreMark.h"
#include "storage/SharedArchive.h"

namespace solvanta {

SharedWrite updateProfileSection(
    const QString& path, const QString& section,
    const std::function<QList<ProfileEntry>(const QList<ProfileEntry>& stored)>& change)
{
    // The same short lock as a card's write; where no lock can be made the write goes
    // ahead and fails or succeeds as the file allows.
    const ArchiveLock lock(path);
    if (!lock.held() && !lock.unavailable())
        return SharedWrite::Busy;
    // Checked under the lock: a restore waits for the locks held when it places its mark.
    if (restoreInProgress())
        return SharedWrite::Restoring;
    bool readable = true;
    const QList<ProfileEntry> stored = readProfileSection(path, section, &readable);
    // Rewriting a file that could not be read would drop what it holds.
    if (!readable)
        return SharedWrite::Failed;
    const QList<ProfileEntry> entries = change(stored);
    if (entries == stored)
        return SharedWrite::Written;
    return writeProfileSection(path, section, entries) ? SharedWrite::Written : SharedWrite::Failed;
}

SharedWrite updateProfileStrings(const QString& path, const QList<ProfileChange>& changes)
{
    const ArchiveLock lock(path);
    if (!lock.held() && !lock.unavailable())
        return SharedWrite::Busy;
    if (restoreInProgress())
        return SharedWrite::Restoring;
    bool readable = true;
    readProfileSection(path, QString(), &readable);
    if (!readable)
        return SharedWrite::Failed;
    const QHash<QString, QList<ProfileEntry>> sections = readProfileSections(path);
    QList<ProfileString> strings;
    for (const ProfileChange& change : changes) {
        QString stored;
        for (const ProfileEntry& entry : sections.value(change.section.trimmed().toCaseFolded())) {
            if (entry.first.compare(change.key.trimmed(), Qt::CaseInsensitive) == 0) {
                stored = entry.second;
                break;
            }
        }
        strings.append({change.section, change.key, change.value(stored)});
    }
    return writeProfileStrings(path, strings) ? SharedWrite::Written : SharedWrite::Failed;
}

} // namespace solvanta
