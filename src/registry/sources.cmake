list(APPEND SOLVANTA_UI_SOURCES
    src/registry/TfrmAllegaCartella.cpp
    src/registry/TfrmAnteprimaDipendenti.cpp
    src/registry/TfrmDipendenti.cpp
    src/registry/TfrmSlideshow_Dipendenti.cpp
    src/registry/TfrmStampaDipendenti.cpp
    src/registry/TfrmTrovaDipendenti.cpp
    src/registry/TfrmWebCam.cpp
    src/registry/TfrmZoom.cpp
    src/registry/Photo.cpp
    src/registry/TfrmImporta.cpp
)
list(APPEND SOLVANTA_CORE_SOURCES
    src/registry/CardRules.cpp
)
# Search, attachments and card printing.
list(APPEND SOLVANTA_CORE_SOURCES src/registry/Attachments.cpp src/registry/CardReport.cpp src/registry/EmployeeSearch.cpp)
list(APPEND SOLVANTA_UI_SOURCES src/registry/CardPrintDialog.cpp src/registry/DialogParts.cpp)
# The staff list as CSV: export, import plan, and the files they read and write.
list(APPEND SOLVANTA_CORE_SOURCES src/registry/StaffCsv.cpp)
list(APPEND SOLVANTA_CORE_SOURCES src/registry/StaffFiles.cpp src/registry/EmployeeData.cpp)
