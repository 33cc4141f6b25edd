// Fuzz harness: the command line's `calc` and `table` run in process.  The
// first line of the input holds the arguments after the program's name,
// split at blanks (a first word other than "calc" or "table" is preceded
// by "calc"); the rest of the input is the standard input, the rows that
// the row reader splits.  Beyond "no crash", it checks that the run ends
// with one of the command line's exit statuses (0 every row has a state,
// 1 some row rejected, 2 a usage error or a fluid that does not load),
// that a usage error says why on the error stream, and that every state
// written meets its inputs (printed_state_check.hpp).  Files are named in
// the work folder only.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "harness_support.hpp"
#include "printed_state_check.hpp"

namespace {

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > norvante::fuzzing::INPUT_LIMIT) return 0;
  const std::string input = norvante::fuzzing::confined_text(data, size);
  const std::size_t cut = input.find('\n');
  std::vector<std::string> args = {"norvante"};
  const std::vector<std::string> given = words(input.substr(0, cut));
  if (given.empty() || (given[0] != "calc" && given[0] != "table")) args.push_back("calc");
  args.insert(args.end(), given.begin(), given.end());
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  norvante::fuzzing::work_folder();
  norvante::fuzzing::clear_work_folder();
  std::istringstream in(cut == std::string::npos ? std::string() : input.substr(cut + 1));
  std::ostringstream out, err;
  const int status =
      norvante::cli::run_command_line(static_cast<int>(args.size()), argv.data(), in, out, err, false);
  if (status != norvante::cli::EXIT_ALL_OK && status != norvante::cli::EXIT_SOME_REJECTED &&
      status != norvante::cli::EXIT_USAGE)
    norvante::fuzzing::fail("cli", "an exit status that is not the command line's own");
  if (status == norvante::cli::EXIT_USAGE && err.str().empty())
    norvante::fuzzing::fail("cli", "a usage error without a message");
  if (status != norvante::cli::EXIT_USAGE) {
    if (const char* why = norvante::fuzzing::printed_state_fault(args, out.str())) norvante::fuzzing::fail("cli", why);
  }
  return 0;
}
