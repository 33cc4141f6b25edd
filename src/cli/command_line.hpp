#pragma once
// The command line: `norvante calc|table|fluids|info ...`, parsed with
// CLI11.  Exit status 0 when every row has a state, 1 when some row (or
// the table) was rejected, 2 for a usage error, a fluid that cannot be
// loaded, or input or output that cannot be read or written.

#include <iosfwd>

namespace norvante::cli {

inline constexpr int EXIT_ALL_OK = 0;
inline constexpr int EXIT_SOME_REJECTED = 1;
inline constexpr int EXIT_USAGE = 2;

// Runs the command of argv (argv[0] the program); `in` is the standard
// input, `out` the standard output, `err` the standard error; `err_is_terminal`
// allows the progress line.
int run_command_line(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
                     bool err_is_terminal);

}  // namespace norvante::cli
