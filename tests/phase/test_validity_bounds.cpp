// The boundary points that a load derives from the four range numbers of a
// reference file (DMAX, PMAX, TMAX, TMIN).
//
// Shipped fluids: the saturation state at TMIN against the published
// saturation state at the lowest temperature (tests/data/bounds_tmin.tsv);
// the corners (TMAX, PMAX), (PMAX, DMAX) and the melting corner through the
// forward property functions and the melting-pressure equation.  Fixture
// files (tests/fixtures/fluids/) derived from the nitrogen and air files
// cover a gas-only range, a range above the critical temperature, a file
// without melting line and the bubble and dew states of air.  One store
// loading the eighteen fluids in turn must end each load as a fresh store
// does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "eos/properties.hpp"
#include "fluid/reference_file.hpp"
#include "phase/ancillary.hpp"
#include "phase/saturation.hpp"
#include "phase/saturation_inverse.hpp"
#include "store/fluid_store.hpp"
#include "store/line_source.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "support/files.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

using testing_support::SHIPPED;

// One row of a tab-separated table of tests/data: "fluid" as text, the
// other columns as numbers.  Lines starting with "#" are comments.
using testing_support::Row;

using testing_support::read_table;

Row row_of(const std::vector<Row>& rows, const std::string& fluid,
                  const std::function<bool(const Row&)>& pick = [](const Row&) { return true; }) {
  for (const Row& r : rows)
    if (r.fluid == fluid && pick(r)) return r;
  throw std::runtime_error("no row for " + fluid);
}

using testing_support::NoKeyboard;

std::string fixture(const std::string& name) { return std::string(NORVANTE_TEST_FIXTURES) + "/fluids/" + name; }

struct Loaded {
  RecordingSink sink;
  std::unique_ptr<FluidStore> fs = std::make_unique<FluidStore>();
  explicit Loaded(const std::string& file, bool messages = false) {
    fs->sink = &sink;
    fs->MSGON = messages;
    fs->IOUT = 1;
    NoKeyboard keyboard;
    READREF(*fs, 1, file, keyboard);
  }
  Component& c() { return fs->comp(); }
};

std::string sci(double x) {
  std::ostringstream out;
  out << std::setprecision(3) << std::scientific << x;
  return out.str();
}

double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

// Relative error of the density D as the density at pressure P: the
// pressure imbalance turned into density through (dP/dD)_T.
double density_lag(FluidStore& fs, double T, double D, double P) {
  return (PFNDA(fs, T, D) - P) / (D * DPDD1(fs, T, D));
}

bool has_melting_section(const std::string& menu) {
  std::ifstream in(std::string(NORVANTE_SOURCE_FLUIDS) + "/" + menu);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("PM", 0) == 0) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Shipped fluids

class ShippedBounds : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_NO_THROW(loaded = std::make_unique<Loaded>(GetParam())); }
  std::unique_ptr<Loaded> loaded;
};

// The liquid side, the pressures and the vapour enthalpy agree to 1e-6.  The
// vapour density and entropy are sensitive to the pressure at which the
// density stands, and the published vapour densities carry a pressure
// imbalance of their own (P(T, DV) differs from their P by up to 7.5e-6 of
// P, oxygen); that imbalance, and ours, turned into density through
// (dP/dD)_T and into entropy through (dS/d ln D)_T = -1000 (dP/dT)_D / D,
// widen those two.
TEST_P(ShippedBounds, SaturationAtTminIsThePublishedState) {
  FluidStore& fs = *loaded->fs;
  const Component& c = loaded->c();
  const Row ref = row_of(read_table("bounds_tmin.tsv"), GetParam());
  // The data give some triple-point temperatures with binary noise in the
  // last place (53.48110000000001 K); the files carry the published 53.4811.
  ASSERT_NEAR(c.TMIN, ref["T_K"], 4e-16 * ref["T_K"]);
  const double T = c.TMIN;

  EXPECT_LE(rel(c.DLTMIN, ref["DL_mol_dm3"]), 1e-6) << c.DLTMIN;
  // Air's published states come from another pseudo-pure saturation model
  // (liquid at its triple-point pressure, 38 J/mol off in HL); its bubble and
  // dew states are compared with the saturation tables in AirBubbleAndDew.
  if (std::string(GetParam()) == "Air") return;

  EXPECT_LE(rel(c.PLTMIN, ref["Pliq_MPa"]), 1e-6) << c.PLTMIN;
  EXPECT_LE(rel(c.PVTMIN, ref["Pvap_MPa"]), 1e-6) << c.PVTMIN;
  EXPECT_LE(std::fabs(c.HLTMIN - ref["HL"]), 1e-6 * std::fabs(ref["HL"]) + 1e-6) << c.HLTMIN;
  EXPECT_LE(std::fabs(c.SLTMIN - ref["SL"]), 1e-6 * std::fabs(ref["SL"]) + 1e-6) << c.SLTMIN;
  EXPECT_LE(std::fabs(c.HVTMIN - ref["HV"]), 1e-6 * std::fabs(ref["HV"])) << c.HVTMIN;

  const double lag = std::fabs(density_lag(fs, T, c.DVTMIN, c.PVTMIN)) +
                     std::fabs(density_lag(fs, T, ref["DV_mol_dm3"], ref["Pvap_MPa"]));
  EXPECT_LE(std::fabs(std::log(c.DVTMIN / ref["DV_mol_dm3"])), 1e-6 + lag) << c.DVTMIN;
  const double dS_dlnD = 1000.0 * DPDT(fs, T, c.DVTMIN) / c.DVTMIN;
  EXPECT_LE(std::fabs(c.SVTMIN - ref["SV"]), 1e-6 * ref["SV"] + dS_dlnD * lag) << c.SVTMIN;
  RecordProperty("vapour_density_lag", sci(lag));
}

// The states at TMIN satisfy the equation of state: each density gives its
// pressure to the tolerance of the Newton density solver (5e-10 of P, or a
// density step of 5e-10 of D, through (dP/dD)_T); with the equal-Gibbs
// correction (MAXFLG > 0) the Gibbs energies differ by at most the last
// pressure step of the loop (5e-8 MPa) times VL - VV.
TEST_P(ShippedBounds, SaturationAtTminLiesOnTheEquationOfState) {
  FluidStore& fs = *loaded->fs;
  const Component& c = loaded->c();
  const double T = c.TMIN;
  const auto solver = [&](double D, double P) { return 5e-10 * P + 5e-10 * D * DPDD1(fs, T, D); };
  EXPECT_LE(std::fabs(PFNDA(fs, T, c.DLTMIN) - c.PLTMIN), solver(c.DLTMIN, c.PLTMIN));
  EXPECT_LE(std::fabs(PFNDA(fs, T, c.DVTMIN) - c.PVTMIN), solver(c.DVTMIN, c.PVTMIN));
  if (c.MAXFLG > 0) {
    const double dV = 1000.0 / c.DVTMIN - 1000.0 / c.DLTMIN;  // cm3/mol
    EXPECT_LE(std::fabs(GFNDA(fs, T, c.DLTMIN) - GFNDA(fs, T, c.DVTMIN)), 5e-8 * dV);
  } else {
    EXPECT_NE(c.PLTMIN, c.PVTMIN);  // air: bubble and dew pressures
  }
}

TEST_P(ShippedBounds, CornerAtTmaxAndPmax) {
  FluidStore& fs = *loaded->fs;
  const Component& c = loaded->c();
  ASSERT_GT(c.DTPMAX, 0.0);
  if (c.DTPMAX == c.DMAX) {
    EXPECT_EQ(c.PMAX, PFNDA(fs, c.TMAX, c.DMAX));
  } else {
    EXPECT_LE(rel(PFNDA(fs, c.TMAX, c.DTPMAX), c.PMAX), 1e-9) << c.DTPMAX;
  }
}

// The melting corner: the state on the melting line at PMAX (or at DMAX),
// as the liquid of the equation of state there.  The pressure round trip
// allows the density solver (5e-10 of P) and, where TMLT came from the
// density, 5e-10 of D through (dP/dD)_T.
TEST_P(ShippedBounds, MeltingCornerLiesOnTheMeltingLine) {
  FluidStore& fs = *loaded->fs;
  const Component& c = loaded->c();
  EXPECT_EQ(c.IMELT, has_melting_section(GetParam()) ? 1 : 0);
  if (c.IMELT == 0) {
    // No denser than the densest saturated liquid, which for most fluids
    // is the liquid at TMIN (water's lies near 277 K).
    double densest = c.DLTMIN;
    for (int i = 1; i <= 400; ++i) {
      const SatTState s = SATT(fs, 0, c.TMIN + i * (0.99 * c.TC - c.TMIN) / 400);
      densest = std::max(densest, s.DL);
    }
    EXPECT_LE(c.DMAX, densest * (1 + 1e-9));
    EXPECT_EQ(c.TMLT, c.TMIN);
    EXPECT_EQ(c.DMLT, c.DLTMIN);
    return;
  }
  EXPECT_TRUE(c.PMLT == c.PMAX || c.DMLT == c.DMAX) << c.PMLT << " " << c.DMLT;
  EXPECT_LE(c.DMAX, c.DMLT);
  double Pmelt = 0;
  P2PEQ(fs, 3, c.TMLT, Pmelt);
  EXPECT_LE(rel(Pmelt, c.PMLT), 1e-9) << c.TMLT;
  const double tol = 5e-10 * c.PMLT + 5e-10 * c.DMLT * DPDD1(fs, c.TMLT, c.DMLT);
  EXPECT_LE(std::fabs(PFNDA(fs, c.TMLT, c.DMLT) - c.PMLT), tol);
  EXPECT_GT(c.TMLT, c.TTRP);
  EXPECT_LE(c.TMLT, c.TMAX);
}

TEST_P(ShippedBounds, LowPressureLimitAndStateAtPmaxAndDmax) {
  FluidStore& fs = *loaded->fs;
  const Component& c = loaded->c();
  EXPECT_EQ(c.PMIN, std::min(1e-6, c.PLTMIN));
  EXPECT_LE(c.PMIN, c.PLTMIN);
  EXPECT_DOUBLE_EQ(c.DMINTX, c.PMIN / (c.R * c.TMAX));
  EXPECT_DOUBLE_EQ(c.DMINTN, c.PMIN / (c.R * c.TMIN));
  EXPECT_EQ(c.TSATUP, c.TMIN);  // no shipped DMAX lies below the liquid at TMIN
  if (c.TPDMAX != 0.0) {
    EXPECT_LE(rel(PFNDA(fs, c.TPDMAX, c.DMAX), c.PMAX), 1e-9) << c.TPDMAX;
    EXPECT_GE(c.TPDMAX, c.TMIN);
    EXPECT_LE(c.TPDMAX, c.TMAX);
  } else {
    // No temperature of the range gives PMAX at DMAX: even TMAX stays below.
    EXPECT_LT(PFNDA(fs, c.TMAX, c.DMAX), c.PMAX);
  }
}

INSTANTIATE_TEST_SUITE_P(AllShipped, ShippedBounds, ::testing::ValuesIn(SHIPPED),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Without a melting line (nitrogen with its PM section taken out) the
// TMLT..TPDMAX search finds no state, which is not a failure worth a
// message at every load.
TEST(ValidityBounds, LoadWithoutMeltingLineIsQuietAndRestoresMessages) {
  Loaded x(fixture("N2NoMelt"), /*messages=*/true);
  EXPECT_EQ(x.c().TPDMAX, 0.0);
  EXPECT_TRUE(x.fs->MSGON);
  for (const auto& line : x.sink.lines) EXPECT_EQ(line.record.find("TOFDP"), std::string::npos) << line.record;
}

// ---------------------------------------------------------------------------
// Fixture files

TEST(ValidityBoundsFixture, AirBubbleAndDewAtTmin) {
  Loaded air(fixture("AirTlow59751"));
  const Component& c = air.c();
  const Row ref = row_of(read_table("bounds_satT.tsv"), "Air", [&](const Row& r) { return r["T_K"] == c.TMIN; });
  EXPECT_LE(rel(c.PLTMIN, ref["Pbubble_MPa"]), 1e-9);
  EXPECT_LE(rel(c.PVTMIN, ref["Pdew_MPa"]), 1e-9);
  EXPECT_LE(rel(c.DLTMIN, ref["DL_mol_dm3"]), 1e-9);
  EXPECT_LE(rel(c.DVTMIN, ref["DV_mol_dm3"]), 1e-9);
  EXPECT_LE(std::fabs(c.HLTMIN - ref["HL"]), 1e-6);
  EXPECT_LE(std::fabs(c.HVTMIN - ref["HV"]), 1e-6);
  EXPECT_LE(std::fabs(c.SLTMIN - ref["SL"]), 1e-8);
  EXPECT_LE(std::fabs(c.SVTMIN - ref["SV"]), 1e-8);
}

struct GasOnlyCase {
  const char* file;
  bool pmax_above_psat;  // PMAX of the file above the vapour pressure at TMAX
};

void PrintTo(const GasOnlyCase& c, std::ostream* os) { *os << c.file; }

class GasOnlyRange : public ::testing::TestWithParam<GasOnlyCase> {};

// Both fixtures end at TMAX = 119.8871 K, a row of the saturation table, with
// DMAX 8 mol/dm3 in the file (DC 11.18).  The densities that bound the range
// are the saturated vapour at TMAX (satT) and at PMAX (satP, for the file
// whose PMAX lies below the vapour pressure).
TEST_P(GasOnlyRange, EndsAtTheSaturatedVapour) {
  Loaded n2(fixture(GetParam().file));
  const Component& c = n2.c();
  const Row atT = row_of(read_table("bounds_satT.tsv"), "Nitrogen", [&](const Row& r) { return r["T_K"] == c.TMAX; });
  EXPECT_EQ(c.MAXFLG, -1.0);
  EXPECT_LE(c.DMAX, atT["DV_mol_dm3"] * (1 + 1e-4));
  EXPECT_GT(c.DMAX, 0.0);
  // A range without liquid keeps the ancillary vapour pressure (MAXFLG -1:
  // there is no liquid to equal the Gibbs energy with), so its boundary is
  // the saturated vapour on that pressure, within the ancillary's 1e-5 of
  // the equation's own saturation state.
  if (GetParam().pmax_above_psat) {
    // PMAX comes down to the vapour pressure at TMAX, DMAX to its vapour.
    EXPECT_LE(rel(c.PMAX, atT["Pdew_MPa"]), 1e-4) << c.PMAX;
    EXPECT_LE(rel(c.DMAX, atT["DV_mol_dm3"]), 1e-4) << c.DMAX;
  } else {
    const Row atP =
        row_of(read_table("bounds_satP.tsv"), "Nitrogen", [&](const Row& r) { return r["P_MPa"] == c.PMAX; });
    EXPECT_LE(rel(c.DMAX, atP["DV_mol_dm3"]), 1e-4) << c.DMAX;
  }
}

INSTANTIATE_TEST_SUITE_P(Nitrogen, GasOnlyRange,
                         ::testing::Values(GasOnlyCase{"N2GasOnly", false}, GasOnlyCase{"N2GasOnlyHighP", true}),
                         [](const ::testing::TestParamInfo<GasOnlyCase>& info) { return std::string(info.param.file); });

// TMIN = 164.0496 K above TC and PMAX = 95 MPa, a row of the (P, T) table:
// the "saturation" at TMIN is that single state.
TEST(ValidityBoundsFixture, TminAboveTcTakesTheStateAtTminAndPmax) {
  Loaded n2(fixture("N2AboveTc"));
  const Component& c = n2.c();
  const Row ref = row_of(read_table("bounds_pt.tsv"), "Nitrogen",
                          [&](const Row& r) { return r["T_K"] == c.TMIN && r["P_MPa"] == 95.0; });
  EXPECT_EQ(c.PLTMIN, 95.0);
  EXPECT_EQ(c.PVTMIN, 95.0);
  EXPECT_EQ(c.PMAX, 95.0);
  EXPECT_EQ(c.DLTMIN, c.DVTMIN);
  EXPECT_LE(rel(c.DLTMIN, ref["D_mol_dm3"]), 1e-9) << c.DLTMIN;
  EXPECT_EQ(c.HLTMIN, c.HVTMIN);
  EXPECT_EQ(c.SLTMIN, c.SVTMIN);
}

TEST(ValidityBoundsFixture, FileWithoutMeltingLine) {
  Loaded n2(fixture("N2NoMelt"));
  const Component& c = n2.c();
  const Row ref = row_of(read_table("bounds_tmin.tsv"), "Nitrogen");
  EXPECT_EQ(c.IMELT, 0);
  EXPECT_LE(rel(c.DLTMIN, ref["DL_mol_dm3"]), 1e-6);
  EXPECT_LE(c.DMAX, c.DLTMIN);
  EXPECT_EQ(c.TMLT, c.TMIN);
  EXPECT_EQ(c.PMLT, c.PLTMIN);
}

// Water has no melting line, and its saturated liquid expands on cooling
// below about 277 K: the liquid at TMIN is not the densest.  The range ends
// at the densest saturated liquid, so that every saturated liquid from TMIN
// up lies inside the equation and takes its caloric values from it, not from
// Clausius-Clapeyron on the ancillary vapour pressure (which put the liquid
// enthalpy at 275 K 9.8 J/mol above the published 139.79 J/mol).  The
// published value: the saturation check table of the formulation
// (water_iapws95_saturation.tsv, kJ/kg).
// The shipped water file without its melting section: a fluid whose
// saturated liquid is densest above TMIN and that has no melting line.
std::string water_without_melting_line(const std::filesystem::path& folder) {
  std::istringstream in(testing_support::slurp(std::string(NORVANTE_TEST_DATA) + "/../../data/fluids/Water"));
  std::string text, line;
  bool skipping = false;
  while (std::getline(in, line)) {
    if (line == "PM") skipping = true;
    else if (skipping && line.rfind("#---", 0) == 0) skipping = false;
    if (!skipping) text += line + "\n";
  }
  const std::filesystem::path file = folder / "WaterNoMelting";
  testing_support::put(file, text);
  return file.string();
}

TEST(ValidityBounds, WaterRangeHoldsItsDensestSaturatedLiquid) {
  testing_support::FreshFolder folder("no_melting_water");
  Loaded water(water_without_melting_line(folder.path()));
  FluidStore& fs = *water.fs;
  const Component& c = water.c();
  ASSERT_GT(c.TC, 0);
  EXPECT_EQ(c.IMELT, 0);
  EXPECT_GT(c.DMAX, c.DLTMIN * (1 + 1e-5));
  double densest = 0;
  for (double T = c.TMIN + 0.01; T < 290; T += 0.01) {
    SCOPED_TRACE("T = " + std::to_string(T));
    const SatTState s = SATT(fs, 0, T);
    ASSERT_EQ(fs.IERR, 0);
    densest = std::max(densest, s.DL);
    EXPECT_LE(s.DL, c.DMAX * (1 + 5e-10));
    EXPECT_NEAR(fs.HSATL, HFNDA(fs, T, s.DL), 1e-9);
    EXPECT_NEAR(fs.SSATL, SFNDA(fs, T, s.DL), 1e-12);
  }
  // DMAX is that liquid, not some bound above it.
  EXPECT_LE(rel(c.DMAX, densest), 1e-9);
  const double M = c.WM;  // g/mol: kJ/kg times M is J/mol
  const Row check = row_of(read_table("water_iapws95_saturation.tsv"), "275");
  SATT(fs, 0, 275.0);
  EXPECT_NEAR(fs.HSATL, check["hL"] * M, 2e-8 * check["hL"] * M);
  EXPECT_NEAR(fs.SSATL, check["sL"] * M, 2e-8 * check["sL"] * M);
}

// ---------------------------------------------------------------------------
// One store, eighteen loads

struct BoundaryField {
  const char* name;
  double Component::*field;
};

const BoundaryField FIELDS[] = {
    {"DMAX", &Component::DMAX},     {"PMAX", &Component::PMAX},     {"PMIN", &Component::PMIN},
    {"MAXFLG", &Component::MAXFLG}, {"H0R", &Component::H0R},       {"S0R", &Component::S0R},
    {"TMLT", &Component::TMLT},     {"PMLT", &Component::PMLT},     {"DMLT", &Component::DMLT},
    {"HMLT", &Component::HMLT},     {"SMLT", &Component::SMLT},     {"PMLTMN", &Component::PMLTMN},
    {"DMLTMN", &Component::DMLTMN}, {"TSATUP", &Component::TSATUP}, {"PSATUP", &Component::PSATUP},
    {"HSATUP", &Component::HSATUP}, {"SSATUP", &Component::SSATUP}, {"TPDMAX", &Component::TPDMAX},
    {"HPDMAX", &Component::HPDMAX}, {"SPDMAX", &Component::SPDMAX}, {"DTPMAX", &Component::DTPMAX},
    {"DMINTX", &Component::DMINTX}, {"DMINTN", &Component::DMINTN}, {"HTPMAX", &Component::HTPMAX},
    {"STPMAX", &Component::STPMAX}, {"HLMIN", &Component::HLMIN},   {"SLMIN", &Component::SLMIN},
    {"HTXPMN", &Component::HTXPMN}, {"STXPMN", &Component::STXPMN}, {"DLTMIN", &Component::DLTMIN},
    {"DVTMIN", &Component::DVTMIN}, {"PVTMIN", &Component::PVTMIN}, {"PLTMIN", &Component::PLTMIN},
    {"SLTMIN", &Component::SLTMIN}, {"SVTMIN", &Component::SVTMIN}, {"HLTMIN", &Component::HLTMIN},
    {"HVTMIN", &Component::HVTMIN},
};

size_t count_working(const RecordingSink& sink, size_t from) {
  size_t n = 0;
  for (size_t i = from; i < sink.lines.size(); ++i) n += sink.lines[i].record == " Working ...";
  return n;
}

// Loads the eighteen fluids one after another into one store; after each
// load every boundary field, a few properties and the enthalpy maximum of
// SATH equal those of a fresh store.  Prints the boundary table.
TEST(ValidityBounds, SuccessiveLoadsLeaveNothingOfTheFluidBefore) {
  RecordingSink sink;
  auto shared = std::make_unique<FluidStore>();
  shared->sink = &sink;
  shared->MSGON = true;
  shared->IOUT = 1;
  NoKeyboard keyboard;
  std::printf("%-9s %8s %6s %6s %9s %9s %12s %12s %12s %9s %9s %9s %9s %9s %9s %5s %6s\n", "fluid", "TMIN", "TMAX",
              "PMAX", "DMAX", "DLTMIN", "DVTMIN", "PLTMIN", "PVTMIN", "DTPMAX", "TMLT", "PMLT", "DMLT", "TSATUP",
              "TPDMAX", "IMELT", "MAXFLG");
  for (const char* name : SHIPPED) {
    SCOPED_TRACE(name);
    ASSERT_NO_THROW(READREF(*shared, 1, name, keyboard));
    Loaded fresh(name, true);
    const Component &a = shared->comp(), &b = fresh.c();
    for (const BoundaryField& f : FIELDS) EXPECT_EQ(a.*f.field, b.*f.field) << f.name;
    EXPECT_EQ(a.IMELT, b.IMELT);
    const double T = 0.5 * (a.TMIN + a.TC), D = 0.5 * a.DC;
    EXPECT_EQ(PFNDA(*shared, T, D), PFNDA(*fresh.fs, T, D));
    EXPECT_EQ(HFNDA(*shared, T, D), HFNDA(*fresh.fs, T, D));
    EXPECT_EQ(SFNDA(*shared, a.TMAX, a.DTPMAX), SFNDA(*fresh.fs, b.TMAX, b.DTPMAX));
    EXPECT_EQ(CPFNDA(*shared, T, D), CPFNDA(*fresh.fs, T, D));

    // The enthalpy maximum is kept per fluid: recomputed after each load.
    const size_t before = sink.lines.size();
    const double H = 0.5 * (a.HLTMIN + a.HVTMIN);
    const SatHResult ours = SATH(*shared, 0, H);
    const SatHResult theirs = SATH(*fresh.fs, 0, H);
    EXPECT_EQ(count_working(sink, before), 1u);
    EXPECT_EQ(shared->HVMAX, fresh.fs->HVMAX);
    EXPECT_EQ(shared->THMAX, fresh.fs->THMAX);
    EXPECT_EQ(ours.T1, theirs.T1);

    std::printf("%-9s %8.4f %6.0f %6.0f %9.5f %9.5f %12.6e %12.6e %12.6e %9.5f %9.4f %9.4g %9.5f %9.4f %9.4f %5d %6.2g\n",
                name, a.TMIN, a.TMAX, a.PMAX, a.DMAX, a.DLTMIN, a.DVTMIN, a.PLTMIN, a.PVTMIN, a.DTPMAX, a.TMLT,
                a.PMLT, a.DMLT, a.TSATUP, a.TPDMAX, a.IMELT, a.MAXFLG);
  }
}

}  // namespace
}  // namespace norvante
