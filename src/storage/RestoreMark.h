#pragma once
// While a restore replaces the data, the data folder holds the restore mark
// (Ripristino.lock). Every write of data checks it while holding its own lock and refuses;
// the restore places the mark first and then waits for the locks held at that moment, so a
// write is either in the copy taken before the restore or refused. Qt Core only.
#include "storage/TRecordFile.h"

#include <QString>

namespace solvanta {

// The mark is in the data folder: a restore is running, or one was interrupted and its data
// not yet put back (the next login or restore does it).
bool restoreInProgress();
// "Attenzione: è in corso un ripristino dei dati. Riprovare tra qualche istante."
QString restoreInProgressWarning();

// Thrown, before anything is written, by a write whose other failures are ArchiveErrors.
class RestoreInProgressError : public ArchiveError {
public:
    RestoreInProgressError();
};

} // namespace solvanta
