# trambel_add_test(NAME SOURCES a.cpp ... LIBS lib ...)
# One Qt Test program, run by ctest without a display and with a data folder of its own,
# so that no test reads or writes the machine's settings.
function(trambel_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(data_dir "${CMAKE_CURRENT_BINARY_DIR}/${name}.data")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TRAMBEL_DATA_DIR=${data_dir}"
    TIMEOUT 900)
endfunction()
