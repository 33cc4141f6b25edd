// Fuzz harness: the input is a saved configuration, put as conf.sav in the
// work folder and loaded at start-up by the whole program (the offer
// answered with the default name), then the start-up fluid and the exit.
// Beyond "no crash", it checks that every way out is one of the program's
// own (status 0 with nothing on the error stream, or status 1 after a stop
// with its message) and that the load leaves the file it read unchanged.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "harness_support.hpp"
#include "whole_program.hpp"

namespace {

std::string slurp(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// After the offer: the start-up fluid (the fluids menu, or the reader's
// request for another name), a pause or two, and the exit.
const std::string KEYBOARD = "x\n\nNitrogen\nNitrogen\n\nNitrogen\n5\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > norvante::fuzzing::INPUT_LIMIT) return 0;
  // The saved output file is opened where it is named: names stay in the
  // work folder, and the printer is left alone.
  const std::string text = norvante::fuzzing::confined_text(data, size);
  if (norvante::fuzzing::names_printer(text)) return 0;
  norvante::fuzzing::work_folder();
  norvante::fuzzing::clear_work_folder();
  {
    std::ofstream out("conf.sav", std::ios::binary);
    out << text;
  }
  norvante::fuzzing::run_whole_program(KEYBOARD, "config_file");
  if (slurp("conf.sav") != text) norvante::fuzzing::fail("config_file", "the loaded file changed");
  return 0;
}
