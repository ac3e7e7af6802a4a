#include "storage/Backup.h"

#include "storage/DataFolder.h"
#include "storage/Links.h"
#include "storage/PlannerLock.h"
#include "storage/SharedArchive.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <QThread>

#include <algorithm>

namespace solvanta::backup {
namespace {

constexpr int kKeptDays = 30;
constexpr int kKeptBefore = 10;
// A lock not touched for this long belongs to a program that is gone (another computer).
constexpr qint64 kStaleSeconds = 15 * 60;
// How long a restore waits for the writes that began before its mark (a write waits 5
// seconds for its own lock and lasts milliseconds once it has it).
constexpr int kWriterWaitMs = 6000;
const QString kBeforeRestore = QStringLiteral(" prima del ripristino");
const QString kBeforeImport = QStringLiteral(" prima dell'importazione");
const QString kTmp = QStringLiteral(".tmp");
// In the staging folder: the copy's files, the data files set aside, the list of the copy's
// files (written once they are all staged) and, renamed from it, the sign that the swap is done.
const QString kNew = QStringLiteral("/nuovi");
const QString kOld = QStringLiteral("/precedenti");
const QString kJournal = QStringLiteral("/elenco");
const QString kDone = QStringLiteral("/fatto");

const QStringList& dataSubFolders()
{
    static const QStringList folders
        = {QStringLiteral("Anagrafica"), QStringLiteral("Archivio_Lavori"), QStringLiteral("Documenti_Allegati")};
    return folders;
}

bool isWorkFile(const QString& name)
{
    // Lock files, their info files and temporary files are never data.
    return name.endsWith(QLatin1String(".lock")) || name.contains(QLatin1String(".lock."))
        || name.endsWith(kTmp);
}

bool isTopDataName(const QString& name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("archivio_dipendenti.pro") || lower == QLatin1String("unins000.dll")
        || lower.endsWith(QLatin1String(".pln")) || lower.endsWith(QLatin1String(".ini"));
}

QFileInfoList entriesOf(const QString& folder)
{
    // System lists broken links too.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

// Every data entry of folder: plain files go to files, links (never entered) to links.
void walkTree(const QString& root, const QString& rel, QStringList& files, QStringList& links)
{
    for (const QFileInfo& entry : entriesOf(root + u'/' + rel)) {
        const QString path = rel + u'/' + entry.fileName();
        if (isWorkFile(entry.fileName()))
            continue;
        if (isLink(entry))
            links.append(path);
        else if (entry.isDir())
            walkTree(root, path, files, links);
        else if (entry.isFile())
            files.append(path);
    }
}

void walkData(const QString& folder, QStringList& files, QStringList& links)
{
    for (const QFileInfo& entry : entriesOf(folder)) {
        const QString name = entry.fileName();
        if (dataSubFolders().contains(name)) {
            if (isLink(entry))
                links.append(name);
            else if (entry.isDir())
                walkTree(folder, name, files, links);
        } else if (isTopDataName(name)) {
            if (isLink(entry))
                links.append(name);
            else if (entry.isFile())
                files.append(name);
        }
    }
    files.sort();
    links.sort();
}

// Keeps the locks of a long copy or restore from looking stale to other computers.
class LockKeeper {
public:
    explicit LockKeeper(QStringList locks) : m_locks(std::move(locks)) { m_since.start(); }
    void tick()
    {
        if (m_since.elapsed() < 60 * 1000)
            return;
        for (const QString& lock : m_locks)
            touchLockFile(lock);
        m_since.restart();
    }

private:
    QStringList m_locks;
    QElapsedTimer m_since;
};

bool makeParent(const QString& path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath());
}

// Copies the listed files from one folder to another that does not exist yet.
bool copyFiles(const QString& from, const QStringList& files, const QString& to, const Progress& progress,
               LockKeeper& keeper, QString& error)
{
    if (!QDir().mkpath(to)) {
        error = QStringLiteral("mkpath %1").arg(to);
        return false;
    }
    int done = 0;
    for (const QString& rel : files) {
        const QString target = to + u'/' + rel;
        if (!makeParent(target) || !QFile::copy(from + u'/' + rel, target)) {
            error = QStringLiteral("copy %1").arg(rel);
            return false;
        }
        keeper.tick();
        if (progress)
            progress(++done, int(files.size()));
    }
    return true;
}

// A complete copy of the data as Backup/<name>, or nothing at all.
bool copyDataTo(const QString& name, const Progress& progress, LockKeeper& keeper, QString& error)
{
    const QString finalPath = backupFolder() + u'/' + name;
    const QString partial = finalPath + kTmp;
    // A leftover, or a link planted in its place: removed as a link, its target untouched.
    if (!removeTree(partial)) {
        error = QStringLiteral("remove %1").arg(partial);
        return false;
    }
    if (entryExists(finalPath)) {
        error = QStringLiteral("exists %1").arg(finalPath);
        return false;
    }
    QStringList files;
    QStringList links;
    walkData(dataFolder(), files, links);
    if (!copyFiles(dataFolder(), files, partial, progress, keeper, error) || !QDir().rename(partial, finalPath)) {
        if (error.isEmpty())
            error = QStringLiteral("rename %1").arg(partial);
        removeTree(partial);
        return false;
    }
    return true;
}

// What a name in Backup/ says about the folder.
struct Named {
    bool valid = false;
    Copy::Kind kind = Copy::Kind::Daily;
    QDateTime when;
    bool unfinished = false; // ".tmp"
};

Named parseName(QString name)
{
    static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    static const QRegularExpression timed(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2} \\d{2}-\\d{2}-\\d{2})( prima del ripristino| prima dell'importazione)$"));
    Named named;
    if (name.endsWith(kTmp)) {
        named.unfinished = true;
        name.chop(kTmp.size());
    }
    if (day.match(name).hasMatch()) {
        named.when = QDateTime(QDate::fromString(name, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    } else if (const auto m = timed.match(name); m.hasMatch()) {
        named.when = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd hh-mm-ss"));
        named.kind = m.captured(2) == kBeforeRestore ? Copy::Kind::BeforeRestore : Copy::Kind::BeforeImport;
    }
    // "2026-13-45" looks like a date and is none.
    named.valid = named.when.isValid();
    return named;
}

void removeBeyond(QList<QPair<QDateTime, QString>>& copies, int kept)
{
    std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (qsizetype i = kept; i < copies.size(); ++i)
        removeTree(backupFolder() + u'/' + copies.at(i).second);
}

// Only folders named as a real moment not after today are counted and removed: a
// colleague's "9999-01-01" must not push every new copy out.
void prune(const QDate& today)
{
    QList<QPair<QDateTime, QString>> days;
    QList<QPair<QDateTime, QString>> before;
    for (const QFileInfo& entry : entriesOf(backupFolder())) {
        const Named named = parseName(entry.fileName());
        if (!named.valid)
            continue;
        // Named as one of ours but a link: never followed, never counted.
        if (isLink(entry)) {
            removeLink(entry.filePath());
            continue;
        }
        if (!entry.isDir())
            continue;
        if (named.unfinished) {
            if (named.when.date() < today)
                removeTree(entry.filePath());
            continue;
        }
        if (named.when.date() > today)
            continue;
        (named.kind == Copy::Kind::Daily ? days : before).append({named.when, entry.fileName()});
    }
    removeBeyond(days, kKeptDays);
    removeBeyond(before, kKeptBefore);
}

bool isCopyFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !isLink(info);
}

// The Backup folder, made when missing; never a link, or the copies would land elsewhere.
bool prepareBackupFolder(QString& error)
{
    if (isLink(backupFolder())) {
        error = QStringLiteral("Backup is a link");
        return false;
    }
    if (!QDir().mkpath(backupFolder()) || !isCopyFolder(backupFolder())) {
        error = QStringLiteral("mkpath Backup");
        return false;
    }
    return true;
}

QByteArray readJournal(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeJournal(const QString& path, const QStringList& files)
{
    const QByteArray bytes = files.join(u'\n').toUtf8();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// No folder on the way from root to rel is a link (the entry itself may be one).
bool reachedWithoutLinks(const QString& root, const QString& rel)
{
    QString path = root;
    const QStringList parts = rel.split(u'/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += u'/' + parts.at(i);
        if (isLink(path))
            return false;
    }
    return true;
}

// Removes a file or a link, never a folder.
bool removeEntry(const QString& path)
{
    const QFileInfo info(path);
    if (isLink(info))
        return removeLink(path);
    if (!info.exists())
        return true;
    return !info.isDir() && QFile::remove(path);
}

// Undoes the swap of the staging folder, whatever point it reached, and can be run again
// after it failed: first the restored files already in place are removed (listed in the
// journal and gone from the staging folder), then the journal; then the data files set
// aside go back. True when the data is again as before (the staging folder is then gone).
bool putBack(const QString& staging)
{
    const QString fresh = staging + kNew;
    const QString aside = staging + kOld;
    // Not made by a restore: removed as links, never read through.
    for (const QString& sub : {fresh, aside}) {
        if (isLink(sub) && !removeLink(sub))
            return false;
    }
    if (entryExists(staging + kJournal)) {
        bool removed = true;
        for (const QString& rel : restoreList(readJournal(staging + kJournal))) {
            if (entryExists(fresh + u'/' + rel))
                continue; // still staged: never placed
            if (!reachedWithoutLinks(dataFolder(), rel) || !removeEntry(dataPath(rel)))
                removed = false;
        }
        // Until they are all gone the journal stays, and nothing set aside comes back: it
        // could be taken for a restored file by the next attempt.
        if (!removed || !QFile::remove(staging + kJournal))
            return false;
    }
    bool ok = true;
    QStringList old;
    QStringList links;
    walkData(aside, old, links);
    for (const QString& rel : old) {
        const QString target = dataPath(rel);
        // Whatever appeared there meanwhile (a reader creates a missing archive) gives way.
        if (!reachedWithoutLinks(dataFolder(), rel) || !makeParent(target) || !removeEntry(target)
            || !QFile::rename(aside + u'/' + rel, target))
            ok = false;
    }
    return ok && removeTree(staging);
}

// A restore whose process ended midway left the mark and perhaps the staging folder: its
// data is put back (or, after the swap was done, the restored data kept). Under the data
// folder's lock.
bool putBackInterruptedRestore()
{
    const QString staging = restoreStagingFolder();
    if (isLink(staging)) {
        if (!removeLink(staging))
            return false;
    } else if (entryExists(staging)) {
        if (entryExists(staging + kDone))
            removeTree(staging);
        else if (!putBack(staging))
            return false;
    }
    return removeTree(restoreMarkPath());
}

bool interruptedRestore()
{
    return entryExists(restoreMarkPath()) || entryExists(restoreStagingFolder());
}

// The live lock files where data lies (the folder itself and its data sub-folders), but
// the data folder's own lock and the restore mark.
QStringList liveLocks(const QDateTime& now)
{
    QStringList candidates;
    const std::function<void(const QString&, bool)> collect = [&](const QString& folder, bool deep) {
        for (const QFileInfo& entry : entriesOf(folder)) {
            if (isLink(entry))
                continue;
            if (entry.isDir()) {
                if (deep)
                    collect(entry.filePath(), true);
            } else if (entry.fileName().endsWith(QLatin1String(".lock"))) {
                candidates.append(entry.filePath());
            }
        }
    };
    collect(dataFolder(), false);
    for (const QString& sub : dataSubFolders()) {
        if (isCopyFolder(dataPath(sub)))
            collect(dataPath(sub), true);
    }
    QStringList live;
    for (const QString& path : candidates) {
        if (path == dataFolderLockPath() || path == restoreMarkPath())
            continue;
        if (qAbs(QFileInfo(path).lastModified().secsTo(now)) > kStaleSeconds)
            continue;
        // Without an age limit the lock is taken only when it is free or its process is
        // gone on this computer; it is given back at once.
        QLockFile probe(path);
        probe.setStaleLockTime(0);
        if (probe.tryLock(0)) {
            probe.unlock();
            continue;
        }
        live.append(path);
    }
    return live;
}

bool isPlannerLock(const QString& path)
{
    return path.endsWith(QLatin1String(".pln.lock"), Qt::CaseInsensitive);
}

enum class Writers { Done, InUse };

// A planner open anywhere refuses the restore; the short locks of single writes are
// waited for, so that what they write is in the copy taken before the restore.
Writers waitForWriters(const QDateTime& now)
{
    const QDeadlineTimer deadline(kWriterWaitMs);
    for (;;) {
        const QStringList live = liveLocks(now);
        if (live.isEmpty())
            return Writers::Done;
        if (std::any_of(live.begin(), live.end(), isPlannerLock) || deadline.hasExpired())
            return Writers::InUse;
        QThread::msleep(20);
    }
}

bool placeMark()
{
    QFile mark(restoreMarkPath());
    if (!mark.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // Who is restoring, for whoever looks at the folder.
    const QByteArray who = (QStringLiteral("utente=") + currentUserName() + QStringLiteral("\ncomputer=")
                            + QSysInfo::machineHostName() + u'\n')
                               .toUtf8();
    mark.write(who);
    return true;
}

} // namespace

QStringList dataFiles(const QString& folder)
{
    QStringList files;
    QStringList links;
    walkData(folder, files, links);
    return files;
}

bool isDataPath(const QString& rel)
{
    const QStringList parts = rel.split(u'/');
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.contains(u'\\')
            || part.contains(u':'))
            return false;
    }
    if (parts.size() == 1)
        return isTopDataName(rel);
    return dataSubFolders().contains(parts.front()) && !isWorkFile(parts.back());
}

QStringList restoreList(const QByteArray& bytes)
{
    QStringList files;
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts)) {
        if (isDataPath(line))
            files.append(line);
    }
    return files;
}

QString firstLink(const QString& folder)
{
    QStringList files;
    QStringList links;
    walkData(folder, files, links);
    return links.value(0);
}

Outcome makeDailyCopy(const QDate& today, const Progress& progress)
{
    const QString name = today.toString(QStringLiteral("yyyy-MM-dd"));
    const QString finalPath = backupFolder() + u'/' + name;
    if (!interruptedRestore() && isCopyFolder(finalPath))
        return {Outcome::Kind::AlreadyThere, {}, {}};
    QString error;
    if (!prepareBackupFolder(error))
        return {Outcome::Kind::Failed, error, {}};
    QLockFile lock(dataFolderLockPath());
    lock.setStaleLockTime(int(kStaleSeconds * 1000));
    // Another instance making it now (or restoring): that one is enough.
    if (!lock.tryLock(0))
        return {Outcome::Kind::Busy, {}, {}};
    LockKeeper keeper({dataFolderLockPath()});
    if (!putBackInterruptedRestore())
        return {Outcome::Kind::Failed, QStringLiteral("interrupted restore not put back"), {}};
    if (isCopyFolder(finalPath))
        return {Outcome::Kind::AlreadyThere, {}, {}};
    if (isLink(finalPath))
        removeLink(finalPath);
    if (!copyDataTo(name, progress, keeper, error))
        return {Outcome::Kind::Failed, error, {}};
    prune(today);
    return {Outcome::Kind::Made, {}, {}};
}

Outcome copyBeforeImport(const QDateTime& now)
{
    QString error;
    if (!prepareBackupFolder(error))
        return {Outcome::Kind::Failed, error, {}};
    QLockFile lock(dataFolderLockPath());
    lock.setStaleLockTime(int(kStaleSeconds * 1000));
    if (!lock.tryLock(0))
        return {Outcome::Kind::Busy, {}, {}};
    LockKeeper keeper({dataFolderLockPath()});
    if (!putBackInterruptedRestore())
        return {Outcome::Kind::Failed, QStringLiteral("interrupted restore not put back"), {}};
    const QString name = beforeImportName(now);
    if (!copyDataTo(name, {}, keeper, error))
        return {Outcome::Kind::Failed, error, {}};
    prune(now.date());
    return {Outcome::Kind::Made, {}, name};
}

QList<Copy> listCopies()
{
    QList<Copy> copies;
    // What a link in place of Backup leads to is nobody's copy.
    if (isLink(backupFolder()))
        return copies;
    for (const QFileInfo& entry : entriesOf(backupFolder())) {
        const Named named = parseName(entry.fileName());
        if (!named.valid || named.unfinished || isLink(entry) || !entry.isDir())
            continue;
        Copy copy;
        copy.name = entry.fileName();
        copy.when = named.when;
        copy.kind = named.kind;
        QStringList files;
        QStringList links;
        walkData(entry.filePath(), files, links);
        copy.files = int(files.size());
        for (const QString& rel : files)
            copy.bytes += QFileInfo(entry.filePath() + u'/' + rel).size();
        copies.append(copy);
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.when > b.when; });
    return copies;
}

bool holdsData(const QString& name)
{
    if (!isPlainFileName(name))
        return false;
    const QFileInfo archive(backupFolder() + u'/' + name + QStringLiteral("/Archivio_Dipendenti.pro"));
    return archive.isFile() && !isLink(archive) && archive.size() > 0;
}

bool dataFolderInUse(const QDateTime& now)
{
    return !liveLocks(now).isEmpty();
}

RestoreOutcome restoreCopy(const QString& name, const QDateTime& now, const RestoreHook& atStep)
{
    using Kind = RestoreOutcome::Kind;
    RestoreOutcome outcome;
    const auto refused = [&outcome](Kind kind, const QString& link = {}) {
        outcome.kind = kind;
        outcome.link = link;
        return outcome;
    };
    const QString source = backupFolder() + u'/' + name;
    if (!isPlainFileName(name))
        return outcome;
    if (isLink(backupFolder()))
        return refused(Kind::Link, QFileInfo(backupFolder()).fileName());
    if (isLink(source))
        return refused(Kind::Link, QDir(dataFolder()).relativeFilePath(source));
    if (!isCopyFolder(source))
        return outcome;
    if (!holdsData(name))
        return refused(Kind::NoData);
    // An open planner is a colleague's working copy: not a moment to replace the data.
    const QStringList live = liveLocks(now);
    if (std::any_of(live.begin(), live.end(), isPlannerLock))
        return refused(Kind::InUse);
    QLockFile lock(dataFolderLockPath());
    lock.setStaleLockTime(int(kStaleSeconds * 1000));
    if (!lock.tryLock(0))
        return refused(Kind::InUse);
    LockKeeper keeper({dataFolderLockPath()});
    if (!putBackInterruptedRestore())
        return outcome;
    // Links are refused, not followed: nothing is read or written through one.
    if (const QString link = firstLink(dataFolder()); !link.isEmpty())
        return refused(Kind::Link, link);
    if (const QString link = firstLink(source); !link.isEmpty())
        return refused(Kind::Link, QDir(dataFolder()).relativeFilePath(source + u'/' + link));
    if (entryExists(restoreStagingFolder()) || !placeMark())
        return outcome;

    const QString staging = restoreStagingFolder();
    QString error;
    // Until the swap is done, a failure puts everything back and takes the mark away.
    const auto fail = [&](Kind kind) {
        if (!putBack(staging)) {
            // The mark stays: nobody writes into a folder that mixes two copies, and the
            // next daily copy or restore tries again.
            outcome.kind = Kind::NotPutBack;
            return outcome;
        }
        if (!outcome.savedAs.isEmpty())
            removeTree(backupFolder() + u'/' + outcome.savedAs);
        outcome.savedAs.clear();
        removeTree(restoreMarkPath());
        outcome.kind = kind;
        return outcome;
    };
    const auto step = [&atStep](RestoreStep s) { return !atStep || atStep(s); };

    if (!step(RestoreStep::MarkPlaced))
        return fail(Kind::Failed);
    if (waitForWriters(now) == Writers::InUse)
        return fail(Kind::InUse);
    if (!step(RestoreStep::WritersDone))
        return fail(Kind::Failed);
    // The data as it is now is kept first, so that the restore can itself be undone.
    outcome.savedAs = beforeRestoreName(now);
    if (!copyDataTo(outcome.savedAs, {}, keeper, error)) {
        outcome.savedAs.clear();
        return fail(Kind::Failed);
    }
    if (!step(RestoreStep::DataSaved))
        return fail(Kind::Failed);

    // Beside the data, on the same disk: the swap is a series of renames.
    const QStringList restored = dataFiles(source);
    if (!copyFiles(source, restored, staging + kNew, {}, keeper, error)
        || !writeJournal(staging + kJournal, restored) || !step(RestoreStep::Staged))
        return fail(Kind::Failed);
    const QStringList current = dataFiles(dataFolder());
    for (const QString& rel : current) {
        const QString aside = staging + kOld + u'/' + rel;
        if (!makeParent(aside) || !QFile::rename(dataPath(rel), aside))
            return fail(Kind::Failed);
        keeper.tick();
        if (rel == current.first() && !step(RestoreStep::FirstSetAside))
            return fail(Kind::Failed);
    }
    if (!step(RestoreStep::AllSetAside))
        return fail(Kind::Failed);
    for (const QString& rel : restored) {
        const QString target = dataPath(rel);
        if (!makeParent(target) || !QFile::rename(staging + kNew + u'/' + rel, target))
            return fail(Kind::Failed);
        keeper.tick();
        if (rel == restored.first() && !step(RestoreStep::FirstPlaced))
            return fail(Kind::Failed);
    }
    if (!step(RestoreStep::AllPlaced) || !QFile::rename(staging + kJournal, staging + kDone))
        return fail(Kind::Failed);
    step(RestoreStep::Committed);

    removeTree(staging);
    removeTree(restoreMarkPath());
    prune(now.date());
    outcome.kind = Kind::Restored;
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

QString dailyCopyFailedWarning()
{
    return QStringLiteral("Attenzione: non è stato possibile eseguire la copia di sicurezza giornaliera dei dati "
                          "nella cartella Backup. I dati non sono stati modificati. Verificare lo spazio libero "
                          "sul disco e i permessi della cartella.");
}

} // namespace solvanta::backup
