# Installing: `cmake --install build/default` (prefix /usr/local unless --prefix says
# otherwise) puts the program into bin, makes its libraries folder lib/ovix (where it looks
# for the lodgment library and the module libraries) and adds a desktop entry with its
# icon, so that the program appears in the desktop's menu, with the AppStream metadata that
# software centres read and the manual page.
include(GNUInstallDirs)
set(OVIX_LIBRARY_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/ovix)
# The program finds the folder relative to its own.
file(RELATIVE_PATH OVIX_LIBRARY_RELATIVE_DIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${OVIX_LIBRARY_INSTALL_DIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/LibraryFolder.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS OVIX_LIBRARY_RELATIVE_DIR="${OVIX_LIBRARY_RELATIVE_DIR}")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/LibraryFolder.cpp PROPERTY SKIP_UNITY_BUILD_INCLUDE ON)

# The program itself is installed by src/app.
install(DIRECTORY DESTINATION ${OVIX_LIBRARY_INSTALL_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/ovix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/ovix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/example.ovix.Ovix2007.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/ovix.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
