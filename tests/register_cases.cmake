# Read by ctest each time it starts: every case of each test program becomes a ctest test of its
# own, named as GoogleTest names it (Suite.Case, Prefix/Suite.Case/Param). The programs list their
# cases when asked, the golden scenarios from the folder as it is then, so a scenario folder added
# since the last build runs at the next ctest.
# Set by the including file: WVP_TEST_PROGRAMS, a list of test programs.
foreach(program IN LISTS WVP_TEST_PROGRAMS)
  get_filename_component(program_name "${program}" NAME_WE)
  get_filename_component(program_dir "${program}" DIRECTORY)
  execute_process(COMMAND "${program}" --gtest_list_tests
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 60)
  if(NOT status STREQUAL "0")
    # Not built, or it fails before listing: one test that fails the same way says so.
    add_test("${program_name}.ListsItsCases" "${program}" --gtest_list_tests)
    continue()
  endif()
  # A printed parameter value may hold any character; the names never do.
  string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z0-9_/]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([A-Za-z0-9_/]+)$" AND NOT suite STREQUAL "")
      set(test "${suite}.${CMAKE_MATCH_1}")
      add_test("${test}" "${program}" "--gtest_filter=${test}")
      # A filter that matches nothing runs no test and exits 0, so that fails here.
      set_tests_properties("${test}" PROPERTIES
        WORKING_DIRECTORY "${program_dir}"
        FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from"
        SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\] 1 test,")
      # Listed, but not run unless asked: ctest shows it as disabled.
      if(test MATCHES "DISABLED_")
        set_tests_properties("${test}" PROPERTIES DISABLED TRUE)
      endif()
    endif()
  endforeach()
endforeach()
