#pragma once
// The one look of the read-only tables of the dialogs (closures, copies): Verdana, whole
// rows selected one at a time, no row numbers, a light header.
#include <QRect>
#include <QStringList>

class QTableWidget;
class QWidget;

namespace solvanta {

QTableWidget* dataTable(const QString& name, const QRect& geometry, const QStringList& headers, QWidget* parent);

} // namespace solvanta
