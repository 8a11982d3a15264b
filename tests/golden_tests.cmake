# Read by ctest each time it starts: one in-process test per scenario folder under tests/golden,
# so that a folder added since the last build runs at the next ctest. The test programs list the
# folder when they start, so they know a new scenario without being linked again.
# Set by the including file: WVP_GOLDEN_DIR, WVP_UNIT_TESTS, WVP_ROBUSTNESS_TESTS.
file(GLOB expected_outputs "${WVP_GOLDEN_DIR}/*/stdout")
foreach(expected IN LISTS expected_outputs)
  get_filename_component(folder "${expected}" DIRECTORY)
  get_filename_component(scenario "${folder}" NAME)
  set(tests "Golden/GoldenRunTest.ProducesExactlyTheExpectedOutputAndFiles/${scenario}")
  set(programs "${WVP_UNIT_TESTS}")
  # Input cut anywhere is tried on the scenarios whose whole input ends the run normally.
  set(status 0)
  if(EXISTS "${folder}/exit")
    file(STRINGS "${folder}/exit" status LIMIT_COUNT 1)
  endif()
  if(status STREQUAL "0" AND EXISTS "${folder}/stdin")
    list(APPEND tests "Golden/CutInputTest.EveryCutEndsWithWellFormedFilesAndTheRightStatus/${scenario}")
    list(APPEND programs "${WVP_ROBUSTNESS_TESTS}")
  endif()
  foreach(test program IN ZIP_LISTS tests programs)
    add_test("${test}" "${program}" "--gtest_filter=${test}")
    # A filter that matches nothing would pass as well, so the one test must be seen to pass.
    set_tests_properties("${test}" PROPERTIES PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] 1 test\\.")
  endforeach()
endforeach()
