# Cross-compiles werksverbundplan.exe for 64-bit Windows with Debian's MinGW-w64
# (g++-mingw-w64-x86-64-posix, or the default variant).
# The program links statically, so the .exe needs nothing beyond what every Windows has
# (KERNEL32.dll and msvcrt.dll).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(WVP_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix thread model is preferred; the default variant builds the same program.
foreach(variant -posix "")
  find_program(WVP_MINGW_CXX ${WVP_MINGW_TRIPLET}-g++${variant})
  find_program(WVP_MINGW_CC ${WVP_MINGW_TRIPLET}-gcc${variant})
  if(WVP_MINGW_CXX AND WVP_MINGW_CC)
    break()
  endif()
endforeach()
if(NOT WVP_MINGW_CXX OR NOT WVP_MINGW_CC)
  message(FATAL_ERROR "MinGW-w64 not found: apt-get install g++-mingw-w64-x86-64-posix")
endif()
set(CMAKE_C_COMPILER ${WVP_MINGW_CC})
set(CMAKE_CXX_COMPILER ${WVP_MINGW_CXX})
find_program(CMAKE_RC_COMPILER ${WVP_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${WVP_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# MinGW's own printf and strtof instead of msvcrt's, so that "%.0f" and strtof give the Linux
# build's digits: without it strtof rounds through double (1.00000005960464478 gives 1, not
# 1.00000012) and msvcrt's printf has its own ideas of inf and of digits past the 17th.
# libstdc++ turns it on for C++ anyway; saying it here keeps it so for every source.
set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
# No libgcc, libstdc++ or winpthread DLL to ship beside the .exe. No link time in its header
# either (nor the checksum over it), so that two builds of one commit give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
# The release .exe is stripped as it is linked, so the one tested is the one shipped.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")
