// The transport properties through the library: which correlations a
// fluid lists (FluidInfo::correlations), the mark of a value outside its
// correlation's range, the choice by the fluid's name (a file under another
// name has none), and no transport property inside the two-phase dome.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "norvante/norvante.hpp"
#include "support/deviation.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

constexpr Variable TRANSPORT[] = {Variable::VISCOSITY, Variable::THERMAL_CONDUCTIVITY, Variable::SURFACE_TENSION};

const PropertyCorrelation* correlation_of(const FluidInfo& info, Variable v) {
  for (const PropertyCorrelation& c : info.correlations)
    if (c.property == v) return &c;
  return nullptr;
}

// ------------------------------------------------------------ listing

// Every shipped fluid has a surface tension; the four of the air family
// have the built-in correlation for all three properties; has_transport
// says whether viscosity or conductivity is listed; each listed
// correlation names itself.
TEST(TransportInfo, EveryShippedFluidListsItsCorrelations) {
  for (const std::string& name : Fluid::shipped()) {
    SCOPED_TRACE(name);
    const FluidInfo info = Fluid::load(name).info();
    const PropertyCorrelation* sigma = correlation_of(info, Variable::SURFACE_TENSION);
    ASSERT_NE(sigma, nullptr);
    const bool air_family = name == "Air" || name == "Argon" || name == "Nitrogen" || name == "Oxygen";
    if (air_family) {
      for (const Variable v : TRANSPORT) {
        ASSERT_NE(correlation_of(info, v), nullptr) << variable_name(v);
        EXPECT_EQ(correlation_of(info, v)->method, CorrelationMethod::BUILT_IN) << variable_name(v);
      }
    } else if (name == "Water") {  // its own release rather than the fits of many fluids
      EXPECT_EQ(sigma->method, CorrelationMethod::REFERENCE_CORRELATION);
      EXPECT_EQ(sigma->summary, "IAPWS 2014");
    } else {
      EXPECT_EQ(sigma->method, CorrelationMethod::REFERENCE_CORRELATION);
      EXPECT_EQ(sigma->summary, "Mulero, Cachadina and Parra (2012)");
      EXPECT_NE(sigma->publication.find("J. Phys. Chem. Ref. Data 41, 043105 (2012)"), std::string::npos);
    }
    const bool listed = correlation_of(info, Variable::VISCOSITY) || correlation_of(info, Variable::THERMAL_CONDUCTIVITY);
    EXPECT_EQ(info.has_transport, listed);
    for (const PropertyCorrelation& c : info.correlations) {
      EXPECT_FALSE(c.summary.empty()) << variable_name(c.property);
      EXPECT_FALSE(c.publication.empty()) << variable_name(c.property);
      EXPECT_FALSE(c.uncertainty.empty()) << variable_name(c.property);
      if (c.range) {
        EXPECT_LT(c.range->min_temperature, c.range->max_temperature) << variable_name(c.property);
        EXPECT_GT(c.range->max_pressure, 0.0) << variable_name(c.property);
      }
    }
  }
}

// A range is given in the Fluid's units, like every temperature and
// pressure of FluidInfo.
TEST(TransportInfo, RangesInTheFluidsUnits) {
  for (const std::string& name : Fluid::shipped()) {
    const FluidInfo si = Fluid::load(name).info();
    Units units = Units::si();
    units.set(Quantity::TEMPERATURE, "C").set(Quantity::PRESSURE, "bar");
    const FluidInfo other = Fluid::load(name, units).info();
    ASSERT_EQ(si.correlations.size(), other.correlations.size()) << name;
    for (std::size_t i = 0; i < si.correlations.size(); ++i) {
      SCOPED_TRACE(name + " " + std::string(variable_name(si.correlations[i].property)));
      ASSERT_EQ(si.correlations[i].range.has_value(), other.correlations[i].range.has_value());
      if (!si.correlations[i].range) continue;
      const CorrelationLimits& K = *si.correlations[i].range;
      const CorrelationLimits& C = *other.correlations[i].range;
      EXPECT_NEAR(C.min_temperature, K.min_temperature - 273.15, 1e-9 * K.max_temperature);
      EXPECT_NEAR(C.max_temperature, K.max_temperature - 273.15, 1e-9 * K.max_temperature);
      EXPECT_NEAR(C.max_pressure, K.max_pressure / 1e5, 1e-12 * C.max_pressure);
    }
  }
}

// ------------------------------------------------------------ range marks

// The temperature and pressure of a state, K and Pa.
struct Point {
  double T, P;
};

bool inside(const CorrelationLimits& r, const Point& p) {
  return p.T >= r.min_temperature && p.T <= r.max_temperature && p.P <= r.max_pressure;
}

// States of the whole range of each shipped fluid's equation (its corners
// and points inside, gas and compressed liquid): a transport value is
// marked exactly where its correlation states a range and the state lies
// outside it; a correlation without a stated range marks nothing, and a
// variable that is no transport property is never marked.  Where a
// correlation states a range, the states just beyond each of its ends are
// marked and a state inside is not.
TEST(TransportRange, MarkedExactlyOutsideTheStatedRange) {
  for (const std::string& name : Fluid::shipped()) {
    SCOPED_TRACE(name);
    Fluid f = Fluid::load(name);
    const FluidInfo info = f.info();
    std::vector<Point> points;
    for (const double T : {info.min_temperature * 1.02, 0.5 * (info.min_temperature + info.max_temperature),
                           info.max_temperature}) {
      for (const double P : {1e4, 1e6, info.max_pressure}) points.push_back({T, P});
    }
    for (const PropertyCorrelation& c : info.correlations) {
      if (!c.range) continue;
      const CorrelationLimits& r = *c.range;
      const double T_mid = 0.5 * (r.min_temperature + r.max_temperature);
      points.push_back({T_mid, 0.5 * std::min(r.max_pressure, 1e5)});  // inside
      points.push_back({r.max_temperature * 1.01, 1e5});               // above its temperatures
      points.push_back({r.min_temperature * 0.99, 1e5});               // below them
      points.push_back({T_mid, r.max_pressure * 1.01});                // above its pressure
    }
    int marked = 0, in_range = 0;
    for (const Point& p : points) {
      const StateResult result = f.try_state(Input::PT, p.P, p.T);
      const State* s = std::get_if<State>(&result);
      if (s == nullptr) continue;  // beyond the equation's range, or solid
      SCOPED_TRACE("T = " + std::to_string(p.T) + " K, P = " + std::to_string(p.P) + " Pa");
      for (int i = 1; i <= NUM_VARIABLES; ++i) {
        const auto v = static_cast<Variable>(i);
        const PropertyCorrelation* c = correlation_of(info, v);
        const bool outside = c != nullptr && c->range && s->find(v) && !inside(*c->range, p);
        EXPECT_EQ(s->outside_correlation_range(v), outside) << variable_name(v);
        if (c != nullptr && s->find(v)) ++(outside ? marked : in_range);
      }
      EXPECT_EQ(s->transport_out_of_range(),
                s->outside_correlation_range(Variable::VISCOSITY) ||
                    s->outside_correlation_range(Variable::THERMAL_CONDUCTIVITY) ||
                    s->outside_correlation_range(Variable::SURFACE_TENSION));
    }
    // Every fluid with a viscosity or conductivity had values to look at.
    if (info.has_transport) {
      EXPECT_GT(in_range + marked, 0);
    }
    RecordProperty(name + "_marked", marked);
  }
}

// The saturated liquid's surface tension and the transport values of both
// saturated sides carry their marks too: without a stated range, none.
TEST(TransportRange, SaturatedSidesOfTheBuiltInCorrelationsAreNotMarked) {
  Fluid n2 = Fluid::load("nitrogen");
  for (const double T : {63.2, 100.0, 126.0}) {
    const State s = n2.state(Input::TSAT, T);
    for (const State* side : {s.liquid(), s.vapor()}) {
      ASSERT_NE(side, nullptr);
      EXPECT_TRUE(side->find(Variable::VISCOSITY));
      EXPECT_FALSE(side->transport_out_of_range()) << "T = " << T;
    }
    EXPECT_TRUE(s.liquid()->find(Variable::SURFACE_TENSION));
    EXPECT_FALSE(s.liquid()->outside_correlation_range(Variable::SURFACE_TENSION));
  }
}

// ------------------------------------------------------------ by name

// A copy of a shipped file with the fluid's name changed, in a folder of
// its own: the same equation, but no correlation is chosen for it.
class RenamedFile {
 public:
  RenamedFile(const std::string& shipped, const std::string& old_name, const std::string& new_name) {
    std::ifstream in(Fluid::load(shipped).info().file);
    std::ostringstream text;
    bool renamed = false;
    for (std::string line; std::getline(in, line);) {
      if (!renamed && line == old_name) {
        line = new_name;
        renamed = true;
      }
      text << line << "\n";
    }
    EXPECT_TRUE(renamed) << "no name line in the file of " << shipped;
    folder_ = std::filesystem::temp_directory_path() / ("norvante_renamed_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    path_ = folder_ / "Renamed";
    std::ofstream(path_) << text.str();
  }
  ~RenamedFile() { std::filesystem::remove_all(folder_); }
  RenamedFile(const RenamedFile&) = delete;
  RenamedFile& operator=(const RenamedFile&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path folder_, path_;
};

TEST(TransportByName, AFileUnderAnotherNameHasNoCorrelations) {
  struct Case {
    const char* shipped;
    const char* name;  // of the fluid in the file
    double T;          // K, a saturation temperature
  };
  for (const Case& c : {Case{"Nitrogen", "Nitrogen", 100.0}, Case{"Methane", "Methane", 140.0}}) {
    SCOPED_TRACE(c.shipped);
    Fluid original = Fluid::load(c.shipped);
    const RenamedFile file(c.shipped, c.name, "My Fluid");
    Fluid renamed = Fluid::load(file.path());
    EXPECT_EQ(renamed.info().name, "My Fluid");
    EXPECT_TRUE(renamed.info().correlations.empty());
    EXPECT_FALSE(renamed.info().has_transport);
    // The same equation of state: the same density, and no surface tension.
    const State a = original.state(Input::TSAT, c.T), b = renamed.state(Input::TSAT, c.T);
    ASSERT_TRUE(a.liquid() && b.liquid());
    EXPECT_EQ(b.liquid()->D(), a.liquid()->D());
    EXPECT_TRUE(a.liquid()->find(Variable::SURFACE_TENSION));
    EXPECT_FALSE(b.liquid()->find(Variable::SURFACE_TENSION));
    EXPECT_THROW((void)b.liquid()->get(Variable::SURFACE_TENSION), UndefinedProperty);
    EXPECT_FALSE(b.liquid()->find(Variable::VISCOSITY));
  }
}

// ------------------------------------------------------------ reference states

// Carbon dioxide and ammonia through State at the (T, D) of the reference
// values' single-phase states (tests/data/co2_transport.tsv,
// ammonia_transport.tsv): the viscosity as the correlation gives it there;
// the conductivity of carbon dioxide within what its critical enhancement's
// equation-of-state derivatives allow, the built-in one of ammonia within
// its distance from the reference form (0.5 % measured, in the liquid at
// 365 K; test_ammonia_transport.cpp says why).
//
// The ammonia file has no melting line: its liquid ends at the saturated
// liquid of its lowest temperature (43.09 mol/dm3), and the three
// compressed-liquid states at that temperature (10, 12.5 and 20 MPa) lie
// above it.  State refuses them with the density out of range; their
// values are checked through VISCTY and THCND in test_ammonia_transport.cpp.
TEST(TransportReferenceStates, ThroughState) {
  struct Case {
    const char* file;  // in the folder of the shipped files
    const char* rows;
    double eta_tolerance, lambda_tolerance;
    int refused;  // states above the file's density range
  };
  const std::filesystem::path folder = std::filesystem::path(Fluid::load("Nitrogen").info().file).parent_path();
  for (const Case& c :
       {Case{"CO2", "co2_transport.tsv", 1e-13, 1e-11, 0}, Case{"Ammonia", "ammonia_transport.tsv", 1e-13, 6e-3, 3}}) {
    SCOPED_TRACE(c.file);
    Fluid fluid = Fluid::load((folder / c.file).string());
    int states = 0, refused = 0;
    testing_support::Worst eta, lambda;
    for (const testing_support::Row& r : testing_support::read_table(c.rows)) {
      if (r.fluid != "state") continue;
      const double T = r["T_K"], D = 1000.0 * r["D_mol_dm3"];  // mol/m3
      SCOPED_TRACE("line " + std::to_string(r.line));
      const StateResult result = fluid.try_state(Input::TD, T, D);
      if (const Rejection* no = std::get_if<Rejection>(&result)) {
        EXPECT_EQ(no->kind, RejectionKind::INPUT_OUT_OF_RANGE) << no->message;
        EXPECT_EQ(no->input, 2);
        EXPECT_GT(D, no->upper);
        ++refused;
        continue;
      }
      const State& s = std::get<State>(result);
      const double v = s.get(Variable::VISCOSITY), l = s.get(Variable::THERMAL_CONDUCTIVITY);  // Pa s, W/(m K)
      eta.note(testing_support::deviation(v, r["eta_Pa_s"]), std::to_string(r.line));
      lambda.note(testing_support::deviation(l, r["lambda_W_mK"]), std::to_string(r.line));
      EXPECT_LE(testing_support::deviation(v, r["eta_Pa_s"]), c.eta_tolerance) << v << " Pa s";
      EXPECT_LE(testing_support::deviation(l, r["lambda_W_mK"]), c.lambda_tolerance) << l << " W/(m K)";
      ++states;
    }
    EXPECT_EQ(refused, c.refused);
    EXPECT_GT(states, 30);
    std::ostringstream text;
    text << eta.value << " (line " << eta.where << "), " << lambda.value << " (line " << lambda.where << ")";
    ::testing::Test::RecordProperty(std::string("max_rel_dev_eta_lambda_") + c.file, text.str());
  }
}

// ------------------------------------------------------------ two phases

// Inside the dome the transport properties are not defined: a two-phase
// state has none (UndefinedProperty), by any input pair, while its
// saturated sides have theirs.
TEST(TransportTwoPhase, UndefinedInsideTheDome) {
  Fluid n2 = Fluid::load("nitrogen");
  const State sat = n2.state(Input::TSAT, 100.0);
  const double H = 0.5 * (sat.liquid()->H() + sat.vapor()->H());
  const double P = sat.liquid()->P();
  for (const State& s : {n2.state(Input::TX, 100.0, 0.5), n2.state(Input::PH, P, H), sat}) {
    ASSERT_EQ(s.phase(), Phase::TWO_PHASE);
    for (const Variable v : TRANSPORT) {
      EXPECT_FALSE(s.find(v)) << variable_name(v);
      EXPECT_THROW((void)s.get(v), UndefinedProperty) << variable_name(v);
      EXPECT_FALSE(s.outside_correlation_range(v)) << variable_name(v);
    }
    ASSERT_TRUE(s.liquid() && s.vapor());
    EXPECT_GT(s.liquid()->get(Variable::VISCOSITY), s.vapor()->get(Variable::VISCOSITY));
    EXPECT_GT(s.liquid()->get(Variable::THERMAL_CONDUCTIVITY), s.vapor()->get(Variable::THERMAL_CONDUCTIVITY));
  }
  // Air between its dew and bubble pressures is two-phase too.
  Fluid air = Fluid::load("air");
  const State a = air.state(Input::TSAT, 80.0);
  const State mid = air.state(Input::PT, 0.5 * (a.liquid()->P() + a.vapor()->P()), 80.0);
  ASSERT_EQ(mid.phase(), Phase::TWO_PHASE);
  for (const Variable v : TRANSPORT) EXPECT_THROW((void)mid.get(v), UndefinedProperty) << variable_name(v);
}

// ------------------------------------------------------------ water

// The water file by its path: its three correlations listed, and the
// State's values at the (T, D) of the reference values' single-phase water
// states against their eta and lambda columns, and at the releases'
// verification states against their tables (half a unit of the last
// printed digit); the surface tension of the saturated liquid and the
// dielectric constant of the liquid at 0.1 MPa against published values.
const std::string WATER_FILE = std::string(NORVANTE_TEST_DATA) + "/../../data/fluids/Water";
constexpr double WATER_M = 0.018015268;  // kg/mol

TEST(WaterTransport, ListsItsCorrelations) {
  const FluidInfo info = Fluid::load(WATER_FILE).info();
  EXPECT_TRUE(info.has_transport);
  const PropertyCorrelation* eta = correlation_of(info, Variable::VISCOSITY);
  const PropertyCorrelation* lambda = correlation_of(info, Variable::THERMAL_CONDUCTIVITY);
  const PropertyCorrelation* sigma = correlation_of(info, Variable::SURFACE_TENSION);
  ASSERT_TRUE(eta && lambda && sigma);
  EXPECT_EQ(eta->summary, "IAPWS 2008 (Huber et al. 2009)");
  EXPECT_EQ(lambda->summary, "IAPWS 2011 (Huber et al. 2012)");
  EXPECT_EQ(sigma->summary, "IAPWS 2014");
  ASSERT_TRUE(eta->range && lambda->range);
  EXPECT_DOUBLE_EQ(eta->range->max_pressure, 300e6);     // Pa
  EXPECT_DOUBLE_EQ(lambda->range->max_pressure, 100e6);  // Pa
  EXPECT_DOUBLE_EQ(eta->range->max_temperature, 1173.15);
}

// Every state of the tables lies in the file's range (its melting line,
// ice V and VI, bounds the compressed liquid above 600 MPa).
template <typename Check>
void check_water_states(Fluid& water, const std::vector<testing_support::Row>& rows, Check check) {
  for (const testing_support::Row& r : rows) {
    const StateResult result = water.try_state(Input::TD, r["T_K"], r["D_mol"]);
    if (const auto* rejection = std::get_if<Rejection>(&result)) {
      ADD_FAILURE() << "T = " << r["T_K"] << " K, D = " << r["D_mol"] << " mol/m3: " << rejection->message;
      continue;
    }
    check(std::get<State>(result), r);
  }
}

TEST(WaterTransport, StateMatchesReferenceValues) {
  Fluid water = Fluid::load(WATER_FILE);
  std::vector<testing_support::Row> rows = testing_support::read_table("water_transport_state.tsv");
  for (testing_support::Row& r : rows) r.value["D_mol"] = 1000.0 * r["D_mol_dm3"];  // mol/m3
  check_water_states(water, rows, [](const State& s, const testing_support::Row& r) {
    SCOPED_TRACE("T = " + std::to_string(r["T_K"]) + " K, D = " + std::to_string(r["D_mol_dm3"]) + " mol/dm3");
    EXPECT_NEAR(s.get(Variable::VISCOSITY), r["eta"], 1e-11 * r["eta"]);
    EXPECT_NEAR(s.get(Variable::THERMAL_CONDUCTIVITY), r["lambda"], 1e-10 * r["lambda"]);
  });
}

TEST(WaterTransport, StateMatchesTheReleasesTables) {
  Fluid water = Fluid::load(WATER_FILE);
  std::vector<testing_support::Row> rows;
  for (testing_support::Row& r : testing_support::read_table("water_transport_release.tsv")) {
    if (r["rho_kg_m3"] == 0.0) continue;  // the dilute limit is no state
    r.value["D_mol"] = r["rho_kg_m3"] / WATER_M;  // mol/m3
    rows.push_back(r);
  }
  check_water_states(water, rows, [](const State& s, const testing_support::Row& r) {
    SCOPED_TRACE(r.fluid + " at T = " + std::to_string(r["T_K"]) + " K, rho = " + std::to_string(r["rho_kg_m3"]));
    const double ours = r.fluid == "eta" ? 1e6 * s.get(Variable::VISCOSITY)            // micro-Pa s
                                         : 1e3 * s.get(Variable::THERMAL_CONDUCTIVITY);  // mW/(m K)
    EXPECT_NEAR(ours, r["value"], r["half_unit"]);
  });
}

TEST(WaterTransport, SurfaceTensionAndDielectricConstant) {
  Fluid water = Fluid::load(WATER_FILE);
  // IAPWS 2014 at 0.01 C and 100 C: 75.65 and 58.91 mN/m.
  EXPECT_NEAR(water.state(Input::TSAT, 273.16).liquid()->get(Variable::SURFACE_TENSION), 75.65e-3, 5e-6);
  EXPECT_NEAR(water.state(Input::TSAT, 373.15).liquid()->get(Variable::SURFACE_TENSION), 58.91e-3, 5e-6);
  // The 1997 formulation at 25 C and 0.1 MPa: 78.41.
  EXPECT_NEAR(water.state(Input::PT, 0.1e6, 298.15).get(Variable::DIELECTRIC_CONSTANT), 78.41, 0.005);
}

}  // namespace
}  // namespace norvante
