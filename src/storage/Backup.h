#pragma once
// Copies of the data files in Backup/<yyyy-mm-dd>, made once a day, and restoring one.
// Only data is copied: never the program's own files, lock files, temporary files or the
// copies themselves. Qt Core only.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace solvanta::backup {

// Relative paths of the data files, sorted: the employee archive, the password store, the
// planners, every .ini, and the photo, work-log and attachment folders.
QStringList dataFiles(const QString& folder);

// Reports the files copied so far and the total; returns false to stop.
using Progress = std::function<void(int done, int total)>;

struct Outcome {
    enum class Kind { Made, AlreadyThere, Busy, Failed };
    Kind kind = Kind::Failed;
    QString error; // Failed: what went wrong, for the log
};

// Today's copy when it is missing: into Backup/<date>.tmp, renamed when complete, under
// the data folder's lock; then the date-named copies beyond the 30 latest are deleted. A
// failure removes the partial copy and never touches the data.
Outcome makeDailyCopy(const QDate& today, const Progress& progress = {});

struct Copy {
    QString name;       // the folder's name in Backup/
    QDateTime when;     // the date (and time, for a copy taken before a restore)
    bool beforeRestore; // "<yyyy-mm-dd hh-mm-ss> prima del ripristino"
    bool beforeImport = false; // "<yyyy-mm-dd hh-mm-ss> prima dell'importazione"
    int files = 0;
    qint64 bytes = 0;
};
// The copies, newest first.
QList<Copy> listCopies();

// True when a lock file in the data folder is held by a live program instance (now: the
// clock's time, against which a lock's age is measured).
bool dataFolderInUse(const QDateTime& now);

struct RestoreOutcome {
    enum class Kind { Restored, InUse, Failed };
    Kind kind = Kind::Failed;
    QString savedAs; // the copy of the data taken first
};
// Copies the current data into "Backup/<yyyy-mm-dd hh-mm-ss> prima del ripristino", then
// replaces the data files with those of the named copy. Refused while the folder is in use.
RestoreOutcome restoreCopy(const QString& name, const QDateTime& now);

QString beforeRestoreName(const QDateTime& now);
QString beforeImportName(const QDateTime& now);

// Copies the data into "Backup/<yyyy-mm-dd hh-mm-ss> prima dell'importazione"; returns the
// copy's name, empty when it could not be made (then nothing is left of it).
QString makeCopyBeforeImport(const QDateTime& now);

// True while a restore replaces the data files. Every write of data checks it under its own
// lock and refuses with restoreInProgressWarning().
bool restoreInProgress();
QString restoreInProgressWarning();
// "Attenzione: non è stato possibile eseguire la copia di sicurezza giornaliera..."
QString dailyCopyFailedWarning();

} // namespace solvanta::backup
