#pragma once
// Settings files that several program instances change at once (Calendario.ini,
// Saldi_Ferie.ini). A section is rewritten under the file's own lock from what the file
// holds at that moment, so a colleague's change saved in between is kept.
#include "storage/ProfileFile.h"

#include <functional>

namespace solvanta {

enum class SharedWrite {
    Written, // the file now holds what was asked (it was written, or already held it)
    Busy,    // a colleague's lock was not given back in time: nothing was written
    Restoring, // a restore is replacing the data: nothing was written
    Failed,  // the file could not be read or written: it is as it was
};

// Under the lock "<path>.lock": reads the section's entries as stored now, hands them to
// change, and writes what change returns in one safe write when it differs. change runs
// once, under the lock, and must only apply this instance's own edits to what it gets.
SharedWrite updateProfileSection(
    const QString& path, const QString& section,
    const std::function<QList<ProfileEntry>(const QList<ProfileEntry>& stored)>& change);

// One key's new value, made from the value stored at the moment of writing.
struct ProfileChange {
    QString section;
    QString key;
    std::function<QString(const QString& stored)> value;
};
// Under the same lock: each key's value as stored now (as readProfileString reads it) is handed
// to its change, and all the results are written in one safe write.
SharedWrite updateProfileStrings(const QString& path, const QList<ProfileChange>& changes);

} // namespace solvanta
