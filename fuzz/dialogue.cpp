// Fuzz harness: the input bytes are the keyboard of the whole interactive
// program, run in process to the end of the input (which stops it).
// Beyond "no crash", it checks that the run ends in one of the program's
// own ways: status 0 after "Exit" with nothing on the error stream, or
// status 1 after a stop with its message; a failure inside (status 70) or
// an escaped exception is a finding.  Names typed for files are kept in
// the work folder ('/' read as '_'), and inputs naming the printer are
// not run.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "harness_support.hpp"
#include "shell/main_program.hpp"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "dialogue harness: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > norvante::fuzzing::INPUT_LIMIT) return 0;
  const std::string keyboard = norvante::fuzzing::confined_text(data, size);
  if (norvante::fuzzing::names_printer(keyboard)) return 0;
  norvante::fuzzing::work_folder();
  norvante::fuzzing::clear_work_folder();
  std::istringstream in(keyboard);
  std::ostringstream screen, err;
  const int status = norvante::run_program(in, screen, err);
  if (status == 0 && !err.str().empty()) fail("status 0 with an error message");
  if (status != 0 && status != 1) fail("an exit status that is not the program's own");
  if (status == 1 && err.str().find_first_not_of(" \n") == std::string::npos) fail("a stop without a message");
  return 0;
}
