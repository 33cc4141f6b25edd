#pragma once
// Viscosity and thermal conductivity by extended corresponding states, for
// fluids without a correlation of their own: the property of a reference
// fluid with a correlation, taken at the conformal state and scaled
// (Ely and Hanley, Ind. Eng. Chem. Fundam. 20, 323, 1981 and 22, 90, 1983;
// Huber, Laesecke and Perkins, Ind. Eng. Chem. Res. 42, 3163, 2003).
//
// The conformal state (T0, D0) of the reference fluid is the one with the
// same reduced residual Helmholtz energy and the same compressibility
// factor as the fluid at (T, D), both from the equations of state of the
// two fluids, found by Newton in (ln T0, ln D0) from the ratios of the
// critical constants.  The equivalent substance ratios are f = T/T0
// (energy) and h = D0/D (volume).  Below half the critical density the
// factors are those matched at DC/2 (and, below TC, at TC and DC/2): the
// dilute gas has factors of its own that do not depend on the density.
//
//   viscosity     eta(T, D) = eta*(T) + [eta0(T0, D0) - eta0*(T0)] F_eta
//     eta*(T)     the dilute gas: eta0*(T0) F_eta at the dilute-gas factors
//     F_eta       sqrt(M/M0) f^(1/2) h^(-2/3)
//   conductivity  lambda(T, D) = lambda_int(T) + lambda_tr(T, D) + lambda_c(T, D)
//     lambda_tr   the reference's translational and background part (no
//                 internal part, no critical enhancement) mapped as the
//                 viscosity is, with F_lambda = sqrt(M0/M) f^(1/2) h^(-2/3)
//     lambda_int  modified Eucken: 1.32 eta*(T) (Cp0 - 5/2 R) / M, with the
//                 fluid's own ideal-gas heat capacity
//     lambda_c    the simplified crossover enhancement on the fluid's own
//                 equation of state with the generic parameters
//
// No fitted correction functions: the values are estimates.
//
// The reference fluid's equation of state is the shipped reference file,
// loaded once per thread into a store of its own.
//
// Units: T K, D mol/dm3, viscosity Pa s, conductivity mW/(m K).

#include <string_view>

#include "store/fluid_store.hpp"

namespace norvante {

// A reference fluid: its shipped file and the parts of its correlation that
// the mapping takes.
struct ReferenceTransport {
  double dilute_viscosity = 0;                   // Pa s
  double viscosity = 0;                          // Pa s, dilute gas and excess
  double dilute_translational_conductivity = 0;  // mW/(m K)
  double translational_conductivity = 0;         // mW/(m K): dilute translational part and background
};
using ReferenceCorrelation = ReferenceTransport (*)(FluidStore& reference, double T0, double D0);

struct ReferenceFluid {
  std::string_view file;            // the shipped reference file, as the fluids menu names it
  ReferenceCorrelation correlation;
};

// The reference fluids of the mapped correlations.
extern const ReferenceFluid NITROGEN_REFERENCE;
extern const ReferenceFluid ARGON_REFERENCE;
extern const ReferenceFluid HYDROGEN_REFERENCE;

// The conformal state of the loaded fluid at (T, D), D > 0, on `reference`
// (the reference fluid's loaded store).  Where Newton finds no solution the
// state is the start, at the ratios of the critical constants, and
// `converged` is false.
struct ConformalState {
  double T0 = 0, D0 = 0;  // K, mol/dm3
  double f = 0, h = 0;    // T/T0, D0/D
  bool converged = false;
};
ConformalState conformal_state(FluidStore& fs, FluidStore& reference, double T, double D);

// The store of a reference fluid, loaded on the first call in this thread.
// A missing file stops the program (Stop) through `fs`.
FluidStore& reference_store(FluidStore& fs, const ReferenceFluid& ref);

// The parts of the mapped properties at (T, D).
struct MappedTransport {
  ConformalState state;                   // the factors of the state (T0 = T/f, D0 = h D)
  double viscosity = 0;                   // Pa s
  double dilute_viscosity = 0;            // Pa s
  double translational_conductivity = 0;  // mW/(m K)
  double internal_conductivity = 0;       // mW/(m K)
  double critical_enhancement = 0;        // mW/(m K)
  double conductivity = 0;                // mW/(m K), the sum of the three
};
MappedTransport mapped_transport(FluidStore& fs, const ReferenceFluid& ref, double T, double D);

// The catalog's functions of the mapped correlations.
double viscosity_mapped_on_nitrogen(FluidStore& fs, double T, double D);
double conductivity_mapped_on_nitrogen(FluidStore& fs, double T, double D);
double viscosity_mapped_on_argon(FluidStore& fs, double T, double D);
double conductivity_mapped_on_argon(FluidStore& fs, double T, double D);
double viscosity_mapped_on_hydrogen(FluidStore& fs, double T, double D);
double conductivity_mapped_on_hydrogen(FluidStore& fs, double T, double D);

}  // namespace norvante
