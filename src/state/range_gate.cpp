/*
 * Tests one state against a component's range limits.
 */
#include "state/range_gate.hpp"

namespace norvante {

// T may exceed TMAX by 1e-08, but not undercut TMIN by that.
bool beyond_range(const Component& c, double T, double D, double P) {
  return T - c.TMAX > RANGE_GATE_MARGIN || T < c.TMIN || D - c.DMAX > RANGE_GATE_MARGIN ||
         P - c.PMAX > RANGE_GATE_MARGIN;
}

}  // namespace norvante
