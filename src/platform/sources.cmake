list(APPEND SOLVANTA_UI_SOURCES
    src/platform/Platform.h
    src/platform/QtCamera.cpp
    src/platform/QtPlatform.cpp
)
