# libFuzzer harnesses: fuzz/NameFuzz.cpp, each with its seed corpus in tests/fuzz/Name/.
# Each is also a CTest test that runs a short, fixed number of inputs from a fixed seed, so
# that ./test shows they build and hold; docs/build.md gives the command for a long run.

set(HILLHOLD_FUZZ_RUNS 3000 CACHE STRING "Inputs each harness tries in its CTest run")

enable_testing()
add_custom_target(hillhold_fuzzers)
hillhold_glob(fuzz_sources "fuzz/*Fuzz.cpp")
foreach(source IN LISTS fuzz_sources)
    get_filename_component(name "${source}" NAME_WE)
    string(REGEX REPLACE "Fuzz$" "" corpus "${name}")
    add_executable(${name} "${source}")
    hillhold_defaults(${name})
    hillhold_link_layers(${name} ${HILLHOLD_ALL_LAYERS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    add_dependencies(hillhold_fuzzers ${name})

    # New inputs go to a scratch folder, never into the committed corpus.
    add_test(NAME "fuzz:${corpus}"
        COMMAND "${CMAKE_COMMAND}"
            "-DFUZZER=$<TARGET_FILE:${name}>"
            "-DSCRATCH=${CMAKE_BINARY_DIR}/fuzz/${corpus}-found"
            "-DCORPUS=${CMAKE_SOURCE_DIR}/tests/fuzz/${corpus}"
            "-DRUNS=${HILLHOLD_FUZZ_RUNS}"
            -P "${CMAKE_SOURCE_DIR}/cmake/RunFuzz.cmake"
        WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}")
    set_tests_properties("fuzz:${corpus}" PROPERTIES LABELS fuzz)
endforeach()
