#pragma once
// The whole interactive program run in process, for the harnesses that
// drive it through its keyboard.

#include <sstream>
#include <string>

#include "harness_support.hpp"
#include "shell/main_program.hpp"

namespace norvante::fuzzing {

// Runs the program on `keyboard` to its end and checks that the run ends
// in one of the program's own ways: status 0 after "Exit" with nothing on
// the error stream, or status 1 after a stop with its message; a failure
// inside (status 70) is a finding of `harness`.
inline void run_whole_program(const std::string& keyboard, const char* harness) {
  std::istringstream in(keyboard);
  std::ostringstream screen, err;
  const int status = run_program(in, screen, err);
  if (status == 0 && !err.str().empty()) fail(harness, "status 0 with an error message");
  if (status != 0 && status != 1) fail(harness, "an exit status that is not the program's own");
  if (status == 1 && err.str().find_first_not_of(" \n") == std::string::npos) fail(harness, "a stop without a message");
}

}  // namespace norvante::fuzzing
