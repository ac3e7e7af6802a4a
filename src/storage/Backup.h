#pragma once
// Copies of the data files in Backup/<yyyy-mm-dd>, made once a day, copies taken before a
// restore or an import, and restoring one. Only data is copied: never the program's own
// files, lock files, temporary files, links or the copies themselves. Qt Core only.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace solvanta::backup {

// Relative paths of the data files, sorted: the employee archive, the password store, the
// planners, every .ini, and the photo, work-log and attachment folders. Links are skipped
// and never entered.
QStringList dataFiles(const QString& folder);
// The first link (sorted) where data files lie, as a relative path; empty when there is none.
QString firstLink(const QString& folder);
// A relative path that names a data file inside the data folder: no "..", no root, drive or
// stream, a data file's name at the top or a data sub-folder first.
bool isDataPath(const QString& rel);
// The data paths in the list a restore keeps beside the data (one per line, UTF-8); a line
// that names anything else, written by whoever, is dropped.
QStringList restoreList(const QByteArray& bytes);

// Reports the files copied so far and the total; returns false to stop.
using Progress = std::function<void(int done, int total)>;

struct Outcome {
    enum class Kind { Made, AlreadyThere, Busy, Failed };
    Kind kind = Kind::Failed;
    QString error;   // Failed: what went wrong, for the log
    QString savedAs; // copyBeforeImport, Made: the copy's folder name in Backup/
};

// Today's copy when it is missing: into Backup/<date>.tmp, renamed when complete, under
// the data folder's lock. Then the copies are pruned: of the folders named as a real date
// not after today the 30 latest are kept, of those taken before a restore or an import the
// 10 latest; earlier days' unfinished (.tmp) copies are removed; any other name is left
// alone. A failure removes the partial copy and never touches the data. An interrupted
// restore is put back first.
Outcome makeDailyCopy(const QDate& today, const Progress& progress = {});

// The data copied into "Backup/<yyyy-mm-dd hh-mm-ss> prima dell'importazione" before an
// import changes it, under the data folder's lock: Busy while a daily copy or a restore
// runs. Listed and restorable like the other copies.
Outcome copyBeforeImport(const QDateTime& now);

struct Copy {
    enum class Kind { Daily, BeforeRestore, BeforeImport };
    QString name;   // the folder's name in Backup/
    QDateTime when; // the date (and time, for a copy taken before a restore or an import)
    Kind kind = Kind::Daily;
    int files = 0;
    qint64 bytes = 0;
};
// The copies, newest first.
QList<Copy> listCopies();
// The copy holds an employee archive with something in it (a plain file, not a link).
bool holdsData(const QString& name);

// True when a lock file in the data folder is held by a live program instance (now: the
// clock's time, against which a lock's age is measured).
bool dataFolderInUse(const QDateTime& now);

// The moments of a restore; a test stops or fails the restore at each.
enum class RestoreStep {
    MarkPlaced,   // the restore mark is in the data folder
    WritersDone,  // every write that began before the mark has ended
    DataSaved,    // the current data is in "Backup/<date time> prima del ripristino"
    Staged,       // the copy's files are beside the data, in the staging folder
    FirstSetAside, // the first current data file has been moved into the staging folder
    AllSetAside,
    FirstPlaced,   // the first restored file is in its place
    AllPlaced,
    Committed,     // the restore counts as done, even if the process ends now
};
// Returns false to make the restore fail at that step (up to AllPlaced).
using RestoreHook = std::function<bool(RestoreStep)>;

struct RestoreOutcome {
    enum class Kind {
        Restored,
        InUse,      // a planner is open, a write did not end, or a copy or restore is running
        NoData,     // the copy holds no employee archive
        Link,       // a link where the restore would read or write: link names it
        Failed,     // nothing restored; the data is as it was
        NotPutBack, // failed midway and the data could not all be put back: it is in savedAs
    };
    Kind kind = Kind::Failed;
    QString savedAs; // the copy of the data taken first
    QString link;    // Link: the link's path, relative to the data folder
};
// All or nothing: marks the data folder as being restored, waits for the writes already
// under way, copies the current data into "Backup/<yyyy-mm-dd hh-mm-ss> prima del
// ripristino", copies the named copy into a staging folder in the data folder and swaps the
// files in by renaming; a failure at any step puts the data back as it was. Refused while a
// planner is open in any instance. A restore whose process ended midway is put back by the
// next daily copy or restore.
RestoreOutcome restoreCopy(const QString& name, const QDateTime& now, const RestoreHook& atStep = {});

QString beforeRestoreName(const QDateTime& now);
QString beforeImportName(const QDateTime& now);
// "Attenzione: non è stato possibile eseguire la copia di sicurezza giornaliera..."
QString dailyCopyFailedWarning();

} // namespace solvanta::backup
