# Installation and the Debian package: `cpack --config build/CPackConfig.cmake` from the project root,
# or scripts/package.

include(GNUInstallDirs)

# The office suite's libraries are linked by full path; the installed program finds them there too.
set_target_properties(gravelin PROPERTIES INSTALL_RPATH "${GV_LO_PROGRAM}")
install(TARGETS gravelin gravelin-seal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Loaded by the office suite, which finds it beside the program (see Suite.cpp).
install(TARGETS gravelin_suite LIBRARY DESTINATION lib/gravelin)
install(DIRECTORY resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gravelin/resources)
install(FILES packaging/gravelin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/icons/gravelin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gravelin)
set(CPACK_PACKAGE_VENDOR "Гравелин")
set(CPACK_PACKAGE_CONTACT "Гравелин <support@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Гравелин ФГОС СПО: учёт студентов, дипломы и книги регистрации")
set(CPACK_PACKAGE_INSTALL_DIRECTORY gravelin)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads or starts at run time besides the libraries it links: the office suite's
# components, Qt's translations and SVG support, the fallback icon theme and a font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libreoffice-writer, libreoffice-calc, ure, libqt6svg6, qt6-translations-l10n, breeze-icon-theme, fonts-dejavu-core")
include(CPack)
