// Output device selection: the output menu and its keys, the display-only,
// file and printer destinations, the screen switch, the blank file name,
// a file that cannot be opened, and the printer reached through a stand-in
// print spooler (a small script on PATH that keeps what it is sent).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/app.hpp"
#include "console/carriage_control.hpp"
#include "shell/output_device.hpp"
#include "store/stop.hpp"
#include "support/screen_text.hpp"

namespace norvante {
namespace {

namespace fs = std::filesystem;

using testing_support::shown;

using testing_support::CLEARING;

const std::string MENU_SCREEN =
    CLEARING + shown({"  OUTPUT MENU (Select an output option):", "",
                      "  (1)  Display   (Output to the display only)",
                      "  (2)  File      (Output to the display and a file)",
                      "  (3)  Printer   (Output to the display and the printer)",
                      "  (4)  No Screen (Do not send output to screen)",
                      "  (C)  CSV File  (Output to the display and a CSV file)",
                      "  (0)  Quit      (Return to the main menu)", "", ""});

const std::string FILE_PROMPT = shown({" Enter the filespec for your output file.", ""});
const std::string PAUSE = shown({" ", " Press <Enter> to continue ... "});
const std::string NO_SPOOLER = shown({" *** NO PRINT SPOOLER (lpr or lp) FOUND: OUTPUT TO THE DISPLAY ONLY ***"});

std::string contents(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + part.size())) ++n;
  return n;
}

class OutputDevice : public ::testing::Test {
 protected:
  // One folder per test: ctest runs the tests of this suite side by side.
  // Kept short, because OUTFIL holds only 80 characters.
  fs::path dir = fs::path(::testing::TempDir()) / ("nv_od_" + std::to_string(::getpid()) + "_" + std::to_string(serial()));
  static int serial() {
    static int n = 0;
    return n++;
  }
  fs::path spooler_dir = dir / "spooler";
  fs::path empty_dir = dir / "empty";
  fs::path job = dir / "job";    // what the stand-in spooler was sent
  fs::path args = dir / "args";  // the arguments it was started with
  std::optional<std::string> saved_path;

  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<App> app;

  void SetUp() override {
    fs::create_directories(spooler_dir);
    fs::create_directories(empty_dir);
    if (const char* p = std::getenv("PATH")) saved_path = p;
    app = std::make_unique<App>(in, out);
    app->settings.SCREEN = true;
    app->settings.OUTFIL = "nul";
    ASSERT_TRUE(app->output.open("nul"));
  }
  void TearDown() override {
    app.reset();  // hands any pending print job over while PATH still holds the stand-in
    if (saved_path) ::setenv("PATH", saved_path->c_str(), 1);
    fs::remove_all(dir);
  }

  // A stand-in spooler named `name` in its own folder, first on PATH; it
  // keeps its standard input and its arguments and exits with `status`.
  void install_spooler(const std::string& name = "lpr", int status = 0) {
    const fs::path script = spooler_dir / name;
    {
      std::ofstream s(script);
      s << "#!/bin/sh\ncat > '" << job.string() << "'\necho \"$#:$*\" > '" << args.string() << "'\nexit "
        << status << "\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    ::setenv("PATH", (spooler_dir.string() + ":" + (saved_path ? *saved_path : "")).c_str(), 1);
  }
  void no_spooler_on_path() { ::setenv("PATH", empty_dir.string().c_str(), 1); }

  // Runs OUTPUTX on these typed lines; returns what the screen showed.
  std::string run(int mode, const std::string& lines) {
    in.clear();
    in.str(lines);
    out.str("");
    OUTPUTX(*app, mode);
    return out.str();
  }
  std::string rest() { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }
  std::string outfil() const { return std::string(app->settings.OUTFIL.trimmed()); }
  OutputUnit::Kind kind() const { return app->output.kind(); }
};

// ------------------------------------------------------------- menu and keys

TEST_F(OutputDevice, MenuIsShownOnlyWithTheScreenOn) {
  EXPECT_EQ(run(0, "0\n"), MENU_SCREEN);
  app->settings.SCREEN = false;
  EXPECT_EQ(run(0, "0\n"), CLEARING);
}

struct KeyCase {
  const char* lines;
  int menus;            // times the menu was shown
  const char* outfil;   // OUTFIL afterwards; "=" for unchanged
  bool screen;          // SCREEN afterwards (it starts on)
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.lines)); }

class OutputKeys : public OutputDevice, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OutputKeys, ActOnlyOnTheListedKeys) {
  const KeyCase& c = GetParam();
  const fs::path before = dir / "before.txt";
  app->settings.OUTFIL = before.string();
  ASSERT_TRUE(app->output.open(before.string()));
  const std::string screen = run(0, c.lines);
  EXPECT_EQ(count(screen, MENU_SCREEN), c.menus);
  EXPECT_EQ(rest(), "") << "every line typed is a menu answer";
  if (std::string(c.outfil) == "=") {
    EXPECT_EQ(outfil(), before.string());
    EXPECT_EQ(kind(), OutputUnit::Kind::File);
  } else {
    EXPECT_EQ(outfil(), c.outfil);
    EXPECT_EQ(kind(), OutputUnit::Kind::Null);
  }
  EXPECT_EQ(app->settings.SCREEN, c.screen);
}
INSTANTIATE_TEST_SUITE_P(
    Keys, OutputKeys,
    ::testing::Values(KeyCase{"1\n", 1, "nul", true}, KeyCase{"D\n", 1, "nul", true},
                      KeyCase{"d\n", 1, "nul", true},
                      KeyCase{"4\n", 1, "=", false},  // the file stays open
                      KeyCase{"0\n", 1, "=", true}, KeyCase{"Q\n", 1, "=", true}, KeyCase{"q\n", 1, "=", true},
                      // "n", "N", other letters, the empty line and "5" bring the menu back
                      KeyCase{"n\nN\nx\n\n5\n 1\n0\n", 7, "=", true},
                      KeyCase{"Display\n", 1, "nul", true}));

TEST_F(OutputDevice, NoScreenThenAnyDestinationSwitchesTheScreenOnAgain) {
  install_spooler();
  const fs::path file = dir / "results.txt";
  const std::vector<std::pair<std::string, OutputUnit::Kind>> choices = {
      {"1\n", OutputUnit::Kind::Null},
      {"2\n" + file.string() + "\n", OutputUnit::Kind::File},
      {"3\n", OutputUnit::Kind::Printer}};
  for (const auto& [lines, destination] : choices) {
    const OutputUnit::Kind was = kind();
    run(0, "4\n");
    EXPECT_FALSE(app->settings.SCREEN) << lines;
    EXPECT_EQ(kind(), was) << "4 leaves the output unit alone";
    // With the screen off the menu is not shown, but its keys still work.
    EXPECT_EQ(run(0, lines).find("OUTPUT MENU"), std::string::npos);
    EXPECT_TRUE(app->settings.SCREEN) << lines;
    EXPECT_EQ(kind(), destination) << lines;
  }
}

TEST_F(OutputDevice, ImpossibleModeStops) {
  for (int mode : {-1, 4, 9}) EXPECT_THROW(run(mode, "1\n"), Stop) << mode;
}

// ---------------------------------------------------------------- the file

TEST_F(OutputDevice, FileReceivesEveryRecordWithColumnOneKept) {
  const fs::path file = dir / "results.txt";
  const std::string screen = run(0, "2\n" + file.string() + "\n");
  EXPECT_EQ(screen, MENU_SCREEN + FILE_PROMPT);
  EXPECT_EQ(outfil(), file.string());
  EXPECT_EQ(kind(), OutputUnit::Kind::File);
  EXPECT_TRUE(app->settings.SCREEN);
  for (const char* record : {" first", "0second", "1third", "+fourth", ""}) app->output.write(record);
  EXPECT_EQ(contents(file), " first\n0second\n1third\n+fourth\n\n") << "each record reaches the file at once";
  run(1, "");
  EXPECT_EQ(kind(), OutputUnit::Kind::Null);
  EXPECT_EQ(contents(file), " first\n0second\n1third\n+fourth\n\n");
}

TEST_F(OutputDevice, ReopenedFileKeepsWhatItHeld) {
  const fs::path file = dir / "results.txt";
  { std::ofstream(file) << " earlier run\n"; }
  run(0, "F\n" + file.string() + "\n");
  app->output.write(" second run");
  run(0, "f\n" + file.string() + "\n");  // the same file again, while it is open
  app->output.write(" third run");
  run(1, "");
  EXPECT_EQ(contents(file), " earlier run\n second run\n third run\n");
}

TEST_F(OutputDevice, PromptIsShownWithTheScreenOff) {
  app->settings.SCREEN = false;
  const fs::path file = dir / "results.txt";
  EXPECT_EQ(run(0, "2\n" + file.string() + "\n"), CLEARING + FILE_PROMPT);
  EXPECT_EQ(kind(), OutputUnit::Kind::File);
  EXPECT_TRUE(app->settings.SCREEN);
}

TEST_F(OutputDevice, ModeTwoOpensOutfilWithoutAsking) {
  const fs::path file = dir / "from configuration.txt";
  app->settings.OUTFIL = file.string();
  EXPECT_EQ(run(2, ""), "");  // nothing to read: a read would stop the run
  EXPECT_EQ(kind(), OutputUnit::Kind::File);
  app->output.write(" line");
  EXPECT_EQ(contents(file), " line\n");
  app->settings.OUTFIL = "nul";
  run(2, "");
  EXPECT_EQ(kind(), OutputUnit::Kind::Null);
}

TEST_F(OutputDevice, BlankFileNameMeansTheNullDevice) {
  const fs::path file = dir / "before.txt";
  run(0, "2\n" + file.string() + "\n");
  ASSERT_EQ(kind(), OutputUnit::Kind::File);
  for (const char* blank : {"\n", "      \n"}) {
    run(0, std::string("2\n") + blank);
    EXPECT_EQ(outfil(), "nul");
    EXPECT_EQ(kind(), OutputUnit::Kind::Null);
    EXPECT_TRUE(app->settings.SCREEN);
  }
}

TEST_F(OutputDevice, UnopenableFileKeepsThePreviousDestination) {
  const fs::path before = dir / "before.txt";
  const fs::path missing = dir / "no such folder" / "out.txt";
  run(0, "2\n" + before.string() + "\n");
  app->output.write(" kept");
  app->settings.SCREEN = false;  // a failed choice does not switch the screen on

  const std::string screen = run(0, "2\n" + missing.string() + "\nEnter\n");
  EXPECT_EQ(screen, CLEARING + FILE_PROMPT +
                        shown({" *** CANNOT OPEN THE OUTPUT FILE " + missing.string() +
                               ": THE PREVIOUS DESTINATION STAYS ***"}));
  EXPECT_EQ(rest(), "") << "the message waits for Enter";
  EXPECT_EQ(outfil(), before.string());
  EXPECT_EQ(kind(), OutputUnit::Kind::File);
  EXPECT_FALSE(app->settings.SCREEN);
  app->output.write(" still here");
  EXPECT_EQ(contents(before), " kept\n still here\n");
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(OutputDevice, UnopenableOutfilInModeTwoFallsBackToTheOpenUnit) {
  // The configuration loader sets OUTFIL before it asks for the file.
  app->settings.OUTFIL = (dir / "no such folder" / "out.txt").string();
  const std::string screen = run(2, "\n");
  EXPECT_NE(screen.find("*** CANNOT OPEN THE OUTPUT FILE "), std::string::npos);
  EXPECT_NE(screen.find(PAUSE), std::string::npos);
  EXPECT_EQ(outfil(), "nul");
  EXPECT_EQ(kind(), OutputUnit::Kind::Null);
}

// ------------------------------------------------------------- the printer

TEST_F(OutputDevice, PrinterReceivesTheLinesWithCarriageControlApplied) {
  install_spooler();
  for (const char* key : {"3\n", "P\n", "p\n"}) {
    fs::remove(job);
    app->settings.SCREEN = false;
    EXPECT_EQ(run(0, key), CLEARING);
    EXPECT_EQ(outfil(), "prn");
    EXPECT_EQ(kind(), OutputUnit::Kind::Printer);
    EXPECT_TRUE(app->settings.SCREEN);
    for (const char* record : {" first", "0second", "1third", "+over", "2fifth", ""}) app->output.write(record);
    EXPECT_FALSE(fs::exists(job)) << "the job goes out when the printer is let go";
    run(1, "");
    EXPECT_EQ(contents(job), "\nfirst\n\nsecond\n\fthird\rover\n\n\nfifth\n\n") << key;
    EXPECT_EQ(contents(args), "0:\n") << "nothing of the text is on the command line";
  }
}

TEST_F(OutputDevice, PrintJobGoesOutWhenTheUnitIsClosedOrReopened) {
  install_spooler();
  run(3, "");
  ASSERT_EQ(kind(), OutputUnit::Kind::Printer);
  app->output.write(" first job");
  run(3, "");  // the printer again: the first job is handed over, a new one starts
  EXPECT_EQ(contents(job), "\nfirst job\n");
  app->output.write(" second job");
  EXPECT_TRUE(app->output.close());
  EXPECT_EQ(contents(job), "\nsecond job\n");
}

TEST_F(OutputDevice, LpIsUsedWhenThereIsNoLpr) {
  install_spooler("lp");
  run(3, "");
  ASSERT_EQ(kind(), OutputUnit::Kind::Printer);
  app->output.write(" by lp");
  app->output.close();
  EXPECT_EQ(contents(job), "\nby lp\n");
  EXPECT_EQ(contents(args), "1:-s\n") << "lp is asked not to announce the request";
}

TEST_F(OutputDevice, FailingSpoolerIsReported) {
  install_spooler("lpr", 1);
  run(3, "");
  app->output.write(" lost");
  const std::string screen = run(1, "\n");
  EXPECT_EQ(screen, shown({" *** THE PRINTER OUTPUT COULD NOT BE HANDED TO THE PRINT SPOOLER ***"}) + PAUSE);
  EXPECT_EQ(kind(), OutputUnit::Kind::Null);
}

TEST_F(OutputDevice, WithoutASpoolerOutputGoesToTheDisplayOnly) {
  no_spooler_on_path();
  const fs::path before = dir / "before.txt";
  run(0, "2\n" + before.string() + "\n");
  app->settings.SCREEN = false;
  const std::string screen = run(0, "3\n\n");
  EXPECT_EQ(screen, CLEARING + NO_SPOOLER);
  EXPECT_EQ(outfil(), "nul");
  EXPECT_EQ(kind(), OutputUnit::Kind::Null);
  EXPECT_TRUE(app->settings.SCREEN);
  EXPECT_EQ(rest(), "");
  // Mode 3 says the same, with the wait shown now that the screen is on.
  EXPECT_EQ(run(3, "\n"), NO_SPOOLER + PAUSE);
  EXPECT_EQ(kind(), OutputUnit::Kind::Null);
}

}  // namespace
}  // namespace norvante
