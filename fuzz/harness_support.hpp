#pragma once
// What the harnesses share: a folder of their own as the current folder,
// and the taming of inputs that would reach outside it.

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace norvante::fuzzing {

// A finding: says which harness and what, then aborts so that libFuzzer
// keeps the input.
[[noreturn]] inline void fail(const char* harness, const char* what) {
  std::fprintf(stderr, "%s harness: %s\n", harness, what);
  std::abort();
}

// Inputs longer than this are not run: every harness reads its input a
// line or a record at a time, and longer inputs only slow the search.
inline constexpr std::size_t INPUT_LIMIT = 4096;

// Makes a fresh folder under the temporary folder the current folder, once
// per process, so that the files a run writes (output files, saved
// configurations, plots) stay in it.  The paths given to the harness on
// its command line are made absolute at start (harness_support.cpp).
inline const std::filesystem::path& work_folder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path f =
        std::filesystem::temp_directory_path() / ("norvante_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    std::filesystem::current_path(f);
    return f;
  }();
  return folder;
}

// Empties the work folder but for `keep`.
inline void clear_work_folder(const std::string& keep = "") {
  for (const auto& entry : std::filesystem::directory_iterator(work_folder())) {
    if (entry.path().filename() != keep) std::filesystem::remove_all(entry.path());
  }
}

// The input as text that names no file outside the work folder: a '/' is
// a '_', so every name is one of the folder's own (or a shipped fluid's).
inline std::string confined_text(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::replace(text.begin(), text.end(), '/', '_');
  return text;
}

// True when the text names the printer, which would spool output to a
// real print queue: such inputs are not run.
inline bool names_printer(const std::string& text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("prn") != std::string::npos;
}

}  // namespace norvante::fuzzing
