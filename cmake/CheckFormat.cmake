# Fails when a C++ file under src/, tests/, bench/, fuzz/ or tools/ differs from what .clang-format gives.
#   cmake -DCLANG_FORMAT=<exe> -DSOURCE_DIR=<repo root> -P CheckFormat.cmake
# Globbed when the test runs, so new files are checked without reconfiguring.
# To fix: clang-format -i <file> ...

set(files)
foreach(dir src tests bench fuzz tools)
    file(GLOB_RECURSE found "${SOURCE_DIR}/${dir}/*.cpp" "${SOURCE_DIR}/${dir}/*.hpp"
                            "${SOURCE_DIR}/${dir}/*.h")
    list(APPEND files ${found})
endforeach()
if(NOT files)
    return()
endif()
list(SORT files)
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
                RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
    message(FATAL_ERROR "clang-format: the files above are not formatted; run clang-format -i on them.")
endif()
