// Linked into every harness.  The harnesses make a folder of their own the
// current folder at their first input, and libFuzzer reads the corpus
// files, and writes new inputs and findings, after that: the paths on the
// command line are made absolute before it sees them, so that a relative
// corpus folder is read whole and not looked for in the work folder.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The flags whose values are paths (the others are numbers or words).
const char* const PATH_FLAGS[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-features_dir="};

std::string absolute_argument(const std::string& arg) {
  if (arg.empty()) return arg;
  if (arg[0] != '-') return std::filesystem::absolute(arg).string();
  for (const char* flag : PATH_FLAGS) {
    const std::size_t n = std::strlen(flag);
    if (arg.compare(0, n, flag) == 0 && arg.size() > n) return flag + std::filesystem::absolute(arg.substr(n)).string();
  }
  return arg;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Kept for the life of the process: libFuzzer keeps pointers into them.
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  args.push_back((*argv)[0]);
  for (int k = 1; k < *argc; ++k) args.push_back(absolute_argument((*argv)[k]));
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argv = pointers.data();
  return 0;
}
