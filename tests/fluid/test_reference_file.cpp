// The reference-file reader: the layout, the prefixes, the search for the
// file, the sections, and what a bad file does.
#include <gtest/gtest.h>

#include <unistd.h>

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

const fs_::path FIXTURES = fs_::path(NORVANTE_TEST_FIXTURES) / "fluids";

std::string tiny_text() {
  std::ifstream in(FIXTURES / "Tiny");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lines typed at the re-entry prompt; a test that does not expect the
// prompt gives none, and a request then fails the test.
class ScriptedKeyboard : public LineSource {
 public:
  explicit ScriptedKeyboard(std::vector<std::string> lines = {}) : lines_(std::move(lines)) {}
  std::string read_line() override {
    if (next_ >= lines_.size()) throw Stop("no more typed lines");
    return lines_[next_++];
  }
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
    dir = fs_::path(::testing::TempDir()) /
          ("norvante_reader_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs_::create_directories(dir);
    store = std::make_unique<FluidStore>();
    store->sink = &sink;
  }
  void TearDown() override { fs_::remove_all(dir); }

  // Writes `text` as a reference file in the test's folder; returns its path.
  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }

  // Loads `text` and returns the message of the stop it ends with.
  std::string stop_message(const std::string& text) {
    const std::string path = write("Bad", text);
    ScriptedKeyboard keyboard;
    try {
      READREF(*store, 1, path, keyboard);
    } catch (const Stop& stop) {
      return stop.what();
    }
    return "(no stop)";
  }

  static std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }

  fs_::path dir;
  RecordingSink sink;
  std::unique_ptr<FluidStore> store;
};

TEST_F(Reader, ReadsEveryRecordAndSection) {
  ScriptedKeyboard keyboard;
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
  ScriptedKeyboard keyboard;
  READREF(*store, 1, (FIXTURES / "Tiny").string(), keyboard);
  const Component& c = store->comp();
  // Cp0/R = 3.5 + Planck-Einstein(800 K): the enthalpy integral at T0 is
  // 3.5 T0 + 800/(e^(800/T0) - 1), the entropy integral 3.5 ln T0 +
  // x/(e^x - 1) - ln(1 - e^-x), x = 800/T0.
  const double x = 800.0 / 298.15;
  const double h_integral = 3.5 * 298.15 + 800.0 / std::expm1(x);
  const double s_integral = 3.5 * std::log(298.15) + x / std::expm1(x) - std::log1p(-std::exp(-x));
  EXPECT_NEAR(c.H0R, 8000.0 / 1000.0 / 0.008314472 - h_integral, 1e-9);
  EXPECT_NEAR(c.S0R, 150.0 / 1000.0 / 0.008314472 - s_integral, 1e-12);
}

TEST_F(Reader, CriticalTermsOfTheCriticalRegionForm) {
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
  fs_::path old = fs_::current_path();
  fs_::current_path(dir);
  ScriptedKeyboard keyboard;
  LoadedFile loaded = READREF(*store, 1, "-Tiny", keyboard);
  EXPECT_EQ(loaded.name, "Tiny");
  EXPECT_EQ(store->comp().H0R, 8000.0);
  // A negative slot: the same, into the slot made positive.
  loaded = READREF(*store, -2, "Tiny", keyboard);
  EXPECT_EQ(loaded.slot, 2);
  EXPECT_EQ(store->ICOMP, 2);
  EXPECT_EQ(store->slot[1].S0R, 150.0);
  // "R-" and "r-" are looked up without the hyphen.
  std::ignore = write("R14", tiny_text());
  std::ignore = write("r15", tiny_text());
  EXPECT_EQ(READREF(*store, 1, "R-14", keyboard).name, "R14");
  EXPECT_EQ(READREF(*store, 1, "r-15", keyboard).name, "r15");
  EXPECT_NE(store->comp().H0R, 8000.0);  // derivations done
  fs_::current_path(old);
  EXPECT_EQ(keyboard.used(), 0u);
}

TEST_F(Reader, SlotAboveTwoStops) {
  ScriptedKeyboard keyboard;
  for (int slot : {3, 0, -3}) {
    try {
      READREF(*store, slot, (FIXTURES / "Tiny").string(), keyboard);
      FAIL() << "slot " << slot;
    } catch (const Stop& stop) {
      EXPECT_STREQ(stop.what(), "*** READREF: INDX > NUMBER OF FLUIDS ***");
    }
  }
  EXPECT_EQ(store->slot[0].NTERM, 0);  // nothing was read
}

TEST_F(Reader, MissingFileAsksForAnotherName) {
  ScriptedKeyboard keyboard({(dir / "still missing").string(), (FIXTURES / "Tiny").string()});
  const LoadedFile loaded = READREF(*store, -1, "NoSuchFluid", keyboard);
  EXPECT_EQ(loaded.name, (FIXTURES / "Tiny").string());
  EXPECT_EQ(keyboard.used(), 2u);
  ASSERT_EQ(sink.lines.size(), 4u);
  EXPECT_EQ(sink.lines[0].record, " ERROR:  Fluid specific reference file not found: NoSuchFluid");
  EXPECT_EQ(sink.lines[1].record, " Re-enter reference file name, including path: ");
  EXPECT_EQ(sink.lines[2].record, " ERROR:  Fluid specific reference file not found: " + (dir / "still missing").string());
  EXPECT_EQ(store->comp().FLNAME.trimmed(), "Tiny Fluid");
}

TEST_F(Reader, AFolderIsNotAReferenceFile) {
  fs_::create_directories(dir / "Folder");
  ScriptedKeyboard keyboard({(FIXTURES / "Tiny").string()});
  READREF(*store, -1, (dir / "Folder").string(), keyboard);
  EXPECT_EQ(keyboard.used(), 1u);
}

TEST_F(Reader, ShippedFluidsAreFoundFromAnyFolder) {
  const auto places = installation_places();
  ASSERT_EQ(places.size(), 3u);
  EXPECT_EQ(places.back(), fs_::path(NORVANTE_SOURCE_FLUIDS));
}

TEST_F(Reader, ThreeNumberCriticalRecordGivesScale68) {
  const std::string path = write("Scale", replaced(tiny_text(), "150.0               90\n", "150.0\n"));
  ScriptedKeyboard keyboard;
  READREF(*store, -1, path, keyboard);
  EXPECT_EQ(store->comp().ITSCAL, 68);
  EXPECT_EQ(store->comp().TC, 150.0);
}

TEST_F(Reader, KeywordsMustStandInColumnOneInUpperCase) {
  std::string text = replaced(tiny_text(), "\nPV\n", "\npv\n");
  text = replaced(text, "\nDL\n", "\n DL\n");
  text = replaced(text, "\nDV\n", "\nDV   \n");  // trailing blanks are allowed
  const std::string path = write("Keys", text);
  ScriptedKeyboard keyboard;
  READREF(*store, -1, path, keyboard);
  EXPECT_EQ(store->comp().IPVTYP, 0);
  EXPECT_EQ(store->comp().IDLTYP, 0);
  EXPECT_EQ(store->comp().IDVTYP, 1);
}

TEST_F(Reader, ALaterSectionWinsAndALoadClearsTheTypes) {
  const std::string twice = write("Twice", tiny_text() + "PL\n1\n1\n1.0 -5.0\nPV\n5\n1\n1.0 -7.0\n");
  ScriptedKeyboard keyboard;
  READREF(*store, -1, twice, keyboard);
  EXPECT_EQ(store->comp().IPVTYP, 5);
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

TEST_F(Reader, UnreadableResidualTermIsSkipped) {
  const std::string path = write("Skip", replaced(tiny_text(), "-1.25                   2    1.5    1    -1.0",
                                                  "-1.25                   2    1.5    x    -1.0"));
  store->slot[0].CN[1] = 42.0;
  ScriptedKeyboard keyboard;
  READREF(*store, -1, path, keyboard);
  EXPECT_EQ(store->comp().NTERM, 3);
  EXPECT_EQ(store->comp().CN[1], 42.0);  // kept what it held
  EXPECT_EQ(store->comp().CN[2], 0.01);  // the next term is read
}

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
  text = text.substr(0, text.find("3\n#  Coefficients")) + terms + text.substr(text.find("#-----"));
  const std::string path = write("MH", text);
  ScriptedKeyboard keyboard;
  READREF(*store, -1, path, keyboard);
  EXPECT_EQ(store->MHA10, 0.5);
  EXPECT_EQ(store->MHA11, 0.7);
  EXPECT_EQ(store->MHA12, 0.0);
  EXPECT_EQ(store->MHJ1[1], -2.0);
  EXPECT_EQ(store->MHJ0[2], 3.0);
  EXPECT_EQ(store->MHL1[0], 4.0);
  EXPECT_EQ(store->MHL1[7], 5.0);
  EXPECT_EQ(store->MHGAM, -6.5);  // the later l = 1 term
}

struct BadFile {
  const char* what;
  std::string text;
  const char* message;  // the stop message, or a part of it
};

std::vector<BadFile> bad_files() {
  const std::string tiny = tiny_text();
  auto cut = [&](const char* at) { return tiny.substr(0, tiny.find(at)); };
  auto swap = [&](const char* from, const std::string& to) {
    std::string t = tiny;
    t.replace(t.find(from), std::string(from).size(), to);
    return t;
  };
  std::string binary = "\x7f" "ELF\x02\x01\x01";
  binary += std::string("\0\0\0\xff\xfe\n\x01\x02", 9);
  return {
      {"empty file", "", "is in incompatible format."},
      {"no version mark", swap(",v 3.4", ",v 3.3"), "is in incompatible format."},
      {"binary content", binary, "is in incompatible format."},
      {"binary after the version line", tiny.substr(0, tiny.find('\n') + 1) + binary, "CRITICAL POINT"},
      {"truncated in the fixed records", cut("#  Mol. Wt."), " NEXTREC: Unexpected End of File."},
      {"truncated before the term count", cut("#  Number of Terms"), " NEXTREC: Unexpected End of File."},
      {"truncated after a section keyword", cut("#  Cp0 Equation Type"), " NEXTREC: Unexpected End of File."},
      {"truncated among Cp0 terms", cut(" 1000.0    1.0"), "THE FILE ENDS WITHIN THE CP0 TERMS"},
      {"unreadable critical point", swap("4.0                 150.0", "four                150.0"),
       "CANNOT READ THE CRITICAL POINT FROM THE RECORD \"10.0                   four"},
      {"unreadable range", swap("40.0                   100.0", "40.0                   1O0.0"),
       "CANNOT READ THE RANGE OF VALIDITY"},
      {"unreadable term count", swap("\n3\n#  Coefficients", "\nthree\n#  Coefficients"),
       "CANNOT READ THE NUMBER OF TERMS"},
      {"EOS type 0", swap("1.0                 1\n", "1.0                 0\n"), "EOS TYPE 0"},
      {"EOS type missing", swap("1.0                 1\n", "1.0\n"), "CANNOT READ THE EOS TYPE"},
      {"comment among Cp0 terms", swap(" 0.0       3.5     0.0", "# a comment\n 0.0       3.5     0.0"),
       "CANNOT READ THE CP0 TERMS"},
      {"a 10,000-character record", swap("0.101325               298.15", std::string(10000, '9') + "x"),
       "CANNOT READ THE REFERENCE POINT"},
      {"too many terms", swap("\n3\n#  Coefficients", "\n351\n#  Coefficients"),
       "THE NUMBER OF TERMS IS 351, ABOVE THE LIMIT OF 350"},
      {"too many Cp0 terms", swap("#  Number of Cp0 Terms\n2", "#  Number of Cp0 Terms\n101"),
       "THE NUMBER OF CP0 TERMS IS 101, ABOVE THE LIMIT OF 100"},
      {"too many ancillary terms",
       swap("#  Number of Vapor Pressure Terms\n2", "#  Number of Vapor Pressure Terms\n13"),
       "THE NUMBER OF VAPOR PRESSURE TERMS IS 13, ABOVE THE LIMIT OF 12"},
      {"negative count", swap("#  Number of Liquid Density Terms\n1", "#  Number of Liquid Density Terms\n-1"),
       "THE NUMBER OF LIQUID DENSITY TERMS IS -1"},
      {"too many critical terms",
       swap("1.0                 1\n", "1.0                 3\n").replace(
           tiny.find("it\n1\n") + 3, 1, "13"),
       "THE NUMBER OF CRITICAL REGION TERMS IS 13, ABOVE THE LIMIT OF 12"},
  };
}

TEST_F(Reader, BadFilesStopCleanlyWithOneClearMessage) {
  for (const BadFile& bad : bad_files()) {
    sink.lines.clear();
    const std::string message = stop_message(bad.text);
    EXPECT_NE(message.find(bad.message), std::string::npos) << bad.what << ": " << message;
    const std::string expected = bad.message;
    if (expected.rfind(" NEXTREC", 0) != 0 && expected != "is in incompatible format.") {
      EXPECT_NE(message.find("Bad"), std::string::npos) << bad.what << ": the message names the file";
    }
  }
}

TEST_F(Reader, IncompatibleFormatNamesTheFile) {
  std::ignore = stop_message("just text\n");
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0].record.rfind(" The ASCII reference file for fluid ", 0), 0u);
  // The name is shown with its first 40 characters.
  EXPECT_NE(sink.lines[0].record.find((dir / "Bad").string().substr(0, 40)), std::string::npos);
}

TEST_F(Reader, MartinHouExponentAboveEightIsRefused) {
  std::string text = replaced(tiny_text(), "1.0                 1\n", "1.0                 2\n");
  text = replaced(text, " 1.0E-2,                3,", " 1.0E-2,                9,");
  EXPECT_NE(stop_message(text).find("DELTA EXPONENT 9 OF TERM 3"), std::string::npos);
}

TEST(NextRecord, SkipsBlankAndCommentLinesAndCutsAt80) {
  std::istringstream in("# comment\n\n   \t\n" + std::string(100, 'a') + "\n#x\nlast\n");
  EXPECT_EQ(NEXTREC(in), std::string(80, 'a'));
  EXPECT_EQ(NEXTREC(in), "last");
  EXPECT_THROW(NEXTREC(in), Stop);
}

}  // namespace
}  // namespace norvante
