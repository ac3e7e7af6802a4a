# Stages build/Solvanta/: the executable, the initial password store and Qt's Italian
# translation, so that the folder can be copied as a whole.
find_file(SOLVANTA_QTBASE_IT qtbase_it.qm
          PATHS /usr/share/qt6/translations ${QT6_INSTALL_PREFIX}/translations
          NO_DEFAULT_PATH)

add_custom_command(
    OUTPUT ${SOLVANTA_STAGE_DIR}/unins000.dll
    COMMAND make_store ${SOLVANTA_STAGE_DIR}/unins000.dll
    DEPENDS make_store
    COMMENT "Writing the initial password store")
set(stage_outputs ${SOLVANTA_STAGE_DIR}/unins000.dll)

if(SOLVANTA_QTBASE_IT)
    add_custom_command(
        OUTPUT ${SOLVANTA_STAGE_DIR}/translations/qtbase_it.qm
        COMMAND ${CMAKE_COMMAND} -E make_directory ${SOLVANTA_STAGE_DIR}/translations
        COMMAND ${CMAKE_COMMAND} -E copy ${SOLVANTA_QTBASE_IT} ${SOLVANTA_STAGE_DIR}/translations/qtbase_it.qm
        DEPENDS ${SOLVANTA_QTBASE_IT})
    list(APPEND stage_outputs ${SOLVANTA_STAGE_DIR}/translations/qtbase_it.qm)
else()
    message(WARNING "qtbase_it.qm not found: Qt's own dialogs will not be in Italian")
endif()

if(TARGET make_guide)
    add_custom_command(
        OUTPUT ${SOLVANTA_STAGE_DIR}/Guida.pdf
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make_guide> ${SOLVANTA_STAGE_DIR}/Guida.pdf
        DEPENDS make_guide
        COMMENT "Writing the PDF guide")
    list(APPEND stage_outputs ${SOLVANTA_STAGE_DIR}/Guida.pdf)
endif()

add_custom_target(stage ALL DEPENDS ${stage_outputs})
add_dependencies(stage solvanta)
