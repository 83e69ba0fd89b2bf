# What `cmake --install` puts where a Linux desktop expects it, and the Debian package
# CPack builds from it (scripts/package.sh).
include(GNUInstallDirs)

install(TARGETS trambel trambel-initdb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES db/schema.sql DESTINATION ${CMAKE_INSTALL_DATADIR}/trambel)
install(FILES desktop/pl.velmora.trambel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(desktop/pl.velmora.trambel.metainfo.xml ${CMAKE_BINARY_DIR}/desktop/pl.velmora.trambel.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/pl.velmora.trambel.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/zrzut-ekranu.png DESTINATION ${CMAKE_INSTALL_DATADIR}/trambel)

# The icons are the logo the main window draws, written at build time.
set(TRAMBEL_IKONY ${CMAKE_BINARY_DIR}/desktop/icons)
add_custom_command(OUTPUT ${TRAMBEL_IKONY}/hicolor/256x256/apps/trambel.png
                   COMMAND trambel-ikony ${TRAMBEL_IKONY}
                   DEPENDS trambel-ikony
                   COMMENT "Ikony programu")
add_custom_target(trambel_ikony ALL DEPENDS ${TRAMBEL_IKONY}/hicolor/256x256/apps/trambel.png)
install(DIRECTORY ${TRAMBEL_IKONY}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Qt's Polish texts travel with the program, so that it needs no package of every language.
find_file(TRAMBEL_QTBASE_PL qtbase_pl.qm PATHS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS} NO_DEFAULT_PATH)
if(TRAMBEL_QTBASE_PL)
  install(FILES ${TRAMBEL_QTBASE_PL} DESTINATION ${CMAKE_INSTALL_DATADIR}/trambel/translations)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trambel)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kosztorysy robót budowlanych na wspólnej bazie Firebird")
set(CPACK_PACKAGE_DESCRIPTION "Trambel przygotowuje kosztorysy firmy budowlanej z wykazów materiałów, robót, cenników i kosztów scalonych, na bazie wbudowanej albo na serwerze Firebird firmy.")
set(CPACK_PACKAGE_CONTACT "Zespół programu Trambel <trambel@velmora.invalid>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link come from dpkg-shlibdeps; the embedded engine is a plugin
# the client library loads, so no link names it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "firebird3.0-server-core")
include(CPack)
