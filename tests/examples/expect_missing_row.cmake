# Run by ctest: check_rows must fail (status 1) on OUTPUT and name MISSING
# as the first expected row it did not find.
#   cmake -DCHECKER=... -DEXPECTED=... -DOUTPUT=... -DMISSING=<row> -P expect_missing_row.cmake
execute_process(COMMAND "${CHECKER}" "${EXPECTED}" "${OUTPUT}" 1e-8 RESULT_VARIABLE status OUTPUT_VARIABLE report)
message("${report}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "check_rows ended with status ${status}, not 1")
endif()
string(FIND "${report}" "): ${MISSING}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "check_rows did not report the row \"${MISSING}\" missing")
endif()
