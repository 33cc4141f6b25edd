// The ancillary equations: saturation and melting pressures (P2PEQ),
// saturated densities (D2PEQ) and the upper density bound (DHIGH2).
//
// Each equation type is evaluated on a small set of made-up coefficients
// and compared with the same equation written out by hand in the case, so
// that a wrong variable, exponent, code or final form shows.  The liquid
// density on the melting line and the melting-pressure fallback need a
// real equation of state: they use the shipped nitrogen file.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "eos/properties.hpp"
#include "fluid/reference_file.hpp"
#include "phase/ancillary.hpp"
#include "phase/density_solver.hpp"
#include "phase/saturation.hpp"
#include "store/fluid_store.hpp"
#include "store/message_sink.hpp"
#include "store/stop.hpp"
#include "support/shipped_fluid.hpp"

namespace norvante {
namespace {

// The fixture fluid.
constexpr double TC = 150.0, PC = 4.0, DC = 10.0;
// Round ratios keep hand tracing easy. At 120 K, where the vapour, liquid and density cases run,
// T/TC is 0.8, 1 - T/TC is 0.2, TC/T is 1.25 and TC/T - 1 is 0.25. The temperature also lies
// between TTRP and TC, so neither temperature warning is due.
constexpr double TTRP = 80.0, PTRP = 0.05;
constexpr double R = 0.008314472, PMAX = 100.0;

using Terms = std::vector<std::pair<double, double>>;  // (exponent or code, coefficient)

// Writes one equation straight into the fields of a component, passed by reference, so the same
// helper serves the PV, PL, PM, DL and DV sections. The order of the terms is kept, which matters
// for types that read a coefficient by its position. The number of terms is not checked here: it
// must fit an AncArray.
void set_equation(std::int32_t& type, std::int32_t& n, AncArray& exps, AncArray& coefs, int t, const Terms& terms) {
  type = t;
  n = static_cast<std::int32_t>(terms.size());
  // Both arrays are cleared before filling because one component is reused from case to case.
  // Without this a shorter equation would keep the tail of the longer one before it, and a case
  // that relies on absent coefficients being 0 would depend on the order of the table.
  exps.fill(0.0);
  coefs.fill(0.0);
  for (std::size_t k = 0; k < terms.size(); ++k) {
    exps[k] = terms[k].first;
    coefs[k] = terms[k].second;
  }
}

// GoogleTest builds a new fixture object for each test, so equations and names set in one test do
// not reach the next. Within a test the component and the sink are shared by all cases of the
// table.
class Ancillary : public ::testing::Test {
 protected:
  void SetUp() override {
    store = std::make_unique<FluidStore>();
    FluidStore& fs = *store;
    fs.ICOMP = 1;
    // Messages are switched on and routed to the recording sink, so a test can check both that a
    // warning appears and that none does. An empty sink would prove little with messages off.
    fs.MSGON = true;
    fs.IOUT = 1;
    fs.sink = &sink;
    Component& c = fs.comp();
    // Nine characters on purpose of the checks below: the warnings are expected to show the first
    // eight, "Testflui".
    c.FLNAME = "Testfluid";
    c.TC = TC;
    c.PC = PC;
    c.DC = DC;
    c.TTRP = TTRP;
    c.PTRP = PTRP;
    c.R = R;
    c.PMAX = PMAX;
    c.TMIN = TTRP;
    // Read by the upper density bound test, which expects this value wherever the helium rule does
    // not apply.
    c.DMAX = 40.0;
  }

  FluidStore& fs() { return *store; }
  Component& c() { return store->comp(); }

  // P starts at a value none of the equations here is expected to give. P2PEQ leaves its argument
  // alone above TC, so a call that assigns nothing returns -1 instead of a plausible pressure.
  double pressure(int kind, double T) {
    double P = -1.0;
    P2PEQ(fs(), kind, T, P);
    return P;
  }
  // Same scheme as pressure(): -1 comes back if D2PEQ assigns nothing.
  double density(int kind, double T) {
    double D = -1.0;
    D2PEQ(fs(), kind, T, D);
    return D;
  }

  // Declared before the store, which keeps a pointer to it. Members are destroyed in reverse
  // order, so the store goes first and its pointer does not outlive the sink.
  RecordingSink sink;
  std::unique_ptr<FluidStore> store;
};

// One equation of one type at one temperature, and the value written out.
struct Case {
  const char* label;
  int type;
  // The position counts for some types: type 8 takes its first coefficient as the offset, whatever
  // follows.
  Terms terms;
  double T;
  // A std::function rather than a plain function pointer, since the type 21 density cases capture
  // local values by reference. Such a case must not outlive the test body that holds those locals.
  std::function<double(double T)> expected;
};

// ---------------------------------------------------------------------------
// Vapour-pressure equation (KIND 2; KIND 1 as well without a PL section)

TEST_F(Ancillary, VapourPressureTypes) {
  // The four code terms as types 1 and 2 use them: 1000 multiplies log(x), 1001 multiplies (1 -
  // T/TC)^1.935, 1002 multiplies x/(1 - x) and 1003 multiplies (1 - T/TC)^1.9. Two of them thus
  // ignore the x of the type.
  const Terms codes = {{1000, 0.01}, {1001, 0.3}, {1002, 0.02}, {1003, -0.1}};
  // The list is taken by value, so appending the codes changes a copy.
  auto with_codes = [&](Terms t) {
    t.insert(t.end(), codes.begin(), codes.end());
    return t;
  };
  const std::vector<Case> cases = {
      {"type 1: x = sqrt(1 - T/TC), PC exp(TC/T S)", 1, with_codes({{1.0, -6.0}, {1.5, 1.2}, {3.0, -0.8}}), 120.0,
       [](double T) {
         // The exponents act on the square root, not on t: exponent 3 means t^1.5. At 120 K, t =
         // 0.2 and x = 0.4472, S is about -2.379, and PC exp(1.25 S) gives about 0.204.
         const double t = 1 - T / TC, x = std::sqrt(t);
         const double S = -6 * x + 1.2 * std::pow(x, 1.5) - 0.8 * x * x * x + 0.01 * std::log(x) +
                          0.3 * std::pow(t, 1.935) + 0.02 * x / (1 - x) - 0.1 * std::pow(t, 1.9);
         return PC * std::exp(TC / T * S);
       }},
      {"type 2: x = sqrt(TC/T - 1), PC exp(S)", 2, with_codes({{1.0, -3.0}, {2.0, 0.4}}), 120.0,
       [](double T) {
         // Here x and t come apart: at 120 K x = 0.5 while t stays 0.2. Using x for t in codes
         // 1001 or 1003 would therefore change the result.
         const double t = 1 - T / TC, x = std::sqrt(TC / T - 1);
         const double S = -3 * x + 0.4 * x * x + 0.01 * std::log(x) + 0.3 * std::pow(t, 1.935) +
                          0.02 * x / (1 - x) - 0.1 * std::pow(t, 1.9);
         return PC * std::exp(S);
       }},
      {"type 3: PC (T/TC) S", 3, {{0.0, 0.2}, {1.0, 0.1}, {1001, 0.3}}, 120.0,
       [](double T) {
         // The sum is a plain factor, with no exponential: 4 * 0.8 * (0.2 + 0.05 + 0.0133) is
         // about 0.843.
         const double t = 1 - T / TC, x = std::sqrt(TC / T - 1);
         return PC * (T / TC) * (0.2 + 0.1 * x + 0.3 * std::pow(t, 1.935));
       }},
      {"type 4: x = T, exp(S)", 4, {{0.0, 2.0}, {1.0, -0.05}, {2.0, 1.0e-5}, {1000, 0.1}, {1002, 0.02}}, 120.0,
       [](double T) { return std::exp(2 - 0.05 * T + 1e-5 * T * T + 0.1 * std::log(T) + 0.02 * T / (1 - T)); }},
      {"type 5: x = 1 - T/TC, PC exp(S)", 5, {{1.0, -5.0}, {1.5, 0.8}, {1000, 0.02}, {1003, -0.1}}, 120.0,
       [](double T) {
         // In this type x and t are the same quantity, 0.2 at 120 K, so code 1000 is the logarithm
         // of 1 - T/TC itself and not of its root.
         const double t = 1 - T / TC;
         return PC * std::exp(-5 * t + 0.8 * std::pow(t, 1.5) + 0.02 * std::log(t) - 0.1 * std::pow(t, 1.9));
       }},
      {"type 6: x = T/TC, exp(S)/1e6", 6, {{0.0, 14.0}, {1.0, -0.5}, {1000, 0.3}, {1001, 0.3}}, 120.0,
       [](double T) {
         // PC does not enter this form; the scale comes from the constant term. S is about 13.546
         // at 120 K, and exp(S)/1e6 about 0.764. Code 1001 still works on 1 - T/TC although x is
         // T/TC.
         const double t = 1 - T / TC, x = T / TC;
         return std::exp(14 - 0.5 * x + 0.3 * std::log(x) + 0.3 * std::pow(t, 1.935)) / 1e6;
       }},
      {"type 7: x = sqrt(TC/T - 1), PC exp(T/TC S)", 7, {{1.0, -3.0}, {2.5, 0.3}, {1000, 0.01}, {1002, 0.02}}, 120.0,
       [](double T) {
         // Same x as type 2, but the sum is scaled by T/TC = 0.8, the inverse of the factor in
         // type 1.
         const double x = std::sqrt(TC / T - 1);
         return PC * std::exp(T / TC * (-3 * x + 0.3 * std::pow(x, 2.5) + 0.01 * std::log(x) + 0.02 * x / (1 - x)));
       }},
      // Type 8: the first coefficient is an offset, x = 1 - T/TC - C1.  An
      // integer exponent then gives the true power of a negative x (odd:
      // negative), any other exponent the power of |x|.
      {"type 8 with x < 0", 8, {{0.0, 0.3}, {1.0, -2.0}, {2.0, 1.5}, {3.0, -4.0}, {1.5, 0.7}}, 120.0,
       [](double T) {
         // x is -0.1 here. The linear term gives +0.2 and the cubic one +0.004, while the square
         // gives +0.015 and the power 1.5 of |x| gives +0.0221. S is about 0.241, so the result,
         // about 5.41, lies above PC.
         const double x = 1 - T / TC - 0.3;
         const double S = -2 * x + 1.5 * x * x - 4 * x * x * x + 0.7 * std::pow(std::fabs(x), 1.5);
         return PC * std::exp(TC / T * S);
       }},
      {"type 8 with x > 0", 8, {{0.0, 0.1}, {1.0, -2.0}, {2.0, 1.5}, {3.0, -4.0}, {1.5, 0.7}}, 120.0,
       [](double T) {
         // With x = +0.1 the absolute value makes no difference, so this case pins the ordinary
         // powers and the subtraction of the offset.
         const double x = 1 - T / TC - 0.1;
         return PC * std::exp(TC / T * (-2 * x + 1.5 * x * x - 4 * x * x * x + 0.7 * std::pow(x, 1.5)));
       }},
      {"type 20: theta from the triple point",
       20,
       {{1.0, 2.0}, {2.0, -0.5}, {1000, 0.3}, {1001, -0.2}, {1002, 0.1}, {1003, 0.05}, {1004, -0.4}},
       120.0,
       [](double T) {
         // th runs from 0 at the triple point to 1 at the critical point; at 120 K it is 0.7143
         // and u is 0.2857. The code terms are multiplied by th as a group, so at the triple point
         // S is 0 and the form returns PTRP.
         const double th = (1 - TTRP / T) / (1 - TTRP / TC), u = 1 - th;
         const double S = 2 * th - 0.5 * th * th +
                          th * (0.3 * std::pow(u, 1.6) - 0.2 * std::pow(u, 1.2) + 0.1 * std::pow(u, 1.03) +
                                0.05 * std::pow(u, 1.4) - 0.4 * std::pow(u, 1.5));
         return PTRP * std::exp(S);
       }},
      {"type 21 with the A (B - T)/T log10((B - T) C) term",
       21,
       {{0.0, 1.0}, {-1.0, -300.0}, {1000, 0.5}, {1001, 0.2}, {1002, 200.0}, {1003, 0.01}},
       120.0,
       [](double T) {
         // Codes 1001, 1002 and 1003 carry A, B and C of one joint term instead of three separate
         // ones. With B - T = 80 the inner logarithm is log10(0.8). The sum is a power of ten,
         // about 10^-0.473 or 0.336, without a factor PC.
         return std::pow(10.0, 1 - 300 / T + 0.5 * std::log10(T) + 0.2 * (200 - T) / T * std::log10((200 - T) * 0.01));
       }},
      // Without code 1001 the extra term is left out (B and C are 0, so
      // evaluating it would give log10(0)).
      {"type 21 without code 1001", 21, {{0.0, 1.0}, {-1.0, -300.0}, {1000, 0.5}, {2.0, 1e-5}}, 120.0,
       [](double T) { return std::pow(10.0, 1 - 300 / T + 0.5 * std::log10(T) + 1e-5 * T * T); }},
      {"unknown type", 9, {{1.0, -6.0}}, 120.0, [](double) { return 0.0; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    set_equation(c().IPVTYP, c().NPV, c().PVEXP, c().PVCOEF, k.type, k.terms);
    const double want = k.expected(k.T);
    // The tolerance is relative. For the unknown type the expected value is 0, so the tolerance is
    // 0 too and the result must be exactly 0.
    EXPECT_NEAR(pressure(2, k.T), want, 1e-13 * std::fabs(want));
    EXPECT_EQ(pressure(1, k.T), pressure(2, k.T)) << "without a PL section KIND 1 is the vapour equation";
  }
  EXPECT_TRUE(sink.lines.empty());
}

// ---------------------------------------------------------------------------
// Liquid-pressure equation (KIND 1 with a PL section)

TEST_F(Ancillary, LiquidPressureTypesOneToSevenShareOneForm) {
  // Codes other than 1000 add nothing on the liquid side.
  const Terms terms = {{1.0, -5.5}, {1.5, 1.0}, {1000, 0.02}, {1001, 5.0}, {1002, 3.0}, {1003, 2.0}};
  // The vapour equation is made different from the liquid one, so that taking the wrong section
  // shows: at 120 K it gives 4 exp(-1), about 1.47, against about 0.263 for the liquid form.
  set_equation(c().IPVTYP, c().NPV, c().PVEXP, c().PVCOEF, 5, {{1.0, -5.0}});
  const double T = 120.0;
  const double x = std::sqrt(1 - T / TC);
  // This is the form of vapour type 1, with x the square root, whatever the liquid type number is.
  // The coefficients 5, 3 and 2 on the ignored codes are large enough to spoil the result if one
  // of them were added.
  const double want = PC * std::exp(TC / T * (-5.5 * x + std::pow(x, 1.5) + 0.02 * std::log(x)));
  for (int type = 1; type <= 7; ++type) {
    SCOPED_TRACE("liquid type " + std::to_string(type));
    set_equation(c().IPLTYP, c().NPL, c().PLEXP, c().PLCOEF, type, terms);
    EXPECT_NEAR(pressure(1, T), want, 1e-13 * want);
    EXPECT_NEAR(pressure(2, T), PC * std::exp(-5.0 * (1 - T / TC)), 1e-13) << "KIND 2 keeps the vapour equation";
  }
}

TEST_F(Ancillary, LiquidPressureOffsetFormAndUnknownType) {
  set_equation(c().IPVTYP, c().NPV, c().PVEXP, c().PVCOEF, 5, {{1.0, -5.0}});
  set_equation(c().IPLTYP, c().NPL, c().PLEXP, c().PLCOEF, 8, {{0.0, 0.25}, {1.0, -3.0}, {3.0, 2.0}, {4.0, 1.0}});
  // The offset 0.25 makes x = -0.05. The odd powers must keep the sign and the fourth power must
  // lose it.
  const double T = 120.0, x = 1 - T / TC - 0.25;
  // Guards the purpose of the case: if the constants were changed so that x became positive, the
  // handling of negative x would no longer be tested.
  ASSERT_LT(x, 0.0);
  const double want = PC * std::exp(TC / T * (-3 * x + 2 * x * x * x + x * x * x * x));
  EXPECT_NEAR(pressure(1, T), want, 1e-13 * want);
  // A PL section of unknown type still counts as present: KIND 1 gives 0 and does not fall back to
  // the vapour equation set above.
  set_equation(c().IPLTYP, c().NPL, c().PLEXP, c().PLCOEF, 9, {{1.0, -3.0}});
  EXPECT_EQ(pressure(1, T), 0.0);
  EXPECT_TRUE(sink.lines.empty());
}

// ---------------------------------------------------------------------------
// Melting-pressure equation (KIND 3)

struct MeltingCase {
  const char* label;
  int type;
  Terms terms;  // exponents (types 1 and 20) and coefficients C1, C2, ...
  // Each case brings its own triple-point temperature. The type 30 cases run at 20 to 30 K, and
  // with the fixture's 80 K they would raise the warning for temperatures below TTRP.
  double T, ttrp;
  std::function<double(double T, double ttrp)> expected;
};

TEST_F(Ancillary, MeltingPressureTypes) {
  const std::vector<MeltingCase> cases = {
      {"type 1", 1, {{1.0, 3.0}, {2.0, -1.0}}, 100.0, TTRP,
       [](double T, double tt) {
         // Unlike types 2 to 7, this type reads the exponents. At 100 K u = 0.25, so S = 0.75 -
         // 0.0625 = 0.6875 and the result is about 0.0994.
         const double u = T / tt - 1;
         return PTRP * std::exp(3 * u - u * u);
       }},
      {"type 2", 2, {{0, 2000.0}, {0, 1.5}, {0, 100.0}, {0, 3.0}}, 100.0, TTRP,
       [](double T, double tt) {
         // The coefficients are read in pairs, a factor and then its exponent: (2000, 1.5) and
         // (100, 3). With r = 1.25 this gives about 0.05 * 891.4 = 44.6.
         const double r = T / tt;
         return PTRP * (1 + 2000 * (std::pow(r, 1.5) - 1) + 100 * (r * r * r - 1));
       }},
      {"type 3", 3, {{0, 300.0}, {0, 1.8}}, 100.0, TTRP,
       [](double T, double tt) { return 300 * (std::pow(T / tt, 1.8) - 1) + PTRP; }},
      {"type 4", 4, {{0, 500.0}}, 100.0, TTRP,
       [](double T, double tt) {
         // Both the 1 and the cubic term are multiplied by PTRP, whereas type 3 adds PTRP at the
         // end: (500 * 0.953125 + 1) * 0.05 is about 23.9.
         const double r = T / tt;
         return (500 * (r * r * r - 1) + 1) * PTRP;
       }},
      {"type 5", 5, {{0, 0.02}, {0, -10.0}, {0, 2.0}, {0, 5.0}}, 100.0, TTRP,
       [](double T, double) { return (0.02 * (T + 5) * (T + 5) - 10) / 10; }},
      {"type 6", 6, {{0, 60.0}, {0, 50.0}}, 100.0, TTRP, [](double T, double) { return 50 * std::log(T / 60); }},
      {"type 7", 7, {{0, 2.0}, {0, -2.5}, {0, 1.0}}, 100.0, TTRP,
       [](double T, double) { return (T * T * std::pow(10.0, -2.5) - 1) * 0.101325; }},
      {"type 20", 20, {{0.0, -160.0}, {1.8, 0.1}}, 100.0, TTRP,
       [](double T, double) { return -160 + 0.1 * std::pow(T, 1.8); }},
      {"type 30 above 22 K", 30, {{0, 1.0}, {0, 0.02}, {0, 2.0}, {0, 0.5}, {0, 0.01}, {0, 2.5}}, 30.0, 14.0,
       [](double T, double) { return 1 + 0.02 * T * T; }},
      {"type 30 at 22 K", 30, {{0, 1.0}, {0, 0.02}, {0, 2.0}, {0, 0.5}, {0, 0.01}, {0, 2.5}}, 22.0, 14.0,
       [](double T, double) { return 0.5 + 0.01 * std::pow(T, 2.5); }},
      {"type 30 below 22 K", 30, {{0, 1.0}, {0, 0.02}, {0, 2.0}, {0, 0.5}, {0, 0.01}, {0, 2.5}}, 20.0, 14.0,
       [](double T, double) { return 0.5 + 0.01 * std::pow(T, 2.5); }},
      {"type 31 at 279.75 K", 31, {}, 279.75, 273.16,
       [](double T, double) { return (T - 279.47) * 0.3259071 + PTRP; }},
      {"type 31 above 279.75 K", 31, {}, 300.0, 273.16,
       [](double T, double) { return (std::pow(T / 279.7, 1.41) - 1) * 383.4; }},
      {"no melting equation", 0, {}, 100.0, TTRP, [](double, double) { return PMAX; }},
      {"unknown type", 9, {{0, 1.0}}, 100.0, TTRP, [](double, double) { return PMAX; }},
  };
  // The table also pins which side owns a switching temperature. At 22 K the lower type 30 branch
  // gives about 23.2 and the upper would give 10.68; at 279.75 K the lower type 31 branch gives
  // about 0.141 and the upper about 0.097.
  for (const MeltingCase& k : cases) {
    SCOPED_TRACE(k.label);
    // TTRP must be set before the call, since several forms divide by it and the low-temperature
    // warning compares with it. PTRP keeps the fixture value in all cases.
    c().TTRP = k.ttrp;
    set_equation(c().IPMTYP, c().NPM, c().PMEXP, c().PMCOEF, k.type, k.terms);
    const double want = k.expected(k.T, k.ttrp);
    // A melting pressure of 0 or less takes the saturation fallback, which is tested with nitrogen
    // below. A case added here with such a value would not test its own equation.
    ASSERT_GT(want, 0.0);
    EXPECT_NEAR(pressure(3, k.T), want, 1e-13 * want);
  }
  // The type 31 cases lie above TC: no warning for the melting line.
  EXPECT_TRUE(sink.lines.empty());
}

// A melting equation that gives P <= 0 is replaced by the bubble pressure at
// TMIN from the saturation routine; nitrogen's TMIN is its triple point,
// where the triple-point pressure of the equation of state is the
// reference value.
TEST(AncillaryMeltingFallback, NonPositiveMeltingPressureGivesTheSaturationPressureAtTmin) {
  testing_support::NoKeyboard keyboard;
  auto store = std::make_unique<FluidStore>();
  FluidStore& fs = *store;
  fs.ICOMP = 1;
  READREF(fs, 1, "Nitrogen", keyboard);
  Component& c = fs.comp();
  const double ptrp_reference = 0.01251978348430944;  // at 63.151 K
  // The reference pressure holds at this temperature alone. With another TMIN in the fluid file
  // the comparisons below would mean nothing, so the test ends here.
  ASSERT_EQ(c.TMIN, 63.151);
  // Type 20 giving exactly 0 and giving a negative value.
  for (const Terms& terms : {Terms{{0.0, 0.0}}, Terms{{0.0, -5.0}, {1.0, 0.01}}}) {
    set_equation(c.IPMTYP, c.NPM, c.PMEXP, c.PMCOEF, 20, terms);
    double P = -1.0;
    // The request is for 100 K, yet the expected pressure belongs to TMIN: the fallback does not
    // depend on the temperature asked for.
    P2PEQ(fs, 3, 100.0, P);
    EXPECT_NEAR(P, ptrp_reference, 1e-6 * ptrp_reference);
    // Exact equality with SATT at the same temperature ties the fallback to the bubble pressure PL
    // of the saturation routine. The looser check above compares that value with the independent
    // reference.
    EXPECT_EQ(P, SATT(fs, 0, c.TMIN).PL);
  }
  // Checks the fallback for a second equation type: -1e6 * (90/63.151 - 1) is about -425000, which
  // the triple-point pressure added at the end cannot lift above 0.
  set_equation(c.IPMTYP, c.NPM, c.PMEXP, c.PMCOEF, 3, {{0, -1.0e6}, {0, 1.0}});
  double P = -1.0;
  P2PEQ(fs, 3, 90.0, P);
  EXPECT_NEAR(P, ptrp_reference, 1e-6 * ptrp_reference);
}

// ---------------------------------------------------------------------------
// Pressure edge cases

TEST_F(Ancillary, PressureAtTheCriticalTemperatureIsPcWhateverTheEquation) {
  set_equation(c().IPVTYP, c().NPV, c().PVEXP, c().PVCOEF, 9, {{1.0, -6.0}});  // unknown: 0 below TC
  // Just below TC this equation would approach PC on its own, so the unknown vapour type above is
  // the sharper check of the two.
  set_equation(c().IPLTYP, c().NPL, c().PLEXP, c().PLCOEF, 1, {{1.0, -6.0}});
  EXPECT_EQ(pressure(1, TC), PC);
  EXPECT_EQ(pressure(2, TC), PC);
  set_equation(c().IPMTYP, c().NPM, c().PMEXP, c().PMCOEF, 3, {{0, 300.0}, {0, 1.8}});
  // The critical temperature is no special point for the melting line: the equation is still
  // evaluated and gives about 630, far from PC.
  EXPECT_NEAR(pressure(3, TC), 300 * (std::pow(TC / TTRP, 1.8) - 1) + PTRP, 1e-12);
  EXPECT_TRUE(sink.lines.empty());
}

// One call of P2PEQ with the warning it should leave and whether it should still write its result.
// The two are independent: below the triple point there is a warning and a value, above TC a
// warning and no value.
struct WarningCase {
  const char* label;
  int kind;
  double T;
  // Copied to IOUT before the call. The message is the same either way; a zero value limits the
  // echo to the console.
  int iout;
  std::string expected;  // "" = no warning
  bool assigned;
};

TEST_F(Ancillary, PressureTemperatureWarnings) {
  set_equation(c().IPVTYP, c().NPV, c().PVEXP, c().PVCOEF, 5, {{1.0, -5.0}});
  set_equation(c().IPMTYP, c().NPM, c().PMEXP, c().PMCOEF, 20, {{0.0, 50.0}, {1.0, 0.1}});
  const std::vector<WarningCase> cases = {
      {"KIND 2 above TC", 2, 150.5, 1, " *** P2PEQ: TEMPERATURE  150.500000 > TC for Testflui ***", false},
      {"KIND 1 above TC", 1, 150.5, 1, " *** P2PEQ: TEMPERATURE  150.500000 > TC for Testflui ***", false},
      {"KIND 2 above TC, no output unit", 2, 212.125, 0, " *** P2PEQ: TEMPERATURE  212.125000 > TC for Testflui ***",
       false},
      {"KIND 3 above TC", 3, 150.5, 1, "", true},
      {"KIND 2 at TTRP - 1.2", 2, 78.8, 1, " *** P2PEQ: TEMPERATURE   78.800000 < TTRP for Testflui ***", true},
      {"KIND 3 at TTRP - 1.2", 3, 78.8, 1, " *** P2PEQ: TEMPERATURE   78.800000 < TTRP for Testflui ***", true},
      {"KIND 2 at TTRP - 1.0", 2, 79.0, 1, "", true},
  };
  // The low-temperature limit has a margin: 79.0, exactly 1 below TTRP, is silent, while 78.8
  // warns. The temperature is right-aligned in a field of fixed width with six decimals, so 78.8
  // is preceded by one blank more than 150.5.
  for (const WarningCase& k : cases) {
    SCOPED_TRACE(k.label);
    sink.lines.clear();
    fs().IOUT = k.iout;
    // A value that no case computes, which makes an untouched P recognisable afterwards. The call
    // is made directly because pressure() would start from its own -1.
    double P = 123.0;
    P2PEQ(fs(), k.kind, k.T, P);
    if (k.expected.empty()) {
      EXPECT_TRUE(sink.lines.empty());
    } else {
      // An assertion rather than an expectation, because the next lines index the first entry and
      // must not run on an empty list.
      ASSERT_EQ(sink.lines.size(), 1u);
      EXPECT_EQ(sink.lines[0].record, k.expected);
      EXPECT_EQ(sink.lines[0].echo, k.iout != 0 ? Echo::ConsoleAndUnit : Echo::ConsoleOnly);
    }
    if (!k.assigned) {
      EXPECT_EQ(P, 123.0) << "P is left as it was above TC";
    } else if (k.kind == 3) {
      EXPECT_NEAR(P, 50 + 0.1 * k.T, 1e-12 * P);
    } else {
      EXPECT_NEAR(P, PC * std::exp(-5.0 * (1 - k.T / TC)), 1e-15);
    }
  }
}

TEST_F(Ancillary, WarningNameIsTheFirstEightCharactersOfTheBlankPaddedName) {
  set_equation(c().IPVTYP, c().NPV, c().PVEXP, c().PVCOEF, 5, {{1.0, -5.0}});
  // Shorter than eight characters: six blanks fill the name, and the separating blank before the
  // stars makes seven in the expected text.
  c().FLNAME = "CO";
  double P = 0.0;
  P2PEQ(fs(), 2, 151.0, P);
  ASSERT_EQ(sink.lines.size(), 1u);
  EXPECT_EQ(sink.lines[0].record, " *** P2PEQ: TEMPERATURE  151.000000 > TC for CO       ***");
}

TEST_F(Ancillary, PressureKindOutsideOneToThreeStops) {
  // A valid vapour equation and a temperature within range leave the flag as the one reason to
  // stop.
  set_equation(c().IPVTYP, c().NPV, c().PVEXP, c().PVCOEF, 5, {{1.0, -5.0}});
  for (int kind : {0, 4, -1}) {
    SCOPED_TRACE("KIND " + std::to_string(kind));
    double P = 0.0;
    try {
      P2PEQ(fs(), kind, 120.0, P);
      // Reached when P2PEQ returns normally. The explicit try block is used so that the text of
      // the stop can be compared as well as its type.
      ADD_FAILURE() << "no stop";
    } catch (const Stop& stop) {
      EXPECT_STREQ(stop.what(), " *** P2PEQ: INCORRECT VAPOR PRESSURE FLAG ***");
    }
  }
}

// ---------------------------------------------------------------------------
// Saturated-density equations

TEST_F(Ancillary, LiquidDensityTypes) {
  const std::vector<Case> cases = {
      {"type 1: x = (1 - T/TC)^(1/3), DC (1 + S)", 1, {{0.35, 1.8}, {1.0, 0.6}, {1000, 0.1}}, 120.0,
       [](double T) {
         // The exponents act on the cube root, 0.5848 at 120 K. Code 1000 takes log(T/TC) here and
         // not log(x) as in the pressure equations. The sum is about 1.820, so the density is
         // about 28.2.
         const double x = std::cbrt(1 - T / TC);
         return DC * (1 + 1.8 * std::pow(x, 0.35) + 0.6 * x + 0.1 * std::log(T / TC));
       }},
      {"type 2: x = (TC/T - 1)^(1/3)", 2, {{0.35, 1.8}, {1.0, 0.6}, {1000, 0.1}}, 120.0,
       [](double T) {
         const double x = std::cbrt(TC / T - 1);
         return DC * (1 + 1.8 * std::pow(x, 0.35) + 0.6 * x + 0.1 * std::log(T / TC));
       }},
      {"type 3: DC exp(S)", 3, {{0.35, 1.0}, {1.0, 0.3}}, 120.0,
       [](double T) {
         // Type 3 puts the sum in an exponential instead of adding it to 1: S is about 1.004 and
         // the density about 27.3.
         const double x = std::cbrt(1 - T / TC);
         return DC * std::exp(std::pow(x, 0.35) + 0.3 * x);
       }},
      {"type 4: x = 1 - T/TC", 4, {{0.35, 1.8}, {1.0, 0.6}}, 120.0,
       [](double T) {
         const double x = 1 - T / TC;
         return DC * (1 + 1.8 * std::pow(x, 0.35) + 0.6 * x);
       }},
      // Codes 1001 and 1002 divide the whole sum, the terms after them too.
      {"code 1001 divides by 1 + b x^0.645", 1, {{0.35, 1.8}, {1001, 0.2}, {1.0, 0.6}}, 120.0,
       [](double T) {
         // The code stands between two power terms, so dividing at the moment it is read would
         // miss the 0.6 x that follows. The leading 1 is outside the division: 1 + 1.8427/1.1415
         // is about 2.614.
         const double x = std::cbrt(1 - T / TC);
         return DC * (1 + (1.8 * std::pow(x, 0.35) + 0.6 * x) / (1 + 0.2 * std::pow(x, 0.645)));
       }},
      {"code 1002 divides by 1 + b x^0.65", 1, {{0.35, 1.8}, {1002, 0.3}, {1.0, 0.6}}, 120.0,
       [](double T) {
         const double x = std::cbrt(1 - T / TC);
         return DC * (1 + (1.8 * std::pow(x, 0.35) + 0.6 * x) / (1 + 0.3 * std::pow(x, 0.65)));
       }},
      {"1001 then 1002: the later wins", 1, {{0.35, 1.8}, {1001, 0.2}, {1002, 0.3}, {1.0, 0.6}}, 120.0,
       [](double T) {
         // The second divisor replaces the first; they are not multiplied. The reversed case below
         // shows that the order decides and not the size of the code.
         const double x = std::cbrt(1 - T / TC);
         return DC * (1 + (1.8 * std::pow(x, 0.35) + 0.6 * x) / (1 + 0.3 * std::pow(x, 0.65)));
       }},
      {"1002 then 1001: the later wins", 1, {{0.35, 1.8}, {1002, 0.3}, {1001, 0.2}, {1.0, 0.6}}, 120.0,
       [](double T) {
         const double x = std::cbrt(1 - T / TC);
         return DC * (1 + (1.8 * std::pow(x, 0.35) + 0.6 * x) / (1 + 0.2 * std::pow(x, 0.645)));
       }},
      {"type 3 with a divisor", 3, {{0.35, 1.0}, {1.0, 0.3}, {1001, 0.2}}, 120.0,
       [](double T) {
         const double x = std::cbrt(1 - T / TC);
         return DC * std::exp((std::pow(x, 0.35) + 0.3 * x) / (1 + 0.2 * std::pow(x, 0.645)));
       }},
      {"type 20: from the triple-point density",
       20,
       {{1100, 30.0}, {1.0, 0.5}, {2.0, -0.2}, {1000, 0.05}, {1001, 0.02}},
       120.0,
       [](double T) {
         // x is 1 at the triple point and 0 at the critical point. Code 1100 carries the
         // triple-point density, 30, and adds nothing to S. At the triple point each term vanishes
         // and the form returns 30.
         const double x = std::cbrt((TC - T) / (TC - TTRP));
         const double S = 0.5 * (1 - x) - 0.2 * (1 - x * x) + 0.05 * std::log(x * x * x) +
                          0.02 * std::log(1 / (x * x * x));
         return (30.0 - DC) * std::exp(S) + DC;
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    set_equation(c().IDLTYP, c().NDL, c().DLEXP, c().DLCOEF, k.type, k.terms);
    const double want = k.expected(k.T);
    EXPECT_NEAR(density(1, k.T), want, 1e-13 * want);
  }
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(Ancillary, VapourDensityTypes) {
  // The liquid-side pressure used by type 21 (KIND 1: the PL section).
  set_equation(c().IPVTYP, c().NPV, c().PVEXP, c().PVCOEF, 5, {{1.0, -5.0}});
  // Differs from the vapour equation so that type 21 shows which pressure it uses: about 0.269 at
  // 120 K from this section, against 1.47 from the other.
  set_equation(c().IPLTYP, c().NPL, c().PLEXP, c().PLCOEF, 1, {{1.0, -5.5}, {1.5, 1.0}});
  // Repeats the liquid equation by hand instead of calling P2PEQ, so the type 21 cases do not take
  // their expected value from the code under test.
  const auto bubble = [](double T) {
    const double x = std::sqrt(1 - T / TC);
    return PC * std::exp(TC / T * (-5.5 * x + std::pow(x, 1.5)));
  };
  // The critical compressibility factor PC/(R TC DC), about 0.321. Since it is below 1, the
  // correction in type 21 lowers the denominator and raises the density above the ideal-gas value.
  const double Zc = PC / (TC * DC * R);
  const std::vector<Case> cases = {
      // Codes other than 1000 add nothing on the vapour side.
      {"type 1: DC exp(S)", 1, {{0.4, -2.0}, {1.0, -1.5}, {1000, 0.5}, {1001, 7.0}}, 120.0,
       [](double T) {
         // Types 1 and 3 have their final forms exchanged between the sides: for the vapour type 1
         // is the exponential and type 3 is DC (1 + S), for the liquid it is the reverse.
         const double x = std::cbrt(1 - T / TC);
         return DC * std::exp(-2 * std::pow(x, 0.4) - 1.5 * x + 0.5 * std::log(T / TC));
       }},
      {"type 2: x = (TC/T - 1)^(1/3)", 2, {{0.4, -2.0}, {1.0, -1.5}, {1000, 0.5}}, 120.0,
       [](double T) {
         const double x = std::cbrt(TC / T - 1);
         return DC * std::exp(-2 * std::pow(x, 0.4) - 1.5 * x + 0.5 * std::log(T / TC));
       }},
      {"type 3: DC (1 + S)", 3, {{0.4, -0.5}, {1.0, -0.2}}, 120.0,
       [](double T) {
         const double x = std::cbrt(1 - T / TC);
         return DC * (1 - 0.5 * std::pow(x, 0.4) - 0.2 * x);
       }},
      {"type 4: x = 1 - T/TC", 4, {{0.4, -2.0}, {1.0, -1.5}}, 120.0,
       [](double T) {
         const double x = 1 - T / TC;
         return DC * std::exp(-2 * std::pow(x, 0.4) - 1.5 * x);
       }},
      {"type 5: DC exp(TC/T S)", 5, {{0.4, -2.0}, {1.0, -1.5}, {1000, 0.5}}, 120.0,
       [](double T) {
         const double x = std::cbrt(1 - T / TC);
         return DC * std::exp(TC / T * (-2 * std::pow(x, 0.4) - 1.5 * x + 0.5 * std::log(T / TC)));
       }},
      {"type 20: between DC and the triple-point density",
       20,
       {{1100, 0.01}, {1.0, 0.9}, {2.0, 0.1}, {1000, 0.05}, {1001, 0.02}},
       120.0,
       [](double T) {
         // The power form interpolates between two densities: S = 0 gives DC and S = 1 gives the
         // 0.01 carried by code 1100. At 120 K x3 is 3/7 and S is about 0.779, hence a density
         // near 0.046.
         const double x = std::cbrt((TC - T) / (TC - TTRP)), x3 = x * x * x;
         const double S = 0.9 * x + 0.1 * x * x + 0.05 * TC * x3 / T + 0.02 * std::log(1 / x3);
         return DC * std::pow(0.01 / DC, S);
       }},
      {"type 22", 22, {{1100, 0.01}, {1.0, -1.2}, {2.0, -0.3}, {1000, -0.05}, {1001, -0.02}}, 120.0,
       [](double T) {
         // Takes the same x as type 20 but sums terms in 1 - x, and S = 0 gives the triple-point
         // density instead of DC. At 120 K S is about -0.468 and the density about 3.75.
         const double x = std::cbrt((TC - T) / (TC - TTRP)), x3 = x * x * x;
         const double S = -1.2 * (1 - x) - 0.3 * (1 - x * x) - 0.05 * TC * x3 / T - 0.02 * std::log(1 / x3);
         return DC - (DC - 0.01) * std::exp(S);
       }},
      {"type 21 with Q and E", 21, {{1.0, 0.5}, {2.0, -0.3}, {1001, 0.4}, {1002, 1.3}}, 120.0,
       [&](double T) {
         // Code 1001 supplies the divisor 1 + 0.4 x of the sum and code 1002 the exponent of TC/T.
         // With x = 0.2, S is 0.088/1.08, about 0.0815, and the density is about 0.288 against
         // 0.269 for Ps/(R T).
         const double x = 1 - T / TC, S = (0.5 * x - 0.3 * x * x) / (1 + 0.4 * x), Ps = bubble(T);
         return Ps / (R * T) / (1 + Ps / PC * std::pow(TC / T, 1.3) * (Zc - 1) * (1 + S));
       }},
      {"type 21, Q = E = 1", 21, {{1.0, 0.5}, {2.0, -0.3}}, 120.0,
       [&](double T) {
         const double x = 1 - T / TC, S = 0.5 * x - 0.3 * x * x, Ps = bubble(T);
         return Ps / (R * T) / (1 + Ps / PC * (TC / T) * (Zc - 1) * (1 + S));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    set_equation(c().IDVTYP, c().NDV, c().DVEXP, c().DVCOEF, k.type, k.terms);
    const double want = k.expected(k.T);
    ASSERT_GT(want, 0.0);
    EXPECT_NEAR(density(2, k.T), want, 1e-13 * want);
  }
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(Ancillary, DensityAtTheCriticalTemperatureIsDcWithoutAnEquation) {
  // No DL or DV section: any other temperature would stop.
  EXPECT_EQ(density(1, TC), DC);
  EXPECT_EQ(density(2, TC), DC);
  EXPECT_TRUE(sink.lines.empty());
}

TEST_F(Ancillary, DensityTemperatureWarnings) {
  // The same type number on both sides still leads to different forms: at 78.8 K the liquid gives
  // 10 * (1 + 0.9493), about 19.5, and the vapour 10 exp(-1.8987), about 1.50.
  set_equation(c().IDLTYP, c().NDL, c().DLEXP, c().DLCOEF, 4, {{1.0, 2.0}});
  set_equation(c().IDVTYP, c().NDV, c().DVEXP, c().DVCOEF, 4, {{1.0, -4.0}});
  for (int kind : {1, 2}) {
    SCOPED_TRACE("KIND " + std::to_string(kind));
    sink.lines.clear();
    double D = 123.0;
    D2PEQ(fs(), kind, 150.5, D);
    EXPECT_EQ(D, 123.0) << "D is left as it was above TC";
    D2PEQ(fs(), kind, 78.8, D);
    EXPECT_NEAR(D, kind == 1 ? DC * (1 + 2 * (1 - 78.8 / TC)) : DC * std::exp(-4 * (1 - 78.8 / TC)), 1e-13);
    D2PEQ(fs(), kind, 79.0, D);
    // Three calls but two messages: 79.0 lies within the margin of 1 below TTRP and must stay
    // silent.
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0].record, " *** D2PEQ: TEMPERATURE  150.500000 > TC for Testflui ***");
    EXPECT_EQ(sink.lines[1].record, " *** D2PEQ: TEMPERATURE   78.800000 < TTRP for Testflui ***");
    EXPECT_EQ(sink.lines[0].echo, Echo::ConsoleAndUnit);
  }
}

TEST_F(Ancillary, DensityWithoutAnEquationForTheRequestedSideStops) {
  // One request that must stop. In the rows for KIND 1 and 2 the other side has a valid type, so
  // the stop can come from the requested side alone; for KIND 4 both sides are valid and the flag
  // is at fault.
  struct Missing {
    const char* label;
    int kind, liquid_type, vapour_type;
  };
  const std::vector<Missing> cases = {
      {"no DL section", 1, 0, 1},           {"no DV section", 2, 1, 0},
      {"vapour-only type 5 as DL", 1, 5, 1}, {"vapour-only type 21 as DL", 1, 21, 1},
      {"type 6 as DV", 2, 1, 6},             {"liquid type 20 is fine, KIND 4 is not", 4, 20, 20},
  };
  for (const Missing& k : cases) {
    SCOPED_TRACE(k.label);
    // Both sides are rewritten for each case, so a valid type from the previous case cannot hide a
    // missing one. The terms do not matter, as no equation should be evaluated.
    set_equation(c().IDLTYP, c().NDL, c().DLEXP, c().DLCOEF, k.liquid_type, {{1.0, 2.0}});
    set_equation(c().IDVTYP, c().NDV, c().DVEXP, c().DVCOEF, k.vapour_type, {{1.0, -4.0}});
    double D = 0.0;
    try {
      D2PEQ(fs(), k.kind, 120.0, D);
      ADD_FAILURE() << "no stop";
    } catch (const Stop& stop) {
      EXPECT_STREQ(stop.what(), " *** D2PEQ: INCORRECT SATURATED DENSITY FLAG ***");
    }
  }
}

// KIND 3: the liquid density at the melting pressure.
TEST(AncillaryMeltingDensity, IsTheLiquidRootAtTheMeltingPressure) {
  testing_support::NoKeyboard keyboard;
  auto store = std::make_unique<FluidStore>();
  FluidStore& fs = *store;
  fs.ICOMP = 1;
  READREF(fs, 1, "Nitrogen", keyboard);
  // 70 and 100 K lie below the critical temperature of nitrogen, about 126 K, and 200 K above it,
  // where a melting line still exists although a saturation line does not.
  for (double T : {70.0, 100.0, 200.0}) {
    SCOPED_TRACE("T = " + std::to_string(T));
    double Pm = 0.0, D = 0.0;
    P2PEQ(fs, 3, T, Pm);
    D2PEQ(fs, 3, T, D);
    // D2PEQ is expected to do exactly these two steps, melting pressure and then density at that
    // pressure, so the results must agree to the last bit.
    EXPECT_EQ(D, DOFPT(fs, 1, T, Pm));
    // Rules out a vapour root, which could satisfy the pressure check below 126 K.
    EXPECT_GT(D, fs.comp().DC);
    // Puts the density back into the equation of state. The tolerance is 2e-9 relative, wider than
    // for the explicit equations, since the density comes from an iteration and pressure reacts
    // strongly to density in the dense liquid.
    EXPECT_NEAR(PFNDA(fs, T, D), Pm, 5e-10 * Pm * 4);
  }
}

// ---------------------------------------------------------------------------
// Upper density bound

TEST_F(Ancillary, UpperDensityBound) {
  struct BoundCase {
    const char* name;
    double T, P, expected;
  };
  const double dmax = c().DMAX;
  // The rows place the limits of the helium rule: below 15 K the bound is 47 up to and including a
  // pressure of 4 and the power law above it; from 15 K on it is DMAX. T = 0 follows the
  // low-temperature branch, and "Helium4" shows that the whole name must match.
  const std::vector<BoundCase> cases = {
      {"Helium", 10.0, 4.0, 47.0},
      {"Helium", 10.0, 4.000001, 36 * std::pow(4.000001, 0.161683) + 2},
      {"Helium", 14.999, 10.0, 36 * std::pow(10.0, 0.161683) + 2},
      {"Helium", 14.999, 3.0, 47.0},
      {"Helium", 0.0, 5.0, 36 * std::pow(5.0, 0.161683) + 2},
      {"Helium", 0.0, 1.0, 47.0},
      {"Helium", 15.0, 10.0, dmax},
      {"Helium", 300.0, 10.0, dmax},
      {"Helium4", 10.0, 10.0, dmax},
      {"Neon", 10.0, 10.0, dmax},
      {"Neon", 0.0, 10.0, dmax},
  };
  for (const BoundCase& k : cases) {
    SCOPED_TRACE(std::string(k.name) + " at T = " + std::to_string(k.T) + ", P = " + std::to_string(k.P));
    c().FLNAME = k.name;
    EXPECT_NEAR(DHIGH2(fs(), k.T, k.P), k.expected, 1e-14 * k.expected);
  }
  c().FLNAME = "Helium";
  // Checks the power law against a plain number, independent of the expression in the table. Just
  // above 4 it gives 36 * 1.2513 + 2, about 47.045, so the step from the constant 47 is small.
  EXPECT_NEAR(DHIGH2(fs(), 10.0, 4.000001), 47.04, 0.01);
}

}  // namespace
}  // namespace norvante
