list(APPEND SOLVANTA_CORE_SOURCES
    src/shell/PasswordScrambler.cpp
    src/shell/HelpTexts.cpp
    src/shell/StartUp.cpp
)
list(APPEND SOLVANTA_UI_SOURCES
    src/shell/Screens.cpp
    src/shell/DataTable.cpp
    src/shell/ScreenBase.cpp
    src/shell/Widgets.cpp
    src/shell/FieldBehaviour.cpp
    src/shell/KeyboardAccess.cpp
    src/shell/TfrmAvvio.cpp
    src/shell/TfrmBackup.cpp
    src/shell/TfrmCambiaPassword.cpp
    src/shell/TfrmGuida.cpp
    src/shell/TfrmInfo.cpp
    src/shell/TfrmPassword.cpp
    src/shell/TfrmSplash.cpp
    src/shell/ShellPictures.cpp
    src/shell/TfrmCartellaDati.cpp
    src/shell/TfrmServer.cpp
)
