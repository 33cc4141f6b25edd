#pragma once
// Files for the suites that work in a folder of their own: whole-file
// reads and writes, and a fresh folder made the current directory.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace norvante::testing_support {

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void put(const std::filesystem::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

// What the current folder holds: each entry's name with, for a plain file,
// its contents and, for anything else, its kind (a pipe is not read).
inline std::map<std::string, std::string> folder_state() {
  std::map<std::string, std::string> state;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::current_path())) {
    const std::string name = entry.path().filename();
    state[name] = entry.is_regular_file()
                      ? slurp(entry.path())
                      : "<kind " + std::to_string(static_cast<int>(entry.symlink_status().type())) + ">";
  }
  return state;
}

// A new empty folder below the test's temporary directory, named by
// `prefix`, the process and a counter, and the current directory for the
// life of the object; then the previous one is current again and the folder
// is removed with all it holds.
class FreshFolder {
 public:
  explicit FreshFolder(const std::string& prefix) : previous_(std::filesystem::current_path()) {
    static int counter = 0;
    path_ = std::filesystem::path(::testing::TempDir()) /
            (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A folder of an earlier process with the same id (one that was
    // killed before it could clean up) is not fresh: start empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    std::filesystem::current_path(path_);
  }
  ~FreshFolder() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

}  // namespace norvante::testing_support
