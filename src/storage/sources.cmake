list(APPEND SOLVANTA_CORE_SOURCES
    src/storage/DataFolder.cpp
    src/storage/Cp1252.cpp
    src/storage/EmployeeRecord.cpp
    src/storage/ProfileFile.cpp
    src/storage/Backup.cpp
    src/storage/Links.cpp
    src/storage/RestoreMark.cpp
    src/storage/RecordCodec.cpp
    src/storage/SharedArchive.cpp
    src/storage/PlannerLock.cpp
    src/storage/BalanceFile.cpp
    src/storage/Csv.cpp
    src/storage/Text.cpp
    src/storage/ZipFile.cpp
    src/storage/TRecordFile.cpp
    src/storage/FindNext.cpp
)
