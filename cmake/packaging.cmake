# Installation and packages: `cmake --install` puts the program in bin/ and the README in
# share/doc/werksverbundplan; `cpack -G DEB` makes werksverbundplan_<version>_<arch>.deb, and
# `cpack` in the Windows build werksverbundplan-<version>-win64.zip.
# The Windows build installs flat, the .exe beside the README, which is what its ZIP holds.
include(GNUInstallDirs)
if(WIN32)
  set(WVP_INSTALL_BINDIR .)
  set(WVP_INSTALL_DOCDIR .)
else()
  set(WVP_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(WVP_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()

install(TARGETS werksverbundplan RUNTIME DESTINATION ${WVP_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${WVP_INSTALL_DOCDIR})

set(WVP_PACKAGE_CONTACT "Team Werksverbundplan <team@werksverbundplan.invalid>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

set(CPACK_PACKAGE_NAME werksverbundplan)
set(CPACK_PACKAGE_VENDOR "Team Werksverbundplan")
set(CPACK_PACKAGE_CONTACT "${WVP_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "interactive German console planner for self-supplying factory complexes")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Werksverbundplan asks what a factory complex is to sell and works out the solar"
       "plants, crystal factories, food chains and mine yields that keep it running. On"
       "request it writes a result file, a transcript of the answers, a diagnostic dump and"
       "a readme (Latin-1, CR LF).")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  # CPack says win64 only for MSVC's compiler; MinGW's .exe is just as 64-bit.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  endif()
else()
  set(CPACK_GENERATOR DEB)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Owner root and the modes Debian expects, whatever the build tree had.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(NOT WVP_STATIC)
  # A dynamic build needs its libraries named; the release build is static and needs none.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)

# Tests of what is shipped: the installed package, and the Windows program under Wine.
option(WVP_DISTRIBUTION_TESTS "Register the tests of the package and of the Windows program" OFF)
if(WVP_DISTRIBUTION_TESTS)
  enable_testing()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/distribution ${PROJECT_BINARY_DIR}/distribution)
endif()
