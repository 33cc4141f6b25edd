#pragma once
// The cli harness's round trip: a state the command line writes has the
// values it was asked for.
//   calc:  a column whose heading repeats an input's heading ("P [MPa]"
//          as input and as property) holds the input's value, and a typed
//          quality ("x [-]") is the row's quality where one is written;
//   table: along an isobar, isotherm, isochore, isenthalp, isentrope or
//          isopleth, the fixed quantity's column holds the fixed value in
//          every row.
// Only rows with a state (status "ok...") are checked.

#include <string>
#include <vector>

namespace norvante::fuzzing {

// Why the output `text` of the run with `args` ("norvante", "calc" or
// "table", ...) breaks the round trip; null when it does not (or when the
// output went to a file).
const char* printed_state_fault(const std::vector<std::string>& args, const std::string& text);

}  // namespace norvante::fuzzing
