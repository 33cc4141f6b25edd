#pragma once
// Runs the built program on a scripted standard input, as a user at the
// console would, in an empty folder of its own.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace norvante::testing_support {

struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;  // exit status; -1 when the program died on a signal
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The built program (NORVANTE_BINARY) with `input` as its standard input,
// run in an empty folder: the shipped reference files are not beside it,
// so they are found in the installation places.
inline ProgramRun run_norvante(const std::string& input) {
  static int counter = 0;
  const auto dir = std::filesystem::path(::testing::TempDir()) /
                   ("norvante_run_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(dir);
  {
    std::ofstream in(dir / "in", std::ios::binary);
    in << input;
  }
  const std::string command = "cd '" + dir.string() + "' && '" + NORVANTE_BINARY + "' < in > out 2> err";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = slurp(dir / "out");
  run.err = slurp(dir / "err");
  std::filesystem::remove_all(dir);
  return run;
}

}  // namespace norvante::testing_support
