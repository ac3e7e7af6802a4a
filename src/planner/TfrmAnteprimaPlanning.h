#pragma once
#include "planner/PlannerReport.h"

namespace solvanta {

// Shows the planner sheet of the calendar's employee and year in the preview window.
class TfrmAnteprimaPlanning : public PlannerReportDialog {
    Q_OBJECT
public:
    explicit TfrmAnteprimaPlanning(Screens& screens, QWidget* parent = nullptr);
};

} // namespace solvanta
