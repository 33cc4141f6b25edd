#pragma once
// Density from temperature and enthalpy or entropy, and temperature and
// density from pressure and enthalpy or entropy.  A two-phase state comes
// back as zeros with IERR = 0; a failure as zeros with IERR set.

#include <string_view>

#include "store/fluid_store.hpp"

namespace norvante {

struct TemperatureDensity {
  double T = 0, D = 0;
};

double DOFHT(FluidStore& fs, int IPHASE, double T, double H);
double DOFST(FluidStore& fs, double T, double S);

// H (S) at (T, P) through DOFPT; DHOLD receives the density.  On a failed
// density search `unchanged` comes back (the caller's value is not written).
double HOFPT(FluidStore& fs, double T, double P, double unchanged = 0.0);
double SOFPT(FluidStore& fs, double T, double P, double unchanged = 0.0);

TemperatureDensity DTOFHP(FluidStore& fs, double P, double H);
TemperatureDensity DTOFPS(FluidStore& fs, double S, double P);

// The search behind DTOFHP and DTOFPS: FP(T, P) the composite function
// (HOFPT or SOFPT), FD(T, D) the property function (HFNDA or SFNDA).
using CompositeFunction = double (*)(FluidStore&, double, double, double);
using StateFunction = double (*)(FluidStore&, double, double);
TemperatureDensity DTOFXP(FluidStore& fs, std::string_view NAME, CompositeFunction FP, StateFunction FD, double P,
                          double X);

}  // namespace norvante
