# Run by ctest: the installed Python package, where it was installed and
# after the whole tree has been moved.  Installs the build into a fresh
# tree, renames the tree's Nitrogen inside its file ("Nitrogen in the
# tree"), imports the package with Debian's interpreter and computes a
# state; then moves the tree and does the same.  Each time the fluid must
# come from that tree's own file: the extension finds libnorvante through
# its RPATH and the library finds the fluid files beside itself.
#
#   cmake -DNORVANTE_BUILD=<build folder> -DWORK_DIR=<folder> -DPYTHON=<interpreter>
#         -DPACKAGE_DIR=<package folder relative to the prefix> -P python_relocated.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/script_steps.cmake)
require_definitions(python_relocated.cmake NORVANTE_BUILD WORK_DIR PYTHON PACKAGE_DIR)

# Imports the package of the tree `prefix` from an empty folder and checks
# that it read the tree's own Nitrogen file and gives its states.
function(check_tree what prefix)
  set(folder "${WORK_DIR}/elsewhere")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  set(script [=[
import sys, norvante
f = norvante.Fluid("nitrogen")
print(f.info.name, "|", f.info.file, "|", norvante.__file__)
s = f.state("PT", 101325.0, 300.0)
# The ideal gas at 300 K and 1 atm: P / (R T), within the few 1e-4 that
# nitrogen's second virial coefficient makes.
ideal = 101325.0 / (f.info.gas_constant * 300.0)
assert abs(s.rho / ideal - 1) < 1e-3, (s.rho, ideal)
print("rho", s.rho)
]=])
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=PYTHONHOME "PYTHONPATH=${prefix}/${PACKAGE_DIR}"
                          "${PYTHON}" -c "${script}"
    WORKING_DIRECTORY "${folder}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${what}:\n${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what}: the package failed (${status})")
  endif()
  if(NOT out MATCHES "^Nitrogen in the tree \\| ${prefix}/share/norvante/fluids/[^|]* \\| ${prefix}/${PACKAGE_DIR}/norvante/__init__.py")
    message(FATAL_ERROR "${what}: not the package and the fluid file of the tree ${prefix}")
  endif()
endfunction()

set(first "${WORK_DIR}/installed")
set(moved "${WORK_DIR}/moved")
file(REMOVE_RECURSE "${first}" "${moved}")
run("installing" "${CMAKE_COMMAND}" --install "${NORVANTE_BUILD}" --prefix "${first}")

mark_tree_nitrogen("${first}")

check_tree("the installed tree" "${first}")
file(RENAME "${first}" "${moved}")
check_tree("the moved tree" "${moved}")
