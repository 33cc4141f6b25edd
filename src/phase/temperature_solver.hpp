#pragma once
// Temperature from density and pressure, enthalpy or entropy, for the
// single-phase fluid.  T = 0 for a two-phase state (IERR = 0) or on failure
// (IERR set).

#include <string_view>

#include "phase/density_solver.hpp"
#include "store/fluid_store.hpp"

namespace norvante {

double TOFDP(FluidStore& fs, double P, double D);
double TOFDH(FluidStore& fs, double H, double D);
double TOFDS(FluidStore& fs, double S, double D);

// The search behind the three: NAME (6 characters) labels the messages and
// names the property; F(T, D) is the property function.
double TOFDX(FluidStore& fs, std::string_view NAME, PropertyFunction F, double X, double D);

// Z between A and B with F(Z, X) = Y to within TOL; B is evaluated first.
double SOLVEY(FluidStore& fs, double Y, double A, double B, double X, double TOL, PropertyFunction F);

}  // namespace norvante
