# `cmake --install` puts the program and its manual page under the prefix;
# `cpack -G DEB` (or `make package`) makes a Debian package of the same.
include(GNUInstallDirs)

# The manual page carries the version of project().
configure_file(${CMAKE_SOURCE_DIR}/doc/korvan.1.in ${CMAKE_BINARY_DIR}/korvan.1 @ONLY)
set(KORVAN_MANUAL_PAGE ${CMAKE_BINARY_DIR}/korvan.1)

install(TARGETS korvan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KORVAN_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Installing and packaging take the program as it is built; `make install`
# and `make package` in the top folder build it first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvan)
set(CPACK_PACKAGE_VENDOR "ZEP Software")
set(CPACK_PACKAGE_CONTACT "ZEP Software <korvan@zep-software.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "switch settings for the Bearcat 101 scanner")
set(CPACK_PACKAGE_DESCRIPTION "\
KORVAN shows, on a drawn front panel in the terminal, the slide-switch
settings that enter a typed frequency into a Bearcat 101 scanner, and the
frequency that switches set on screen stand for. It keeps 16 channels with
alpha tags in KORVAN.INI and writes a printable programming sheet of them.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# dpkg-shlibdeps reads the libraries the program links (ncursesw, the C and
# C++ runtimes) from the binary itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
if(KORVAN_BUILDS_SOUND)
  # The sound library is opened only when there is a device to play on, so
  # the program runs without it and dpkg-shlibdeps cannot see it.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-2.0-0)
endif()
include(CPack)
