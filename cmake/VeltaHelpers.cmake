# Build helpers shared by every room: the staged installation tree, module libraries and tests.

# The build stages a complete installation: bin, images, "XML Schema", temp, debug/<model>, database.
set(VELTA_STAGE ${CMAKE_BINARY_DIR}/VELTA)
set(VELTA_BIN ${VELTA_STAGE}/bin)
set(VELTA_TEST_BIN ${CMAKE_BINARY_DIR}/tests)
file(MAKE_DIRECTORY ${VELTA_BIN} ${VELTA_STAGE}/images "${VELTA_STAGE}/XML Schema" ${VELTA_STAGE}/temp
     ${VELTA_STAGE}/debug ${VELTA_STAGE}/database)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${VELTA_BIN})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${VELTA_BIN})
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
# Deliverables find each other beside themselves, wherever the tree is copied.
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
set(CMAKE_BUILD_RPATH "$ORIGIN")
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# velta_module_library(<name> SOURCES ... [LIBS ...])
# A shared library with C entry points, placed in bin/ beside the program.
function(velta_module_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "lib" BUILD_RPATH "$ORIGIN")
endfunction()

# velta_add_test(<name> LABEL <room> SOURCES ... [LIBS ...] [GUI] [TIMEOUT <s>])
# A GoogleTest executable kept out of the installation tree; each test case becomes a CTest test
# labelled with its room, so "ctest -L compsim" runs one room. GUI tests run offscreen. A test's time-out
# is a guard against a hang only: far above what it takes on a loaded machine (the slowest database tests
# take minutes under a load of 30 on 8 processors), and above the hang guard of its waits
# (platform/testing/hang_guard.h).
function(velta_add_test name)
  cmake_parse_arguments(ARG "GUI" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VELTA_TEST_BIN}
                                           BUILD_RPATH "${VELTA_BIN}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1800)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 600
    # One value per property: a list here would be split on its way into the discovered tests.
    PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "VELTA_BUILD_DIR=${CMAKE_BINARY_DIR}"
               ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
endfunction()
