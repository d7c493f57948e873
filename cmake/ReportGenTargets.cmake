# Helpers shared by the component libraries and the test suites.

# reportgen_component(<name> SOURCES ... [LIBS ...])
# One static library per source folder; `reportcore` bundles them all. Keeping
# the folders apart lets a change in one be built and tested on its own.
function(reportgen_component name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS})
endfunction()

# reportgen_test(<name> SOURCES ... LIBS ... [COST n] [MAIN library])
# One GoogleTest executable per subsystem, registered with CTest. The shared
# main (rg_testmain unless MAIN names the window tests' rg_guitestmain)
# creates the application; in a sanitizer build the executable carries the
# leak checker's suppressions like the programs. Tests find their fixtures through
# REPORTGEN_TEST_DATA (tests/data) and the built programs through
# REPORTGEN_BINARY_DIR. A COST puts slow suites first when tests run in
# parallel, so that none of them is left running alone at the end.
function(reportgen_test name)
  cmake_parse_arguments(ARG "" "COST;MAIN" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  if(NOT ARG_MAIN)
    set(ARG_MAIN rg_testmain)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${ARG_MAIN})
  if(REPORTGEN_SANITIZE)
    reportgen_sanitizer_defaults(${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES COST ${ARG_COST} ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()

# reportgen_fuzzer(<name> SOURCES ... LIBS ...)
# A libFuzzer target (REPORTGEN_FUZZ builds only); fuzz/run.sh runs them.
function(reportgen_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} rg_fuzzsupport)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()

# reportgen_sanitizer_defaults(<target> ...)
# Programs of a sanitizer build carry the leak checker's suppressions and
# report undefined behaviour with a stack, however they are started.
function(reportgen_sanitizer_defaults)
  foreach(target ${ARGN})
    if(TARGET ${target})
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
    endif()
  endforeach()
endfunction()
