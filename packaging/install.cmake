# What `cmake --install` puts where a desktop finds it, and the Debian package that
# `cpack -G DEB` makes of the same files.
include(GNUInstallDirs)

install(TARGETS hrevolve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for these beside itself, in ../share/hrevolve/examples, when it
# is started without --data-dir in a folder with no star files (from the menu).
file(GLOB HREVOLVE_EXAMPLE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.dat)
install(FILES ${HREVOLVE_EXAMPLE_FILES} ${CMAKE_SOURCE_DIR}/examples/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/hrevolve/examples)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/hrevolve.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/hrevolve.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME hrevolve)
set(CPACK_PACKAGE_VENDOR "hrevolve contributors")
set(CPACK_PACKAGE_CONTACT "hrevolve contributors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stellar evolution in the Hertzsprung-Russell diagram, for teaching")
set(CPACK_PACKAGE_DESCRIPTION
  "hrevolve animates stars of 17 initial masses, 25 down to 0.8 solar masses\n(Z = 0.02), across the Hertzsprung-Russell diagram from a compiled-in grid of\npublished stellar models, with trails coloured by nuclear-burning phase, a\ntrack explorer, the observed stars of example files and an eclipse probe.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The libraries' package names come from dpkg-shlibdeps where it is installed
# (dpkg-dev); without it, the Debian 12 names of the libraries the program links.
find_program(HREVOLVE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(HREVOLVE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libsdl2-2.0-0, libpng16-16")
endif()
include(CPack)
