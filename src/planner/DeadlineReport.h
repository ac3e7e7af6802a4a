#pragma once
// The leave deadlines on portrait A4: the grid's rows in its order, its header on every
// page, then the date of printing.
#include "planner/LeaveDeadlines.h"
#include "reports/ReportModel.h"

namespace solvanta {

// "Scadenze ferie al 30/06/2026"
QString deadlineReportTitle(const QDate& reference);
reports::ReportTemplate deadlineReportTemplate(const QList<leave::DeadlineRow>& rows, const QDate& reference,
                                               int minimumTenths);

} // namespace solvanta
