# Runs one console script and compares its stdout exactly with the expected file.
#   cmake -DHILLHOLD=<exe> -DSCRIPT=<file.hhs> -DEXPECTED=<file.expected> [-DACTUAL=<file>]
#         -P RunScript.cmake
# Paths are relative to the working directory (the repo root under CTest). The content folder
# is tests/fixtures unless the script's first line reads "# content: RELDIR" (from the root).

foreach(var HILLHOLD SCRIPT EXPECTED)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunScript.cmake needs -D${var}=...")
    endif()
endforeach()

set(content "tests/fixtures")
file(READ "${SCRIPT}" head LIMIT 4096)
if(head MATCHES "^#[ \t]*content:[ \t]*([^\r\n]*[^ \t\r\n])")
    set(content "${CMAKE_MATCH_1}")
endif()

execute_process(
    COMMAND "${HILLHOLD}" script "${SCRIPT}" --content "${content}"
    OUTPUT_VARIABLE actual
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
file(READ "${EXPECTED}" expected)

if(NOT DEFINED ACTUAL)
    set(ACTUAL "${CMAKE_CURRENT_BINARY_DIR}/script.actual")
endif()
file(WRITE "${ACTUAL}" "${actual}")

set(failed FALSE)
if(NOT status STREQUAL "0")
    message("${SCRIPT}: exited with ${status} (expected 0)")
    set(failed TRUE)
endif()
if(NOT actual STREQUAL expected)
    message("${SCRIPT}: stdout differs from ${EXPECTED} (--- expected, +++ actual):")
    execute_process(COMMAND diff -u --label "${EXPECTED}" --label "actual" "${EXPECTED}" "${ACTUAL}"
                    RESULT_VARIABLE diff_status)
    if(diff_status GREATER 1)
        message("(diff not available) actual output:\n${actual}")
    endif()
    message("The actual output is kept in ${ACTUAL}.")
    set(failed TRUE)
endif()
if(failed)
    if(NOT errors STREQUAL "")
        message("stderr:\n${errors}")
    endif()
    message(FATAL_ERROR "script test failed: ${SCRIPT} (content ${content})")
endif()
