list(APPEND SOLVANTA_APP_SOURCES
    src/app/ScreenSet.cpp
)
