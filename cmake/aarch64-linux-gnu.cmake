# Cross-compiles the static Linux program for 64-bit ARM with Debian's g++-aarch64-linux-gnu.
# The compile options of the top CMakeLists.txt (-ffp-contract=off and the rest) apply here as
# in every build; qemu-aarch64 (Debian's qemu-user) runs the result on an x86-64 machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(WVP_CROSS_TRIPLET aarch64-linux-gnu)
find_program(WVP_CROSS_CXX ${WVP_CROSS_TRIPLET}-g++)
find_program(WVP_CROSS_CC ${WVP_CROSS_TRIPLET}-gcc)
if(NOT WVP_CROSS_CXX OR NOT WVP_CROSS_CC)
  message(FATAL_ERROR "aarch64 cross compiler not found: apt-get install g++-aarch64-linux-gnu")
endif()
set(CMAKE_C_COMPILER ${WVP_CROSS_CC})
set(CMAKE_CXX_COMPILER ${WVP_CROSS_CXX})

set(CMAKE_FIND_ROOT_PATH /usr/${WVP_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(WVP_QEMU_AARCH64 qemu-aarch64)
if(WVP_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${WVP_QEMU_AARCH64})
endif()
