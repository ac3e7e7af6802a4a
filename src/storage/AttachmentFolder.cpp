/*
 * Manages the attachments folder of a data folder: creating it, checking names against it and
 * copying a chosen file into it. Before reading anything, copyIntoFolder checks in turn the name,
 * any link, whether the chosen file is the folder's own, the target file's lock and a running
 * restore. It then streams the file into a QSaveFile, which replaces the old file only on commit.
 */
#include "storage/AttachmentFolder.h"

#include "storage/Links.h"
#include "storage/RestoreMark.h"
#include "storage/SharedArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace solvanta::attachments {

bool ensureFolder(const DataPaths& paths)
{
    // The isDir check confirms that a folder, not some other entry, stands at that path.
    return QDir().mkpath(paths.attachmentsFolder()) && QFileInfo(paths.attachmentsFolder()).isDir();
}

bool existsInFolder(const DataPaths& paths, const QString& name)
{
    return QFileInfo::exists(paths.attachment(name));
}

bool isFolderFile(const DataPaths& paths, const QString& chosenPath, const QString& name)
{
    const QString chosen = QFileInfo(chosenPath).canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so a missing chosen path never matches. Links
    // and ".." are resolved before the comparison.
    return !chosen.isEmpty() && chosen == QFileInfo(paths.attachment(name)).canonicalFilePath();
}

QString linkInTheWay(const DataPaths& paths, const QString& name)
{
    if (isLink(paths.attachmentsFolder()))
        return QFileInfo(paths.attachmentsFolder()).fileName();
    if (isLink(paths.attachment(name)))
        return name;
    return {};
}

CopyResult copyIntoFolder(const DataPaths& paths, const QString& chosenPath, const QString& name)
{
    if (!isPlainFileName(name))
        return CopyResult::Failed;
    if (!linkInTheWay(paths, name).isEmpty())
        return CopyResult::Link;
    if (isFolderFile(paths, chosenPath, name))
        return CopyResult::AlreadyThere;
    ArchiveLock lock(paths.attachment(name));
    // Busy only when the lock is neither held nor reported unavailable; in the other case the copy
    // goes on.
    if (!lock.held() && !lock.unavailable())
        return CopyResult::Busy;
    if (restoreInProgress())
        return CopyResult::Restoring;
    QFile source(chosenPath);
    if (!QFileInfo(chosenPath).isFile() || !source.open(QIODevice::ReadOnly))
        return CopyResult::Failed;
    QSaveFile target(paths.attachment(name));
    if (!target.open(QIODevice::WriteOnly))
        return CopyResult::Failed;
    // An unfinished copy is discarded when target goes out of scope; the old file stays.
    while (!source.atEnd()) {
        // Reads in 1 MiB pieces (1 << 20 bytes), so a large file is never held in memory whole. An
        // empty read before atEnd counts as a failure.
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return CopyResult::Failed;
    }
    if (source.error() != QFileDevice::NoError)
        return CopyResult::Failed;
    // Without a successful commit the target is discarded and the previous file stays as it was.
    return target.commit() ? CopyResult::Copied : CopyResult::Failed;
}

} // namespace solvanta::attachments
