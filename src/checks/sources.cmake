list(APPEND SOLVANTA_UI_SOURCES
    src/checks/TfrmCodFisc.cpp
    src/checks/TfrmIban.cpp
    src/checks/TfrmPartitaIva.cpp
)
