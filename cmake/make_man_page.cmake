# Writes the manual page norvante.1 with help2man from the program's own
# --help and --version, and a COMMANDS section from the --help of each
# command, so that the page says what the program says.
#
#   cmake -DPROGRAM=path/to/norvante -DHELP2MAN=path/to/help2man
#         -DOUTPUT=norvante.1 -DWORK=folder -P make_man_page.cmake

set(include_file "${WORK}/norvante.h2m")
file(WRITE "${include_file}" "[COMMANDS]\n")
foreach(command calc table fluids info)
  execute_process(COMMAND "${PROGRAM}" ${command} --help
                  OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${command} --help failed: ${status}")
  endif()
  # Backslashes and leading dots are roff's; the help text has none that
  # mean anything there.
  string(REPLACE "\\" "\\e" help "${help}")
  file(APPEND "${include_file}" ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(APPEND "${include_file}" "
[EXIT STATUS]
0 when every row has a state, 1 when some row or the table was rejected
(its status column says why), 2 for a usage error or a fluid that cannot be
loaded.  A viscosity, thermal conductivity or surface tension computed
outside the range of its correlation is given, and its row counts as
computed: its status reads \\(lqok; outside correlation range: viscosity\\(rq
(the properties shown that lie outside, joined by \\(lq and \\(rq).

[EXAMPLES]
.nf
norvante calc nitrogen PT 0.101325 77
norvante calc methane PH --input states.csv --props T,D,Cp,W --units si-mass
norvante table argon isobar 1 90 300 10 --unit T=C
norvante fluids
.fi
")

execute_process(
  COMMAND "${HELP2MAN}" --no-info --no-discard-stderr
          "--name=thermodynamic and transport properties of pure fluids"
          "--include=${include_file}" --output=${OUTPUT} "${PROGRAM}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed: ${status}")
endif()
