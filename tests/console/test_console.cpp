// Console records, line reads and the output unit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/carriage_control.hpp"
#include "console/console.hpp"
#include "console/output_unit.hpp"
#include "store/stop.hpp"

namespace norvante {
namespace {

// Checks how records reach the console, how typed lines are read back, and how the output unit
// treats files and devices. Console runs on string streams, so a test sets the input beforehand
// and compares the exact characters written. On the console the first character of a record is
// used up as carriage control, while a disk file keeps it. The file tests work in a temporary
// folder that their fixture makes and removes.
struct ControlCase {
  const char* record;
  const char* shown;
};
// GoogleTest calls this to label a parameter; the quoting tells "" from " ".
void PrintTo(const ControlCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.record)); }


class CarriageControl : public ::testing::TestWithParam<ControlCase> {};
TEST_P(CarriageControl, BreakComesBeforeTheText) {
  EXPECT_EQ(apply_carriage_control(GetParam().record), GetParam().shown);
}
// A blank or an unknown character such as x gives one break and is dropped. 0 gives two breaks, 2
// three and 9 ten, but 1 gives a break and a form feed, and + only returns to the start of the
// line.
INSTANTIATE_TEST_SUITE_P(Cases, CarriageControl,
                         ::testing::Values(ControlCase{"", "\n"}, ControlCase{" ", "\n"},
                                           ControlCase{" abc", "\nabc"}, ControlCase{"+ Input ====>  ", "\r Input ====>  "},
                                           ControlCase{"0abc", "\n\nabc"}, ControlCase{"1abc", "\n\fabc"},
                                           ControlCase{"2x", "\n\n\nx"}, ControlCase{"9", "\n\n\n\n\n\n\n\n\n\n"},
                                           ControlCase{"xabc", "\nabc"}));

TEST(Console, PromptLeavesTheCursorAfterItsText) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  console.write("  MAIN MENU");
  console.empty_lines(2);
  console.list("Press <Enter> To continue ... ");
  // Of the three breaks before the prompt, two come from empty_lines(2) and one from the prompt's
  // own record.
  EXPECT_EQ(out.str(), "\n MAIN MENU\n\n\nPress <Enter> To continue ... ");
}

TEST(Console, LineReads) {
  // The explicit length 3 is needed because the text starts with a NUL, which would otherwise end
  // it.
  std::istringstream in("1abc\n\nab\r\nxyz\n" + std::string("\0\xff\x1b", 3) + "\n");
  std::ostringstream out;
  Console console(in, out);
  // Each read uses up its whole line: "abc" is discarded here, or the next read would return 'a'.
  EXPECT_EQ(console.read_char(), '1');
  EXPECT_EQ(console.read_char(), ' ');        // an empty line is a blank key
  EXPECT_EQ(console.read_chars(3), "ab ");    // padded, CR of CRLF dropped
  EXPECT_EQ(console.read_chars(2), "xy");     // cut
  EXPECT_EQ(console.read_line(), std::string("\0\xff\x1b", 3));
}

TEST(Console, EndOfInputIsAFatalStop) {
  std::istringstream in("last line without end");
  std::ostringstream out;
  Console console(in, out);
  // An unfinished last line still counts as input; only the read after it stops.
  EXPECT_EQ(console.read_line(), "last line without end");
  try {
    console.read_char();
    FAIL() << "a read at the end of the input must stop the program";
  } catch (const Stop& stop) {
    EXPECT_EQ(std::string(stop.what()), END_OF_INPUT_MESSAGE);
    EXPECT_NE(stop.status(), 0);
  }
}

class OutputUnitTest : public ::testing::Test {
 protected:
  // One folder per test: ctest runs the tests of this suite side by side.
  std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) /
      (std::string("norvante_unit_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
       std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  static std::string contents(const std::filesystem::path& p) {
    std::ifstream f(p);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
};

TEST_F(OutputUnitTest, DiskFileKeepsColumnOne) {
  OutputUnit unit;
  const auto file = dir / "out.txt";
  ASSERT_TRUE(unit.open(file.string()));
  EXPECT_EQ(unit.kind(), OutputUnit::Kind::File);
  unit.write(" first");
  // The 1 must arrive as a plain character, not as a form feed.
  unit.write("1second");
  unit.write("");
  unit.close();
  EXPECT_EQ(contents(file), " first\n1second\n\n");
}

TEST_F(OutputUnitTest, NullDeviceTakesEverything) {
  OutputUnit unit;
  ASSERT_TRUE(unit.open("nul"));
  EXPECT_EQ(unit.kind(), OutputUnit::Kind::Null);
  unit.write(" anything");
  EXPECT_TRUE(unit.is_open());
  EXPECT_EQ(OutputUnit::kind_of("nul    "), OutputUnit::Kind::Null);
  EXPECT_EQ(OutputUnit::kind_of("prn"), OutputUnit::Kind::Printer);
  // The whole name is compared, so a device name with an extension is an ordinary file.
  EXPECT_EQ(OutputUnit::kind_of("nul.txt"), OutputUnit::Kind::File);
}

TEST_F(OutputUnitTest, UnopenableFileIsReported) {
  OutputUnit unit;
  EXPECT_FALSE(unit.open((dir / "no such folder" / "out.txt").string()));
  EXPECT_FALSE(unit.is_open());
  unit.write(" ignored while closed");
}

}  // namespace
}  // namespace norvante
