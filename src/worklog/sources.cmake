list(APPEND SOLVANTA_CORE_SOURCES
    src/worklog/WorkLog.cpp
)
list(APPEND SOLVANTA_UI_SOURCES
    src/worklog/TfrmLavori_Svolti.cpp
)
