# `cmake --install` puts the program, its manual page, copyright and change
# log under the prefix; `cpack -G DEB` (or `make package`) makes a Debian
# package of the same. Installed, KORVAN links the system's shared ncursesw as
# Debian's programs do: where build/korvan carries it, a second program,
# build/installed/korvan, is linked for the package from the same libraries.
include(GNUInstallDirs)

set(KORVAN_INSTALLED_PROGRAM korvan)
if(KORVAN_BUILDS_STATIC)
  set(KORVAN_INSTALLED_PROGRAM korvan_installed)
  add_executable(korvan_installed app/main_posix.cc)
  target_link_libraries(korvan_installed PRIVATE $<TARGET_PROPERTY:korvan,LINK_LIBRARIES>)
  set_target_properties(korvan_installed PROPERTIES
      OUTPUT_NAME korvan RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/installed)
endif()

# The compilers' names in .comment are of no use to an installed program
# (Debian strips them from its own).
add_custom_command(TARGET ${KORVAN_INSTALLED_PROGRAM} POST_BUILD
                   COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                           $<TARGET_FILE:${KORVAN_INSTALLED_PROGRAM}>
                   VERBATIM)

# The manual page carries the version of project(); it and the change log go
# compressed, without a time stamp, as Debian keeps them.
configure_file(doc/korvan.1.in korvan.1 @ONLY)
set(KORVAN_MANUAL_PAGE ${PROJECT_BINARY_DIR}/korvan.1)
foreach(file ${KORVAN_MANUAL_PAGE} ${PROJECT_SOURCE_DIR}/doc/changelog)
  get_filename_component(name ${file} NAME)
  set(compressed ${PROJECT_BINARY_DIR}/installed/${name}.gz)
  add_custom_command(OUTPUT ${compressed} COMMAND gzip -9 -n -c ${file} > ${compressed}
                     DEPENDS ${file} VERBATIM)
  list(APPEND KORVAN_COMPRESSED_DOCUMENTS ${compressed})
endforeach()
# What `cmake --install` takes, built by `make install` and `make package`.
add_custom_target(installed_files ALL DEPENDS ${KORVAN_COMPRESSED_DOCUMENTS})
add_dependencies(installed_files ${KORVAN_INSTALLED_PROGRAM})

install(TARGETS ${KORVAN_INSTALLED_PROGRAM} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/installed/korvan.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/installed/changelog.gz doc/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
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
  # the program runs without it and dpkg-shlibdeps cannot see it. Only
  # suggested: SDL2 brings a display server's libraries (X11, Wayland, some
  # 75 packages) into the install of a terminal program.
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS libsdl2-2.0-0)
endif()
include(CPack)
