#include "storage/Backup.h"

#include "storage/DataFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <algorithm>

namespace solvanta::backup {
namespace {

constexpr int kKeptDays = 30;
// A lock not touched for this long belongs to a program that is gone (another computer).
constexpr qint64 kStaleSeconds = 15 * 60;
const QString kBeforeRestore = QStringLiteral(" prima del ripristino");
const QString kBeforeImport = QStringLiteral(" prima dell'importazione");

const QRegularExpression& dayName()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})$"));
    return re;
}

const QRegularExpression& beforeRestorePattern()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}) prima del ripristino$"));
    return re;
}

const QRegularExpression& beforeImportPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2}) prima dell'importazione$"));
    return re;
}

// Held by a restore for its whole length; a lock left by a process that is gone is stale.
QString restoreMarkPath()
{
    return dataPath(QStringLiteral("Ripristino.lock"));
}

bool isWorkFile(const QString& name)
{
    // Lock files, their info files and temporary files are never data.
    return name.endsWith(QLatin1String(".lock")) || name.contains(QLatin1String(".lock."))
        || name.endsWith(QLatin1String(".tmp"));
}

// Copies the listed files from one folder to another that does not exist yet.
bool copyFiles(const QString& from, const QStringList& files, const QString& to, const Progress& progress,
               QString& error)
{
    if (!QDir().mkpath(to)) {
        error = QStringLiteral("mkpath %1").arg(to);
        return false;
    }
    int done = 0;
    for (const QString& rel : files) {
        const QString target = to + u'/' + rel;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(from + u'/' + rel, target)) {
            error = QStringLiteral("copy %1").arg(rel);
            return false;
        }
        if (progress)
            progress(++done, int(files.size()));
    }
    return true;
}

// A complete copy of the data as Backup/<name>, or nothing at all.
bool copyDataTo(const QString& name, const Progress& progress, QString& error)
{
    const QString finalPath = backupFolder() + u'/' + name;
    const QString partial = finalPath + QStringLiteral(".tmp");
    QDir(partial).removeRecursively();
    if (!copyFiles(dataFolder(), dataFiles(dataFolder()), partial, progress, error)
        || !QDir().rename(partial, finalPath)) {
        if (error.isEmpty())
            error = QStringLiteral("rename %1").arg(partial);
        QDir(partial).removeRecursively();
        return false;
    }
    return true;
}

void pruneDays()
{
    QStringList days;
    for (const QString& name : QDir(backupFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (dayName().match(name).hasMatch())
            days.append(name);
    }
    std::sort(days.begin(), days.end(), std::greater<>());
    for (qsizetype i = kKeptDays; i < days.size(); ++i)
        QDir(backupFolder() + u'/' + days.at(i)).removeRecursively();
}

} // namespace

QStringList dataFiles(const QString& folder)
{
    QStringList files;
    const QDir root(folder);
    for (const QString& name : root.entryList(QDir::Files | QDir::Hidden)) {
        const QString lower = name.toLower();
        if (lower == QLatin1String("archivio_dipendenti.pro") || lower == QLatin1String("unins000.dll")
            || lower.endsWith(QLatin1String(".pln")) || lower.endsWith(QLatin1String(".ini")))
            files.append(name);
    }
    for (const QString& sub : {QStringLiteral("Anagrafica"), QStringLiteral("Archivio_Lavori"),
                               QStringLiteral("Documenti_Allegati")}) {
        QDirIterator it(root.filePath(sub), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!isWorkFile(it.fileName()))
                files.append(root.relativeFilePath(path));
        }
    }
    files.sort();
    return files;
}

Outcome makeDailyCopy(const QDate& today, const Progress& progress)
{
    const QString name = today.toString(QStringLiteral("yyyy-MM-dd"));
    if (QFileInfo(backupFolder() + u'/' + name).isDir())
        return {Outcome::Kind::AlreadyThere, {}};
    if (!QDir().mkpath(backupFolder()))
        return {Outcome::Kind::Failed, QStringLiteral("mkpath Backup")};
    QLockFile lock(dataFolderLockPath());
    lock.setStaleLockTime(int(kStaleSeconds * 1000));
    // Another instance making it now: that one is enough.
    if (!lock.tryLock(0))
        return {Outcome::Kind::Busy, {}};
    if (QFileInfo(backupFolder() + u'/' + name).isDir())
        return {Outcome::Kind::AlreadyThere, {}};
    QString error;
    if (!copyDataTo(name, progress, error))
        return {Outcome::Kind::Failed, error};
    pruneDays();
    return {Outcome::Kind::Made, {}};
}

QList<Copy> listCopies()
{
    QList<Copy> copies;
    for (const QString& name : QDir(backupFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        Copy copy;
        copy.name = name;
        if (dayName().match(name).hasMatch()) {
            copy.when = QDateTime(QDate::fromString(name, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
            copy.beforeRestore = false;
        } else if (const auto m = beforeRestorePattern().match(name); m.hasMatch()) {
            copy.when = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd hh-mm-ss"));
            copy.beforeRestore = true;
        } else if (const auto i = beforeImportPattern().match(name); i.hasMatch()) {
            copy.when = QDateTime::fromString(i.captured(1), QStringLiteral("yyyy-MM-dd hh-mm-ss"));
            copy.beforeRestore = false;
            copy.beforeImport = true;
        } else {
            continue;
        }
        if (!copy.when.isValid())
            continue;
        QDirIterator it(backupFolder() + u'/' + name, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++copy.files;
            copy.bytes += it.fileInfo().size();
        }
        copies.append(copy);
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.when > b.when; });
    return copies;
}

bool dataFolderInUse(const QDateTime& now)
{
    QDirIterator it(dataFolder(), {QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QString copies = QDir::cleanPath(backupFolder()) + u'/';
    while (it.hasNext()) {
        const QString path = it.next();
        if (QDir::cleanPath(path).startsWith(copies))
            continue;
        if (qAbs(it.fileInfo().lastModified().secsTo(now)) > kStaleSeconds)
            continue;
        // Without an age limit the lock is taken only when it is free or its process is
        // gone on this computer; it is given back at once.
        QLockFile probe(path);
        probe.setStaleLockTime(0);
        if (probe.tryLock(0)) {
            probe.unlock();
            continue;
        }
        return true;
    }
    return false;
}

RestoreOutcome restoreCopy(const QString& name, const QDateTime& now)
{
    RestoreOutcome outcome;
    const QString source = backupFolder() + u'/' + name;
    if (!isPlainFileName(name) || !QFileInfo(source).isDir())
        return outcome;
    if (dataFolderInUse(now)) {
        outcome.kind = RestoreOutcome::Kind::InUse;
        return outcome;
    }
    QLockFile lock(dataFolderLockPath());
    lock.setStaleLockTime(int(kStaleSeconds * 1000));
    if (!lock.tryLock(0)) {
        outcome.kind = RestoreOutcome::Kind::InUse;
        return outcome;
    }
    QLockFile mark(restoreMarkPath());
    mark.setStaleLockTime(int(kStaleSeconds * 1000));
    if (!mark.tryLock(0)) {
        outcome.kind = RestoreOutcome::Kind::InUse;
        return outcome;
    }
    // The data as it is now is kept first, so that the restore can itself be undone.
    QString error;
    outcome.savedAs = beforeRestoreName(now);
    if (!copyDataTo(outcome.savedAs, {}, error)) {
        outcome.savedAs.clear();
        return outcome;
    }
    const QStringList restored = dataFiles(source);
    for (const QString& rel : dataFiles(dataFolder())) {
        if (!restored.contains(rel) && !QFile::remove(dataPath(rel)))
            return outcome;
    }
    for (const QString& rel : restored) {
        const QString target = dataPath(rel);
        QFile::remove(target);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source + u'/' + rel, target))
            return outcome;
    }
    outcome.kind = RestoreOutcome::Kind::Restored;
    return outcome;
}

QString beforeRestoreName(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")) + kBeforeRestore;
}

QString beforeImportName(const QDateTime& now)
{
    return now.toString(QStringLiteral("yyyy-MM-dd hh-mm-ss")) + kBeforeImport;
}

QString makeCopyBeforeImport(const QDateTime& now)
{
    if (!QDir().mkpath(backupFolder()))
        return {};
    // Not while a daily copy or a restore runs: wait for it a little.
    QLockFile lock(dataFolderLockPath());
    lock.setStaleLockTime(int(kStaleSeconds * 1000));
    if (!lock.tryLock(10 * 1000))
        return {};
    const QString name = beforeImportName(now);
    QString error;
    return copyDataTo(name, {}, error) ? name : QString();
}

bool restoreInProgress()
{
    QLockFile probe(restoreMarkPath());
    probe.setStaleLockTime(int(kStaleSeconds * 1000));
    if (probe.tryLock(0)) {
        probe.unlock();
        return false;
    }
    return probe.error() == QLockFile::LockFailedError;
}

QString restoreInProgressWarning()
{
    return QStringLiteral("Attenzione: è in corso un ripristino dei dati. Riprovare tra qualche istante.");
}

QString dailyCopyFailedWarning()
{
    return QStringLiteral("Attenzione: non è stato possibile eseguire la copia di sicurezza giornaliera dei dati "
                          "nella cartella Backup. I dati non sono stati modificati. Verificare lo spazio libero "
                          "sul disco e i permessi della cartella.");
}

} // namespace solvanta::backup
