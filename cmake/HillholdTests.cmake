# Test discovery. Nothing here names a test: files are found by pattern (docs/build.md).
#   tests/**/*Test.cpp            one GoogleTest executable each, named after the file
#   tests/**/*.cpp (other names)  helpers, compiled once into hillhold_test_support
#   tests/**/X.hhs + X.expected   a console script run by the real executable, stdout compared
# Every test runs in the repo root with HILLHOLD_SOURCE_DIR set to it.

include(GoogleTest)

set(test_env "HILLHOLD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

hillhold_glob(all_test_sources "tests/*.cpp")
set(test_mains ${all_test_sources})
list(FILTER test_mains INCLUDE REGEX "Test\\.cpp$")
set(test_helpers ${all_test_sources})
list(FILTER test_helpers EXCLUDE REGEX "Test\\.cpp$")

hillhold_object_library(hillhold_test_support ${test_helpers})
target_include_directories(hillhold_test_support PUBLIC "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(hillhold_test_support PUBLIC hillhold_console GTest::gtest GTest::gmock)

foreach(source IN LISTS test_mains)
    get_filename_component(name "${source}" NAME_WE)
    if(TARGET ${name})
        get_target_property(other ${name} SOURCES)
        message(FATAL_ERROR "Two tests would both be called ${name}: ${other} and ${source}. "
                            "Test executables are named after their file; rename one.")
    endif()
    add_executable(${name} "${source}")
    hillhold_defaults(${name})
    hillhold_link_all(${name})
    target_link_libraries(${name} PRIVATE hillhold_test_support GTest::gmock GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${test_env}" LABELS unit)
endforeach()

# Console scripts, compared with their expected output.
hillhold_glob(scripts "tests/*.hhs")
foreach(script IN LISTS scripts)
    string(REGEX REPLACE "\\.hhs$" ".expected" expected "${script}")
    if(NOT EXISTS "${expected}")
        continue()
    endif()
    file(RELATIVE_PATH script_rel "${CMAKE_SOURCE_DIR}" "${script}")
    file(RELATIVE_PATH expected_rel "${CMAKE_SOURCE_DIR}" "${expected}")
    string(REGEX REPLACE "^tests/(.*)\\.hhs$" "\\1" short "${script_rel}")
    string(REPLACE "/" "_" flat "${short}")
    add_test(NAME "script:${short}"
        COMMAND "${CMAKE_COMMAND}"
            "-DHILLHOLD=$<TARGET_FILE:hillhold>"
            "-DSCRIPT=${script_rel}"
            "-DEXPECTED=${expected_rel}"
            "-DACTUAL=${CMAKE_BINARY_DIR}/script-output/${flat}.actual"
            -P "${CMAKE_SOURCE_DIR}/cmake/RunScript.cmake"
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
    set_tests_properties("script:${short}" PROPERTIES ENVIRONMENT "${test_env}" LABELS script)
endforeach()

find_program(HILLHOLD_CLANG_FORMAT NAMES clang-format clang-format-14)
if(HILLHOLD_CLANG_FORMAT)
    add_test(NAME clang-format
        COMMAND "${CMAKE_COMMAND}"
            "-DCLANG_FORMAT=${HILLHOLD_CLANG_FORMAT}"
            "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}"
            -P "${CMAKE_SOURCE_DIR}/cmake/CheckFormat.cmake"
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
    set_tests_properties(clang-format PROPERTIES LABELS format)
else()
    message(STATUS "clang-format not found: the format check is not registered")
endif()

# `hillhold check` on the game's content must pass; on the faulty fixture it must name each
# fault (a template, a scene, a mission-table row) and fail.
add_test(NAME check:content COMMAND hillhold check --content content
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
add_test(NAME check:faults
    COMMAND "${CMAKE_COMMAND}"
        "-DHILLHOLD=$<TARGET_FILE:hillhold>"
        "-DCONTENT=tests/fixtures/check"
        "-DEXPECTED=tests/fixtures/check/expected.txt"
        -P "${CMAKE_SOURCE_DIR}/cmake/RunCheck.cmake"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(check:content check:faults PROPERTIES ENVIRONMENT "${test_env}" LABELS check)

# The committed campaign is what its generator writes from the knobs.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_FOUND)
    add_test(NAME campaign:generated
        COMMAND "${Python3_EXECUTABLE}" tools/campaign/generate.py --check
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
    set_tests_properties(campaign:generated PROPERTIES LABELS check)
endif()
