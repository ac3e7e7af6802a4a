#pragma once
// The month's absences on landscape A4: the grid of the employees with bookings (its
// header on every page, non-working days shaded), then each one's booked working days
// per leave text, then the date of printing.
#include "planner/AbsenceMonth.h"
#include "reports/ReportModel.h"

namespace solvanta {

// "Assenze di aprile 2038"
QString absenceReportTitle(int year, int month);
reports::ReportTemplate absenceReportTemplate(const AbsenceMonth& month);

} // namespace solvanta
