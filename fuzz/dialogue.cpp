// Fuzz harness: the input bytes are the keyboard of the whole interactive
// program, run in process to the end of the input (which stops it).
// Beyond "no crash", it checks that the run ends in one of the program's
// own ways: status 0 after "Exit" with nothing on the error stream, or
// status 1 after a stop with its message; a failure inside (status 70) or
// an escaped exception is a finding.  Names typed for files are kept in
// the work folder ('/' read as '_'), and inputs naming the printer are
// not run.
#include <cstdint>
#include <string>

#include "harness_support.hpp"
#include "whole_program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > norvante::fuzzing::INPUT_LIMIT) return 0;
  const std::string keyboard = norvante::fuzzing::confined_text(data, size);
  if (norvante::fuzzing::names_printer(keyboard)) return 0;
  norvante::fuzzing::work_folder();
  norvante::fuzzing::clear_work_folder();
  norvante::fuzzing::run_whole_program(keyboard, "dialogue");
  return 0;
}
