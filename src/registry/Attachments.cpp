/*
 * Helpers for the attachments folder: name checks, link and same-file tests, a copy that writes a
 * file into the folder under that file's lock, and the texts of the attachments dialog.
 * copyIntoFolder runs its refusals in a fixed order (name, link, same file, lock, restore) and
 * opens files only after all of them pass.
 */
#include "registry/Attachments.h"

#include "storage/DataFolder.h"
#include "storage/Links.h"
#include "storage/RestoreMark.h"
#include "storage/SharedArchive.h"
#include "storage/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace solvanta::attachments {

QString bareName(const QString& chosenPath)
{
    return QFileInfo(chosenPath).fileName();
}

bool ensureFolder()
{
    // The isDir check makes the result true only when a directory stands at the path afterwards.
    return QDir().mkpath(attachmentsFolder()) && QFileInfo(attachmentsFolder()).isDir();
}

bool existsInFolder(const QString& name)
{
    return QFileInfo::exists(attachmentPath(name));
}

bool isFolderFile(const QString& chosenPath, const QString& name)
{
    // canonicalFilePath is empty for a path that does not exist, so a missing chosen file never
    // counts as the folder's own.
    const QString chosen = QFileInfo(chosenPath).canonicalFilePath();
    return !chosen.isEmpty() && chosen == QFileInfo(attachmentPath(name)).canonicalFilePath();
}

QString linkInTheWay(const QString& name)
{
    if (isLink(attachmentsFolder()))
        return QFileInfo(attachmentsFolder()).fileName();
    if (isLink(attachmentPath(name)))
        return name;
    return {};
}

CopyResult copyIntoFolder(const QString& chosenPath, const QString& name)
{
    if (!isPlainFileName(name))
        return CopyResult::Failed;
    if (!linkInTheWay(name).isEmpty())
        return CopyResult::Link;
    if (isFolderFile(chosenPath, name))
        return CopyResult::AlreadyThere;
    ArchiveLock lock(attachmentPath(name));
    // The copy goes on when the lock is held or reports itself unavailable; every other state
    // means Busy.
    if (!lock.held() && !lock.unavailable())
        return CopyResult::Busy;
    // Checked only once the lock has been taken, and before either file is opened.
    if (restoreInProgress())
        return CopyResult::Restoring;
    QFile source(chosenPath);
    if (!QFileInfo(chosenPath).isFile() || !source.open(QIODevice::ReadOnly))
        return CopyResult::Failed;
    QSaveFile target(attachmentPath(name));
    if (!target.open(QIODevice::WriteOnly))
        return CopyResult::Failed;
    // An unfinished copy is discarded when target goes out of scope; the old file stays.
    while (!source.atEnd()) {
        // Reads at most 1 << 20 bytes (1 MiB) at a time. An empty chunk before the end counts as a
        // read failure, and so does a short write.
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            return CopyResult::Failed;
    }
    if (source.error() != QFileDevice::NoError)
        return CopyResult::Failed;
    return target.commit() ? CopyResult::Copied : CopyResult::Failed;
}

QString openTarget(const QString& name)
{
    // Example: " a.pdf " becomes the folder's path of "a.pdf" inside double quotes, which
    // QtShell::open strips again.
    return u'"' + attachmentPath(trimText(name)) + u'"';
}

QString invalidNameWarning()
{
    return QStringLiteral("Attenzione: il nome del file allegato non è valido.");
}

QString chooserTitle()
{
    return QStringLiteral("Selezionare il file da allegare:");
}

QString chooserFilter()
{
    return QStringLiteral("Tutti i file (*.*)");
}

QString overwriteQuestion()
{
    return QStringLiteral(
        "Attenzione: nella cartella dei documenti allegati è presente un file con lo stesso nome."
        "\r\n\r\nSi vuole sovrascrivere il file esistente?");
}

QString copyFailedWarning()
{
    return QStringLiteral(
        "Attenzione: non è stato possibile copiare il file nella cartella dei documenti allegati.");
}

} // namespace solvanta::attachments
