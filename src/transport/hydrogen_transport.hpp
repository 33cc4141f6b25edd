#pragma once
// Viscosity and thermal conductivity of normal hydrogen.
//
// Viscosity: Muzny, Huber and Kazakov, J. Chem. Eng. Data 58, 969 (2013),
// a dilute-gas collision integral, the Rainwater-Friend initial-density
// term and a higher-order term found by symbolic regression.  It depends on
// T and D only.
//
// Thermal conductivity: Assael, Assael, Huber, Perkins and Takata,
// J. Phys. Chem. Ref. Data 40, 033101 (2011), a dilute-gas ratio of
// polynomials in T, a residual polynomial in density and the simplified
// crossover critical enhancement on the loaded equation of state.
//
// The parts are exposed for the corresponding-states estimates that map
// other fluids onto hydrogen.
//
// Units: T K, D mol/dm3; viscosity Pa s, thermal conductivity mW/(m K).

#include "store/fluid_store.hpp"
#include "transport/critical_enhancement.hpp"

namespace norvante {

// The whole viscosity, Pa s: dilute + initial density + higher order.
double hydrogen_viscosity(FluidStore& fs, double T, double D);

// Its zero-density limit, Pa s.
double hydrogen_viscosity_dilute(double T);

// The density-dependent rest (initial-density and higher-order terms),
// Pa s; zero at D = 0.
double hydrogen_viscosity_residual(double T, double D);

// The whole thermal conductivity, mW/(m K).  The critical enhancement
// needs hydrogen's equation of state loaded in fs.
double hydrogen_conductivity(FluidStore& fs, double T, double D);

// Its zero-density limit, mW/(m K).
double hydrogen_conductivity_dilute(double T);

// The residual (background) part, mW/(m K); zero at D = 0.
double hydrogen_conductivity_residual(double T, double D);

// The critical enhancement, mW/(m K), at the viscosity there (Pa s).
double hydrogen_conductivity_critical(FluidStore& fs, double T, double D, double viscosity);

// ---------------------------------------------------------------------------
// The conductivity form of Assael et al. (2011), shared by normal hydrogen
// and parahydrogen, which differ only in their coefficients.

struct HydrogenConductivityCoefficients {
  double Tc;                 // K: reduces T in the dilute and residual parts
  double rhoc;               // kg/m3: reduces the mass density in the residual
  double M;                  // g/mol: turns molar into mass density
  double A[8];               // dilute numerator, W/(m K), powers 0.. of T/Tc
  int NA;                    // number of numerator terms
  double B[7];               // dilute denominator, -, powers 0.. of T/Tc
  int NB;                    // number of denominator terms
  double B1[5];              // residual, W/(m K): B1[i] (rho/rhoc)^(i+1)
  double B2[5];              // residual, W/(m K): B2[i] (T/Tc) (rho/rhoc)^(i+1)
  CriticalEnhancementParameters critical;
};

// The three parts, mW/(m K).
double assael_hydrogen_dilute(const HydrogenConductivityCoefficients& k, double T);
double assael_hydrogen_residual(const HydrogenConductivityCoefficients& k, double T, double D);

}  // namespace norvante
