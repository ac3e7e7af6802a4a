list(APPEND SOLVANTA_CORE_SOURCES
    src/reports/ListReport.cpp
    src/reports/ReportLayout.cpp
    src/reports/ReportModel.cpp
)
list(APPEND SOLVANTA_UI_SOURCES
    src/reports/Report.cpp
    src/reports/ReportActionDialog.cpp
    src/reports/ReportPainter.cpp
    src/reports/ReportPreview.cpp
)
