#pragma once
// The fluid parameter store: everything the numerical routines know about
// the loaded fluid, plus the run-wide error flag, message channels and the
// caches of the equation-of-state routines.
//
// The store has two component slots.  The second exists because the same
// store serves a two-component mixture layer; the pure-fluid program loads
// its fluid into slot 1 and keeps ICOMP = 1.  Every per-slot field lives in
// `Component`; `comp()` selects the slot named by ICOMP.
//
// A default-constructed store is the start state of the program: every
// number zero, every text blank, every flag false, except IOUT = 1 and
// MSGON = true, which the main program sets at start-up.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/fixed_text.hpp"
#include "store/message_sink.hpp"
#include "store/saturation_curves.hpp"

namespace norvante {

// Fixed capacities of the store.
inline constexpr int MAX_TERMS = 350;      // residual Helmholtz terms
inline constexpr int MAX_CP0_TERMS = 100;  // ideal-gas heat-capacity terms
inline constexpr int MAX_ANC_TERMS = 12;   // terms of one ancillary equation
inline constexpr int MAX_CRIT_TERMS = 12;  // critical-region terms
inline constexpr int MAX_MH_TERMS = 8;     // Martin-Hou sorted-term arrays
inline constexpr int RESULT_SLOTS = 16;    // cached FUNDEQ results

using TermArray = std::array<double, MAX_TERMS>;
using TermIntArray = std::array<std::int32_t, MAX_TERMS>;
using Cp0Array = std::array<double, MAX_CP0_TERMS>;
using AncArray = std::array<double, MAX_ANC_TERMS>;
using CritArray = std::array<double, MAX_CRIT_TERMS>;

// The three ideal-gas integrals of the Cp0 types 1 to 7 (Cp0/R and the
// two antiderivatives of IDGAS), built at load and kept beside the
// parameters they were built from.  The cheap terms stay exact: the
// constants and the integer powers of T/TRED (with the ln T of a = -1 in
// the enthalpy integral and of a = 0 in the entropy integral), summed
// from EXACT_* below.  The costly ones (Planck-Einstein terms, real
// powers) are Chebyshev series in y = ln T: [TLO, THI] (K) is cut into
// NPIECE equal intervals of y, and on piece i x = 2 ((y - YLO) SCALE - i)
// - 1 runs over [-1, 1].  Pure data: the fit and the sums are in
// eos/ideal_series.cpp.
inline constexpr int IDEAL_SERIES_TERMS = 13;  // degree 12

// The parameters the series were built from: the series apply only while
// the component still has these.
struct IdealSeriesKey {
  std::int32_t ICP0 = 0, NCP0 = 0;
  double TC = 0, R = 0, WM = 0;
  Cp0Array CP0A{}, CP0B{}, CP0C{};
};

struct IdealSeries {
  bool BUILT = false;
  IdealSeriesKey KEY;
  double TLO = 0, THI = 0;      // K, the range the pieces cover
  double YLO = 0, SCALE = 0;    // ln TLO; pieces per unit of ln T
  std::int32_t NPIECE = 0;
  // The exact part, in the units of IDGAS: constants, the coefficients of
  // ln T, and NEXACT integer powers TR^p (TR = T / TRED) with their
  // coefficients in Cp0/R (of TR^p), the enthalpy integral (of TR^(p+1);
  // 0 for p = -1, whose term is in LNT_H) and the entropy integral (of
  // TR^p; 0 for p = 0, whose term is in LNT_S).
  double CONST_H = 0, CONST_S = 0;
  double LNT_H = 0, LNT_S = 0;
  double TRED = 1;
  std::int32_t NEXACT = 0;
  std::array<std::int32_t, MAX_CP0_TERMS> EXACT_P{};
  Cp0Array EXACT_CP{}, EXACT_H{}, EXACT_S{};
  // Per piece, per coefficient k, the three series of the costly terms
  // (Cp0/R, enthalpy, entropy) side by side:
  // COEF[3 (IDEAL_SERIES_TERMS i + k) + f].
  std::vector<double> COEF;

  void reset() {
    BUILT = false;
    COEF.clear();
  }
};

// Everything the store keeps per component slot.
struct Component {
  // Names
  FixedText<25> FLNAME;  // fluid name from the reference file
  FixedText<80> FLFILE;  // reference-file name after its prefix handling

  // Fixed constants
  double WM = 0;      // molar mass, g/mol
  double R = 0;       // gas constant of the equation, kJ/(mol K)
  double DC = 0;      // critical (reducing) density, mol/dm3
  double PC = 0;      // critical pressure, MPa
  double TC = 0;      // critical (reducing) temperature, K
  double ACF = 0;     // acentric factor
  double PTRP = 0;    // triple-point pressure, MPa
  double TTRP = 0;    // triple-point temperature, K
  double MAXFLG = 0;  // "Maxwell Flag" of the saturation iteration
  std::int32_t IEOS = 0;    // equation-of-state type
  std::int32_t ITSCAL = 0;  // temperature scale of the data (68 or 90)

  // Range of validity
  double DMIN = 0, DMAX = 0;  // mol/dm3
  double PMIN = 0, PMAX = 0;  // MPa
  double TMIN = 0, TMAX = 0;  // K

  // Reference state (H0R and S0R become the ideal-part constants at load)
  double H0R = 0, P0 = 0, S0R = 0, T0 = 0, SMIX = 0;

  // Residual Helmholtz terms: CN * delta^DI * tau^TJ * exp(GAM * delta^LL)
  std::int32_t NTERM = 0;
  TermArray CN{}, DI{}, TJ{}, GAM{};
  TermIntArray LL{};

  // Ideal-gas heat capacity
  std::int32_t ICP0 = 0, NCP0 = 0;
  Cp0Array CP0A{}, CP0B{}, CP0C{};

  // Ancillary equations: type (0 = absent), term count, exponents or codes,
  // coefficients.
  std::int32_t IPVTYP = 0, NPV = 0;  // vapour (dew) pressure
  AncArray PVEXP{}, PVCOEF{};
  std::int32_t IPLTYP = 0, NPL = 0;  // liquid (bubble) pressure
  AncArray PLEXP{}, PLCOEF{};
  std::int32_t IPMTYP = 0, NPM = 0;  // melting pressure
  AncArray PMEXP{}, PMCOEF{};
  std::int32_t IDLTYP = 0, NDL = 0;  // saturated liquid density
  AncArray DLEXP{}, DLCOEF{};
  std::int32_t IDVTYP = 0, NDV = 0;  // saturated vapour density
  AncArray DVEXP{}, DVCOEF{};

  // Boundary points of the range, derived at load
  double TMLT = 0, PMLT = 0, DMLT = 0, HMLT = 0, SMLT = 0;
  double PMLTMN = 0, DMLTMN = 0;
  double TSATUP = 0, PSATUP = 0, HSATUP = 0, SSATUP = 0;
  double TPDMAX = 0, HPDMAX = 0, SPDMAX = 0;
  double DTPMAX = 0;
  double DMINTX = 0, DMINTN = 0;
  double HTPMAX = 0, STPMAX = 0;
  double HLMIN = 0, SLMIN = 0;
  double HTXPMN = 0, STXPMN = 0;
  double DLTMIN = 0, DVTMIN = 0, PVTMIN = 0, PLTMIN = 0;
  double SLTMIN = 0, SVTMIN = 0, HLTMIN = 0, HVTMIN = 0;
  std::int32_t IMELT = 0;  // 1 when the fluid has a melting line

  // Composition
  double XMOLE = 0;  // mole fraction of this component

  // Term tags of the mixture form of the reference file
  TermIntArray ITCOMP{}, ITAG2{}, ITAG3{};

  // The saturation line as series in temperature, built at load
  SaturationCurves saturation_curves;

  // The ideal-gas integrals as series in ln T, built at load
  IdealSeries ideal_series;
};

// Per-fluid constants of the shared-power evaluation of the standard and
// critical-region forms, derived from the terms of one slot.  Many terms
// share an exponent: every distinct tau exponent, every distinct
// non-integer delta exponent and every distinct factor exp(gamma delta^l)
// is computed once per state, integer powers by multiplication.
struct PlanTerm {
  double n = 0;       // coefficient CN
  double d = 0;       // delta exponent DI
  double t = 0;       // tau exponent TJ
  double l = 0;       // exponent LL of the exponential, as a double
  double dd1 = 0;     // d (d - 1)
  double tt1 = 0;     // t (t - 1)
  double c2 = 0;      // l - 1 + 2 d, of the second delta order
  std::int32_t dpow = 0;   // delta^d: power index >= 0, or -1 - index of a non-integer exponent
  std::int32_t tpow = 0;   // index of its distinct tau exponent
  std::int32_t group = 0;  // index of its factor exp(gamma delta^l), -1 none
  std::int32_t row = -1;   // row of the critical-region table of a Gaussian or non-analytic term, -1 none
  bool reciprocal = false;  // a modified Gaussian: tau part 1/(BET (tau - GAM)^l + ETA)
  bool non_analytic = false;  // a non-analytic term: not separable, its derivatives taken whole
};

// An ordinary term as the pass sums it: the constants of its factors and
// where its powers of delta and tau are found.
struct PassTerm {
  double n = 0, d = 0, t = 0;         // CN, DI, TJ
  double dd1 = 0, c2 = 0, tt1 = 0;    // d (d - 1), l - 1 + 2 d, t (t - 1)
  std::int32_t k = 0;       // term number (0-based)
  std::int32_t delta = 0;   // index into the delta values of the state
  std::int32_t tau = 0;     // index of its distinct tau exponent
};

struct ResidualPlan {
  bool ready = false;  // built from the slot's terms since the last reset
  bool fast = false;   // the shared-power evaluation applies (else term by term)
  std::int32_t nterm = 0;
  std::int32_t max_delta_power = 0;  // highest integer power of delta in use
  std::int32_t max_tau_power = 0;    // highest integer part of a tau exponent
  std::int32_t min_tau_power = 0;    // lowest (negative) integer part of a tau exponent
  std::int32_t root_depth = 0;       // tau^(1/2) .. tau^(1/2^root_depth) in use
  bool ln_tau = false;               // a tau exponent needs exp(f ln tau)
  // Distinct tau exponents t = whole + fraction; the fraction is a sum of
  // roots tau^(1/2^j) (bits of sixteenths) or a general power.
  std::int32_t ntau = 0;
  std::array<std::int32_t, MAX_TERMS> tau_whole{};
  std::array<std::int32_t, MAX_TERMS> tau_sixteenths{};  // -1: general fraction
  TermArray tau_fraction{};
  // Distinct non-integer (or out of table range) delta exponents.
  std::int32_t ndelta = 0;
  TermArray delta_exponent{};
  // Distinct factors exp(gamma delta^l).
  std::int32_t ngroup = 0;
  TermIntArray group_l{};
  TermArray group_gamma{};
  std::array<PlanTerm, MAX_TERMS> term{};
  // The ordinary terms by their factor exp(gamma delta^l): those without
  // one are pass[0 .. group_end[0]), those of group g are
  // pass[group_end[g] .. group_end[g + 1]).  The Gaussian terms by number,
  // and the non-analytic ones, whose derivatives are taken whole.
  std::array<PassTerm, MAX_TERMS> pass{};
  std::array<std::int32_t, MAX_TERMS + 1> group_end{};
  std::int32_t ngauss = 0;
  TermIntArray gauss_term{};
  std::int32_t nna = 0;
  TermIntArray na_term{};
};

// The orders (0,0), (1,0), (0,1), (2,0), (1,1), (0,2) of the shared pass,
// in that order: what a property set needs.
inline constexpr int SET_ORDERS = 6;

// Per-term and result cache of FUNDEQ, kept between calls so that repeated
// evaluation at one state point is cheap.
struct ResidualCache {
  double DELOLD = 0, TAUOLD = 0;  // state of the per-term values
  std::int32_t ICOMPOLD = 0;      // slot of the per-term values; -1 = invalid
  TermArray EXPA{};               // GAM * delta^LL per term, 0 when LL = 0
  TermArray EXPT{};               // delta^DI * tau^TJ * exp(EXPA) per term
  TermArray TERMD{};              // per-term derivative factor times EXPT
  std::array<double, RESULT_SLOTS> RESC{};  // stored results
  FixedText<RESULT_SLOTS> DERFLG;           // "1" where RESC holds a result
  bool BYTERM = false;  // the per-term values are those of the term-by-term evaluation
  bool SETOK = false;   // SET holds the shared pass at the state of the per-term values
  std::array<double, SET_ORDERS> SET{};     // the six orders of a property set
  std::array<ResidualPlan, 2> PLAN{};       // per slot, rebuilt after a reset

  // Nothing computed before a load is reused after it.
  void reset() {
    DELOLD = 0;
    TAUOLD = 0;
    ICOMPOLD = 0;
    DERFLG = "0000000000000000";
    SETOK = false;
    for (ResidualPlan& p : PLAN) p.ready = false;
  }
};

// Per-term values of the critical-region form, kept beside the residual
// cache and refreshed with it.  A term with the exponential
// delta^d tau^t exp(A(delta) + B(tau)) is separable: its scaled derivative
// of orders (m, n) is CN * EXPT * f_m * g_n, where f_m is delta^m times the
// m-th delta derivative of delta^d exp(A), divided by delta^d exp(A), and
// g_n the same in tau.  WDFAC[m][k] holds CN * EXPT * f_m and TFAC[n][k]
// holds g_n, so that each order is one dot product over the terms.  A
// non-analytic term is not separable: its sixteen scaled derivatives up to
// order (3, 3) are kept whole in NADER, by its row of the critical-region
// table, and its WDFAC entries are 0.
struct CriticalCache {
  std::array<TermArray, 4> WDFAC{};
  std::array<TermArray, 4> TFAC{};
  std::int32_t NNA = 0;                                // non-analytic terms
  std::array<std::int32_t, MAX_CRIT_TERMS> NATERM{};   // their term numbers (0-based)
  std::array<std::array<double, 16>, MAX_CRIT_TERMS> NADER{};
  bool FACOK = false;  // WDFAC, TFAC and NADER belong to the cached state
};

// Cache of the ideal part, shared by IDGAS and ALPHA0EQ.
struct IdealCache {
  std::array<double, 3> IGVAL{};  // last result per selector 0, 1, 2
  double IGTAU = 0;               // temperature (IDGAS) or tau (ALPHA0EQ)
  double IGDEL = 0;               // delta (ALPHA0EQ only)
  std::int32_t IGCOMP = 0;        // slot of the cached results
  std::array<bool, 3> IGOK{};     // result for that selector is valid

  void reset() { IGOK.fill(false); }
};

struct FluidStore {
  // Component selector
  std::int32_t ICOMP = 0;  // slot in use, 1 or 2 once a fluid is loaded
  bool IDEAL = false;      // ideal-gas mode: residual part zero

  // The evaluation of before the shared-power pass: one exponential per
  // residual term, each derivative order and each ideal-gas integral on its
  // own.  Kept as the baseline that benchmarks and comparisons run against.
  bool term_by_term = false;

  std::array<Component, 2> slot{};

  // The slot that ICOMP selects.  Before the first load ICOMP is 0 and
  // slot 1, still all zero, is what a reader sees.
  Component& comp() { return slot[ICOMP == 2 ? 1 : 0]; }
  const Component& comp() const { return slot[ICOMP == 2 ? 1 : 0]; }

  // Slot by its number, 1 or 2.
  Component& component(int n) { return slot[n == 2 ? 1 : 0]; }

  FixedText<80> REFHDR;  // first line of the reference file read last

  // Martin-Hou terms sorted into fixed places (one set for the store)
  double MHGAM = 0;
  double MHA10 = 0, MHA11 = 0, MHA12 = 0, MHA13 = 0;
  std::array<double, MAX_MH_TERMS> MHJ0{}, MHJ1{}, MHL1{};

  // Critical-region terms (one list for the store)
  std::int32_t NCRIT = 0;
  CritArray CRALF{}, CRBET{}, CRGAM{}, CRDEL{}, CRETA{}, CRID{}, CRIT{};

  // Last saturation state: U, H, S of saturated vapour and liquid
  double USATV = 0, USATL = 0, HSATV = 0, HSATL = 0, SSATV = 0, SSATL = 0;

  // Hand-over of the boundary functions H2PEQ, S2PEQ (and HOFPT, SOFPT):
  // density and pressure of the boundary state of their last evaluation.
  double DHOLD = 0, PHOLD = 0;

  // Enthalpy maximum of the saturated vapour, found by the first SATH call
  // for a fluid and kept while name and triple point match.
  FixedText<8> HMXNAM;
  double HMXTTR = 0;  // TTRP of that fluid
  double HVTOP = 0;   // vapour enthalpy at the top of the saturation line
  double HVMAX = 0;   // the largest vapour enthalpy found
  double THMAX = 0;   // its temperature

  IdealCache ideal_cache;
  ResidualCache residual_cache;
  CriticalCache critical_cache;

  // Composition: 0 mixture components selects the pure-fluid paths
  std::int32_t NCMIX = 0;
  // Nonzero: term lines are read in the eight-value mixture form
  std::int32_t IXFORM = 0;

  // Run-wide flags and channels
  std::int32_t IERR = 0;   // 0 success, 1 no bracket/bad argument, 2 no convergence
  std::int32_t IOUT = 0;   // output unit; messages are echoed there when nonzero
  std::int32_t IERRU = 0;  // second channel of fatal messages; 0 = error stream
  bool MSGON = false;      // print solver failure messages

  // Where messages go; none (messages dropped) until the program or a test
  // attaches one.
  MessageSink* sink = nullptr;

  // Writes one message record through the sink.  `echo` says whether the
  // message is also meant for the output unit; the sink sends it there only
  // while IOUT is not 0.
  void message(std::string_view record, Echo echo = Echo::ConsoleAndUnit) {
    if (sink == nullptr) return;
    if (IOUT == 0 && echo == Echo::UnitOnly) return;
    sink->message(record, IOUT != 0 ? echo : Echo::ConsoleOnly);
  }

  // The fatal stop of a numerical routine: the message is echoed to the
  // output unit and the program stops with it (see Stop).
  [[noreturn]] void stop(const std::string& record);
};

// Runs `search` with the solvers' failure messages off, for a caller that
// handles the failure (a zero result) in its own words; MSGON is restored.
template <class F>
auto quietly(FluidStore& fs, F search) {
  const bool on = fs.MSGON;
  fs.MSGON = false;
  auto result = search();
  fs.MSGON = on;
  return result;
}

}  // namespace norvante
