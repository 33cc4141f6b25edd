// Random input at the configuration prompts, run in process through the
// whole program: damaged configuration files loaded at start (bytes
// changed, lines cut, NUL bytes put in), random answers at the start-up
// prompt, random names at the save prompt.  Whatever comes, the program
// loads, refuses with a message or stops with its stop message; it never
// hangs, never fails inside, and never changes or removes a file it read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/app.hpp"
#include "shell/config_file.hpp"
#include "shell/main_program.hpp"
#include "support/files.hpp"

namespace norvante {
namespace {

namespace fs = std::filesystem;

const std::string DISK_ERROR = "*** DISK ERROR OCCURED WHILE OPENING FILE ***";

using testing_support::put;
using testing_support::slurp;

using testing_support::folder_state;

// Ends the test binary, naming the case, when one case runs longer than a
// user would wait: a hang shows as a failure instead of a stuck suite.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void begin(const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex_);
    what_ = what;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    armed_ = true;
    wake_.notify_all();
  }
  void end() {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
      if (armed_ && std::chrono::steady_clock::now() > deadline_) {
        std::fprintf(stderr, "\nthe case did not end within 30 s: %s\n", what_.c_str());
        std::_Exit(3);
      }
      wake_.wait_for(lock, std::chrono::milliseconds(200));
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string what_;
  std::chrono::steady_clock::time_point deadline_{};
  bool armed_ = false;
  bool done_ = false;
  std::thread thread_;
};

// A printable form of a text with NULs and other bytes, for a failure.
std::string visible(const std::string& text) {
  std::string shown;
  for (unsigned char ch : text) {
    if (ch == '\n') {
      shown += "\\n";
    } else if (ch < 32 || ch > 126) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", ch);
      shown += code;
    } else {
      shown += static_cast<char>(ch);
    }
  }
  return shown;
}

// How a run of the program ended.
struct Outcome {
  int status = 0;
  std::string screen;
  std::string err;
};

Outcome run(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  Outcome o;
  o.status = run_program(in, out, err);
  o.screen = out.str();
  o.err = err.str();
  return o;
}

// Each test runs in a fresh folder as its current directory.
class ConfigFuzz : public ::testing::Test {
 protected:
  // Every way out is one of the program's own: the normal end, or a stop
  // with its message (status 1); 70 would be a failure inside.
  static void expect_own_ending(const Outcome& o, const std::string& what) {
    if (o.status == 0) {
      EXPECT_EQ(o.err, "") << what;
    } else {
      EXPECT_EQ(o.status, 1) << what << "\n" << o.err;
      EXPECT_NE(o.err.find_first_not_of(" \n"), std::string::npos) << what;
    }
  }
  testing_support::FreshFolder folder_{"norvante_config_fuzz"};
  Watchdog watchdog_;
};

// Two saved configurations: the start-up choices, and custom units.
const std::string SAVED_PLAIN =
    "#    File Name\nNitrogen\n#    Output file (NUL-screen, PRN-printer)\nout.txt\n"
    "#    Displayed variables (1 indicates displayed)\n#    P  T  D  V  U  H  S  Cv Cp W  Z  A  G  B  C  F\n"
    "     1  1  1  0  0  1  1  1  0  1  0  0  0  0  0  0\n#    dP/dT dP/dD d2P/dD2  VIS   THCND    ST\n"
    "      0      0      0      0      0      0\n#    JT    k     kT   Beta BetaS BulkModS Kappa BulkModT\n"
    "     0     0     0     0     0      0     0       0       0\n#      Units selection (1-5, 5 is custom)\n2\n";
const std::string SAVED_CUSTOM =
    "#    File Name\nArgon\n#    Output file (NUL-screen, PRN-printer)\nresults.txt\n#\n#\n"
    "     1  1  0  0  0  0  0  0  1  0  0  0  0  0  0  1\n#\n      1      0      0      0      0      1\n#\n"
    "     1     0     0     0     0      1     1       1       1\n#\n5\n#    Custom unit selection\n"
    "bar                                    Pressure units\nR                                      Temperature units\n"
    "D/Dc                                   Density units\nDc/D                                   2rd Virial units\n"
    "(Dc/D)2                                3rd Virial units\nft3/lbm                                Specific volume units\n"
    "kcal/kg                                Enthalpy units\n/R                                     Heat Capacity and Entropy units\n"
    "ft/s                                   Speed units\nkg/m-s                                 Viscosity units\n"
    "W/m-K                                  Thermal Conductivity units\nN/m                                    Surface Tension units\n";

// The configuration with another fluid on its file-name line.
std::string naming(const std::string& saved, const std::string& fluid) {
  const std::size_t begin = saved.find('\n') + 1;
  return saved.substr(0, begin) + fluid + saved.substr(saved.find('\n', begin));
}

// The configurations that are damaged, plain and custom in turn: both,
// and in one case of four with the menu's fluids 16 to 18 (their loads
// take longest).
const std::vector<std::string> SAVED = {SAVED_PLAIN, SAVED_CUSTOM, SAVED_PLAIN,
                                        SAVED_CUSTOM, SAVED_PLAIN, SAVED_CUSTOM,
                                        naming(SAVED_PLAIN, "Water"), naming(SAVED_CUSTOM, "CO2"),
                                        SAVED_PLAIN, SAVED_CUSTOM, SAVED_PLAIN, SAVED_CUSTOM,
                                        SAVED_PLAIN, SAVED_CUSTOM, naming(SAVED_PLAIN, "Ammonia"),
                                        naming(SAVED_CUSTOM, "Water"), SAVED_PLAIN, SAVED_CUSTOM,
                                        SAVED_PLAIN, SAVED_CUSTOM, SAVED_PLAIN, SAVED_CUSTOM,
                                        naming(SAVED_PLAIN, "CO2"), naming(SAVED_CUSTOM, "Ammonia")};

// A byte for a change: mostly those that carry the file's structure.
char random_byte(std::mt19937& rng) {
  static const std::string structural = std::string("\0\n\r\t #1 05x-.", 14);
  char ch = (rng() % 3 == 0) ? static_cast<char>(rng() % 256) : structural[rng() % structural.size()];
  // No folder separator: a changed output name must not reach outside the
  // test's folder.
  return ch == '/' ? '_' : ch;
}

std::string mutated(std::string text, std::mt19937& rng) {
  const int changes = 1 + static_cast<int>(rng() % 4);
  for (int k = 0; k < changes && !text.empty(); ++k) {
    const std::size_t at = rng() % text.size();
    switch (rng() % 5) {
      case 0:
      case 1:
        text[at] = random_byte(rng);  // a byte changed
        break;
      case 2:
        text.resize(at);  // cut short
        break;
      case 3:
        text.insert(at, 1, '\0');  // a NUL put in
        break;
      default: {  // a line dropped
        const std::size_t end = text.find('\n', at);
        text.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
        break;
      }
    }
  }
  return text;
}

// After the file comes the start-up fluid (the fluids menu, or the
// reader's request for another name), a pause or two, and the exit.
const std::string AFTER_THE_PROMPT = "Nitrogen\nNitrogen\n\nNitrogen\n5\n";

TEST_F(ConfigFuzz, DamagedFilesAtStartLoadOrStopAndAreLeftAlone) {
  std::mt19937 rng(16021);
  int loaded = 0, stopped = 0;
  // The seeds: an empty file, and one cut after three lines.
  const std::vector<std::string> seeds = {"", SAVED_PLAIN.substr(0, SAVED_PLAIN.find("out.txt"))};
  for (int n = 0; n < 1200; ++n) {
    std::string text = n < static_cast<int>(seeds.size()) ? seeds[static_cast<std::size_t>(n)]
                                                          : mutated(SAVED[static_cast<std::size_t>(n) % SAVED.size()], rng);
    if (text.find("prn") != std::string::npos) continue;  // the printer is not ours to use
    const std::string what = "file " + std::to_string(n) + ": \"" + visible(text) + "\"";
    put("conf.sav", text);
    watchdog_.begin(what);
    const Outcome o = run("x\n\n" + AFTER_THE_PROMPT);
    watchdog_.end();
    expect_own_ending(o, what);
    EXPECT_TRUE(fs::is_regular_file("conf.sav")) << what;
    EXPECT_EQ(slurp("conf.sav"), text) << what;
    (o.status == 0 ? loaded : stopped) += 1;
    // The output files a changed name opened are not kept from case to case.
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
      if (entry.path().filename() != "conf.sav") fs::remove_all(entry.path());
    if (::testing::Test::HasFailure()) break;
  }
  // Both ways out were reached.
  EXPECT_GT(loaded, 40);
  EXPECT_GT(stopped, 40);
  std::cout << loaded << " loaded, " << stopped << " stopped\n";
}

// A random answer: pieces of the folder's names, NULs, blanks, dots and
// other bytes, up to 80 characters and beyond.
std::string random_name(std::mt19937& rng) {
  static const std::vector<std::string> pieces = {
      "conf.sav", "e.sav", "ab", "sub", "pipe", "nul", "NUL", "x", ".", "..", " ", "  ", std::string(1, '\0'),
      "\t", "-", "\xc3\xa9", "\xff", "~", std::string(90, 'n'), "sub/", "sub/ab", "missing/"};
  std::string name;
  const int count = static_cast<int>(rng() % 4);
  for (int k = 0; k < count; ++k) name += pieces[rng() % pieces.size()];
  return name;
}

class ConfigFuzzFolder : public ConfigFuzz {
 protected:
  // A loadable configuration, an empty one, another under a short name, a
  // folder and a pipe.
  void SetUp() override {
    ConfigFuzz::SetUp();
    put("conf.sav", "#\nArgon\nnul\n   1\n0\n0\n2\n");
    put("e.sav", "");
    put("ab", "#\nNitrogen\nnul\n   1  1  1\n0\n0\n3\n");
    fs::create_directory("sub");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  }
};

TEST_F(ConfigFuzzFolder, RandomAnswersAtTheStartUpPromptChangeNoFile) {
  std::mt19937 rng(4711);
  const auto before = folder_state();
  int refused = 0, loaded = 0, nothing = 0;
  // The seeds: the empty file, names with a NUL first and inside.
  const std::vector<std::string> seeds = {"e.sav", std::string("\0x", 2), std::string("ab\0x", 4)};
  for (int n = 0; n < 600; ++n) {
    const std::string name = n < static_cast<int>(seeds.size()) ? seeds[static_cast<std::size_t>(n)] : random_name(rng);
    const std::string what = "answer \"" + visible(name) + "\"";
    watchdog_.begin(what);
    const Outcome o = run("x\n" + name + "\n" + AFTER_THE_PROMPT);
    watchdog_.end();
    expect_own_ending(o, what);
    EXPECT_EQ(folder_state(), before) << what;
    const bool disk_error = o.screen.find(DISK_ERROR) != std::string::npos;
    // A name the system would cut at a NUL byte is refused.
    if (name.substr(0, 80).find('\0') != std::string::npos) {
      EXPECT_TRUE(disk_error) << what;
    }
    if (disk_error) {
      ++refused;
    } else if (o.screen.find("FLUIDS MENU") == std::string::npos) {
      ++loaded;  // a configuration named the fluid
    } else {
      ++nothing;
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(refused, 20);
  EXPECT_GT(loaded, 20);
  EXPECT_GT(nothing, 20);
  std::cout << refused << " refused, " << loaded << " loaded, " << nothing << " loaded nothing\n";
}

TEST_F(ConfigFuzzFolder, RandomNamesAtTheSavePromptSaveOrAreRefused) {
  std::mt19937 rng(2718);
  // The file a save writes, as a save to a plain name writes it.
  run("x\nnul\n12\n4\nreference.cfg\n5\n");
  const std::string saved = slurp("reference.cfg");
  ASSERT_EQ(saved.substr(0, 24), "#    File Name\nNitrogen\n");
  fs::remove("reference.cfg");

  const auto before = folder_state();
  int refused = 0, written = 0;
  // The seeds: names with a NUL first and inside.
  const std::vector<std::string> seeds = {std::string("\0x", 2), std::string("ab\0x", 4)};
  for (int n = 0; n < 600; ++n) {
    const std::string name = n < static_cast<int>(seeds.size()) ? seeds[static_cast<std::size_t>(n)] : random_name(rng);
    const std::string what = "save name \"" + visible(name) + "\"";
    auto expected = before;
    watchdog_.begin(what);
    const Outcome o = run("x\nnul\n12\n4\n" + name + "\n\n5\n");
    watchdog_.end();
    expect_own_ending(o, what);
    EXPECT_EQ(o.status, 0) << what;
    // The name as the prompt takes it: 80 characters, blanks around dropped.
    std::string target = name.substr(0, 80);
    target.erase(0, std::min(target.find_first_not_of(' '), target.size()));
    target.erase(target.find_last_not_of(' ') + 1);
    if (target.empty()) target = "conf.sav";
    if (o.screen.find(DISK_ERROR) != std::string::npos) {
      ++refused;
    } else if (target != "nul" && target != "NUL") {
      ++written;
      ASSERT_TRUE(fs::is_regular_file(target)) << what;
      EXPECT_EQ(slurp(target), saved) << what;
      if (target.find('/') == std::string::npos) expected[target] = saved;
    }
    if (target.find('\0') != std::string::npos) {
      EXPECT_NE(o.screen.find(DISK_ERROR), std::string::npos) << what;
    }
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    const bool in_sub = folder == "sub/";
    // Nothing else is written, no temporary file is left; what a save into
    // the subfolder wrote is taken away again.
    if (in_sub && fs::is_regular_file(target)) {
      EXPECT_EQ(std::distance(fs::directory_iterator("sub"), fs::directory_iterator()), 1) << what;
      fs::remove(target);
    }
    EXPECT_TRUE(fs::is_empty("sub")) << what;
    EXPECT_EQ(folder_state(), expected) << what;
    // The next case starts from the folder as it was set up.
    for (const auto& [entry, text] : folder_state())
      if (before.count(entry) == 0) fs::remove(entry);
    for (const char* file : {"conf.sav", "e.sav", "ab"}) put(file, before.at(file));
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(refused, 20);
  EXPECT_GT(written, 20);
  std::cout << refused << " refused, " << written << " written\n";
}

}  // namespace
}  // namespace norvante
