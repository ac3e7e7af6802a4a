#pragma once
// Attached files, kept by the data store under their own names: the dialog's texts and
// what the shell is given to open one.
#include <QString>

namespace solvanta {
class DataStore;
}

namespace solvanta::attachments {

// The bare file name of a chosen path.
QString bareName(const QString& chosenPath);
// What the shell is given to open an attachment: the quoted path of the store's file of the
// trimmed name. The caller has checked the name with isPlainFileName: the card's names are
// not trusted.
QString openTarget(const DataStore& store, const QString& name);

// The texts of the attachments dialog.
QString chooserTitle();
QString chooserFilter();
QString overwriteQuestion();
QString copyFailedWarning();
// Shown instead of opening a name read from the card that is not a plain file name.
QString invalidNameWarning();

} // namespace solvanta::attachments
