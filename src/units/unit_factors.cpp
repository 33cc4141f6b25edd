/*
 * Fills the settings with a preset's unit names and turns the current names into the numbers used
 * to convert values. The steps are separate: set_unit_system changes names alone, so the old
 * factors stay in force until FACT runs. FACT looks up each quantity by itself, so one unknown
 * name does not keep the others from being updated.
 */
#include "units/unit_factors.hpp"

#include "console/screen_utilities.hpp"
#include "units/unit_table.hpp"

namespace norvante {

namespace {

// Sets factor (and offset, when given) from the table of unit names, or
// reports the name as unknown and leaves both unchanged.
void apply(App& app, int entry, std::string_view unknown, double& factor, double* offset = nullptr) {
  if (const auto unit = unit_factor(app.store, entry, app.settings.uname(entry).view())) {
    factor = unit->factor;
    // Written even when it is zero: after a change from C to K the Celsius offset must not
    // survive.
    if (offset != nullptr) *offset = unit->offset;
    return;
  }
  app.console.list(unknown);
  PAUSE2(app);
}

}  // namespace

void set_unit_system(Settings& s, int system) {
  const UnitSystemNames& names = unit_system_names(system);
  for (int entry = 1; entry <= NUM_UNIT_ENTRIES; ++entry) s.uname(entry) = names[static_cast<std::size_t>(entry - 1)];
}

void FACT(App& app) {
  Settings& s = app.settings;
  apply(app, UNIT_TEMPERATURE, "Temperature units do not exist.", s.FT, &s.TOFF);
  apply(app, UNIT_PRESSURE, "Pressure units do not exist.", s.FP, &s.POFF);
  apply(app, UNIT_DENSITY, "Density units do not exist.", s.FD);
  apply(app, UNIT_VOLUME, "Volume units do not exist.", s.FV);
  apply(app, UNIT_ENERGY, "Enthalpy units do not exist.", s.FH);
  apply(app, UNIT_ENTROPY, "Entropy units do not exist.", s.FS);
  apply(app, UNIT_SPEED, "Speed units do not exist.", s.FW);
  apply(app, UNIT_VISCOSITY, "Viscosity units do not exist.", s.FVIS);
  apply(app, UNIT_CONDUCTIVITY, "Thermal conductivity units do not exist.", s.FTHC);
  apply(app, UNIT_SURFACE_TENSION, "Surface Tension units do not exist.", s.FST);
}

}  // namespace norvante
