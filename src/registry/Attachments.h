#pragma once
// Attached files: they all lie together in the attachments folder under their own names.
#include <QString>

namespace solvanta::attachments {

enum class CopyResult {
    Copied,
    AlreadyThere, // the chosen file is the very file in the folder: nothing to copy
    Failed,
};

// The bare file name of a chosen path.
QString bareName(const QString& chosenPath);
// Creates the attachments folder (with any missing parent); false when it cannot.
bool ensureFolder();
// Whether the folder holds a file of that name.
bool existsInFolder(const QString& name);
// Whether chosenPath is the folder's own file of that name.
bool isFolderFile(const QString& chosenPath, const QString& name);
// Copies chosenPath into the folder under name, replacing a file of that name. The old
// file is replaced only once the whole copy is written, so a failed copy leaves it intact.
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
