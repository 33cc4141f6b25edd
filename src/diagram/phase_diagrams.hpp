#pragma once
// The phase diagrams of a fluid as Plots: pressure-enthalpy (log P),
// temperature-entropy, pressure-temperature (log P, with the melting
// line) and temperature-density, each with the saturation dome, the
// critical and triple points and labelled isolines, in the units of the
// Fluid.  Every point is a state of the library.

#include <optional>
#include <string>
#include <string_view>

#include "diagram/plot.hpp"
#include "norvante/fluid.hpp"

namespace norvante::diagram {

enum class DiagramKind { PH, TS, PT, TRHO };

// "Ph", "Ts", "PT", "Trho" in any case; none for another name.
std::optional<DiagramKind> diagram_kind_from_name(std::string_view name);
std::string_view diagram_kind_name(DiagramKind kind);  // "Ph" ...
// The names diagram_kind_from_name takes, for messages: "Ph, Ts, PT, Trho".
std::string_view diagram_kind_names();

// A unit name as a diagram shows it: the temperatures C, F and R with a
// degree sign ("°C", "°F", "°R"); every other name as it is.
std::string display_unit(std::string_view unit);

// The diagram of `fluid` (its units; not in ideal-gas mode, which has no
// saturation).  The fluid's caches change; its values do not.
Plot phase_diagram(Fluid& fluid, DiagramKind kind);

}  // namespace norvante::diagram
