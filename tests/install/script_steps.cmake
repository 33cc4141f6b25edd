# The steps the install and example scripts run by ctest share.

# Stops the script unless every named variable was given with -D.
function(require_definitions script)
  foreach(name ${ARGN})
    if(NOT DEFINED ${name})
      message(FATAL_ERROR "${script} needs -D${name}=...")
    endif()
  endforeach()
endfunction()

# Runs a command; stops the test with its output when it fails.
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${ARGN}\n${out}\n${err}")
  endif()
endfunction()

# Renames Nitrogen inside the installed tree's file ("Nitrogen in the
# tree"), so that a printed name shows the library read that tree's own
# file, not the source tree's or the configured prefix's.
function(mark_tree_nitrogen tree)
  set(nitrogen "${tree}/share/norvante/fluids/Nitrogen")
  file(READ "${nitrogen}" text)
  string(REPLACE "\nNitrogen\n" "\nNitrogen in the tree\n" marked "${text}")
  if(marked STREQUAL text)
    message(FATAL_ERROR "the name record of ${nitrogen} was not found")
  endif()
  file(WRITE "${nitrogen}" "${marked}")
endfunction()
