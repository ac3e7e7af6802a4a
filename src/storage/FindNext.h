#pragma once
// The "Trova" action shared by every list: a new needle searches from the first line
// (testing it first); the same needle again continues after the selected line and
// wraps, testing the selected line last.
#include <QString>
#include <QStringList>

namespace solvanta {

// lines must not be empty. selected is the current selection (-1 for none).
// Returns the line to select; remembered is updated with the lower-cased needle.
int findNextLine(const QStringList& lines, int selected, const QString& searchText, QString& remembered);

} // namespace solvanta
