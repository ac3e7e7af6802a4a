#pragma once
// The "Planning Annuale" sheet: one landscape page with twelve month rows by 31 day
// columns, an "X" in every booked day, the employee below and the moment of printing at
// the foot. The one template and fill behind both the planner's print and preview screens.
#include "reports/ReportModel.h"
#include "storage/DayTable.h"

#include <QDateTime>

#include <array>

namespace solvanta::reports {

// What the sheet shows, read from the calendar at the moment of printing.
struct PlannerSheet {
    QString anno;
    QString dipendente;
    QString qualifica;
    QString cel;
    std::array<bool, kDaysInPlanner> booked{};
    // Weekends, holidays and closures: their cells are shaded.
    std::array<bool, kDaysInPlanner> shaded{};
};

// "txtMar_01": the name of a day's cell on the sheet.
QString plannerCellName(const DayInfo& day);
ReportTemplate plannerTemplate();
// Landscape; the title, the employee block, "X" or a single blank per day, and the foot
// with the date and time of now.
void fillPlannerReport(ReportTemplate& report, const PlannerSheet& sheet, const QDateTime& now);

} // namespace solvanta::reports
