# SPDX-License-Identifier: GPL-3.0-or-later
# Shared settings for the project's own targets.

set(EQUILO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(EQUILO_WERROR)
  list(APPEND EQUILO_WARNINGS -Werror)
endif()

# The standard library's own checks (an index out of a container's range, a
# front() of an empty one) stop the sanitized build where ASan may not look:
# inside a vector's capacity.
if(EQUILO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

# equilo_target(<target>): the project's warnings (errors with EQUILO_WERROR),
# includes from the project root.
function(equilo_target target)
  target_compile_options(${target} PRIVATE ${EQUILO_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

set(EQUILO_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "EQUILO_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data"
    "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config"
    "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime")

# equilo_gtest(<name> SOURCES ... LIBS ...): a GoogleTest program whose cases
# CTest runs one by one, under the offscreen Qt platform.
function(equilo_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  equilo_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # gtest_discover_tests flattens list-valued properties, so an ENVIRONMENT
  # list would keep only its first entry; the test environment is set by
  # running each case (and the discovery) through `cmake -E env` instead.
  set_target_properties(${name} PROPERTIES
                        CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${EQUILO_TEST_ENV}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES TIMEOUT 600)
endfunction()

# equilo_qtest(<name> SOURCES ... LIBS ...): a QtTest program for widget tests.
function(equilo_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  equilo_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${EQUILO_TEST_ENV}" TIMEOUT 600)
endfunction()

# equilo_bench(<name> SOURCES ... LIBS ...)
function(equilo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  equilo_target(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
