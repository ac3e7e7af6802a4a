list(APPEND SOLVANTA_CORE_SOURCES
    src/planner/DayCursor.cpp
    src/planner/DayNames.cpp
    src/planner/Interval.cpp
    src/planner/LeaveBalance.cpp
    src/planner/PlannerList.cpp
    src/planner/PlannerTemplate.cpp
    src/planner/WorkingDays.cpp
    src/planner/AbsenceMonth.cpp
    src/planner/AbsenceReport.cpp
    src/planner/LeaveExport.cpp
    src/planner/LeaveDeadlines.cpp
    src/planner/WeekAbsences.cpp
    src/planner/LeaveSources.cpp
    src/planner/DeadlineReport.cpp
)
list(APPEND SOLVANTA_UI_SOURCES
    src/planner/BalancePanel.cpp
    src/planner/DayGrid.cpp
    src/planner/TfrmAnteprimaPlanning.cpp
    src/planner/TfrmGiorno.cpp
    src/planner/TfrmIntervallo.cpp
    src/planner/PlannerPictures.cpp
    src/planner/TfrmMenuCamere.cpp
    src/planner/TfrmPlanning.cpp
    src/planner/TfrmRiepPrenotazioni.cpp
    src/planner/TfrmStampaPlanning.cpp
    src/planner/TfrmAssenze.cpp
    src/planner/TfrmFestivita.cpp
    src/planner/TfrmScadenze.cpp
)
# Booking summary and planner printing.
list(APPEND SOLVANTA_CORE_SOURCES src/planner/BookingSummary.cpp)
list(APPEND SOLVANTA_UI_SOURCES src/planner/PlannerReport.cpp)
