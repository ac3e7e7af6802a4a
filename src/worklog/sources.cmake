list(APPEND SOLVANTA_UI_SOURCES
    src/worklog/TfrmLavori_Svolti.cpp
)
