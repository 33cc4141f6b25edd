#pragma once
// Viscosity and thermal conductivity of the loaded fluid from temperature T
// (K) and molar density D (mol/dm3).
//
// They do not come from the equation of state but from correlations built
// into the program, chosen by the fluid name FLNAME of the active slot
// (transport_catalog.hpp lists them): the common correlation AIRTRANS of
// "Air", "Nitrogen", "Argon" and "Oxygen", the conductivity AMMTHC of
// "Ammonia", and the correlations of the other fluids (water among them).
//
// Units: viscosity Pa s, thermal conductivity mW/(m K).

#include <optional>

#include "store/fluid_store.hpp"

namespace norvante {

// The two results of AIRTRANS, in its order: conductivity first.
struct AirTransport {
  double TCX = 0;  // thermal conductivity, mW/(m K)
  double ETA = 0;  // viscosity, Pa s
};

// The parts of AIRTRANS: what a correlation mapped onto one of its fluids
// takes from it.
struct AirTransportParts {
  double ETA0 = 0;  // dilute-gas viscosity, Pa s
  double ETA = 0;   // viscosity, dilute gas plus excess, Pa s
  double LT = 0;    // translational dilute-gas conductivity, mW/(m K)
  double LI = 0;    // internal dilute-gas conductivity (Eucken), mW/(m K)
  double LR = 0;    // background density dependence of the conductivity, mW/(m K)
  double LC = 0;    // critical enhancement of the conductivity, mW/(m K)
};

// Viscosity, Pa s.  Empty when the loaded fluid has no viscosity
// correlation; the output line leaves that field blank.
std::optional<double> VISCTY(FluidStore& fs, double T, double D);

// Thermal conductivity, mW/(m K).  Empty when the loaded fluid has no
// conductivity correlation.
std::optional<double> THCND(FluidStore& fs, double T, double D);

// The common correlation of air, nitrogen, argon and oxygen: dilute-gas
// viscosity from the Chapman-Enskog collision integral plus an exponential
// excess term; conductivity as translational and internal dilute-gas parts,
// a density polynomial and a Gaussian critical enhancement.  Called with any
// other fluid name it writes " *** AIRTRANS:  INVALID FLUID NAME ***" and
// stops (Stop); VISCTY and THCND never make such a call.
AirTransport AIRTRANS(FluidStore& fs, double T, double D);

// AIRTRANS by its parts (TCX = LT + LI + LR + LC); stops as AIRTRANS does.
AirTransportParts AIRTRANS_parts(FluidStore& fs, double T, double D);

// Thermal conductivity of ammonia, mW/(m K): a dilute-gas polynomial in T,
// a background polynomial in the mass density D*WM (kg/m3) and a critical
// enhancement centred at 405.4 K.  It has no finite value at T = 405.4 K
// exactly, where the enhancement diverges.
double AMMTHC(FluidStore& fs, double T, double D);

// True when AIRTRANS has a coefficient set for the loaded fluid.
bool has_air_transport(const FluidStore& fs);

}  // namespace norvante
