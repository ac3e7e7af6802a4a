/*
 * Tells whether the restore mark is present in the data folder, and supplies the Italian warning
 * that RestoreInProgressError carries as its message.
 */
#include "storage/RestoreMark.h"

#include "storage/DataFolder.h"
#include "storage/Links.h"

namespace solvanta {

bool restoreInProgress()
{
    return entryExists(restoreMarkPath());
}

QString restoreInProgressWarning()
{
    return QStringLiteral("Attenzione: è in corso un ripristino dei dati. Riprovare tra qualche istante.");
}

RestoreInProgressError::RestoreInProgressError()
    : ArchiveError(restoreInProgressWarning())
{
}

} // namespace solvanta
