# Installation and packages: `cmake --install` puts the program in bin/, the man page in
# share/man/man1 and the README, LICENSE and the example answers files in
# share/doc/werksverbundplan; `cpack -G DEB` makes werksverbundplan_<version>-1_<arch>.deb, and
# `cpack` in the Windows build werksverbundplan-<version>-win64.zip.
# Three install components: `program` (what every install holds), `licence` (LICENSE) and
# `debian` (the DEP-5 copyright, the Debian changelog and the lintian override). `debian` is left
# out of a plain install and only the .deb takes it; the .deb leaves out `licence`, since the
# copyright file holds LICENSE's text word for word and lintian calls a second copy an extra
# licence file.
# The Windows build installs flat, the .exe beside the README, which is what its ZIP holds.
include(GNUInstallDirs)
if(WIN32)
  set(WVP_INSTALL_BINDIR .)
  set(WVP_INSTALL_DOCDIR .)
else()
  set(WVP_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(WVP_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()

install(TARGETS werksverbundplan RUNTIME DESTINATION ${WVP_INSTALL_BINDIR} COMPONENT program)
if(NOT WIN32 AND CMAKE_STRIP)
  # A stripped install (the package's) also drops the compiler's notes, as Debian's own tools do.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${WVP_INSTALL_BINDIR}/werksverbundplan\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT program)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${WVP_INSTALL_DOCDIR} COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/examples/plan.txt ${PROJECT_SOURCE_DIR}/examples/plan-ohne-d.txt
        DESTINATION ${WVP_INSTALL_DOCDIR}/examples COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${WVP_INSTALL_DOCDIR} COMPONENT licence)

if(WIN32)
  include(${PROJECT_SOURCE_DIR}/cmake/windows-resource.cmake)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright DESTINATION ${WVP_INSTALL_DOCDIR}
          COMPONENT debian EXCLUDE_FROM_ALL)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME werksverbundplan
          COMPONENT debian EXCLUDE_FROM_ALL)
  # The man page and the Debian changelog go compressed as Debian wants them: gzip -9, with no
  # name or time stamp in the header, so that the same sources give the same bytes.
  find_program(WVP_GZIP gzip REQUIRED)
  set(WVP_COMPRESSED)
  foreach(source man/werksverbundplan.1 cmake/debian/changelog)
    get_filename_component(name ${source} NAME)
    if(name STREQUAL changelog)
      set(name changelog.Debian)
    endif()
    set(compressed ${PROJECT_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(
      OUTPUT ${compressed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/compressed
      COMMAND ${WVP_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/${source} > ${compressed}
      DEPENDS ${PROJECT_SOURCE_DIR}/${source}
      VERBATIM)
    list(APPEND WVP_COMPRESSED ${compressed})
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${WVP_COMPRESSED})
  install(FILES ${PROJECT_BINARY_DIR}/compressed/werksverbundplan.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
  install(FILES ${PROJECT_BINARY_DIR}/compressed/changelog.Debian.gz
          DESTINATION ${WVP_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
  # The .deb: the program's files and the Debian ones, without the licence component.
  set(CPACK_INSTALL_CMAKE_PROJECTS
      "${PROJECT_BINARY_DIR};${PROJECT_NAME};program;/"
      "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
endif()

set(WVP_PACKAGE_CONTACT "Team Werksverbundplan <team@werksverbundplan.invalid>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

set(CPACK_PACKAGE_NAME werksverbundplan)
set(CPACK_PACKAGE_VENDOR "Team Werksverbundplan")
set(CPACK_PACKAGE_CONTACT "${WVP_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "interactive German console planner for self-supplying factory complexes")
# Wrapped for the package managers' 80 columns, each line indented by one space in the control
# file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Werksverbundplan asks what a factory complex is to sell and works out the"
       "solar plants, crystal factories, food chains and the yield of ore and"
       "silicon mines that keep it running. On request it writes a result file,"
       "a transcript of the answers, a diagnostic dump and a readme (Latin-1 text"
       "with CR LF line ends)."
       ""
       "The dialogue and the manual page are in German.")
# The .exe is stripped as it is linked (cmake/mingw-w64.cmake); stripping it again would change
# its header, and the ZIP would hold another file than the one tested under Wine.
if(NOT WIN32)
  set(CPACK_STRIP_FILES ON)
endif()

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  # CPack says win64 only for MSVC's compiler; MinGW's .exe is just as 64-bit.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  endif()
else()
  set(CPACK_GENERATOR DEB)
endif()
# Debian revision 1 of upstream 1.7: the changelog is then changelog.Debian.gz.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Owner root and the modes Debian expects, whatever the build tree had.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(NOT WVP_STATIC)
  # A dynamic build needs its libraries named; the release build is static and needs none.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

# The same bytes whenever a commit is packed: cpack reads cmake/package_times.cmake.
set(CPACK_WVP_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/package_times.cmake")

include(CPack)

# Tests of what is shipped: the installed package, and the Windows program under Wine.
option(WVP_DISTRIBUTION_TESTS "Register the tests of the package and of the Windows program" OFF)
if(WVP_DISTRIBUTION_TESTS)
  enable_testing()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/distribution ${PROJECT_BINARY_DIR}/distribution)
endif()
