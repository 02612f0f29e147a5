# Installation and the Debian package: `cpack --config build/CPackConfig.cmake` from the project root,
# or scripts/package.

include(GNUInstallDirs)

# The office suite's libraries are linked by full path; the installed program finds them there too.
set_target_properties(gravelin PROPERTIES INSTALL_RPATH "${GV_LO_PROGRAM}")
install(TARGETS gravelin gravelin-seal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Loaded by the office suite, which finds it beside the program (see Suite.cpp).
install(TARGETS gravelin_suite LIBRARY DESTINATION ${GV_SUITE_INSTALL_DIR})
install(DIRECTORY resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gravelin/resources)
install(FILES packaging/gravelin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/icons/gravelin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# What Debian's tools ask of a package beside the program: the copyright, the changelog and the
# manual pages, compressed as policy wants them (gzip -9n, no name or time inside).
set(GV_PACKAGE_DOC ${PROJECT_BINARY_DIR}/package-doc)
file(MAKE_DIRECTORY ${GV_PACKAGE_DOC})
foreach(source changelog gravelin.1 gravelin-seal.1)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source})
    execute_process(COMMAND gzip -9nc INPUT_FILE ${PROJECT_SOURCE_DIR}/packaging/${source}
                    OUTPUT_FILE ${GV_PACKAGE_DOC}/${source}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
install(FILES packaging/copyright ${GV_PACKAGE_DOC}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gravelin)
install(FILES ${GV_PACKAGE_DOC}/gravelin.1.gz ${GV_PACKAGE_DOC}/gravelin-seal.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/gravelin.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME gravelin)

set(GRAVELIN_MAINTAINER "Команда Гравелин ФГОС СПО <packages@gravelin-spo.ru>"
    CACHE STRING "The package's maintainer, as Debian's Maintainer field")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gravelin)
set(CPACK_PACKAGE_VENDOR "Команда Гравелин ФГОС СПО")
set(CPACK_PACKAGE_CONTACT "${GRAVELIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Гравелин ФГОС СПО: учёт студентов, дипломы и книги регистрации")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Программа колледжа среднего профессионального образования: организация,
специальности, учебные группы, студенты, учебные планы и итоговые оценки.
По ним она печатает дипломы, приложения, свидетельства и справки на бланках
строгой отчётности выбранной типографии, ведёт реестр бланков и книги
регистрации выданных документов и готовит файлы выгрузки в федеральный
реестр документов об образовании. Документы и таблицы пишет LibreOffice.")
# deployment.ini is the administrator's: dpkg keeps its changes over every upgrade.
file(WRITE ${GV_PACKAGE_DOC}/conffiles "/etc/gravelin/deployment.ini\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${GV_PACKAGE_DOC}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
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
# A document opened from the program then shows a Russian suite on a fresh system; the library through
# which the secret store library reaches the desktop's Secret Service (without it the key for stored
# secrets stays in the user's key file).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-l10n-ru, libsecret-1-0")
include(CPack)
