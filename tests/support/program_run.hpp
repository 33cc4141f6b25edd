#pragma once
// Runs the built program on a scripted standard input, as a user at the
// console would, in a folder of its own: empty, or holding the files a
// test puts there first.  What the folder holds afterwards is kept.  The
// program may be given arguments, as on a command line; its standard
// output, standard error and exit status are kept apart.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/files.hpp"

namespace norvante::testing_support {

// A file put in the run folder before the run.
struct FolderFile {
  std::string name;
  std::string text;
};

struct RunOptions {
  std::vector<FolderFile> files;
  // The run is ended after this long; a program that still runs then is a
  // hang.  Generous, for the sanitizer build.
  int time_limit_seconds = 120;
  // The program's arguments, each passed as one word whatever it holds
  // (blanks, quotes, "$"); none for the interactive program.
  std::vector<std::string> arguments = {};
};

struct ProgramRun {
  std::string out;
  std::string err;
  int status = -1;         // exit status; -1 when the program died on a signal
  bool timed_out = false;  // ended by the time limit
  // The run folder afterwards: each entry's name and, for a file, its
  // contents; a folder's name ends in "/".
  std::map<std::string, std::string> folder;
};

// `word` as one word of a POSIX shell command: in single quotes, each
// single quote inside closed, escaped and reopened.
inline std::string shell_quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char ch : word) {
    if (ch == '\'') quoted += "'\\''";
    else quoted += ch;
  }
  return quoted + "'";
}

inline std::map<std::string, std::string> folder_contents(const std::filesystem::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      entries[name + "/"] = "";
    } else {
      entries[name] = slurp(entry.path());
    }
  }
  return entries;
}

// The built program (NORVANTE_BINARY) with `input` as its standard input
// and `options.arguments` as its arguments, run in a folder holding only
// `options.files`: the shipped reference files are not beside it, so they
// are found in the installation places.  The script and the captured
// screen lie outside the run folder.
inline ProgramRun run_norvante(const std::string& input, const RunOptions& options = {}) {
  static int counter = 0;
  const auto dir = std::filesystem::path(::testing::TempDir()) /
                   ("norvante_run_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  const auto work = dir / "run";
  std::filesystem::create_directories(work);
  {
    std::ofstream in(dir / "in", std::ios::binary);
    in << input;
  }
  for (const FolderFile& file : options.files) {
    std::ofstream f(work / file.name, std::ios::binary);
    f << file.text;
  }
  // timeout(1) ends a hanging run with status 124.
  std::string command = "cd " + shell_quoted(work.string()) + " && timeout -k 5 " +
                        std::to_string(options.time_limit_seconds) + " " + shell_quoted(NORVANTE_BINARY);
  for (const std::string& argument : options.arguments) {
    command += ' ';
    command += shell_quoted(argument);
  }
  command += " < ../in > ../out 2> ../err";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.timed_out = run.status == 124;
  if (run.status >= 128 + 1) run.status = -1;  // the shell reports a signal as 128 + its number
  run.out = slurp(dir / "out");
  run.err = slurp(dir / "err");
  run.folder = folder_contents(work);
  std::filesystem::remove_all(dir);
  return run;
}

}  // namespace norvante::testing_support
