#pragma once
// Text rules shared by every screen: trimming drops codes up to 32 at both ends,
// case folding touches only a-z / A-Z, list columns are padded and cut to a width.
#include <QString>
#include <QStringList>

namespace solvanta {

QString trimText(const QString& text);
QString upperAZ(const QString& text);
QString lowerAZ(const QString& text);
QString trimUpper(const QString& text);
// Pads with blanks to width and cuts at width.
QString padCut(const QString& text, int width);

// The order of the employee lists (planner selection, search results): Italian collation,
// so case and accents do not split the alphabet ("de Santis" next to "De Sanctis", "Èrcoli"
// among the E); lines the collation finds equal keep a stable code-point order.
void sortListLines(QStringList& lines);

} // namespace solvanta
