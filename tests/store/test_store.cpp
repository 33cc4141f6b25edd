// The fluid store and the interface settings: start state, slots, fixed
// texts, constant tables and message routing.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "store/fixed_text.hpp"
#include "store/fluid_store.hpp"
#include "store/settings.hpp"

namespace norvante {
namespace {

// A FixedText keeps its full width: a shorter value is filled with blanks on the right, a longer
// one loses its tail. Comparison ignores trailing blanks only, so "ab" and "ab   " are equal,
// while any other character after the text makes a difference.
TEST(FixedText, PadsCutsAndComparesWithBlanks) {
  FixedText<5> t("ab");
  EXPECT_EQ(t.view(), "ab   ");
  EXPECT_EQ(t.trimmed(), "ab");
  EXPECT_TRUE(t == "ab");
  EXPECT_TRUE(t == "ab   ");
  EXPECT_FALSE(t == "ab  x");
  EXPECT_FALSE(t == "abc");
  // Seven characters go into a width of five, so "fg" is dropped without an error.
  t = "abcdefg";
  EXPECT_EQ(t.view(), "abcde");
  t.clear();
  EXPECT_TRUE(t.blank());
  EXPECT_EQ(t.view(), "     ");
  // A leading blank does not make a text blank; every position has to be one.
  EXPECT_FALSE(FixedText<3>(" a").blank());
}

TEST(FluidStore, StartsAllZeroInBothSlots) {
  auto store = std::make_unique<FluidStore>();
  EXPECT_EQ(store->ICOMP, 0);
  EXPECT_FALSE(store->IDEAL);
  EXPECT_EQ(store->IERR, 0);
  EXPECT_EQ(store->IOUT, 0);
  EXPECT_EQ(store->IERRU, 0);
  EXPECT_FALSE(store->MSGON);
  EXPECT_EQ(store->NCRIT, 0);
  EXPECT_EQ(store->NCMIX, 0);
  EXPECT_EQ(store->IXFORM, 0);
  EXPECT_TRUE(store->REFHDR.blank());
  for (const Component& c : store->slot) {
    EXPECT_TRUE(c.FLNAME.blank());
    EXPECT_TRUE(c.FLFILE.blank());
    EXPECT_EQ(c.TC, 0.0);
    EXPECT_EQ(c.DC, 0.0);
    EXPECT_EQ(c.WM, 0.0);
    EXPECT_EQ(c.IEOS, 0);
    EXPECT_EQ(c.NTERM, 0);
    // The last entry of a table is read here and for CP0B and DVCOEF, so zeroing that stopped
    // short of the end would show.
    EXPECT_EQ(c.CN[MAX_TERMS - 1], 0.0);
    EXPECT_EQ(c.LL[0], 0);
    EXPECT_EQ(c.CP0B[MAX_CP0_TERMS - 1], 0.0);
    EXPECT_EQ(c.IPVTYP, 0);
    EXPECT_EQ(c.DVCOEF[MAX_ANC_TERMS - 1], 0.0);
    EXPECT_EQ(c.IMELT, 0);
    EXPECT_EQ(c.XMOLE, 0.0);
  }
}

TEST(FluidStore, FixedCapacities) {
  const Component c;
  EXPECT_EQ(c.CN.size(), 350u);
  EXPECT_EQ(c.ITAG3.size(), 350u);
  EXPECT_EQ(c.CP0A.size(), 100u);
  EXPECT_EQ(c.PMEXP.size(), 12u);
  auto store = std::make_unique<FluidStore>();
  EXPECT_EQ(store->CRALF.size(), 12u);
  EXPECT_EQ(store->residual_cache.RESC.size(), 16u);
  EXPECT_EQ(store->slot.size(), 2u);
}

// ICOMP counts from 1 while the slot array counts from 0: ICOMP 2 reads slot[1], here 150.7. The
// start value 0 selects slot[0], the same as 1.
TEST(FluidStore, IcompSelectsTheSlot) {
  auto store = std::make_unique<FluidStore>();
  store->slot[0].TC = 126.2;
  store->slot[1].TC = 150.7;
  // Before a load ICOMP is 0: readers see slot 1, which is still zero there.
  EXPECT_EQ(&store->comp(), &store->slot[0]);
  store->ICOMP = 1;
  EXPECT_EQ(store->comp().TC, 126.2);
  store->ICOMP = 2;
  EXPECT_EQ(store->comp().TC, 150.7);
  // ICOMP is still 2 here, so component(1) giving slot[0] shows that it goes by its argument and
  // not by the selection.
  EXPECT_EQ(&store->component(1), &store->slot[0]);
  EXPECT_EQ(&store->component(2), &store->slot[1]);
}

// Each field is first set to something other than its reset value; otherwise a reset that skipped
// it would pass unseen.
TEST(FluidStore, CacheResetsForgetEverything) {
  auto store = std::make_unique<FluidStore>();
  ResidualCache& rc = store->residual_cache;
  rc.DELOLD = 0.5;
  rc.TAUOLD = 1.2;
  rc.ICOMPOLD = 1;
  rc.DERFLG = "1111111111111111";
  rc.reset();
  EXPECT_EQ(rc.DELOLD, 0.0);
  EXPECT_EQ(rc.TAUOLD, 0.0);
  EXPECT_EQ(rc.ICOMPOLD, 0);
  // The flags return to sixteen '0' characters, not to blanks.
  EXPECT_EQ(rc.DERFLG.view(), "0000000000000000");
  IdealCache& ic = store->ideal_cache;
  ic.IGOK = {true, true, true};
  ic.reset();
  // The extra parentheses are needed: the preprocessor does not group by braces, so the commas in
  // the list would split the macro's arguments.
  EXPECT_EQ(ic.IGOK, (std::array<bool, 3>{false, false, false}));
}

// Four messages are sent and three arrive, since the first has no sink to go to and is not kept
// for later. With IOUT at 1 the default echo is ConsoleAndUnit; with IOUT at 0 the same call is
// recorded as ConsoleOnly.
TEST(FluidStore, MessagesEchoToTheUnitOnlyWhileOneIsSet) {
  auto store = std::make_unique<FluidStore>();
  store->message(" dropped: no sink yet");
  RecordingSink sink;
  store->sink = &sink;
  store->IOUT = 1;
  store->message(" *** SATT: FAILED TO CONVERGE ***");
  store->message(" console only", Echo::ConsoleOnly);
  store->IOUT = 0;
  store->message(" unit closed");
  // This must stop the test on failure, because the lines below index the first three records.
  ASSERT_EQ(sink.lines.size(), 3u);
  EXPECT_EQ(sink.lines[0].record, " *** SATT: FAILED TO CONVERGE ***");
  EXPECT_EQ(sink.lines[0].echo, Echo::ConsoleAndUnit);
  EXPECT_EQ(sink.lines[1].echo, Echo::ConsoleOnly);
  EXPECT_EQ(sink.lines[2].echo, Echo::ConsoleOnly);
}

TEST(Settings, FluidListOfTheFluidsMenu) {
  const std::array<std::string_view, 18> menu = {"Air",    "Argon",   "CO",   "D2",       "Ethane",
                                                 "Fluorine", "Helium", "Hydrogen", "Krypton", "Methane",
                                                 "Neon",   "Nitrogen", "Oxygen", "Parahyd", "Xenon",
                                                 "Water",  "CO2",      "Ammonia"};
  for (std::size_t i = 0; i < FLLIST.size(); ++i) {
    if (i < menu.size()) {
      EXPECT_EQ(FLLIST[i], menu[i]);
      EXPECT_LE(FLLIST[i].size(), 8u);
    } else {
      // Entries past the 18 names must be empty; the failure text gives the position counted from
      // 1.
      EXPECT_TRUE(FLLIST[i].empty()) << i + 1;
    }
  }
}

TEST(Settings, UnitTablesOfTheCustomMenu) {
  // Entries per group as the custom menu lists them.
  const std::array<int, UNTAB_GROUPS> counts = {5, 6, 4, 4, 5, 5, 3, 6, 5, 3, 4, 4, 5};
  for (int g = 0; g < UNTAB_GROUPS; ++g) {
    int n = 0;
    for (std::string_view name : UNTAB[g]) {
      // Unused places in a group are empty strings, so the group's size is the number of names
      // that are not empty.
      if (!name.empty()) ++n;
      EXPECT_LE(name.size(), 10u);
    }
    EXPECT_EQ(n, counts[g]) << "group " << g + 1;
  }
  // Each of these three is the last entry of its group: index 4 of 5, 3 of 4 and 4 of 5.
  EXPECT_EQ(UNTAB[0][4], "T/Tc");
  EXPECT_EQ(UNTAB[11][3], "(Dc/D)2");
  EXPECT_EQ(UNTAB[12][4], "atm gage");
  EXPECT_EQ(UMTITL[8], "THERMAL CONDUCTIVITIY MENU");
  for (std::string_view title : UMTITL) EXPECT_LE(title.size(), 32u);
}

// The accessors take numbers from 1 and map n to index n - 1, so idisp(31) is IDISP[30]. Both
// neighbours of the valid range, 0 and 32, must throw rather than reach outside the array.
TEST(Settings, NumberedAccessorsAndCapacities) {
  Settings s;
  s.idisp(1) = 1;
  s.idisp(31) = 1;
  EXPECT_EQ(s.IDISP[0], 1);
  EXPECT_EQ(s.IDISP[30], 1);
  EXPECT_THROW(s.idisp(32), std::out_of_range);
  EXPECT_THROW(s.idisp(0), std::out_of_range);
  s.uname(12) = "dyne/cm";
  EXPECT_EQ(s.UNAME[11].trimmed(), "dyne/cm");
  s.hist(10) = "newest";
  EXPECT_EQ(s.HIST[9].trimmed(), "newest");
  // All 31 variables shown: 10 + 31 * 10 characters fit a pad line.
  EXPECT_GE(LineText::size(), 10u + 31u * 10u);
  EXPECT_TRUE(s.IUNITS.blank());
  EXPECT_TRUE(s.OUTFIL.blank());
}

}  // namespace
}  // namespace norvante
