# In the sanitizer tree every finding stops the program that meets it, so the test fails;
# the suppression files name only faults of libraries we do not build.
set(TRAMBEL_SANITIZER_ENV
  "ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/sanitizers/lsan.supp"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${CMAKE_SOURCE_DIR}/cmake/sanitizers/ubsan.supp")

# The embedded engine of every test keeps its lock files in the build tree instead of the
# machine's shared folder: creating a database waits for an answer from every process
# registered there, so one stopped or hung Firebird program elsewhere on the machine (an
# open Trambel, another test run) would hang every test that creates one.
set(TRAMBEL_TEST_FIREBIRD_LOCK "${PROJECT_BINARY_DIR}/firebird-blokady")
file(MAKE_DIRECTORY "${TRAMBEL_TEST_FIREBIRD_LOCK}")

# trambel_test_environment(NAME): a test runs without a display, with a data folder of its
# own, so that no test reads or writes the machine's settings, and with the tests' lock folder.
function(trambel_test_environment name)
  set(otoczenie "QT_QPA_PLATFORM=offscreen" "TRAMBEL_DATA_DIR=${CMAKE_CURRENT_BINARY_DIR}/${name}.data"
                "FIREBIRD_LOCK=${TRAMBEL_TEST_FIREBIRD_LOCK}")
  if(TRAMBEL_SANITIZE)
    list(APPEND otoczenie ${TRAMBEL_SANITIZER_ENV})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${otoczenie}" TIMEOUT 900)
endfunction()

# trambel_add_test(NAME SOURCES a.cpp ... LIBS lib ...): one Qt Test program run by ctest.
function(trambel_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  trambel_test_environment(${name})
endfunction()
