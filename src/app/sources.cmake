list(APPEND SOLVANTA_APP_SOURCES
    src/app/ScreenSet.cpp
)
list(APPEND SOLVANTA_APP_SOURCES src/app/ServerTransfer.cpp)
