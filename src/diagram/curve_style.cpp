/*
 * Maps each curve and marker kind to fixed SVG paint through two stateless lookups; the returned
 * string views point at literals, so a style stays valid for the whole program.
 */
#include "diagram/curve_style.hpp"

namespace norvante::diagram {

LineStyle line_style(CurveKind kind) {
  // The dome and the phase boundaries stand out; the isolines are thin
  // and coloured by family, the quality lines dashed.
  switch (kind) {
    case CurveKind::SATURATION: return {"saturation", "#000000", 2.6, ""};
    case CurveKind::BUBBLE: return {"bubble", "#1a3ea8", 2.2, ""};
    case CurveKind::DEW: return {"dew", "#b01c1c", 2.2, "9 3"};
    case CurveKind::MELTING: return {"melting", "#5b2a86", 2.2, ""};
    case CurveKind::ISOTHERM: return {"isotherm", "#d62728", 0.9, ""};
    case CurveKind::ISOBAR: return {"isobar", "#1f77b4", 0.9, ""};
    case CurveKind::ISENTROPE: return {"isentrope", "#2ca02c", 0.9, ""};
    case CurveKind::ISENTHALP: return {"isenthalp", "#e07b00", 0.9, ""};
    case CurveKind::ISOCHORE: return {"isochore", "#8c564b", 0.9, ""};
    case CurveKind::QUALITY: return {"quality", "#555555", 0.8, "4 3"};
    // DATA leaves the switch for the return below, which also catches a value outside the
    // enumerators; without a default label, compilers can warn about a new kind that has no case.
    case CurveKind::DATA: break;
  }
  return {"data", "#1f5fbf", 1.8, ""};
}

MarkerStyle marker_style(MarkerKind kind) {
  switch (kind) {
    case MarkerKind::CRITICAL_POINT: return {"critical-point", "#000000", 5};
    // Same colour as the MELTING stroke in line_style; the two literals are separate, so a change
    // to one leaves the other behind.
    case MarkerKind::TRIPLE_POINT: return {"triple-point", "#5b2a86", 5};
    case MarkerKind::SATURATED_ROW: return {"saturated-row", "#e31a1c", 4.5};
    case MarkerKind::ROW: break;
  }
  // Reached by ROW; its fill matches the DATA stroke.
  return {"row", "#1f5fbf", 2.5};
}

}  // namespace norvante::diagram
