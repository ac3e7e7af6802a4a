#pragma once
// Moving an office's data between its folder and a database prepared for it. The folder's
// files are read with the record readers (read-only) and written back with the record
// writers; the database is filled or read with COPY, in one transaction, so a failure leaves
// it as it was. Both work on the data folder (dataFolder()).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace solvanta {

struct TransferCounts {
    qint64 cards = 0;
    qint64 workEntries = 0;
    qint64 planners = 0;
    qint64 bookedDays = 0;
    qint64 photos = 0;
    qint64 attachments = 0;
    qint64 balances = 0;
    qint64 closures = 0;
    qint64 settings = 0;
    // Records and profile entries that were not as this program writes them and were
    // stored as it would write them (texts trimmed, bytes after them dropped...).
    qint64 normalised = 0;
};

struct TransferResult {
    bool ok = false;
    TransferCounts counts;
    QStringList notes; // files left where they were, and why
    QString error;     // why nothing was copied
};

// A line to show while a long copy runs.
using ProgressLine = std::function<void(const QString&)>;
// Above this many records a copy reports its progress.
inline constexpr qint64 kProgressThreshold = 5000;

// Copies the data folder into the database, which must hold the current schema and no data.
TransferResult copyFolderToServer(QSqlDatabase& db, const ProgressLine& progress = {});
// Writes the database into the data folder, which must be empty.
TransferResult copyServerToFolder(QSqlDatabase& db, const ProgressLine& progress = {});

// "Copiate <n> schede, <m> voci di lavoro, <p> planning, ..." and the normalised count.
QStringList copiedLines(const TransferCounts& counts);
QStringList writtenLines(const TransferCounts& counts, const QString& folder);

// The command-line forms: connect, check the schema's version, copy, print what happened.
// They return the process's exit code: 0 done, 1 refused or failed (nothing changed).
int runPrepareServer(const QString& uri);
int runCopyToServer(const QString& folder, const QString& uri);
int runCopyToFolder(const QString& folder, const QString& uri);

} // namespace solvanta
