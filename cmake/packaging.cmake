# Installation and packages: `cmake --install` puts the program in bin/, the man page in
# share/man/man1 and the README, LICENSE and the example answers files in
# share/doc/werksverbundplan; `cpack` in the Windows build makes werksverbundplan-<version>-win64.zip.
# The Debian package is built from debian/ by dpkg-buildpackage.
# Two install components: `program` (what every install holds) and `licence` (LICENSE). The
# Debian package takes `program` only, since its copyright file holds LICENSE's text word for
# word and lintian calls a second copy an extra licence file.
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
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${WVP_INSTALL_DOCDIR} COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/examples/plan.txt ${PROJECT_SOURCE_DIR}/examples/plan-ohne-d.txt
        DESTINATION ${WVP_INSTALL_DOCDIR}/examples COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${WVP_INSTALL_DOCDIR} COMPONENT licence)

if(WIN32)
  include(${PROJECT_SOURCE_DIR}/cmake/windows-resource.cmake)

  set(CPACK_PACKAGE_NAME werksverbundplan)
  set(CPACK_PACKAGE_VENDOR "Team Werksverbundplan")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
      "interactive German console planner for self-supplying factory complexes")
  set(CPACK_GENERATOR ZIP)
  # CPack says win64 only for MSVC's compiler; MinGW's .exe is just as 64-bit.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  endif()
  # CPack strips nothing: the .exe is stripped as it is linked (cmake/mingw-w64.cmake), and
  # stripping it again would change its header, so that the ZIP would hold another file than the
  # one tested under Wine.
  # The same bytes whenever a commit is packed: cpack reads cmake/package_times.cmake.
  set(CPACK_WVP_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
  set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/package_times.cmake")
  include(CPack)
else()
  # The man page goes compressed as Debian wants it: gzip -9, with no name or time stamp in the
  # header, so that the same sources give the same bytes.
  find_program(WVP_GZIP gzip REQUIRED)
  set(WVP_MAN_PAGE ${PROJECT_BINARY_DIR}/compressed/werksverbundplan.1.gz)
  add_custom_command(
    OUTPUT ${WVP_MAN_PAGE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/compressed
    COMMAND ${WVP_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/man/werksverbundplan.1 > ${WVP_MAN_PAGE}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/werksverbundplan.1
    VERBATIM)
  add_custom_target(compressed_docs ALL DEPENDS ${WVP_MAN_PAGE})
  install(FILES ${WVP_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)
endif()

# Tests of what is shipped: the installed package, and the Windows program under Wine.
option(WVP_DISTRIBUTION_TESTS "Register the tests of the package and of the Windows program" OFF)
if(WVP_DISTRIBUTION_TESTS)
  enable_testing()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/distribution ${PROJECT_BINARY_DIR}/distribution)
endif()
