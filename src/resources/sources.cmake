# Nothing yet.
list(APPEND SOLVANTA_UI_SOURCES src/resources/checks.qrc)
list(APPEND SOLVANTA_UI_SOURCES src/resources/planner_dialogs.qrc)
list(APPEND SOLVANTA_UI_SOURCES src/resources/shell.qrc)
list(APPEND SOLVANTA_UI_SOURCES src/resources/registry.qrc)
list(APPEND SOLVANTA_UI_SOURCES src/resources/planner.qrc)
list(APPEND SOLVANTA_UI_SOURCES src/resources/reports.qrc)
list(APPEND SOLVANTA_UI_SOURCES src/resources/worklog.qrc)
