# The layering check must fail on a tree that crosses the layers, naming each crossing:
# runs CheckLayers.cmake over FIXTURE (a folder holding src/) and compares the crossings it
# prints with FIXTURE/expected.txt, line for line.
#   cmake -DFIXTURE=<folder> -DCHECK=<CheckLayers.cmake> -P CheckLayersFixture.cmake

execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${FIXTURE}" -P "${CHECK}"
                RESULT_VARIABLE status ERROR_VARIABLE output OUTPUT_VARIABLE ignored)
if(status EQUAL 0)
    message(FATAL_ERROR "the layering check passed a tree that crosses the layers:\n${output}")
endif()
string(REGEX MATCHALL "src/[^\n]*: includes [^\n]*" found "${output}")
file(STRINGS "${FIXTURE}/expected.txt" expected)
if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n" found_lines "${found}")
    string(REPLACE ";" "\n" expected_lines "${expected}")
    message(FATAL_ERROR "the layering check named other crossings.\nExpected:\n${expected_lines}\n"
                        "Found:\n${found_lines}\nFull output:\n${output}")
endif()
