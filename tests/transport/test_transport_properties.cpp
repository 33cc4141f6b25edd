// Viscosity and thermal conductivity: the common correlation of air,
// nitrogen, argon and oxygen against the published formula evaluated here
// from the published coefficient table; its zero-density, argon and
// critical-cut-off limits; the ammonia conductivity; fluids without a
// correlation; and plausibility against the more recent correlations of
// these fluids (tests/data/transport_state.tsv).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fluid/reference_file.hpp"
#include "store/fluid_store.hpp"
#include "store/line_source.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "transport/transport_catalog.hpp"
#include "transport/transport_properties.hpp"

namespace norvante {
namespace {

// ---------------------------------------------------------------------------
// The published correlation, written out from its coefficient table.  Every
// coefficient is the single-precision rounding of the published decimal (a
// float literal); the ones published as exact are double literals.

// Columns in the order of the published table.
enum Fluid { AIR, NITROGEN, ARGON, OXYGEN };
const char* const NAME[] = {"Air", "Nitrogen", "Argon", "Oxygen"};
const Fluid ALL[] = {AIR, NITROGEN, ARGON, OXYGEN};

//                  Air             Nitrogen        Argon           Oxygen
const double DCX[] = {11.5225f,      11.21f,         13.850428f,     13.629998f};
const double TCX[] = {132.51f,       126.2f,         150.95093f,     154.58101f};
const double RX[] = {8.314471f,      8.314112f,      8.31434f,       8.31434f};
const double WMX[] = {28.9585f,      28.0134f,       39.948f,        31.9988f};
const double G1[] = {-11.020753f,    -9.4459f,       -10.010994f,    -13.008332f};
const double G2[] = {272.25116f,     44.5137f,       40.13607f,      515.18866f};
const double G3[] = {11.9160595f,    11.009686f,     11.616087f,     13.3381605f};
const double G4[] = {-2057.7156f,    -466.32486f,    -413.04095f,    -4505.537f};
const double G5[] = {0.09305798f,    0.112546474f,   0.04261474f,    0.0055410075f};
const double G6[] = {-2.2111895f,    -0.6100956f,    8.210125f,      11.756318f};
const double G7[] = {1213.4006f,     589.43854f,     241.28734f,     1589.5005f};
const double SIG[] = {0.36057f,      0.36502495f,    0.3332f,        0.33841f};
const double EPSK[] = {100.0,        100.01654f,     141.5f,         123.5f};
const double C1[] = {0.9299691f,     1.18325f,       0.757894f,      0.8141929f};
const double C2[] = {0.044124637f,   0.0290297f,     0.0612624f,     0.11289844f};
const double C3[] = {0.0007922972f,  0.000853486f,   -0.00205353f,   -0.007064661f};
const double C4[] = {5.1656945e-05f, 8.50205e-05f,   7.45621e-05f,   0.00028929298f};
const double C5[] = {0.0f,           0.0f,           0.0f,           -3.053734e-06f};
const double F1[] = {1.326116f,      1.3115307f,     0.0f,           1.05708798993};
const double F2[] = {-0.30744743f,   -0.36391142f,   0.0f,           0.005633634f};
const double L1[] = {0.0892201f,     0.0835308f,     0.111573f,      0.2192f};
const double L2[] = {-131.0,         -125.0,         -149.0,         -145.55f};
const double L3[] = {0.00439672f,    0.00223744f,    0.000405959f,   0.00734512f};
const double L4[] = {-1.50578e-05f,  -8.23063e-06f,  -1.28054e-05f,  -2.8295e-05f};
const double L5[] = {0.0f,           0.0f,           -0.000991898f,  -0.00071599f};
const double W1[] = {0.18321f,       0.20798f,       -0.1523f,       0.13804f};
const double W2[] = {0.18321f,       0.20798f,       0.16494f,       0.13804f};
const double W3[] = {0.0f,           0.0f,           0.0f,           1.298e-06f};
const double TCUT[] = {265.0,        265.0,          265.0,          307.0};
const double CP1[] = {3.4908f,       3.5f,           2.5f,           3.5f};
const double CP2[] = {0.80988467f,   1.0367187f,     0.0f,           1.0445312f};
const double TH1[] = {3374.0,        3374.0,         0.0,            2256.0};
const double CP3[] = {0.21893375f,   0.0f,           0.0f,           0.0f};
const double TH2[] = {2256.0,        0.0,            0.0,            0.0};

// The pieces of the correlation at one state.
struct Pieces {
  double ETA0 = 0;  // dilute-gas viscosity, mPa s
  double ETA = 0;   // viscosity, Pa s
  double LT = 0, LI = 0, LR = 0, LC = 0;  // conductivity parts, mW/(m K)
  double conductivity() const { return LT + LI + LR + LC; }
  double background() const { return LT + LI + LR; }
};

Pieces published(Fluid k, double T, double D) {
  Pieces p;
  const double Tstar = T / EPSK[k];
  const double OM = 1.16145 / std::pow(Tstar, 0.14874) + 0.52487 * std::exp(-0.7732 * Tstar) +
                    2.16178 * std::exp(-2.43787 * Tstar);
  p.ETA0 = 2.669167e-05 * std::sqrt(WMX[k] * T) / (std::pow(SIG[k], 2) * OM);

  const double X = G1[k] + G2[k] / T + (G3[k] + G4[k] / std::pow(T, 1.5)) * std::pow(D, 0.1) +
                   (G5[k] + G6[k] / T + G7[k] / std::pow(T, 2)) * std::pow(D, 0.5) * (D / DCX[k] - 1);
  const double X0 = G1[k] + G2[k] / T;
  p.ETA = ((std::exp(X) - std::exp(X0)) / 10000 + p.ETA0) / 1000;

  double CP = CP1[k];
  if (CP2[k] != 0) {
    const double u = TH1[k] / T;
    CP += CP2[k] * u * u * std::exp(u) / std::pow(std::exp(u) - 1, 2);
  }
  if (CP3[k] != 0) {
    const double u = TH2[k] / T;
    CP += CP3[k] * u * u * std::exp(u) / std::pow(std::exp(u) - 1, 2);
  }
  CP = 8.31434 * CP;

  const double F = F1[k] + F2[k] / (T / TCX[k]);
  p.LT = 15000 * RX[k] * p.ETA0 / (4 * WMX[k]);
  p.LI = 1000 * F * (CP - 2.5 * RX[k]) * p.ETA0 / WMX[k];
  p.LR = C1[k] * D + C2[k] * std::pow(D, 2) + C3[k] * std::pow(D, 3) + C4[k] * std::pow(D, 4) +
         C5[k] * std::pow(D, 5);

  const double TP = std::abs(T - TCX[k]) + TCX[k];
  if (TP < TCUT[k]) {
    double A = L1[k] / (TP + L2[k]) + L3[k] + L4[k] * TP;
    if (A < 0) A = 0;
    const double DS = DCX[k] + L5[k] * std::pow(TP - TCX[k], 1.5);
    const double W = D < DS ? W1[k] * (D - DS) + W3[k] * std::pow(D - DS, 5) : W2[k] * (D - DS);
    p.LC = 1000 * A * std::exp(-W * W);
  }
  return p;
}

// A store with only the fluid name (and molar mass) set, and a recording sink.
struct NamedFluid {
  explicit NamedFluid(const std::string& name, double WM = 0) {
    fs.ICOMP = 1;
    fs.comp().FLNAME = name;
    fs.comp().WM = WM;
    fs.sink = &sink;
  }
  NamedFluid(const NamedFluid&) = delete;
  NamedFluid& operator=(const NamedFluid&) = delete;
  FluidStore fs;
  RecordingSink sink;
};

constexpr double REL = 1e-12;  // same formula, same coefficient roundings

// ---------------------------------------------------------------------------
// The correlation at dilute, liquid, near-critical and dense supercritical
// states of each fluid.

struct State {
  Fluid k;
  double T, D;
  const char* what;
};

const State STATES[] = {
    {AIR, 300.0, 0.04, "dilute gas"},
    {AIR, 80.0, 30.0, "liquid"},
    {AIR, 134.0, 11.0, "near critical, above TCX"},
    {AIR, 130.0, 9.0, "near critical, below TCX"},
    {AIR, 500.0, 20.0, "dense supercritical"},
    {NITROGEN, 300.0, 0.04, "dilute gas"},
    {NITROGEN, 77.0, 28.8, "liquid"},
    {NITROGEN, 127.0, 11.21, "near critical, at DCX"},
    {NITROGEN, 122.0, 14.0, "near critical, below TCX"},
    {NITROGEN, 200.0, 25.0, "dense supercritical"},
    {ARGON, 300.0, 0.04, "dilute gas"},
    {ARGON, 90.0, 34.5, "liquid"},
    {ARGON, 152.0, 13.0, "near critical, above TCX"},
    {ARGON, 148.0, 10.0, "near critical, below TCX, below DS"},
    {ARGON, 250.0, 13.85, "enhancement amplitude clipped to 0"},
    {OXYGEN, 300.0, 0.04, "dilute gas"},
    {OXYGEN, 90.0, 35.6, "liquid"},
    {OXYGEN, 156.0, 13.0, "near critical, below DS (fifth-power width)"},
    {OXYGEN, 153.0, 16.0, "near critical, below TCX, above DS"},
    {OXYGEN, 290.0, 6.0, "critical term up to 307 K"},
};

TEST(AirTransport, MatchesPublishedFormulaAtEachState) {
  for (const State& s : STATES) {
    SCOPED_TRACE(std::string(NAME[s.k]) + " " + s.what + ", T = " + std::to_string(s.T) +
                 ", D = " + std::to_string(s.D));
    NamedFluid f(NAME[s.k]);
    const Pieces want = published(s.k, s.T, s.D);
    const AirTransport got = AIRTRANS(f.fs, s.T, s.D);
    EXPECT_NEAR(got.ETA, want.ETA, REL * want.ETA);
    EXPECT_NEAR(got.TCX, want.conductivity(), REL * want.conductivity());

    // The entry points return the same values.
    const std::optional<double> eta = VISCTY(f.fs, s.T, s.D);
    const std::optional<double> lambda = THCND(f.fs, s.T, s.D);
    ASSERT_TRUE(eta.has_value());
    ASSERT_TRUE(lambda.has_value());
    EXPECT_EQ(*eta, got.ETA);
    EXPECT_EQ(*lambda, got.TCX);
    EXPECT_TRUE(f.sink.lines.empty());
  }
}

// Two of the states above sit where the critical term is large and where its
// amplitude is clipped to 0; the comparison covers both only if they do.
TEST(AirTransport, StatesReachTheCriticalTermBranches) {
  const double TP = 250.0;  // argon, above TCX: TP = T
  EXPECT_LT(L1[ARGON] / (TP + L2[ARGON]) + L3[ARGON] + L4[ARGON] * TP, 0.0);
  EXPECT_EQ(published(ARGON, 250.0, 13.85).LC, 0.0);

  const Pieces near = published(NITROGEN, 127.0, 11.21);
  EXPECT_GT(near.LC, 0.3 * near.conductivity());
}

// At D = 0 the excess viscosity vanishes exactly (X = X0): the viscosity is
// the dilute-gas value ETA0/1000, and the conductivity is LT + LI plus the
// (small) critical term.
TEST(AirTransport, ZeroDensityGivesDiluteGas) {
  for (Fluid k : ALL) {
    for (double T : {100.0, 200.0, 300.0, 1000.0}) {
      SCOPED_TRACE(std::string(NAME[k]) + ", T = " + std::to_string(T));
      NamedFluid f(NAME[k]);
      const Pieces want = published(k, T, 0.0);
      const AirTransport got = AIRTRANS(f.fs, T, 0.0);
      EXPECT_DOUBLE_EQ(got.ETA, want.ETA0 / 1000);
      EXPECT_DOUBLE_EQ(got.TCX, want.LT + want.LI + want.LC);
    }
  }
}

// Argon is monatomic: F1 = F2 = 0 and Cp = 2.5 * 8.31434, so the internal
// part vanishes and the dilute-gas conductivity is the translational part
// 15/4 R eta0/M (plus the critical term below TCUT).
TEST(AirTransport, ArgonHasNoInternalContribution) {
  for (double T : {90.0, 150.0, 300.0, 800.0}) {
    SCOPED_TRACE("T = " + std::to_string(T));
    NamedFluid f("Argon");
    const Pieces want = published(ARGON, T, 0.0);
    EXPECT_EQ(want.LI, 0.0);
    EXPECT_DOUBLE_EQ(AIRTRANS(f.fs, T, 0.0).TCX, want.LT + want.LC);
    // The nitrogen-like internal part would not be small: Eucken's factor
    // with (Cp - 5/2 R) = R is about a third of the translational part.
    const Pieces n2 = published(NITROGEN, T, 0.0);
    EXPECT_GT(n2.LI, 0.2 * n2.LT);
  }
}

// The critical term lives only where TP = |T - TCX| + TCX < TCUT; at and
// beyond TCUT the conductivity is the background alone, and on either side of
// TCX the term is the same at equal distance.
TEST(AirTransport, CriticalTermEndsAtTcut) {
  for (Fluid k : ALL) {
    SCOPED_TRACE(NAME[k]);
    NamedFluid f(NAME[k]);
    const double D = DCX[k];  // the centre of the Gaussian at TCX
    for (double T : {TCUT[k], TCUT[k] + 0.5, TCUT[k] + 100.0}) {
      const Pieces want = published(k, T, D);
      EXPECT_EQ(want.LC, 0.0);
      EXPECT_NEAR(AIRTRANS(f.fs, T, D).TCX, want.background(), REL * want.background());
    }
    // Just below TCUT the term is still there (air, nitrogen, oxygen; argon's
    // amplitude is already clipped to 0 there).
    const double below = TCUT[k] - 0.5;
    const double LC = AIRTRANS(f.fs, below, D).TCX - published(k, below, D).background();
    if (k == ARGON)
      EXPECT_NEAR(LC, 0.0, 1e-12);
    else
      EXPECT_GT(LC, 1e-3);

    for (double dT : {0.5, 5.0, 20.0}) {
      const double Tlow = TCX[k] - dT, Thigh = TCX[k] + dT;
      const double LClow = AIRTRANS(f.fs, Tlow, D).TCX - published(k, Tlow, D).background();
      const double LChigh = AIRTRANS(f.fs, Thigh, D).TCX - published(k, Thigh, D).background();
      EXPECT_GT(LChigh, 0.0);
      EXPECT_NEAR(LClow, LChigh, 1e-9 * LChigh);
    }
  }
}

// ---------------------------------------------------------------------------
// Names: a fluid without a correlation, or a name that is not the one the
// catalog holds, gets no value.

TEST(TransportEntryPoints, FluidsWithoutCorrelationGiveNoValue) {
  for (const char* name : {"nitrogen", "AIR", " Argon", "", "Nitrogen-PR"}) {
    SCOPED_TRACE(std::string("'") + name + "'");
    NamedFluid f(name);
    EXPECT_FALSE(VISCTY(f.fs, 300.0, 1.0).has_value());
    EXPECT_FALSE(THCND(f.fs, 300.0, 1.0).has_value());
    EXPECT_FALSE(has_air_transport(f.fs));
    EXPECT_TRUE(f.sink.lines.empty());
  }
}

// The correlation of each property follows the catalog's functions: the
// four and "Ammonia" have both, another name neither.
TEST(TransportEntryPoints, CorrelationsInWordsGoWithTheirFunctions) {
  struct Case {
    const char* name;
    bool viscosity, conductivity;
  };
  for (const Case& c : {Case{"Air", true, true}, Case{"Nitrogen", true, true}, Case{"Argon  ", true, true},
                        Case{"Oxygen", true, true}, Case{"Ammonia", true, true}, Case{"WATER", false, false},
                        Case{"nitrogen", false, false}, Case{"", false, false}}) {
    SCOPED_TRACE(std::string("'") + c.name + "'");
    NamedFluid f(c.name, 17.03026);
    EXPECT_EQ(viscosity_correlation(f.fs) != nullptr, c.viscosity);
    EXPECT_EQ(conductivity_correlation(f.fs) != nullptr, c.conductivity);
    EXPECT_EQ(VISCTY(f.fs, 300.0, 1.0).has_value(), c.viscosity);
    EXPECT_EQ(THCND(f.fs, 300.0, 1.0).has_value(), c.conductivity);
  }
}

// A stated range holds from its lowest to its highest temperature and up
// to its highest pressure, the bounds included; no range holds everywhere.
TEST(CorrelationRangeOf, BoundsIncludedAndNoLowestPressure) {
  Correlation ranged;
  ranged.range = CorrelationRange{90.0, 625.0, 70.0};  // K, K, MPa
  struct Case {
    double T, P;  // K, MPa
    bool inside;
  };
  const Case cases[] = {
      {300.0, 1.0, true},     {90.0, 1.0, true},      {625.0, 70.0, true},   {300.0, 0.0, true},
      {89.999, 1.0, false},   {625.001, 1.0, false},  {300.0, 70.001, false}, {50.0, 100.0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(in_correlation_range(ranged, c.T, c.P), c.inside) << "T = " << c.T << " P = " << c.P;
    EXPECT_TRUE(in_correlation_range(Correlation{}, c.T, c.P));
  }
}

TEST(TransportEntryPoints, NameComparisonIgnoresTrailingBlanksOnly) {
  NamedFluid f("Oxygen   ");
  EXPECT_TRUE(has_air_transport(f.fs));
  EXPECT_TRUE(VISCTY(f.fs, 300.0, 1.0).has_value());
}

// The shipped reference files carry the names the correlations look for:
// every menu fluid has both properties, and asking for them does not stop.
TEST(TransportEntryPoints, ShippedFluids) {
  class NoKeyboard : public LineSource {
   public:
    std::string read_line() override { throw std::runtime_error("the reader asked for a file name"); }
  } keyboard;
  for (const char* name : {"Air", "Argon", "CO", "D2", "Ethane", "Fluorine", "Helium", "Hydrogen", "Krypton",
                           "Methane", "Neon", "Nitrogen", "Oxygen", "Parahyd", "Xenon"}) {
    SCOPED_TRACE(name);
    FluidStore fs;
    READREF(fs, 1, name, keyboard);
    const double T = 1.5 * fs.comp().TC, D = fs.comp().DC;
    EXPECT_TRUE(VISCTY(fs, T, D).has_value());
    EXPECT_TRUE(THCND(fs, T, D).has_value());
  }
}

TEST(TransportEntryPoints, DirectAirtransCallWithOtherNameStops) {
  NamedFluid f("Methane");
  f.fs.IOUT = 1;  // an output unit is open: the stop's record is echoed there
  try {
    AIRTRANS(f.fs, 300.0, 1.0);
    FAIL() << "AIRTRANS returned for methane";
  } catch (const Stop& stop) {
    EXPECT_STREQ(stop.what(), " *** AIRTRANS:  INVALID FLUID NAME ***");
  }
  ASSERT_EQ(f.sink.lines.size(), 1u);
  EXPECT_EQ(f.sink.lines[0].record, " *** AIRTRANS:  INVALID FLUID NAME ***");
  EXPECT_EQ(f.sink.lines[0].echo, Echo::UnitOnly);
}

// ---------------------------------------------------------------------------
// Ammonia: conductivity from its own correlation (its viscosity:
// test_ammonia_transport.cpp).

double published_ammonia(double T, double D, double WM) {
  const double RHO = D * WM;
  const double E = (T - 405.4) / 405.4;
  const double L0 = 0.03589 - 0.000175 * T + 4.551e-07 * std::pow(T, 2) + 1.685e-10 * std::pow(T, 3) -
                    4.828e-13 * std::pow(T, 4);
  const double LX = 0.00016207 * RHO + 1.2038e-06 * std::pow(RHO, 2) - 2.3139e-09 * std::pow(RHO, 3) +
                    3.2749e-12 * std::pow(RHO, 4);
  const double s = E < 0 ? -1.0 : 1.0;
  const double G = s * std::pow(std::abs(E), -1.24);
  const double H = s * std::pow(std::abs(E), 0.5);
  const double K = s * std::pow(std::abs(E), -0.63);
  const double Q = (1.6 * E + 2.6) * 1e-05;
  const double P = (2.18 - 0.12 / std::exp(17.8 * E)) * 100000;
  const double GW = 235 * 0.61 + 16.5 * std::log(std::abs(E));
  const double V = 1.3803e-23 * 1.2 * std::pow(T, 2) * std::pow(P, 2) * 4.23e-09 * G * (1 + H * 1.4285714285714286) /
                   (6 * 3.14159265359 * Q * 1.34e-10 * K * (1 + H));
  const double LC0 = std::exp(-36 * std::pow(E, 2)) * V;
  double LC;
  if (RHO >= 235 * 0.6)
    LC = std::pow(GW, 2) * LC0 / (std::pow(GW, 2) + std::pow(RHO - 235 * 0.96, 2));
  else
    LC = std::pow(GW, 2) * LC0 / (std::pow(GW, 2) + std::pow(235 * 0.6 - 235 * 0.96, 2)) * std::pow(RHO, 2) /
         std::pow(235 * 0.6, 2);
  return (L0 + LX + LC) * 1000;
}

constexpr double WM_AMMONIA = 17.03026;  // g/mol

TEST(Ammonia, ConductivityMatchesPublishedFormula) {
  struct {
    double T, D;
  } cases[] = {
      {250.0, 39.0},   // liquid
      {300.0, 35.0},   // liquid
      {300.0, 0.04},   // gas, below the low-density cut of the enhancement
      {400.0, 8.0},    // near critical, below 141 kg/m3
      {410.0, 13.0},   // near critical, above TC, above 141 kg/m3
      {600.0, 2.0},    // supercritical gas
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("T = " + std::to_string(c.T) + ", D = " + std::to_string(c.D));
    NamedFluid f("Ammonia", WM_AMMONIA);
    const double want = published_ammonia(c.T, c.D, WM_AMMONIA);
    EXPECT_NEAR(AMMTHC(f.fs, c.T, c.D), want, REL * want);
    const std::optional<double> lambda = THCND(f.fs, c.T, c.D);
    ASSERT_TRUE(lambda.has_value());
    EXPECT_NEAR(*lambda, want, REL * want);
    EXPECT_TRUE(f.sink.lines.empty());
  }
}

// Ammonia vapour at 300 K and 0.1 MPa: 24.7 mW/(m K) in the standard tables
// of gas properties (heat-transfer handbooks).  The ideal-gas density is close
// enough: the density terms add only about 0.1 mW/(m K) here.
TEST(Ammonia, VapourConductivityIsPlausible) {
  NamedFluid f("Ammonia", WM_AMMONIA);
  const double D = 0.1 / (0.008314462618 * 300.0);
  EXPECT_NEAR(*THCND(f.fs, 300.0, D), 24.7, 0.05 * 24.7);
}

// ---------------------------------------------------------------------------
// Plausibility against the more recent correlations of the four fluids.
//
// The two are independent fits to largely the same measurements, each with
// stated uncertainties of a few per cent (1 to 2 % for the dilute gas, up to
// about 5 % for the dense fluid); away from the regions below they should
// agree within the sum of those, bounded here by 6 %.  Near the critical
// point the conductivity enhancement is modelled very differently (a
// Gaussian in density here, a mode-coupling form there), and in the
// compressed liquid beyond 2.3 times the critical density the older
// viscosity fit is extrapolated (it departs by up to about 25 % near the
// oxygen triple point); there both are only required to agree in magnitude,
// within 30 %.

struct TransportRow {
  std::string fluid;
  double T = 0, D = 0, eta = 0, lambda = 0;  // lambda in W/(m K)
};

std::vector<TransportRow> read_transport_rows() {
  std::vector<TransportRow> rows;
  std::ifstream in(std::string(NORVANTE_TEST_DATA) + "/transport_state.tsv");
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::stringstream fields(line);
    std::string f, T, D, eta, lambda;
    std::getline(fields, f, '\t');
    std::getline(fields, T, '\t');
    std::getline(fields, D, '\t');
    std::getline(fields, eta, '\t');
    std::getline(fields, lambda, '\t');
    rows.push_back({f, std::stod(T), std::stod(D), std::stod(eta), std::stod(lambda)});
  }
  return rows;
}

// Critical temperature and density of the equations of state of the four
// fluids (for air the maxcondentherm region), to classify the states.
struct CriticalPoint {
  double TC, DC;
};
const std::map<std::string, CriticalPoint> CRITICAL = {
    {"Air", {132.5306, 11.8308}},
    {"Nitrogen", {126.192, 11.1839}},
    {"Argon", {150.687, 13.4074}},
    {"Oxygen", {154.581, 13.63}},
};

bool near_critical(const CriticalPoint& c, double T, double D) {
  return T > 0.95 * c.TC && T < 1.1 * c.TC && D > 0.25 * c.DC && D < 1.75 * c.DC;
}
bool compressed_liquid(const CriticalPoint& c, double D) { return D > 2.3 * c.DC; }

TEST(AirTransportPlausibility, AgreesWithRecentCorrelations) {
  const std::vector<TransportRow> rows = read_transport_rows();
  ASSERT_FALSE(rows.empty()) << "no rows read from " << NORVANTE_TEST_DATA << "/transport_state.tsv";

  struct Worst {
    double eta = 0, lambda = 0, eta_any = 0, lambda_any = 0;
  };
  std::map<std::string, Worst> worst;
  for (const TransportRow& r : rows) {
    SCOPED_TRACE(r.fluid + ", T = " + std::to_string(r.T) + ", D = " + std::to_string(r.D));
    NamedFluid f(r.fluid);
    const double eta = *VISCTY(f.fs, r.T, r.D);
    const double lambda = *THCND(f.fs, r.T, r.D) / 1000.0;  // W/(m K)
    const double de = std::abs(eta / r.eta - 1), dl = std::abs(lambda / r.lambda - 1);
    const CriticalPoint& c = CRITICAL.at(r.fluid);
    Worst& w = worst[r.fluid];
    w.eta_any = std::max(w.eta_any, de);
    w.lambda_any = std::max(w.lambda_any, dl);
    EXPECT_LT(de, 0.30);
    EXPECT_LT(dl, 0.30);
    if (near_critical(c, r.T, r.D)) continue;
    EXPECT_LT(dl, 0.06);
    w.lambda = std::max(w.lambda, dl);
    if (compressed_liquid(c, r.D)) continue;
    EXPECT_LT(de, 0.06);
    w.eta = std::max(w.eta, de);
  }
  EXPECT_EQ(worst.size(), CRITICAL.size());  // every fluid has rows
  for (const auto& [fluid, w] : worst) {
    RecordProperty(fluid + "_eta_max_pct", std::to_string(100 * w.eta));
    RecordProperty(fluid + "_lambda_max_pct", std::to_string(100 * w.lambda));
    RecordProperty(fluid + "_eta_max_all_pct", std::to_string(100 * w.eta_any));
    RecordProperty(fluid + "_lambda_max_all_pct", std::to_string(100 * w.lambda_any));
  }
}

}  // namespace
}  // namespace norvante
