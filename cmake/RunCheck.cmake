# Runs `hillhold check` on CONTENT and compares its output with EXPECTED; the check must fail.
execute_process(COMMAND "${HILLHOLD}" check --content "${CONTENT}"
    OUTPUT_VARIABLE actual RESULT_VARIABLE status)
file(READ "${EXPECTED}" expected)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "hillhold check exited with ${status}, expected 1:\n${actual}")
endif()
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "hillhold check printed:\n${actual}\nexpected:\n${expected}")
endif()
