#pragma once
// Density from pressure and temperature, and the solver pieces the other
// inversions share.  Internal units: K, MPa, mol/dm3.  On failure a density
// of 0 comes back with IERR set (1 not bracketed or wrong phase, 2 no
// convergence); messages only while MSGON is on.

#include <string_view>

#include "store/fluid_store.hpp"

namespace norvante {

// A property as a function of its first and second argument, f(X, Z).
using PropertyFunction = double (*)(FluidStore&, double, double);

// IPHASE 1 liquid root, 2 vapour root, anything else: the phase from the
// ancillary vapour pressure.
double DOFPT(FluidStore& fs, int IPHASE, double T, double P);

// Newton iteration with Halley's correction, from the density D0.
double DNEWT(FluidStore& fs, double D0, double T, double P);

// Z between A and B with F(X, Z) = Y to within TOL.
double SOLVEX(FluidStore& fs, double Y, double X, double A, double B, double TOL, PropertyFunction F);

// Liquid density at the ancillary pressure of KIND at T.
double DOFT3(FluidStore& fs, int KIND, double T);

// Reports the failure that IERR names, for the routine NAME (6 characters).
void ERRORFNC(FluidStore& fs, std::string_view NAME);

}  // namespace norvante
