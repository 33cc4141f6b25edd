#pragma once
// The reduced ideal-gas Helmholtz energy alpha_0 and its first two plain
// tau derivatives, at tau = TC/T and delta = D/DC.  From ALPHA0EQ for the
// Cp0 types 100 and above; otherwise from the IDGAS integrals and the
// reference constants H0R, S0R prepared at load.

#include "store/fluid_store.hpp"

namespace norvante {

double ALPHA0(FluidStore& fs, double TAU, double DEL);
double DALP01(FluidStore& fs, double TAU, double DEL);  // d alpha_0 / d tau
double DALP02(FluidStore& fs, double TAU, double DEL);  // d2 alpha_0 / d tau2

}  // namespace norvante
