list(APPEND SOLVANTA_CORE_SOURCES
    src/checks/CodiceFiscale.cpp
    src/checks/Iban.cpp
    src/checks/PartitaIva.cpp
)
list(APPEND SOLVANTA_UI_SOURCES
    src/checks/CheckDialog.cpp
    src/checks/TfrmCodFisc.cpp
    src/checks/TfrmIban.cpp
    src/checks/TfrmPartitaIva.cpp
)
