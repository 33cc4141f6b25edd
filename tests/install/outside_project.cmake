# Run by ctest: the installed library used by an outside project.
#
# Installs the NORVANTE build into a fresh tree, configures the outside
# project tests/outside_project against it (find_package through
# CMAKE_PREFIX_PATH), builds and installs its program into the same tree,
# and runs it from an empty folder.  Then moves the whole tree elsewhere
# and runs the installed program again (it finds libnorvante through its
# RPATH, and the library finds its fluid files beside itself), and builds
# the project once more against the moved tree.  The installed command
# line and its manual page are checked in both places too.
#
# The tree's copy of the Nitrogen file is renamed inside ("Nitrogen in the
# tree"), so the printed name shows that the library read the file of its
# own tree, not the source tree's or the configured prefix's.
#
#   cmake -DNORVANTE_BUILD=<build folder> -DPROJECT_DIR=<tests/outside_project>
#         -DWORK_DIR=<folder> -DCHECKER=<check_rows> -DEXPECTED=<rows>
#         -DCXX_COMPILER=<compiler> -DBUILD_TYPE=<type> -P outside_project.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/script_steps.cmake)
require_definitions(outside_project.cmake NORVANTE_BUILD PROJECT_DIR WORK_DIR CHECKER EXPECTED CXX_COMPILER BUILD_TYPE)

# Configures, builds and installs the outside project against the tree
# `prefix`, and checks that it found the package of that tree.
function(build_outside build prefix)
  run("configuring the outside project" "${CMAKE_COMMAND}" -S "${PROJECT_DIR}" -B "${build}"
      "-DCMAKE_PREFIX_PATH=${prefix}" "-DCMAKE_INSTALL_PREFIX=${prefix}"
      "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
  file(STRINGS "${build}/CMakeCache.txt" found REGEX "^NORVANTE_DIR:")
  if(NOT found STREQUAL "NORVANTE_DIR:PATH=${prefix}/${LIBDIR}/cmake/NORVANTE")
    message(FATAL_ERROR "the outside project found the package elsewhere: ${found}")
  endif()
  run("building the outside project" "${CMAKE_COMMAND}" --build "${build}")
  run("installing the outside project" "${CMAKE_COMMAND}" --install "${build}")
endfunction()

# Runs the program from an empty folder and checks its output.
function(check_program what program)
  set(folder "${WORK_DIR}/elsewhere")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND "${program}" nitrogen 100000 65.151
    WORKING_DIRECTORY "${folder}"
    OUTPUT_FILE "${folder}/output.txt" ERROR_VARIABLE err RESULT_VARIABLE status)
  file(READ "${folder}/output.txt" out)
  message("${what}:\n${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what}: ${program} ended with status ${status}")
  endif()
  run("checking the output of ${what}" "${CHECKER}" "${EXPECTED}" "${folder}/output.txt" 1e-8)
endfunction()

# The installed command line, from an empty folder: it reads the fluid
# file of its own tree (through the library beside it).
function(check_command_line what program)
  set(folder "${WORK_DIR}/elsewhere")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND "${program}" info nitrogen WORKING_DIRECTORY "${folder}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT out MATCHES "\nname,Nitrogen in the tree\n")
    message(FATAL_ERROR "${what}: ${program} info nitrogen ended with status ${status}:\n${out}${err}")
  endif()
endfunction()

file(STRINGS "${NORVANTE_BUILD}/CMakeCache.txt" libdir REGEX "^CMAKE_INSTALL_LIBDIR:")
string(REGEX REPLACE "^[^=]*=" "" LIBDIR "${libdir}")

set(tree "${WORK_DIR}/tree")
set(moved "${WORK_DIR}/moved/tree")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/moved")

run("installing NORVANTE" "${CMAKE_COMMAND}" --install "${NORVANTE_BUILD}" --prefix "${tree}" --config "${BUILD_TYPE}")
foreach(file "bin/norvante" "share/man/man1/norvante.1" "include/norvante/norvante.hpp" "share/norvante/fluids/Methane"
             "${LIBDIR}/cmake/NORVANTE/NORVANTEConfig.cmake" "${LIBDIR}/cmake/NORVANTE/NORVANTEConfigVersion.cmake")
  if(NOT EXISTS "${tree}/${file}")
    message(FATAL_ERROR "the install tree lacks ${file}")
  endif()
endforeach()
mark_tree_nitrogen("${tree}")

check_command_line("the installed command line" "${tree}/bin/norvante")
build_outside("${WORK_DIR}/build" "${tree}")
check_program("the outside project's program in its build folder" "${WORK_DIR}/build/property_app")

file(RENAME "${tree}" "${moved}")
check_program("the installed program in the moved tree" "${moved}/bin/property_app")
check_command_line("the installed command line in the moved tree" "${moved}/bin/norvante")

build_outside("${WORK_DIR}/build-moved" "${moved}")
check_program("the outside project built against the moved tree" "${WORK_DIR}/build-moved/property_app")
