#include "state/limit_check.hpp"

#include "eos/properties.hpp"
#include "phase/ancillary.hpp"
#include "phase/saturation.hpp"

namespace norvante {

CheckedState CKLMTS(FluidStore& fs, double T, double D, double P) {
  const CheckedState outside{};
  if (T == 0 || D == 0) return outside;
  if (P == 0) P = PFNDA(fs, T, D);

  const Component& c = fs.comp();
  if (P > c.PMAX || P < c.PMIN) return outside;
  if (T > c.TMAX || T < c.TMIN) return outside;
  if (D > c.DMAX || D < c.DMIN) return outside;

  // Above the melting line: solid.
  double melting = 0;
  P2PEQ(fs, 3, T, melting);
  if (P > melting) return outside;

  // Inside the two-phase dome.
  if (T < c.TSATUP) {
    const SatTState sat = SATT(fs, 0, T);
    if (sat.DV < D && D < sat.DL) return outside;
  } else if (T < c.TC && P < c.PC) {
    // Only a state near the dome, by the ancillary densities widened by 5 %,
    // is worth a saturation calculation.
    double liquid = 0, vapour = 0;
    D2PEQ(fs, 1, T, liquid);
    D2PEQ(fs, 2, T, vapour);
    if (D < 0.95 * liquid && D > 1.05 * vapour) {
      const SatTState sat = SATT(fs, 0, T);
      if (sat.DV < D && D < sat.DL) return outside;
    }
  }
  return {T, D, P};
}

}  // namespace norvante
