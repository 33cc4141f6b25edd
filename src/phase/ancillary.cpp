/*
 * Evaluates a fluid's fitted curves for pressure and density along the saturation and melting
 * lines. P2PEQ and D2PEQ first settle the critical point and temperatures outside the curves, then
 * choose a formula by the type code held in the Component. The saturation formulas sum rows of a
 * coefficient and an exponent, where an exponent from 1000 up can be a code for a special term.
 * Vapour density of type 21 calls back into P2PEQ. Results return through a reference, which stays
 * unwritten above TC except on the melting line.
 */
#include "phase/ancillary.hpp"

#include <cmath>
#include <string>

#include "console/edit.hpp"
#include "phase/density_solver.hpp"
#include "phase/saturation.hpp"
#include "store/stop.hpp"

namespace norvante {

namespace {

// " *** P2PEQ: TEMPERATURE   123.456789 > TC for Nitrogen ***"
void temperature_warning(FluidStore& fs, const char* routine, double T, const char* relation) {
  const std::string name(fs.comp().FLNAME.view().substr(0, 8));
  fs.message(std::string(" *** ") + routine + ": TEMPERATURE" + edit_F(T, 12, 6) + relation + name + " ***");
}

// The vapour-pressure equation, also the liquid side of a fluid without one.
double vapour_pressure(const Component& c, double T) {
  const int type = c.IPVTYP;
  double S = 0.0;
  // These types share one sum and differ in the variable x and in how S becomes a pressure. At T =
  // 0.8 TC, types 2, 3 and 7 have x = sqrt(0.25) = 0.5 and type 5 has x = 0.2.
  if (type >= 1 && type <= 7) {
    double x = 0.0;
    if (type == 1) x = std::sqrt(1.0 - T / c.TC);
    else if (type == 5) x = 1.0 - T / c.TC;
    else if (type == 2 || type == 3 || type == 7) x = std::sqrt(c.TC / T - 1.0);
    else if (type == 4) x = T;
    else x = T / c.TC;  // type 6
    for (int k = 0; k < c.NPV; ++k) {
      const double a = c.PVEXP[k], b = c.PVCOEF[k];
      // Codes are matched exactly; a row with any other exponent from 1000 up adds nothing.
      if (a < 1000.0) S += b * std::pow(x, a);
      else if (a == 1000.0) S += b * std::log(x);
      else if (a == 1001.0) S += b * std::pow(1.0 - T / c.TC, 1.935);
      else if (a == 1002.0) S += b * x / (1.0 - x);
      else if (a == 1003.0) S += b * std::pow(1.0 - T / c.TC, 1.9);
    }
    // Types 4 and 6 do not scale by PC, so their coefficients fix the pressure unit themselves.
    switch (type) {
      case 1: return c.PC * std::exp((c.TC / T) * S);
      case 2:
      case 5: return c.PC * std::exp(S);
      case 3: return c.PC * (T / c.TC) * S;
      case 4: return std::exp(S);
      case 6: return std::exp(S) / 1000000.0;
      default: return c.PC * std::exp((T / c.TC) * S);  // type 7
    }
  }
  if (type == 20) {
    // theta is 0 at TTRP and 1 at TC, and S is added to the logarithm of PTRP, so the curve is
    // anchored at the triple point.
    const double theta = (1.0 - c.TTRP / T) / (1.0 - c.TTRP / c.TC);
    static constexpr double EXPONENT[5] = {1.6, 1.2, 1.03, 1.4, 1.5};  // codes 1000..1004
    for (int k = 0; k < c.NPV; ++k) {
      const double a = c.PVEXP[k], b = c.PVCOEF[k];
      if (a < 1000.0) S += b * std::pow(theta, a);
      else if (a >= 1000.0 && a <= 1004.0 && a == std::trunc(a))
        S += b * theta * std::pow(1.0 - theta, EXPONENT[static_cast<int>(a) - 1000]);
    }
    return std::exp(std::log(c.PTRP) + S);
  }
  if (type == 21) {
    // A, B and C are only collected in the loop and used together after it, so their rows may come
    // in any order. S is a decimal logarithm here.
    double A = 0.0, B = 0.0, C = 0.0;
    for (int k = 0; k < c.NPV; ++k) {
      const double a = c.PVEXP[k], b = c.PVCOEF[k];
      if (a == 1000.0) S += b * std::log10(T);
      else if (a == 1001.0) A = b;
      else if (a == 1002.0) B = b;
      else if (a == 1003.0) C = b;
      else S += b * std::pow(T, a);
    }
    if (A != 0.0) S += A * (B - T) / T * std::log10((B - T) * C);
    return std::pow(10.0, S);
  }
  return 0.0;  // an unknown type, type 8 handled by the caller
}

// Type 8: an offset in the first coefficient and signed odd powers.
double offset_form(const Component& c, double T, int n, const AncArray& exps, const AncArray& coefs) {
  const double x = (1.0 - T / c.TC) - coefs[0];
  double S = 0.0;
  for (int k = 1; k < n; ++k) {
    const double a = exps[k];
    // The power is taken of |x|, since a negative base with a fractional exponent gives NaN; odd
    // exponents get their sign back here. For x = -0.2, exponent 3 contributes -0.008 and exponent
    // 2 contributes +0.04, each times its coefficient.
    const double s = (std::fmod(a, 2.0) == 1.0 && x < 0.0) ? -1.0 : 1.0;
    S += s * coefs[k] * std::pow(std::fabs(x), a);
  }
  return c.PC * std::exp((c.TC / T) * S);
}

double liquid_pressure(const Component& c, double T) {
  const int type = c.IPLTYP;
  if (type == 8) return offset_form(c, T, c.NPL, c.PLEXP, c.PLCOEF);
  // An unknown type gives 0, as in vapour_pressure.
  if (type < 1 || type > 7) return 0.0;
  const double x = std::sqrt(1.0 - T / c.TC);
  double S = 0.0;
  for (int k = 0; k < c.NPL; ++k) {
    const double a = c.PLEXP[k], b = c.PLCOEF[k];
    if (a < 1000.0) S += b * std::pow(x, a);
    else if (a == 1000.0) S += b * std::log(x);
  }
  return c.PC * std::exp((c.TC / T) * S);
}

// Type 40: pieces p* (1 - a (1 - (T/T*)^t)), each given by two rows,
// (T* K, p* MPa) then (t, a), in rising T*.  A piece holds from its T* up
// to the next piece's T*; the first also below its T*, the last above.
double melting_pieces(const Component& c, double T) {
  // With pieces starting at 100, 150 and 200 K, NPM is 6; T = 170 stops at k = 1 and reads rows 2
  // and 3. An odd last row is ignored.
  const int pieces = c.NPM / 2;
  int k = 0;
  while (k + 1 < pieces && T >= c.PMEXP[2 * (k + 1)]) ++k;
  const double Tstar = c.PMEXP[2 * k], pstar = c.PMCOEF[2 * k];
  const double t = c.PMEXP[2 * k + 1], a = c.PMCOEF[2 * k + 1];
  // At T = T* the power is 1, so the piece returns exactly p*.
  return pstar * (1.0 - a * (1.0 - std::pow(T / Tstar, t)));
}

double melting_pressure(const Component& c, double T) {
  const auto& C = c.PMCOEF;  // C[0] is C1
  // Types 2, 3 and 4 return PTRP at tr = 1, the triple point. For type 4, tr = 1.1 gives (0.331
  // C[0] + 1) PTRP.
  const double tr = T / c.TTRP;
  switch (c.IPMTYP) {
    case 1: {
      double S = 0.0;
      for (int k = 0; k < c.NPM; ++k) S += C[k] * std::pow(tr - 1.0, c.PMEXP[k]);
      return c.PTRP * std::exp(S);
    }
    case 2: return c.PTRP * (1.0 + C[0] * (std::pow(tr, C[1]) - 1.0) + C[2] * (std::pow(tr, C[3]) - 1.0));
    case 3: return C[0] * (std::pow(tr, C[1]) - 1.0) + c.PTRP;
    case 4: return (C[0] * (tr * tr * tr - 1.0) + 1.0) * c.PTRP;
    case 5: return (C[0] * std::pow(T + C[3], C[2]) + C[1]) / 10.0;
    case 6: return C[1] * std::log(T / C[0]);
    case 7: return (std::pow(10.0, C[0] * std::log10(T) + C[1]) - C[2]) * 0.101325;
    case 20: {
      double S = 0.0;
      for (int k = 0; k < c.NPM; ++k) S += C[k] * std::pow(T, c.PMEXP[k]);
      return S;
    }
    // Six coefficients are needed: the first three serve above 22 K, the last three at or below
    // it.
    case 30: return T > 22.0 ? C[0] + C[1] * std::pow(T, C[2]) : C[3] + C[4] * std::pow(T, C[5]);
    case 31:
      return T <= 279.75 ? (T - 279.47) * 0.3259071 + c.PTRP : (std::pow(T / 279.7, 1.41) - 1.0) * 383.4;
    case 40: return melting_pieces(c, T);
    default: return c.PMAX;  // no melting line: the pressure limit everywhere
  }
}

}  // namespace

void P2PEQ(FluidStore& fs, int KIND, double T, double& P) {
  const Component& c = fs.comp();
  if (KIND < 1 || KIND > 3) throw Stop(" *** P2PEQ: INCORRECT VAPOR PRESSURE FLAG ***");
  // The melting line may continue above TC, so KIND 3 passes. For the others P is not written, and
  // the caller must have given it a value beforehand.
  if (T > c.TC && KIND != 3) {
    temperature_warning(fs, "P2PEQ", T, " > TC for ");
    return;
  }
  // Only a warning: the equation is still evaluated. With TTRP = 100 K it appears below 98.9 K.
  if (T < c.TTRP - 1.1) temperature_warning(fs, "P2PEQ", T, " < TTRP for ");
  // At TC the reduced distance to the critical point is zero and a logarithmic term would be
  // infinite, so PC is returned directly.
  if (T == c.TC && KIND != 3) {
    P = c.PC;
    return;
  }
  if (KIND == 3) {
    P = melting_pressure(c, T);
    // A melting pressure that is not positive is replaced by the saturated liquid's pressure at
    // TMIN.
    if (P <= 0.0) P = SATT(fs, 0, c.TMIN).PL;
  } else if (KIND == 1 && c.IPLTYP != 0) {
    P = liquid_pressure(c, T);
  } else {
    P = c.IPVTYP == 8 ? offset_form(c, T, c.NPV, c.PVEXP, c.PVCOEF) : vapour_pressure(c, T);
  }
}

void D2PEQ(FluidStore& fs, int KIND, double T, double& D) {
  const Component& c = fs.comp();
  // Handled before the TC test, because the melting line may lie above it.
  if (KIND == 3) {
    D = DOFT3(fs, 3, T);
    return;
  }
  if (T > c.TC) {
    temperature_warning(fs, "D2PEQ", T, " > TC for ");
    return;
  }
  if (T < c.TTRP - 1.1) temperature_warning(fs, "D2PEQ", T, " < TTRP for ");
  if (T == c.TC) {
    D = c.DC;
    return;
  }
  const int type = KIND == 1 ? c.IDLTYP : c.IDVTYP;
  const int n = KIND == 1 ? c.NDL : c.NDV;
  const AncArray& exps = KIND == 1 ? c.DLEXP : c.DVEXP;
  const AncArray& coefs = KIND == 1 ? c.DLCOEF : c.DVCOEF;
  double S = 0.0;
  if (KIND == 1 && type >= 1 && type <= 4) {
    // Types 1 and 3 keep this x. At T = 0.875 TC it is the cube root of 0.125, 0.5, while type 4
    // uses 0.125 itself.
    double x = std::cbrt(1.0 - T / c.TC);
    if (type == 2) x = std::cbrt(c.TC / T - 1.0);
    if (type == 4) x = 1.0 - T / c.TC;
    // Divides the whole sum after the loop, so the position of its row does not matter.
    double Q = 1.0;
    for (int k = 0; k < n; ++k) {
      const double a = exps[k], b = coefs[k];
      if (a < 1000.0) S += b * std::pow(x, a);
      else if (a == 1000.0) S += b * std::log(T / c.TC);
      else if (a == 1001.0) Q = 1.0 + b * std::pow(x, 0.645);
      else if (a == 1002.0) Q = 1.0 + b * std::pow(x, 0.65);
    }
    S /= Q;
    D = type == 3 ? c.DC * std::exp(S) : c.DC * (1.0 + S);
  } else if (KIND == 2 && type >= 1 && type <= 5) {
    double x = std::cbrt(1.0 - T / c.TC);
    if (type == 2) x = std::cbrt(c.TC / T - 1.0);
    if (type == 4) x = 1.0 - T / c.TC;
    for (int k = 0; k < n; ++k) {
      const double a = exps[k], b = coefs[k];
      if (a < 1000.0) S += b * std::pow(x, a);
      else if (a == 1000.0) S += b * std::log(T / c.TC);
    }
    // The type numbers do not match the liquid's: type 3 is linear here but exponential there.
    if (type == 3) D = c.DC * (1.0 + S);
    else if (type == 5) D = c.DC * std::exp((c.TC / T) * S);
    else D = c.DC * std::exp(S);
  } else if ((KIND == 1 && type == 20) || (KIND == 2 && (type == 20 || type == 22))) {
    // x is 0 at TC and 1 at TTRP. Both closing forms use DT, so these types need a row with code
    // 1100.
    const double x = std::cbrt((c.TC - T) / (c.TC - c.TTRP));
    double DT = 0.0;
    for (int k = 0; k < n; ++k) {
      const double a = exps[k], b = coefs[k];
      if (a < 1000.0) {
        S += (KIND == 2 && type == 20) ? b * std::pow(x, a) : b * (1.0 - std::pow(x, a));
      } else if (a == 1000.0) {
        S += KIND == 1 ? b * std::log(x * x * x) : b * c.TC * x * x * x / T;
      } else if (a == 1001.0) {
        S += b * std::log(std::pow(x, -3.0));
      } else if (a == 1100.0) {
        DT = b;  // the triple-point density of this side
      }
    }
    // Equals DC (DT/DC)^S: S = 0 gives DC and S = 1 gives DT.
    if (KIND == 2 && type == 20) D = std::exp(std::log(c.DC) - S * std::log(c.DC / DT));
    else D = (DT - c.DC) * std::exp(S) + c.DC;
  } else if (KIND == 2 && type == 21) {
    const double x = 1.0 - T / c.TC;
    double Q = 1.0, E = 1.0;
    for (int k = 0; k < n; ++k) {
      const double a = exps[k], b = coefs[k];
      if (a < 1000.0) S += b * std::pow(x, a);
      else if (a == 1001.0) Q = 1.0 + b * x;
      else if (a == 1002.0) E = b;
    }
    S /= Q;
    const double Zc = c.PC / (c.TC * c.DC * c.R);
    double Ps = 0.0;
    // T is below TC here, so P2PEQ does write Ps.
    P2PEQ(fs, 1, T, Ps);
    // With Ps = PC, T = TC and S = 0 the divisor becomes Zc and D becomes DC, so the form closes
    // on the critical density.
    D = Ps / (c.R * T) / (1.0 + (Ps / c.PC) * std::pow(c.TC / T, E) * (Zc - 1.0) * (1.0 + S));
  } else {
    // Also reached by a KIND outside 1 to 3 when T is below TC.
    throw Stop(" *** D2PEQ: INCORRECT SATURATED DENSITY FLAG ***");
  }
}

double DHIGH2(const FluidStore& fs, double T, double P) {
  const Component& c = fs.comp();
  // The name must match exactly, or DMAX applies. At 10 MPa the bound is about 54.2; just above 4
  // MPa it is about 47.04, close to the constant 47 used up to there.
  if (T < 15.0 && c.FLNAME == "Helium") return P > 4.0 ? 36.0 * std::pow(P, 0.161683) + 2.0 : 47.0;
  return c.DMAX;
}

}  // namespace norvante
