/*
 * Translates input codes, variable names and phases between text and enumerators, and gives read
 * access to the values held in a State. The name tables are tied to the enumerators by position
 * alone, so the order of the enums and of the tables must change together. Access by name is
 * turned into a Variable first, and index_of then turns that into an array index, checking the
 * range on the way.
 */
#include "norvante/state.hpp"

#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

namespace norvante {

namespace {

// The position in the list is the value of Input: input_from_code casts the index to Input and
// input_code goes back the same way. A code must therefore move together with its enumerator.
constexpr std::array<std::string_view, 13> INPUT_CODES = {"PT", "PD", "PH",   "PS",   "TD", "TS",  "DH",
                                                          "DS", "TSAT", "PSAT", "TX", "PX", "DSAT"};

// The short names, then the enumerator names, in the order of Variable.
constexpr std::array<std::string_view, NUM_VARIABLES> SHORT_NAMES = {
    "p",      "t",          "d",      "v",     "u",       "h",       "s",
    "cv",     "cp",         "w",      "z",     "a",       "g",       "b",
    "c",      "f",          "dpdt",   "dpdd",  "d2pdd2",  "viscosity", "conductivity",
    "surface_tension", "jt", "kappa_s", "kappa_t", "beta", "comp_s", "bulk_s",
    "comp_t", "bulk_t",     "dielectric"};
// variable_from_name walks this list and SHORT_NAMES with one index, so the two names of a
// variable must stand at the same position.
constexpr std::array<std::string_view, NUM_VARIABLES> LONG_NAMES = {
    "pressure",
    "temperature",
    "density",
    "volume",
    "internal_energy",
    "enthalpy",
    "entropy",
    "cv",
    "cp",
    "speed_of_sound",
    "compressibility_factor",
    "helmholtz_energy",
    "gibbs_energy",
    "second_virial",
    "third_virial",
    "fugacity_coefficient",
    "dp_dt",
    "dp_dd",
    "d2p_dd2",
    "viscosity",
    "thermal_conductivity",
    "surface_tension",
    "joule_thomson",
    "isentropic_expansion",
    "isothermal_expansion",
    "volume_expansivity",
    "adiabatic_compressibility",
    "adiabatic_bulk_modulus",
    "isothermal_compressibility",
    "isothermal_bulk_modulus",
    "dielectric_constant",
};

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Variable counts from 1 and the arrays from 0, so the first variable, "p", has index 0. A number
// outside 1 to NUM_VARIABLES throws here, before it can be used as an index.
std::size_t index_of(Variable variable) {
  const int n = static_cast<int>(variable);
  if (n < 1 || n > NUM_VARIABLES) throw std::invalid_argument("no output variable " + std::to_string(n));
  return static_cast<std::size_t>(n - 1);
}

}  // namespace

std::optional<Input> input_from_code(std::string_view code) {
  for (std::size_t i = 0; i < INPUT_CODES.size(); ++i) {
    if (same_ignoring_case(code, INPUT_CODES[i])) return static_cast<Input>(i);
  }
  return std::nullopt;
}

// A value beyond the list makes at() throw std::out_of_range.
std::string_view input_code(Input input) { return INPUT_CODES.at(static_cast<std::size_t>(input)); }

std::string_view phase_name(Phase phase) {
  switch (phase) {
    case Phase::LIQUID: return "liquid";
    case Phase::VAPOR: return "vapor";
    case Phase::SUPERCRITICAL: return "supercritical";
    case Phase::TWO_PHASE: return "two-phase";
  }
  // Reached only for a value that none of the cases names.
  return "?";
}

// TX and PX take two values, although input_quantity has no Quantity for their second one. Take
// the number of values from here and not from an empty Quantity.
int input_value_count(Input input) {
  return input == Input::TSAT || input == Input::PSAT || input == Input::DSAT ? 1 : 2;
}

// value counts from 1; any number but 1 and 2 gives an empty result. So does a second value that
// the input does not have or that has no Quantity.
std::optional<Quantity> input_quantity(Input input, int value) {
  using Q = Quantity;
  struct Pair {
    std::optional<Q> first, second;
  };
  // The pair keeps the order of the letters in the code: PH gives PRESSURE for value 1 and ENERGY
  // for value 2.
  const auto pair = [&]() -> Pair {
    switch (input) {
      case Input::PT: return {Q::PRESSURE, Q::TEMPERATURE};
      case Input::PD: return {Q::PRESSURE, Q::DENSITY};
      case Input::PH: return {Q::PRESSURE, Q::ENERGY};
      case Input::PS: return {Q::PRESSURE, Q::ENTROPY};
      case Input::TD: return {Q::TEMPERATURE, Q::DENSITY};
      case Input::TS: return {Q::TEMPERATURE, Q::ENTROPY};
      case Input::DH: return {Q::DENSITY, Q::ENERGY};
      case Input::DS: return {Q::DENSITY, Q::ENTROPY};
      case Input::TSAT: case Input::TX: return {Q::TEMPERATURE, std::nullopt};
      case Input::PSAT: case Input::PX: return {Q::PRESSURE, std::nullopt};
      case Input::DSAT: return {Q::DENSITY, std::nullopt};
    }
    return {};
  }();
  return value == 1 ? pair.first : value == 2 ? pair.second : std::nullopt;
}

// "H" and "Enthalpy" both match at index 5, and adding 1 gives the Variable numbered 6.
std::optional<Variable> variable_from_name(std::string_view name) {
  for (std::size_t i = 0; i < SHORT_NAMES.size(); ++i) {
    if (same_ignoring_case(name, SHORT_NAMES[i]) || same_ignoring_case(name, LONG_NAMES[i])) {
      return static_cast<Variable>(i + 1);
    }
  }
  return std::nullopt;
}

std::string_view variable_name(Variable variable) { return SHORT_NAMES[index_of(variable)]; }

// An absent value comes back empty here, where get throws. A number that is no variable throws
// std::invalid_argument in both.
std::optional<double> State::find(Variable variable) const { return values_[index_of(variable)]; }

double State::get(Variable variable) const {
  const std::optional<double>& value = values_[index_of(variable)];
  if (!value) {
    throw UndefinedProperty("\"" + std::string(variable_name(variable)) + "\" has no value at this state");
  }
  return *value;
}

// There are two errors to tell apart: an unknown name throws std::invalid_argument, a known name
// without a value throws UndefinedProperty.
double State::get(std::string_view name) const {
  const std::optional<Variable> variable = variable_from_name(name);
  if (!variable) throw std::invalid_argument("no output variable \"" + std::string(name) + "\"");
  return get(*variable);
}

// These short forms go through get, so they throw UndefinedProperty when the value is absent. Use
// find where a value may be missing.
double State::T() const { return get(Variable::TEMPERATURE); }
double State::P() const { return get(Variable::PRESSURE); }
double State::D() const { return get(Variable::DENSITY); }
double State::H() const { return get(Variable::ENTHALPY); }
double State::S() const { return get(Variable::ENTROPY); }
double State::U() const { return get(Variable::INTERNAL_ENERGY); }
double State::V() const { return get(Variable::VOLUME); }
double State::cv() const { return get(Variable::CV); }
double State::cp() const { return get(Variable::CP); }
double State::w() const { return get(Variable::SPEED_OF_SOUND); }

bool State::outside_correlation_range(Variable variable) const { return outside_range_[index_of(variable)]; }

bool State::transport_out_of_range() const {
  for (const Variable v : {Variable::VISCOSITY, Variable::THERMAL_CONDUCTIVITY, Variable::SURFACE_TENSION})
    if (outside_correlation_range(v)) return true;
  return false;
}

Phase State::phase() const { return phase_; }
bool State::saturated() const { return saturated_; }
std::optional<double> State::quality() const { return quality_; }

}  // namespace norvante
