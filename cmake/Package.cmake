# The installed form and its Debian package (tools/package.sh): the program in bin/, its
# read-only parts in share/solvanta/ (which is what makes the program count as installed),
# the desktop entry, the icon, the AppStream metadata, the manual page and the Debian docs.
include(GNUInstallDirs)
set(pkg_src ${CMAKE_SOURCE_DIR}/packaging)
set(pkg_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${pkg_out})

configure_file(${pkg_src}/it.solvanta.Solvanta.metainfo.xml ${pkg_out}/it.solvanta.Solvanta.metainfo.xml @ONLY)
configure_file(${pkg_src}/changelog ${pkg_out}/changelog @ONLY)
configure_file(${pkg_src}/solvanta.1 ${pkg_out}/solvanta.1 @ONLY)

# Debian wants the changelog and the manual page compressed, without a time stamp.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(name changelog solvanta.1)
    add_custom_command(
        OUTPUT ${pkg_out}/${name}.gz
        COMMAND ${GZIP_PROGRAM} -9nkf ${pkg_out}/${name}
        DEPENDS ${pkg_out}/${name})
endforeach()
add_custom_command(
    OUTPUT ${pkg_out}/icons/256x256/apps/solvanta.png
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:make_icons> ${pkg_src}/solvanta.svg
            ${pkg_out}/icons
    DEPENDS make_icons ${pkg_src}/solvanta.svg
    COMMENT "Rendering the application icon")
add_custom_target(package_files ALL
    DEPENDS ${pkg_out}/changelog.gz ${pkg_out}/solvanta.1.gz ${pkg_out}/icons/256x256/apps/solvanta.png)

install(TARGETS solvanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${SOLVANTA_STAGE_DIR}/Guida.pdf ${SOLVANTA_STAGE_DIR}/unins000.dll
        DESTINATION ${CMAKE_INSTALL_DATADIR}/solvanta)
if(SOLVANTA_QTBASE_IT)
    install(FILES ${SOLVANTA_STAGE_DIR}/translations/qtbase_it.qm DESTINATION ${CMAKE_INSTALL_DATADIR}/solvanta/translations)
endif()
install(FILES ${pkg_src}/solvanta.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg_out}/it.solvanta.Solvanta.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${pkg_src}/solvanta.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${pkg_out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${pkg_out}/solvanta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${pkg_src}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME solvanta)
install(FILES ${pkg_src}/copyright ${pkg_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/solvanta)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solvanta)
set(CPACK_PACKAGE_VENDOR "Solvanta Software")
set(CPACK_PACKAGE_CONTACT "Solvanta Software <info@solvanta.it>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personnel office: employee cards, work logs and leave planning")
set(CPACK_PACKAGE_DESCRIPTION "Solvanta keeps the records of a personnel office, with an Italian user
interface: one card per employee with photo and attachments, the work log
of each employee and the annual leave planner, with printable summaries.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.solvanta.it/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plugins Qt loads at run time, which the linked libraries do not show: the windowing
# system, the image formats of photos and the PostgreSQL driver (which brings libpq).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
