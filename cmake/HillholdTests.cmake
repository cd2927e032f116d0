# Test discovery. Nothing here names a test: files are found by pattern (docs/build.md).
#   tests/**/*Test.cpp            GoogleTest cases, one executable per group (below)
#   tests/**/*.cpp (other names)  helpers: tests/platform/** ones in hillhold_test_support
#                                 (engine only), the others in hillhold_game_test_support
#   tests/**/X.hhs + X.expected   a console script run by the real executable, stdout compared
# One program per layer:
#   platform_tests           tests/platform/** but backend/: the engine alone, so an engine
#                            file that reaches into the game fails to link
#   platform_backend_tests   tests/platform/backend/**: the engine, the GL batcher, SDL2 and
#                            the desktop window
#   app_tests                tests/app/**: every layer
#   tools_tests              tests/tools/**: the build's own programs (the art packer), with
#                            the engine
#   game_tests               every other folder (tests/battle/, tests/menu/, ...): the engine,
#                            the game and src/app; the console too when one of its files
#                            includes "app/console/..."
# Every test runs in the repo root with HILLHOLD_SOURCE_DIR set to it.

include(GoogleTest)

set(test_env "HILLHOLD_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

hillhold_glob(all_test_sources "tests/*.cpp")
# Fixtures are data, never compiled (tests/fixtures/layers holds a tree for the layering check).
list(FILTER all_test_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/fixtures/")
set(test_mains ${all_test_sources})
list(FILTER test_mains INCLUDE REGEX "Test\\.cpp$")
set(test_helpers ${all_test_sources})
list(FILTER test_helpers EXCLUDE REGEX "Test\\.cpp$")
set(engine_helpers ${test_helpers})
list(FILTER engine_helpers INCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/platform/")
set(game_helpers ${test_helpers})
list(FILTER game_helpers EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/platform/")

hillhold_object_library(hillhold_test_support ${engine_helpers})
target_include_directories(hillhold_test_support PUBLIC "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(hillhold_test_support PUBLIC hillhold_engine GTest::gtest GTest::gmock)
hillhold_object_library(hillhold_game_test_support ${game_helpers})
target_link_libraries(hillhold_game_test_support PUBLIC hillhold_test_support hillhold_game)

# The group of each test file.
set(test_groups)
foreach(source IN LISTS test_mains)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${source}")
    if(rel MATCHES "^platform/backend/")
        set(group "platform_backend")
    elseif(rel MATCHES "^platform/")
        set(group "platform")
    elseif(rel MATCHES "^app/")
        set(group "app")
    elseif(rel MATCHES "^tools/")
        set(group "tools")
    else()
        set(group "game")
    endif()
    list(APPEND test_groups ${group})
    list(APPEND test_group_${group} "${source}")
endforeach()
list(REMOVE_DUPLICATES test_groups)

foreach(group IN LISTS test_groups)
    set(name "${group}_tests")
    set(sources ${test_group_${group}})
    add_executable(${name} ${sources})
    hillhold_defaults(${name})
    target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest_main)
    # Not position-independent: the sanitizers' per-check data would otherwise need a dynamic
    # relocation each, a third of every test program.
    target_link_options(${name} PRIVATE -no-pie)
    if(group STREQUAL "platform_backend")
        # With the game and the console for the screenshot command, which shoots a game scene
        # through the real window code.
        hillhold_link_layers(${name} hillhold_engine hillhold_test_support hillhold_backend_gl
                             hillhold_backend_sdl hillhold_app hillhold_desktop hillhold_game
                             hillhold_console hillhold_tools)
    elseif(group STREQUAL "platform")
        hillhold_link_layers(${name} hillhold_engine hillhold_test_support)
    elseif(group STREQUAL "tools")
        # The packer's tests read its pages back with the GL batcher's PNG reader.
        hillhold_link_layers(${name} hillhold_engine hillhold_test_support hillhold_backend_gl)
    else()
        # The GL batcher for its PNG reader (the content checks read the packed pages back).
        set(layers hillhold_engine hillhold_test_support hillhold_game hillhold_game_test_support
                   hillhold_app hillhold_backend_gl)
        # Whether the game's tests need the console is read from their files, so re-read them
        # on a change.
        set(wants_console FALSE)
        foreach(source IN LISTS sources)
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
            file(STRINGS "${source}" console_includes REGEX "#[ \t]*include[ \t]*\"app/console/")
            if(console_includes)
                set(wants_console TRUE)
            endif()
        endforeach()
        if(group STREQUAL "app" OR wants_console)
            list(APPEND layers hillhold_console)
        endif()
        if(group STREQUAL "app")
            list(APPEND layers hillhold_tools)
        endif()
        hillhold_link_layers(${name} ${layers})
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    # Parameterised cases are named by their suite's name generator (give every
    # INSTANTIATE_TEST_SUITE_P one, and the parameter a PrintTo for failure messages); without
    # NO_PRETTY_VALUES CMake would append the printed parameter to those names.
    gtest_discover_tests(${name}
        NO_PRETTY_VALUES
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

# The layers: the tree keeps them, and the check fails on a fixture tree that crosses them.
add_test(NAME layering
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}"
            -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
add_test(NAME layering:fails-on-crossings
    COMMAND "${CMAKE_COMMAND}" "-DFIXTURE=${CMAKE_SOURCE_DIR}/tests/fixtures/layers"
            "-DCHECK=${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake"
            -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayersFixture.cmake"
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
set_tests_properties(layering layering:fails-on-crossings PROPERTIES LABELS format)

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
