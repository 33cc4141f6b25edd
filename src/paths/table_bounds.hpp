#pragma once
// Range limits of the tables: each routine moves the requested start and
// end of the running variable into the region where the equation of state
// is valid and the path exists, and finds the first state of the table with
// the saturation data along the path.  Internal units (K, MPa, mol/dm3,
// J/mol, J/(mol K)).

#include "paths/table_sink.hpp"
#include "store/fluid_store.hpp"

namespace norvante {

// Isobar at P, temperature steps from TB to T2.
struct IsobarBounds {
  double TV = 0, TL = 0, DV = 0, DL = 0;  // saturation at P; 0 when the isobar meets none
  PathMark MARK = PathMark::NONE;          // of the first row: none, VAPOR or SOLID
  double D = 0;                            // density of the first state
  double T2 = 0, TB = 0;                   // end and start
};
IsobarBounds ISOBAR_BOUNDS(FluidStore& fs, double T2, double TB, double P);

// Isotherm at T, pressure steps from P1 to P2.
struct IsothermBounds {
  int ISOLID = 0;                          // 1 when the end was moved onto the melting line
  double PV = 0, PL = 0, DV = 0, DL = 0;   // saturation at T, 0 above TC
  double D = 0;                            // density at the start
  double P2 = 0, P1 = 0;
};
IsothermBounds ISOTHERM_BOUNDS(FluidStore& fs, double P2, double P1, double T);

// Isochore at D, temperature steps from TB to T2.
struct IsochoreBounds {
  PathMark MARK = PathMark::NONE;  // of the first row: none or SOLID
  double TS = 0;           // saturation temperature of D; 0 when D is never saturated
  double T2 = 0, TB = 0;
};
IsochoreBounds ISOCHORE_BOUNDS(FluidStore& fs, double T2, double TB, double D);

// A saturated state on a path.
struct SaturatedState {
  double T = 0, P = 0, D = 0;
};

// Isenthalp at H, pressure steps from P1 to P2.  Where the isenthalp is
// two-phase, it is so between ENTER and LEAVE (ENTER.P = 0: already at the
// lowest pressures, the table starts at LEAVE).
struct IsenthalpBounds {
  bool OK = true;        // false: the enthalpy admits no state (the words in MESSAGE)
  const char* MESSAGE = "";
  int ISOLID = 0;        // 1 when the end lies on the melting line
  bool RANGE_END = false; // the end is where the isenthalp reaches DMAX or TMIN
  SaturatedState END;     // the end state when on the melting line, at DMAX or at TMIN
  bool TWO_PHASE = false;
  SaturatedState ENTER, LEAVE;
  double P2 = 0, P1 = 0;
};
IsenthalpBounds ISENTHALP_BOUNDS(FluidStore& fs, double H, double P2, double P1);

// Isentrope at S, temperature steps from TB to T2.  Below TS (0 when the
// isentrope meets no saturation state) the path is two-phase.
struct IsentropeBounds {
  int ISOLID = 0;  // 1 when the end lies on the melting line
  double D2 = 0;   // density of that end state
  double TS = 0;
  double T2 = 0, TB = 0;
};
IsentropeBounds ISENTROPE_BOUNDS(FluidStore& fs, double S, double T2, double TB);

}  // namespace norvante
