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

# reportgen_test(<name> SOURCES ... LIBS ...)
# One GoogleTest executable per subsystem, registered with CTest. The shared
# main creates a QCoreApplication; tests find their fixtures through
# REPORTGEN_TEST_DATA (tests/data) and the built programs through
# REPORTGEN_BINARY_DIR.
function(reportgen_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} rg_testmain)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
