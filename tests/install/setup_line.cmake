# Run by ctest: the README's set-up line installs exactly the packages of
# tools/install_dependencies.sh (the list .ci/run installs on a fresh
# machine), so neither can miss one the build or the tests need.
#
#   cmake -DSOURCE_DIR=<repository> -P setup_line.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/script_steps.cmake)
require_definitions(setup_line.cmake SOURCE_DIR)

file(STRINGS "${SOURCE_DIR}/README.md" line REGEX "^    sudo apt-get install -y ")
list(LENGTH line lines)
if(NOT lines EQUAL 1)
  message(FATAL_ERROR "the README has ${lines} set-up lines, not one")
endif()
string(REGEX REPLACE "^    sudo apt-get install -y " "" readme "${line}")
separate_arguments(readme UNIX_COMMAND "${readme}")

file(READ "${SOURCE_DIR}/tools/install_dependencies.sh" script)
if(NOT script MATCHES "\npackages=\\(([^)]*)\\)")
  message(FATAL_ERROR "tools/install_dependencies.sh has no packages=(...) list")
endif()
string(REGEX REPLACE "[ \t\r\n]+" ";" listed "${CMAKE_MATCH_1}")
list(FILTER listed EXCLUDE REGEX "^$")

list(SORT readme)
list(SORT listed)
if(NOT readme STREQUAL listed)
  message(FATAL_ERROR "README set-up line: ${readme}\ntools/install_dependencies.sh: ${listed}")
endif()
