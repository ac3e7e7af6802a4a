#pragma once
#include "planner/PlannerReport.h"

namespace solvanta {

// Prints the planner sheet of the calendar's employee and year.
class TfrmStampaPlanning : public PlannerReportDialog {
    Q_OBJECT
public:
    explicit TfrmStampaPlanning(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
