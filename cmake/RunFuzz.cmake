# Runs one harness from a clean scratch folder, so that every run tries the same inputs:
#   cmake -DFUZZER=... -DSCRATCH=... -DCORPUS=... -DRUNS=N -P RunFuzz.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(
    COMMAND "${FUZZER}" -seed=1 -runs=${RUNS} -max_len=4096 -timeout=20 -rss_limit_mb=4096
            "-artifact_prefix=${SCRATCH}/" "${SCRATCH}" "${CORPUS}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${FUZZER} found a fault (exit ${status}); the input is in ${SCRATCH}/")
endif()
