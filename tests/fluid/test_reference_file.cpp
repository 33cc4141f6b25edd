// The reference-file reader: the layout, the prefixes, the search for the
// file, the sections, and what a bad file does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "eos/ideal_gas.hpp"
#include "fluid/reference_file.hpp"
#include "store/stop.hpp"

namespace norvante {
namespace {

namespace fs_ = std::filesystem;

// The folder comes from a macro set by the build, so the tests do not depend on the directory they
// are started in. It holds the made-up Tiny file and the nitrogen file without a melting line.
const fs_::path FIXTURES = fs_::path(NORVANTE_TEST_FIXTURES) / "fluids";

// The text is read afresh on each call, so a test can alter its copy freely. The mutations below
// search this text for exact strings, blanks included, so a change of spacing in the fixture has
// to be followed here.
std::string tiny_text() {
  std::ifstream in(FIXTURES / "Tiny");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines typed at the re-entry prompt; a test that does not expect the
// prompt gives none, and a request then fails the test.
class ScriptedKeyboard : public LineSource {
 public:
  // The default of no lines makes the first request throw, which is how a test states that it
  // expects no prompt.
  explicit ScriptedKeyboard(std::vector<std::string> lines = {}) : lines_(std::move(lines)) {}
  std::string read_line() override {
    // In stop_message this Stop is caught like one from the reader, so an unexpected prompt shows
    // up there as a message that differs from the expected one.
    if (next_ >= lines_.size()) throw Stop("no more typed lines");
    return lines_[next_++];
  }
  // Counts the lines handed out. A request that found none left throws before the increment and is
  // not counted.
  std::size_t used() const { return next_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// Most cases load with a negative slot, which reads the file without the
// load-time derivations: they test what was read, and the made-up equation
// of the fixture has no sensible range to derive.
class Reader : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name joins the test name and the process id, so tests run in parallel processes
    // do not write into each other's files.
    dir = fs_::path(::testing::TempDir()) /
          ("norvante_reader_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs_::create_directories(dir);
    store = std::make_unique<FluidStore>();
    // The store gets a plain pointer to the fixture's sink, which the tests then read to see what
    // the reader printed.
    store->sink = &sink;
  }
  void TearDown() override { fs_::remove_all(dir); }

  // Writes `text` as a reference file in the test's folder; returns its path.
  std::string write(const std::string& name, const std::string& text) {
    // Binary mode keeps the NUL bytes and line ends of the damaged files as given. The temporary
    // stream is destroyed at the end of this statement, which flushes and closes the file before
    // the path is handed to the reader.
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }

  // Loads `text` and returns the message of the stop it ends with.
  std::string stop_message(const std::string& text) {
    // The file name is the same on each call, so a later call overwrites the earlier file and the
    // path in the message can be worked out by the caller.
    const std::string path = write("Bad", text);
    ScriptedKeyboard keyboard;
    try {
      // Slot 1 is positive, so the load includes the derivations and with them the demand for the
      // sections that a fluid in use needs. The same text in slot -1 may load without a stop.
      READREF(*store, 1, path, keyboard);
    } catch (const Stop& stop) {
      return stop.what();
    }
    // This text matches none of the expected messages, so a load that succeeds fails the
    // comparison in the caller.
    return "(no stop)";
  }

  // Changes the first occurrence only. A pattern that is absent records a test failure and returns
  // the text unchanged, so a test cannot pass quietly on an unmodified fixture.
  static std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }

  fs_::path dir;
  // Declared before the store, and therefore destroyed after it, so the store's pointer stays
  // valid for the store's whole life.
  RecordingSink sink;
  std::unique_ptr<FluidStore> store;
};

TEST_F(Reader, ReadsEveryRecordAndSection) {
  ScriptedKeyboard keyboard;
  // Slot -1 selects slot 1 without the derivations, so the limits and constants checked below are
  // the numbers of the file and not values worked out from them.
  const LoadedFile loaded = READREF(*store, -1, (FIXTURES / "Tiny").string(), keyboard);
  EXPECT_EQ(loaded.slot, 1);
  EXPECT_EQ(store->ICOMP, 1);
  const Component& c = store->comp();
  EXPECT_EQ(c.FLFILE.trimmed(), (FIXTURES / "Tiny").string());
  EXPECT_EQ(store->REFHDR.trimmed(), "Tiny test fluid ,v 3.4 (a small fixture in the reference-file layout)");
  EXPECT_EQ(c.FLNAME.trimmed(), "Tiny Fluid");
  EXPECT_EQ(c.DC, 10.0);
  EXPECT_EQ(c.PC, 4.0);
  EXPECT_EQ(c.TC, 150.0);
  EXPECT_EQ(c.ITSCAL, 90);
  EXPECT_EQ(c.PTRP, 0.05);
  EXPECT_EQ(c.TTRP, 80.0);
  EXPECT_EQ(c.MAXFLG, 1.0);
  EXPECT_EQ(c.IEOS, 1);
  EXPECT_EQ(c.WM, 30.0);
  EXPECT_EQ(c.R, 0.008314472);
  EXPECT_EQ(c.ACF, 0.01);
  EXPECT_EQ(c.DMAX, 40.0);
  EXPECT_EQ(c.PMAX, 100.0);
  EXPECT_EQ(c.TMAX, 500.0);
  EXPECT_EQ(c.TMIN, 80.0);
  EXPECT_EQ(c.DMIN, 1e-9);
  EXPECT_EQ(c.PMIN, 1e-6);
  EXPECT_EQ(c.P0, 0.101325);
  EXPECT_EQ(c.T0, 298.15);
  EXPECT_EQ(c.XMOLE, 1.0);
  ASSERT_EQ(c.NTERM, 3);
  // "D" exponent, integer-valued reals, commas and trailing text.
  EXPECT_EQ(c.CN[0], 0.5);
  EXPECT_EQ(c.DI[0], 1.0);
  EXPECT_EQ(c.TJ[0], 0.25);
  EXPECT_EQ(c.LL[0], 0);
  EXPECT_EQ(c.CN[1], -1.25);
  EXPECT_EQ(c.LL[1], 1);
  EXPECT_EQ(c.GAM[1], -1.0);
  EXPECT_EQ(c.CN[2], 0.01);
  EXPECT_EQ(c.DI[2], 3.0);
  EXPECT_EQ(c.LL[2], 2);
  EXPECT_EQ(c.ITCOMP[2], 1);
  // The critical-region table belongs to the critical-region form only.
  EXPECT_EQ(store->NCRIT, 0);
  EXPECT_EQ(c.ICP0, 1);
  ASSERT_EQ(c.NCP0, 2);
  EXPECT_EQ(c.CP0B[0], 3.5);
  EXPECT_EQ(c.CP0A[1], 1000.0);
  EXPECT_EQ(c.CP0C[1], 800.0);
  EXPECT_EQ(c.IPVTYP, 1);
  ASSERT_EQ(c.NPV, 2);
  EXPECT_EQ(c.PVEXP[1], 3.0);
  EXPECT_EQ(c.PVCOEF[1], 1.5);
  EXPECT_EQ(c.IPLTYP, 0);
  EXPECT_EQ(c.IPMTYP, 0);
  EXPECT_EQ(c.IDLTYP, 1);
  EXPECT_EQ(c.DLCOEF[0], 1.8);
  EXPECT_EQ(c.IDVTYP, 1);
  EXPECT_EQ(c.DVCOEF[0], -2.5);
  EXPECT_EQ(store->IXFORM, 0);
}

TEST_F(Reader, ReferenceConstantsOfTheIdealPart) {
  // The keyboard has no lines, so the load has to find the fixture at the first attempt.
  ScriptedKeyboard keyboard;
  READREF(*store, 1, (FIXTURES / "Tiny").string(), keyboard);
  const Component& c = store->comp();
  // Cp0/R = 3.5 + Planck-Einstein(800 K): the enthalpy integral at T0 is
  // 3.5 T0 + 800/(e^(800/T0) - 1), the entropy integral 3.5 ln T0 +
  // x/(e^x - 1) - ln(1 - e^-x), x = 800/T0.
  const double x = 800.0 / 298.15;
  // The file gives H0 = 8000 J/mol. Divided by 1000 and by R in kJ/(mol K) it becomes 962.18 K;
  // the integral is 1043.53 + 58.69 = 1102.21 K, so H0R is about -140.0 K.
  const double h_integral = 3.5 * 298.15 + 800.0 / std::expm1(x);
  // The entropy goes the same way but has no unit: 150 J/(mol K) gives 18.041, the integral is
  // 19.942 + 0.197 + 0.071 = 20.209, and S0R is about -2.17.
  const double s_integral = 3.5 * std::log(298.15) + x / std::expm1(x) - std::log1p(-std::exp(-x));
  EXPECT_NEAR(c.H0R, 8000.0 / 1000.0 / 0.008314472 - h_integral, 1e-9);
  EXPECT_NEAR(c.S0R, 150.0 / 1000.0 / 0.008314472 - s_integral, 1e-12);
}

TEST_F(Reader, CriticalTermsOfTheCriticalRegionForm) {
  // Only the equation type in the triple point record changes, from 1 to 3. The critical term
  // table is already in the fixture, and ReadsEveryRecordAndSection shows that type 1 leaves NCRIT
  // at 0 with the same table present.
  const std::string path = write("Crit", replaced(tiny_text(), "1.0                 1\n", "1.0                 3\n"));
  ScriptedKeyboard keyboard;
  READREF(*store, -1, path, keyboard);
  EXPECT_EQ(store->comp().IEOS, 3);
  ASSERT_EQ(store->NCRIT, 1);
  EXPECT_EQ(store->CRALF[0], -20.0);
  EXPECT_EQ(store->CRBET[0], -300.0);
  EXPECT_EQ(store->CRGAM[0], 1.1);
  EXPECT_EQ(store->CRDEL[0], 1.0);
}

TEST_F(Reader, PrefixesAndNegativeSlot) {
  // "-" loads the rest of the name without the derivations: H0R keeps H0.
  std::ignore = write("Tiny", tiny_text());
  // The bare names below are found through the working directory, so the test moves into its own
  // folder. The old directory is put back at the end, before TearDown removes the folder.
  fs_::path old = fs_::current_path();
  fs_::current_path(dir);
  ScriptedKeyboard keyboard;
  // Slot 1 is positive here, so the missing derivations are due to the hyphen alone. The name
  // returned has lost the hyphen.
  LoadedFile loaded = READREF(*store, 1, "-Tiny", keyboard);
  EXPECT_EQ(loaded.name, "Tiny");
  EXPECT_EQ(store->comp().H0R, 8000.0);
  // A negative slot: the same, into the slot made positive.
  loaded = READREF(*store, -2, "Tiny", keyboard);
  EXPECT_EQ(loaded.slot, 2);
  EXPECT_EQ(store->ICOMP, 2);
  // The array counts from 0, so slot 2 is element 1. S0R still holds the 150 J/(mol K) of the
  // file.
  EXPECT_EQ(store->slot[1].S0R, 150.0);
  // "R-" and "r-" are looked up without the hyphen.
  std::ignore = write("R14", tiny_text());
  std::ignore = write("r15", tiny_text());
  // Only the names without a hyphen were written to the folder, so finding them shows that the
  // hyphen was dropped. The leading letter keeps its case.
  EXPECT_EQ(READREF(*store, 1, "R-14", keyboard).name, "R14");
  EXPECT_EQ(READREF(*store, 1, "r-15", keyboard).name, "r15");
  EXPECT_NE(store->comp().H0R, 8000.0);  // derivations done
  fs_::current_path(old);
  EXPECT_EQ(keyboard.used(), 0u);
}

TEST_F(Reader, SlotAboveTwoStops) {
  ScriptedKeyboard keyboard;
  // Slots 1 and 2 exist. The value -3 is made positive first and fails like 3, and 0 ends with the
  // same message although it is not above the limit.
  for (int slot : {3, 0, -3}) {
    try {
      READREF(*store, slot, (FIXTURES / "Tiny").string(), keyboard);
      // Reached only when READREF returns normally. FAIL also leaves the test function, so the
      // remaining slots are then not tried.
      FAIL() << "slot " << slot;
    } catch (const Stop& stop) {
      EXPECT_STREQ(stop.what(), "*** READREF: INDX > NUMBER OF FLUIDS ***");
    }
  }
  // The slot is checked before the file is read, so the store keeps its initial term count of
  // zero.
  EXPECT_EQ(store->slot[0].NTERM, 0);  // nothing was read
}

TEST_F(Reader, MissingFileAsksForAnotherName) {
  // The first typed name is missing too, which shows that the reader goes on asking until a file
  // is found.
  ScriptedKeyboard keyboard({(dir / "still missing").string(), (FIXTURES / "Tiny").string()});
  const LoadedFile loaded = READREF(*store, -1, "NoSuchFluid", keyboard);
  // The name returned is the one finally accepted, not the one first asked for.
  EXPECT_EQ(loaded.name, (FIXTURES / "Tiny").string());
  EXPECT_EQ(keyboard.used(), 2u);
  // Each of the two misses prints an error and a prompt, in that order, which makes four lines.
  // The second error quotes the typed name.
  ASSERT_EQ(sink.lines.size(), 4u);
  EXPECT_EQ(sink.lines[0].record, " ERROR:  Fluid specific reference file not found: NoSuchFluid");
  EXPECT_EQ(sink.lines[1].record, " Re-enter reference file name, including path: ");
  EXPECT_EQ(sink.lines[2].record, " ERROR:  Fluid specific reference file not found: " + (dir / "still missing").string());
  EXPECT_EQ(store->comp().FLNAME.trimmed(), "Tiny Fluid");
}

TEST_F(Reader, AFolderIsNotAReferenceFile) {
  // On Linux a folder can be opened like a file and fails only when read, so a test that the path
  // opens is not enough to turn it down. The one typed line used shows that the reader treats the
  // folder as a name not found.
  fs_::create_directories(dir / "Folder");
  ScriptedKeyboard keyboard({(FIXTURES / "Tiny").string()});
  READREF(*store, -1, (dir / "Folder").string(), keyboard);
  EXPECT_EQ(keyboard.used(), 1u);
}

TEST_F(Reader, ShippedFluidsAreFoundFromAnyFolder) {
  // Linked into a program (this test program, like norvante), the reader
  // is in no shared library: the search starts beside the executable.
  EXPECT_FALSE(shared_library_file().has_value());
  const auto places = installation_places();
  ASSERT_EQ(places.size(), 3u);
  // The first place is found relative to the program, which lets an installation be moved as a
  // whole: for /opt/x/bin/prog it is /opt/x/share/norvante/fluids. /proc/self/exe is the link
  // Linux keeps to the running executable.
  EXPECT_EQ(places.front(), fs_::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" / "norvante" / "fluids");
  // The source tree comes last, so fluids installed beside the program take precedence over it.
  EXPECT_EQ(places.back(), fs_::path(NORVANTE_SOURCE_FLUIDS));
}

TEST_F(Reader, ThreeNumberCriticalRecordGivesScale68) {
  // Takes the fourth number, 90, off the critical point record. This record may be one number
  // short, whereas the triple point record with three of its four numbers is a stop (see
  // bad_files).
  const std::string path = write("Scale", replaced(tiny_text(), "150.0               90\n", "150.0\n"));
  ScriptedKeyboard keyboard;
  READREF(*store, -1, path, keyboard);
  EXPECT_EQ(store->comp().ITSCAL, 68);
  EXPECT_EQ(store->comp().TC, 150.0);
}

TEST_F(Reader, KeywordsMayCarryTrailingBlanksAndCommentsStandBetweenSections) {
  // Blanks are accepted after a keyword but not before it: bad_files has an indented DL that
  // stops.
  std::string text = replaced(tiny_text(), "\nDV\n", "\nDV   \n");
  // Comments and blank lines are skipped between sections. Within a list of terms a comment line
  // is taken for a term and stops the load, as the Cp0 case in bad_files shows.
  text = replaced(text, "\nDL\n", "\n\n# a comment\n   \nDL\n");
  const std::string path = write("Keys", text);
  ScriptedKeyboard keyboard;
  READREF(*store, -1, path, keyboard);
  EXPECT_EQ(store->comp().IDLTYP, 1);
  EXPECT_EQ(store->comp().IDVTYP, 1);
}

TEST_F(Reader, ALaterSectionWinsAndALoadClearsTheTypes) {
  // Appends a PL section and a second PV section, each with a type, a term count and one term. The
  // fixture's own PV section has type 1 and two terms.
  const std::string twice = write("Twice", tiny_text() + "PL\n1\n1\n1.0 -5.0\nPV\n5\n1\n1.0 -7.0\n");
  ScriptedKeyboard keyboard;
  READREF(*store, -1, twice, keyboard);
  EXPECT_EQ(store->comp().IPVTYP, 5);
  // One term, not three: the later section replaces the earlier terms and does not add to them.
  EXPECT_EQ(store->comp().NPV, 1);
  EXPECT_EQ(store->comp().PVCOEF[0], -7.0);
  EXPECT_EQ(store->comp().IPLTYP, 1);
  // The next fluid has no liquid-pressure equation: its type is cleared,
  // and so are the caches of the previous fluid.
  store->residual_cache.DERFLG = "1111111111111111";
  store->ideal_cache.IGOK = {true, true, true};
  READREF(*store, -1, (FIXTURES / "Tiny").string(), keyboard);
  EXPECT_EQ(store->comp().IPLTYP, 0);
  EXPECT_EQ(store->residual_cache.DERFLG.view(), "0000000000000000");
}

// The terms go to separate places by their exponents. From n = 2 on the index is n - 1: n = 2
// lands in MHJ1[1], n = 3 in MHJ0[2] and n = 8 in MHL1[7]. The l = 1 term with i = 0 goes to
// MHL1[0].
TEST_F(Reader, MartinHouTermsAreSortedByExponents) {
  const std::string terms =
      "6\n---\n"
      "0.5  1 0 0 0\n"    // i = 1, j = 0
      "0.7  1 1 0 0\n"    // i = 1, j = 1
      "-2.0 2 1 0 0\n"    // j = 1, n = 2
      "3.0  3 0 0 0\n"    // j = 0, n = 3
      "4.0  0 2 1 -5.5\n"  // i = 0, l = 1
      "5.0  8 2 1 -6.5\n";  // l = 1, n = 8
  std::string text = replaced(tiny_text(), "1.0                 1\n", "1.0                 2\n");
  // Cuts the text just before the term count 3, puts in the new count, a ruler line and six terms,
  // and resumes at the first "#-----" line. Both searches run on the old text, since the
  // assignment comes last.
  text = text.substr(0, text.find("3\n#  Coefficients")) + terms + text.substr(text.find("#-----"));
  const std::string path = write("MH", text);
  ScriptedKeyboard keyboard;
  READREF(*store, -1, path, keyboard);
  EXPECT_EQ(store->MHA10, 0.5);
  EXPECT_EQ(store->MHA11, 0.7);
  // The list has no term for this coefficient, so it stays zero.
  EXPECT_EQ(store->MHA12, 0.0);
  EXPECT_EQ(store->MHJ1[1], -2.0);
  EXPECT_EQ(store->MHJ0[2], 3.0);
  EXPECT_EQ(store->MHL1[0], 4.0);
  EXPECT_EQ(store->MHL1[7], 5.0);
  EXPECT_EQ(store->MHGAM, -6.5);  // the later l = 1 term
}

// A damaged file: the Tiny fixture with one mutation, and the stop it
// gives after the file name: "LINE n (what the line holds): cause".
struct BadFile {
  // A label for the failure output; it plays no part in the comparison.
  const char* what;
  std::string text;
  // The part between the file path and the closing asterisks. The path differs from run to run and
  // is added by the test.
  std::string message;
};

// The number of lines of a text (the last line need not end).
int lines_of(const std::string& text) {
  // A last line without a line end counts as a line: "a\nb" and "a\nb\n" both give 2, and an empty
  // text gives 0.
  return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + (text.empty() || text.back() == '\n' ? 0 : 1);
}

// Each mutation starts from the same fixture text. The line numbers written out in the table are
// those of the fixture, so a line added to or removed from Tiny shifts them; the messages built by
// ended and missing are counted from the text and follow by themselves.
std::vector<BadFile> bad_files() {
  const std::string tiny = tiny_text();
  // Keeps what stands before the marker. The marker has to include the leading blanks of its line,
  // or they remain as an extra line in the count.
  auto cut = [&](const char* at) { return tiny.substr(0, tiny.find(at)); };
  // The last argument lets two mutations be nested: the case of 13 critical terms first sets the
  // equation type to 3, because the table is not read for type 1. A string that is not found makes
  // replace throw std::out_of_range, which ends the test.
  auto swap = [&](const std::string& from, const std::string& to, std::string t = "") {
    if (t.empty()) t = tiny;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  auto ended = [&](const char* at, const std::string& what) {
    const int lines = lines_of(cut(at));
    return "LINE " + std::to_string(lines + 1) + " (" + what + "): UNEXPECTED END OF FILE, THE FILE HAS ONLY " +
           std::to_string(lines) + " LINES";
  };
  // A section taken out: the stop names the last line of what is left.
  auto without = [&](const char* keyword, const char* next) {
    // The ruler line is part of the search string, so a keyword is matched only as the heading of
    // a section, and the ruler is removed together with it.
    const std::string start = std::string("#-----------------------------------------------\n") + keyword + "\n";
    const auto from = tiny.find(start);
    // An empty next means that the section is the last one, and the cut then runs to the end of
    // the text.
    const auto to = *next ? tiny.find(std::string("#-----------------------------------------------\n") + next + "\n")
                          : tiny.size();
    return tiny.substr(0, from) + tiny.substr(to);
  };
  // The absence of a section is known only once the sections have been read to the end, hence the
  // last line in the message and not the place where the section was expected.
  auto missing = [&](const char* keyword, const char* next, const std::string& why) {
    return "LINE " + std::to_string(lines_of(without(keyword, next))) + " (END OF THE SECTIONS): THE FILE HAS NO \"" +
           keyword + "\" SECTION; " + why;
  };
  const std::string TRIPLE = "TRIPLE POINT: PTRP, TTRP, MAXWELL FLAG, EOS TYPE";
  const std::string KEYWORDS = " IS NOT A SECTION KEYWORD (CP0, PV, PL, PM, DL, DV, CRITICAL TERMS, IN UPPER CASE FROM COLUMN 1)";
  const std::string SATURATION = "A FLUID WITH A SATURATION LINE NEEDS ITS ";
  // The literal is split after \x7f because a hexadecimal escape takes in as many hex digits as
  // follow, and the E of ELF is one.
  std::string binary = "\x7f" "ELF\x02\x01\x01";
  binary += std::string("\0\0\0\xff\xfe\n\x01\x02", 9);
  // The count cases sit one past their limits: 351 for 350, 101 for 100, 13 for 12. The
  // 10,000-character record is cut to 80 characters by NEXTREC, which drops the "x" and leaves one
  // finite number of 80 nines; the message therefore says that the line holds 1 value, not that
  // the value is bad.
  return {
      {"binary after the version line", tiny.substr(0, tiny.find('\n') + 1) + binary,
       "LINE 3 (CRITICAL POINT: DC, PC, TC): EXPECTED 3 NUMBERS: VALUE 1, \"???\", IS NOT A FINITE NUMBER"},
      {"truncated in the fixed records", cut("#  Mol. Wt."),
       ended("#  Mol. Wt.", "MOLAR CONSTANTS: MOLAR MASS, GAS CONSTANT, ACENTRIC FACTOR")},
      {"truncated before the term count", cut("#  Number of Terms"), ended("#  Number of Terms", "NUMBER OF TERMS")},
      {"truncated among the terms", cut("-1.25 "), ended("-1.25 ", "TERM 2")},
      {"truncated after a section keyword", cut("#  Cp0 Equation Type"),
       ended("#  Cp0 Equation Type", "CP0 EQUATION TYPE")},
      {"truncated among Cp0 terms", cut(" 1000.0    1.0"), ended(" 1000.0    1.0", "CP0 TERM 2")},
      {"a term line replaced by text", swap("-1.25                   2    1.5    1    -1.0", "garbage"),
       "LINE 24 (TERM 2): EXPECTED 5 NUMBERS: VALUE 1, \"garbage\", IS NOT A FINITE NUMBER"},
      {"a term line with three numbers", swap("-1.25                   2    1.5    1    -1.0", "-1.25 2 1.5"),
       "LINE 24 (TERM 2): EXPECTED 5 NUMBERS, THE LINE HOLDS 3"},
      {"a real in the integer column of a term", swap("2    1.5    1    -1.0", "2    1.5    x    -1.0"),
       "LINE 24 (TERM 2): EXPECTED 5 NUMBERS: VALUE 4, \"x\", IS NOT AN INTEGER"},
      {"a NaN coefficient", swap(" 0.5D0 ", " NaN   "),
       "LINE 23 (TERM 1): EXPECTED 5 NUMBERS: VALUE 1, \"NaN\", IS NOT A FINITE NUMBER"},
      {"an infinite Cp0 coefficient", swap(" 0.0       3.5     0.0", " 0.0       Infinity     0.0"),
       "LINE 38 (CP0 TERM 1): EXPECTED 3 NUMBERS: VALUE 2, \"Infinity\", IS NOT A FINITE NUMBER"},
      {"an overflowing limit", swap("40.0                   100.0", "40.0                   1e999"),
       "LINE 14 (RANGE OF VALIDITY: DMAX, PMAX, TMAX, TMIN): EXPECTED 4 NUMBERS: VALUE 2, \"1e999\", IS NOT A FINITE "
       "NUMBER"},
      {"unreadable critical point", swap("4.0                 150.0", "four                150.0"),
       "LINE 8 (CRITICAL POINT: DC, PC, TC): EXPECTED 3 NUMBERS: VALUE 2, \"four\", IS NOT A FINITE NUMBER"},
      {"unreadable term count", swap("\n3\n#  Coefficients", "\nthree\n#  Coefficients"),
       "LINE 20 (NUMBER OF TERMS): \"three\" IN COLUMNS 1 TO 15 IS NOT AN INTEGER"},
      {"a 10,000-character record", swap("0.101325               298.15", std::string(10000, '9') + "x"),
       "LINE 16 (REFERENCE POINT: P0, T0): EXPECTED 2 NUMBERS, THE LINE HOLDS 1"},
      {"comment among Cp0 terms", swap(" 0.0       3.5     0.0", "# a comment\n 0.0       3.5     0.0"),
       "LINE 38 (CP0 TERM 1): EXPECTED 3 NUMBERS: VALUE 1, \"#\", IS NOT A FINITE NUMBER"},
      {"EOS type 0", swap("1.0                 1\n", "1.0                 0\n"),
       "LINE 10 (" + TRIPLE + "): EOS TYPE 0 NAMES NO EQUATION OF STATE"},
      {"EOS type missing", swap("1.0                 1\n", "1.0\n"),
       "LINE 10 (" + TRIPLE + "): EXPECTED 4 NUMBERS, THE LINE HOLDS 3"},
      {"switched polynomial of another fluid", swap("1.0                 1\n", "1.0                 5\n"),
       "LINE 10 (" + TRIPLE +
           "): EOS TYPE 5, THE SWITCHED POLYNOMIAL, HAS REGION BOUNDARIES ONLY FOR XENON AND KRYPTON, NOT FOR "
           "\"Tiny Fluid\""},
      {"misspelled section keyword", swap("\nPV\n", "\nPX\n"), "LINE 41 (SECTION KEYWORD): \"PX\"" + KEYWORDS},
      {"keyword in lower case", swap("\nPV\n", "\npv\n"), "LINE 41 (SECTION KEYWORD): \"pv\"" + KEYWORDS},
      {"indented keyword", swap("\nDL\n", "\n DL\n"), "LINE 49 (SECTION KEYWORD): \" DL\"" + KEYWORDS},
      {"no CP0 section", without("CP0", "PV"),
       missing("CP0", "PV", "EVERY FLUID NEEDS ITS IDEAL-GAS HEAT CAPACITY")},
      {"no PV section", without("PV", "DL"), missing("PV", "DL", SATURATION + "VAPOR PRESSURE EQUATION")},
      {"no DL section", without("DL", "DV"), missing("DL", "DV", SATURATION + "SATURATED LIQUID DENSITY EQUATION")},
      {"no DV section", without("DV", ""), missing("DV", "", SATURATION + "SATURATED VAPOR DENSITY EQUATION")},
      {"unknown Cp0 type", swap("#  Cp0 Equation Type\n1", "#  Cp0 Equation Type\n99"),
       "LINE 35 (CP0 EQUATION TYPE): TYPE 99 IS NOT AN EQUATION TYPE OF THIS SECTION"},
      {"unknown liquid density type", swap("#  Liquid Density Equation Type\n1", "#  Liquid Density Equation Type\n9"),
       "LINE 51 (LIQUID DENSITY EQUATION TYPE): TYPE 9 IS NOT AN EQUATION TYPE OF THIS SECTION"},
      {"negative term count", swap("\n3\n#  Coefficients", "\n-5\n#  Coefficients"),
       "LINE 20 (NUMBER OF TERMS): -5 IS NEGATIVE"},
      {"negative ancillary count", swap("#  Number of Liquid Density Terms\n1", "#  Number of Liquid Density Terms\n-1"),
       "LINE 53 (NUMBER OF LIQUID DENSITY TERMS): -1 IS NEGATIVE"},
      {"too many terms", swap("\n3\n#  Coefficients", "\n351\n#  Coefficients"),
       "LINE 20 (NUMBER OF TERMS): 351 IS ABOVE THE LIMIT OF 350"},
      {"too many Cp0 terms", swap("#  Number of Cp0 Terms\n2", "#  Number of Cp0 Terms\n101"),
       "LINE 37 (NUMBER OF CP0 TERMS): 101 IS ABOVE THE LIMIT OF 100"},
      {"too many ancillary terms",
       swap("#  Number of Vapor Pressure Terms\n2", "#  Number of Vapor Pressure Terms\n13"),
       "LINE 45 (NUMBER OF VAPOR PRESSURE TERMS): 13 IS ABOVE THE LIMIT OF 12"},
      {"melting pieces with a row missing",
       swap("\nDL\n", "\nPM\n40\n3\n100.0 10.0\n4.0 1.0\n120.0 20.0\n#-----\nDL\n"),
       "LINE 51 (NUMBER OF MELTING PRESSURE TERMS): 3 IS NOT A POSITIVE EVEN NUMBER (TWO ROWS PER PIECE OF TYPE "
       "40)"},
      {"too many critical terms", swap("it\n1\n", "it\n13\n", swap("1.0                 1\n", "1.0                 3\n")),
       "LINE 30 (NUMBER OF CRITICAL REGION TERMS): 13 IS ABOVE THE LIMIT OF 12"},
      {"Martin-Hou delta exponent above eight",
       swap(" 1.0E-2,                3,", " 1.0E-2,                9,", swap("1.0                 1\n", "1.0                 2\n")),
       "LINE 25 (TERM 3): DELTA EXPONENT 9 IS OUTSIDE 1 TO 8 OF THE MARTIN-HOU FORM"},
  };
}

TEST_F(Reader, DamagedFilesStopNamingTheFileTheLineAndTheCause) {
  for (const BadFile& bad : bad_files()) {
    // Written here for its path; stop_message then writes the same text to the same file.
    const std::string path = write("Bad", bad.text);
    EXPECT_EQ(stop_message(bad.text), " *** " + path + ": " + bad.message + " ***") << bad.what;
  }
}

TEST_F(Reader, FilesOfAnotherFormatStopWithTheFormatMessage) {
  std::string binary = "\x7f" "ELF\x02\x01\x01";
  binary += std::string("\0\0\0\xff\xfe\n\x01\x02", 9);
  // An empty file, another version number and binary data from the first byte on. The first line
  // is checked before any record is read, so these give no line number, unlike the binary data
  // behind a good version line in bad_files.
  for (const std::string& text : {std::string(), replaced(tiny_text(), ",v 3.4", ",v 3.3"), binary}) {
    EXPECT_EQ(stop_message(text), " is in incompatible format.");
  }
}

// A file loaded without the derivations (a form that describes no fluid)
// may lack the sections a fluid in use needs.
TEST_F(Reader, ALoadWithoutDerivationsNeedsNoSaturationSections) {
  std::string text = tiny_text();
  // Drops everything from the PV section on, which leaves CP0 as the one section read.
  text = text.substr(0, text.find("#-----------------------------------------------\nPV\n"));
  const std::string path = write("Form", text);
  // The negative slot is what lets this load pass: with slot 1 the absence of PV alone is a stop,
  // as bad_files shows.
  ScriptedKeyboard keyboard;
  READREF(*store, -1, path, keyboard);
  EXPECT_EQ(store->comp().IPVTYP, 0);
  EXPECT_EQ(store->comp().ICP0, 1);
}

// A fluid without a melting line or a liquid-pressure equation is complete.
TEST_F(Reader, MeltingAndLiquidPressureSectionsAreOptional) {
  ScriptedKeyboard keyboard;
  // Slot 1 runs the derivations, so this covers the check for required sections as well as the
  // reading.
  READREF(*store, 1, (FIXTURES / "N2NoMelt").string(), keyboard);
  EXPECT_EQ(store->comp().IPMTYP, 0);
  EXPECT_EQ(store->comp().IPLTYP, 0);
  // With no melting equation the derivations leave this flag at 0; for carbon dioxide, which has
  // one, it is 1.
  EXPECT_EQ(store->comp().IMELT, 0);
}

TEST_F(Reader, IncompatibleFormatNamesTheFile) {
  // Only the printed line matters here. The message of the stop itself carries no file name, so
  // the sink is the place where the user learns which file was meant.
  std::ignore = stop_message("just text\n");
  ASSERT_EQ(sink.lines.size(), 1u);
  // rfind with position 0 can match only at the start of the string, which makes this a test of
  // the prefix.
  EXPECT_EQ(sink.lines[0].record.rfind(" The ASCII reference file for fluid ", 0), 0u);
  // The name is shown with its first 40 characters.
  EXPECT_NE(sink.lines[0].record.find((dir / "Bad").string().substr(0, 40)), std::string::npos);
}

// Every file shipped in data/fluids loads with its derivations.
TEST(ShippedReferenceFiles, EveryFileLoads) {
  int files = 0;
  for (const auto& entry : fs_::directory_iterator(NORVANTE_SOURCE_FLUIDS)) {
    if (!entry.is_regular_file()) continue;
    // A new store for each file, so that nothing left by one fluid can help or spoil the load of
    // the next.
    FluidStore store;
    RecordingSink sink;
    store.sink = &sink;
    ScriptedKeyboard keyboard;
    // The keyboard is empty, so a prompt for another name also ends in a Stop and counts as a
    // failure. The path is added because the loop goes on to the remaining files.
    EXPECT_NO_THROW(READREF(store, 1, entry.path().string(), keyboard)) << entry.path();
    ++files;
  }
  // Guards against an empty or wrong folder, where the loop would pass without loading anything.
  EXPECT_GE(files, 15);
}

TEST(NextRecord, SkipsBlankAndCommentLinesAndCutsAt80) {
  // Six lines: a comment, an empty line, one of blanks and a tab, the long line, "#x" and "last".
  std::istringstream in("# comment\n\n   \t\n" + std::string(100, 'a') + "\n#x\nlast\n");
  RecordPosition at{"f.dat", 0};
  EXPECT_EQ(NEXTREC(in, at, "FIRST"), std::string(80, 'a'));
  // Skipped lines are counted, so the number is that of the line in the file: three skipped lines
  // and then the record give 4, and "#x" and "last" give 6.
  EXPECT_EQ(at.line, 4);
  EXPECT_EQ(NEXTREC(in, at, "SECOND"), "last");
  EXPECT_EQ(at.line, 6);
  try {
    NEXTREC(in, at, "THIRD RECORD");
    FAIL() << "no stop at the end of the file";
  } catch (const Stop& stop) {
    // The line number is one past the end, and the record named is the one the caller asked for.
    EXPECT_STREQ(stop.what(), " *** f.dat: LINE 7 (THIRD RECORD): UNEXPECTED END OF FILE, THE FILE HAS ONLY 6 LINES ***");
  }
}

}  // namespace
}  // namespace norvante
