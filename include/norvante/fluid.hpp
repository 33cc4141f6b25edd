#pragma once
// A fluid: its reference equation of state, correlations and range, loaded
// from a reference file, and the states it computes.
//
//   #include <norvante/norvante.hpp>
//   norvante::Fluid n2 = norvante::Fluid::load("nitrogen");
//   norvante::State s = n2.state(norvante::Input::PT, 101325.0, 77.0);
//   double h = s.H();            // J/mol
//   double cp = s.get("cp");     // J/mol-K
//
// A Fluid is a value: a copy is independent of the original, and copies
// may be used on different threads at the same time.  One Fluid is not to
// be used by two threads at once (a state computation updates its caches):
// give each thread its own copy.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "norvante/state.hpp"
#include "norvante/table.hpp"
#include "norvante/units.hpp"

namespace norvante {

// A literature reference of an equation, as the reference file gives it.
struct FluidReference {
  std::string what;  // "equation of state", "ideal part", "vapour pressure", "viscosity", ...
  std::string text;  // the citation
};

// How a transport property of a fluid is computed.
enum class CorrelationMethod {
  BUILT_IN,               // the program's own correlation (air, nitrogen, argon, oxygen)
  REFERENCE_CORRELATION,  // a published correlation of the fluid itself
  CORRESPONDING_STATES,   // mapped onto a reference fluid's correlation: an estimate
};

// The temperatures and pressures a correlation was fitted or validated
// over [units of the Fluid].  Outside them a value is still given and
// State::outside_correlation_range marks it.
struct CorrelationLimits {
  double min_temperature = 0, max_temperature = 0;  // [K]
  double max_pressure = 0;                          // [Pa]
};

// The correlation of one property of a fluid.  The correlations are chosen
// by the fluid's name: a file for one of the shipped fluids under another
// name has none.
struct PropertyCorrelation {
  Variable property = Variable::VISCOSITY;  // VISCOSITY, THERMAL_CONDUCTIVITY or SURFACE_TENSION
  CorrelationMethod method = CorrelationMethod::BUILT_IN;
  std::string summary;                      // short: authors and year
  std::string publication;                  // the full citation, or the form of a built-in correlation
  std::string uncertainty;                  // as the publication states it, or as found for an estimate
  std::optional<CorrelationLimits> range;   // none: no range stated apart from the equation of state's
};

// What a fluid is and where its equations hold: temperatures, pressures
// and densities in the units of the Fluid; the molar mass always in
// kg/mol and the gas constant in J/mol-K.
struct FluidInfo {
  std::string name;                      // as the reference file names it
  std::string file;                      // the reference file that was read
  std::string formula;                   // of a shipped fluid; empty for air and a fluid loaded by path
  std::vector<std::string> aliases;      // the names Fluid::load takes for a shipped fluid, the menu name first
  double molar_mass = 0;                 // [kg/mol]
  double gas_constant = 0;               // [J/mol-K]
  double critical_temperature = 0;       // [K]
  double critical_pressure = 0;          // [Pa]
  double critical_density = 0;           // [mol/m3]
  double triple_temperature = 0;         // [K]
  double triple_pressure = 0;            // [Pa]
  double min_temperature = 0, max_temperature = 0;  // range of validity [K]
  double max_pressure = 0;               // [Pa]
  double max_density = 0;                // [mol/m3]
  bool has_melting_line = false;
  bool has_transport = false;            // a viscosity or a thermal-conductivity correlation
  std::vector<PropertyCorrelation> correlations;  // viscosity, thermal conductivity, surface tension: those it has
  std::vector<FluidReference> references;
};

class Fluid {
 public:
  // A shipped fluid by its file name ("Nitrogen", "Parahyd"), its menu name
  // or a common alias, in any case ("nitrogen", "N2", "carbon monoxide",
  // "CO", "parahydrogen", "pH2", ...), or the path of a reference file.
  // FluidNotFound (listing the shipped fluids) when there is no such
  // fluid; FluidFileError with the reader's message for a bad file.
  static Fluid load(const std::string& name, const Units& units = Units::si());

  // The names of the shipped fluids, as load takes them.
  static std::vector<std::string> shipped();

  Fluid(const Fluid& other);
  Fluid& operator=(const Fluid& other);
  Fluid(Fluid&&) noexcept;
  Fluid& operator=(Fluid&&) noexcept;
  ~Fluid();

  // The state at the pair of values `a`, `b` (b is not used by TSAT, PSAT
  // and DSAT) [units of the Fluid; quality as a fraction].  StateError
  // with the rejection when they give no state.
  State state(Input input, double a, double b = 0.0);
  // The same without throwing, for batch use.
  StateResult try_state(Input input, double a, double b = 0.0);

  // The rows of a table along a path (see table.hpp), in order [units of
  // the Fluid].  StateError with the rejection when the table is refused:
  // INPUT_OUT_OF_RANGE (input 1) for a fixed value outside its range,
  // TOO_MANY_ROWS for a range that would give more than 100 000 rows or is
  // not finite, NO_STATE when the path has no state between the ends.
  // The saturation, melting-line and isopleth tables are those of the real
  // fluid, also in ideal-gas mode.
  std::vector<TableRow> table(const TableRequest& request);

  // The units of the values taken and returned; UnitError for a name that
  // this fluid cannot use.
  const Units& units() const;
  void set_units(const Units& units);

  // Ideal-gas mode: the states of the ideal gas of this fluid (no
  // saturation: TSAT, PSAT, TX, PX and DSAT are rejected).
  bool ideal_gas() const;
  void set_ideal_gas(bool on);

  FluidInfo info() const;

 private:
  struct Impl;
  explicit Fluid(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace norvante
