# vellamy_test_groups(BINARY SPLIT_SUITES REAL_INPUT_REGEX): registers a
# GoogleTest binary's tests with ctest, a suite to an entry. A sanitized test
# process costs most of a second of processor time to start and end (the
# loader, the sanitizers' set-up, the leak check at exit): one process runs
# every test of a suite. A suite's tests whose full name matches
# REAL_INPUT_REGEX have an entry of their own, labelled real-input (scripts/test
# runs those one at a time after the others). The suites named in SPLIT_SUITES
# have an entry per test: long tests, which the parallel run spreads better
# one by one, and tests that need a process of their own. An entry has the
# time-out TEST_TIMEOUT for each of its tests, as ctest gave each test before.
# A failing test in a suite's entry is named in GoogleTest's summary at the end
# of its output. The list is read from the binary when ctest runs, as
# gtest_discover_tests does.
set(vellamy_test_groups_script ${CMAKE_CURRENT_LIST_DIR}/TestGroupsAdd.cmake)

function(vellamy_test_groups binary split real_input)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${binary}_groups")
  string(CONCAT content
    "set(exe [==[$<TARGET_FILE:${binary}>]==])\n"
    "set(tests_file [==[${base}_tests.cmake]==])\n"
    "if(NOT EXISTS \"\${exe}\")\n"
    "  add_test(${binary}_NOT_BUILT ${binary}_NOT_BUILT)\n"
    "  return()\n"
    "endif()\n"
    "if(NOT EXISTS \"\${tests_file}\" OR NOT \"\${tests_file}\" IS_NEWER_THAN \"\${exe}\" OR\n"
    "   NOT \"\${tests_file}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "  set(TEST_EXECUTABLE \"\${exe}\")\n"
    "  set(TEST_WORKING_DIR [==[${CMAKE_BINARY_DIR}]==])\n"
    "  set(TEST_SPLIT_SUITES [==[${split}]==])\n"
    "  set(TEST_REAL_INPUT_REGEX [==[${real_input}]==])\n"
    "  set(TEST_TIMEOUT 600)\n"
    "  set(CTEST_FILE \"\${tests_file}\")\n"
    "  include([==[${vellamy_test_groups_script}]==])\n"
    "endif()\n"
    "include(\"\${tests_file}\")\n")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
