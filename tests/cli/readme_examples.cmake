# The examples of the README's "Command line" section, run as they are
# written: each "    $ norvante ..." line is run in a fresh folder and its
# output must be the indented lines below it; "    $ cat FILE" puts the
# lines below it into FILE first; "    $ echo $?" checks the exit status
# of the command before.
#
#   cmake -DPROGRAM=path/to/norvante -DREADME=README.md -DWORK=folder -P readme_examples.cmake

cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The README's lines as a list: its own semicolons held apart first.
file(READ "${README}" text)
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(in_section FALSE)
set(command "")
set(expected "")
set(examples 0)
set(last_status "")

# Checks the example collected so far.
macro(check_example)
  if(command MATCHES "^cat (.+)$")
    file(WRITE "${WORK}/${CMAKE_MATCH_1}" "${expected}")
  elseif(command STREQUAL "echo $?")
    if(NOT "${last_status}\n" STREQUAL "${expected}")
      message(FATAL_ERROR "exit status ${last_status}, the README says ${expected}")
    endif()
  elseif(command MATCHES "^norvante (.*)$")
    separate_arguments(args UNIX_COMMAND "${CMAKE_MATCH_1}")
    execute_process(COMMAND "${PROGRAM}" ${args} WORKING_DIRECTORY "${WORK}"
                    OUTPUT_VARIABLE output RESULT_VARIABLE last_status)
    if(NOT output STREQUAL expected)
      message(FATAL_ERROR "norvante ${CMAKE_MATCH_1}\nwrites:\n${output}\nthe README says:\n${expected}")
    endif()
    math(EXPR examples "${examples} + 1")
  endif()
  set(command "")
  set(expected "")
endmacro()

foreach(line IN LISTS lines)
  string(REPLACE "<semicolon>" ";" line "${line}")
  if(line MATCHES "^## ")
    if(in_section)
      break()
    endif()
    if(line STREQUAL "## Command line")
      set(in_section TRUE)
    endif()
    continue()
  endif()
  if(NOT in_section)
    continue()
  endif()
  if(line MATCHES "^    \\$ (.*)$")
    set(next "${CMAKE_MATCH_1}")  # the checks below run regular expressions of their own
    check_example()
    set(command "${next}")
  elseif(NOT command STREQUAL "" AND line MATCHES "^    (.*)$")
    string(APPEND expected "${CMAKE_MATCH_1}\n")
  else()
    check_example()
  endif()
endforeach()
check_example()
if(examples LESS 5)
  message(FATAL_ERROR "only ${examples} examples of the program found in the README's Command line section")
endif()
message(STATUS "${examples} examples of the README run as written")
