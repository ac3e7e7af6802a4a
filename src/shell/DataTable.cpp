/*
 * Builds the common read-only table used by the dialogs. dataTable creates an empty QTableWidget
 * with one column per header, fonts and a style sheet. The parent owns it through Qt's
 * parent-child tree. The caller fills in the rows and does not delete the table.
 */
#include "shell/DataTable.h"

#include "shell/Widgets.h"

#include <QHeaderView>
#include <QTableWidget>

namespace solvanta {
namespace {

} // namespace

QTableWidget* dataTable(const QString& name, const QRect& geometry, const QStringList& headers, QWidget* parent)
{
    // It starts with zero rows, and the column count comes from headers: three headers give
    // columns 0, 1 and 2.
    auto* t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(name);
    t->setGeometry(geometry);
    t->setHorizontalHeaderLabels(headers);
    t->setFont(designFont(QStringLiteral("Verdana"), 12));
    t->horizontalHeader()->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    t->horizontalHeader()->setHighlightSections(false);
    // The last column takes whatever width remains, so no empty strip is left at the table's right
    // edge.
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(22);
    // With no edit triggers, whole-row single selection and fixed 22-pixel rows, the table works
    // as a picker and never as an editor.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // The arrows move between the lines; Tab goes on to the next control.
    t->setTabKeyNavigation(false);
    t->setWordWrap(false);
    t->setStyleSheet(QStringLiteral(
        "QTableWidget { background: white; gridline-color: #D5DEE8; border: 1px solid #9DB4CC;"
        " selection-background-color: #2853A2; selection-color: white; }"
        "QHeaderView::section { background: #EEF3F8; color: #1D3F7E; border: none;"
        " border-bottom: 1px solid #9DB4CC; padding: 2px 4px; }"));
    return t;
}

} // namespace solvanta
