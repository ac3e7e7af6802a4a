#pragma once
// Attached files: they all lie together in the attachments folder under their own names.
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

// The bare file name of a chosen path.
QString bareName(const QString& chosenPath);
// Creates the attachments folder (with any missing parent); false when it cannot.
bool ensureFolder();
// Whether the folder holds a file of that name.
bool existsInFolder(const QString& name);
// Whether chosenPath is the folder's own file of that name.
bool isFolderFile(const QString& chosenPath, const QString& name);
// What stands in the way of writing name into the folder: "Documenti_Allegati" when the
// folder is a link, name when the file of that name is one; empty when neither.
QString linkInTheWay(const QString& name);
// Copies chosenPath into the folder under name, replacing a file of that name, under that
// file's lock. The old file is replaced only once the whole copy is written, so a failed
// copy leaves it intact.
CopyResult copyIntoFolder(const QString& chosenPath, const QString& name);
// What the shell is given to open an attachment: the quoted path of the trimmed name. The
// caller has checked the name with isPlainFileName: the card's names are not trusted.
QString openTarget(const QString& name);

// The texts of the attachments dialog.
QString chooserTitle();
QString chooserFilter();
QString overwriteQuestion();
QString copyFailedWarning();
// Shown instead of opening a name read from the card that is not a plain file name.
QString invalidNameWarning();

} // namespace solvanta::attachments
