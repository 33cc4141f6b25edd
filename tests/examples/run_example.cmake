# Run by ctest: runs an example program from an empty folder, keeps its
# output and checks it against expected rows.
#
#   cmake -DPROGRAM=<example> -DARGS=<arguments, ;-separated> -DCHECKER=<check_rows>
#         -DEXPECTED=<rows> -DWORK_DIR=<folder> [-DTOLERANCE=<relative>] -P run_example.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../install/script_steps.cmake)
require_definitions(run_example.cmake PROGRAM CHECKER EXPECTED WORK_DIR)
if(NOT DEFINED TOLERANCE)
  set(TOLERANCE 1e-8)
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(COMMAND "${PROGRAM}" ${ARGS}
  WORKING_DIRECTORY "${WORK_DIR}"
  OUTPUT_FILE "${WORK_DIR}/output.txt"
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(READ "${WORK_DIR}/output.txt" output)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${ARGS} ended with status ${status}: ${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} wrote to its error stream: ${errors}")
endif()

execute_process(COMMAND "${CHECKER}" "${EXPECTED}" "${WORK_DIR}/output.txt" "${TOLERANCE}"
  OUTPUT_VARIABLE report
  RESULT_VARIABLE status)
message("${report}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the output of ${PROGRAM} lacks rows of ${EXPECTED}")
endif()
