#pragma once
// The attachments folder of a data folder (Documenti_Allegati): attached files lie there
// together under their own names. Qt Core only.
#include "storage/DataFolder.h"

#include <QString>

namespace solvanta::attachments {

enum class CopyResult {
    Copied,
    AlreadyThere, // the chosen file is the very file in the folder: nothing to copy
    Failed,
    Link,      // the folder or the file of that name is a link: nothing written through it
    Busy,      // a colleague is writing a file of that name
    Restoring, // a restore is under way: nothing written
};

// Creates the attachments folder (with any missing parent); false when it cannot.
bool ensureFolder(const DataPaths& paths);
// Whether the folder holds a file of that name.
bool existsInFolder(const DataPaths& paths, const QString& name);
// Whether chosenPath is the folder's own file of that name.
bool isFolderFile(const DataPaths& paths, const QString& chosenPath, const QString& name);
// What stands in the way of writing name into the folder: "Documenti_Allegati" when the
// folder is a link, name when the file of that name is one; empty when neither.
QString linkInTheWay(const DataPaths& paths, const QString& name);
// Copies chosenPath into the folder under name, replacing a file of that name, under that
// file's lock. The old file is replaced only once the whole copy is written, so a failed
// copy leaves it intact.
CopyResult copyIntoFolder(const DataPaths& paths, const QString& chosenPath, const QString& name);

} // namespace solvanta::attachments
