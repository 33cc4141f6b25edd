/*
 * Turns unit text from the command line into a Units value: one function picks a whole preset by
 * name, the other changes single quantities in a Units the caller already holds. Both match names
 * without regard to case, through the same helper, and ignore blanks and tabs around them. An
 * unknown preset comes back as an empty result, while a bad list entry throws.
 */
#include "cli/unit_options.hpp"

#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

namespace norvante::cli {

namespace {

std::string lower(std::string_view text) {
  std::string out;
  for (const char ch : text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  return out;
}

// The result is a view into `text`, valid only as long as the characters behind it.
std::string_view trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  // substr at npos would throw, so a text of blanks only is answered here.
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

struct QuantityKey {
  std::string_view key;  // lower case
  Quantity quantity;
};

// The count must equal the number of rows: with fewer rows the spare elements would have an empty
// key, which an entry like "=bar" would match.
constexpr std::array<QuantityKey, 27> QUANTITY_KEYS = {{
    {"p", Quantity::PRESSURE},
    {"pressure", Quantity::PRESSURE},
    {"t", Quantity::TEMPERATURE},
    {"temperature", Quantity::TEMPERATURE},
    {"d", Quantity::DENSITY},
    {"density", Quantity::DENSITY},
    {"v", Quantity::VOLUME},
    {"volume", Quantity::VOLUME},
    {"e", Quantity::ENERGY},
    {"h", Quantity::ENERGY},
    {"u", Quantity::ENERGY},
    {"energy", Quantity::ENERGY},
    {"s", Quantity::ENTROPY},
    {"cp", Quantity::ENTROPY},
    {"cv", Quantity::ENTROPY},
    {"entropy", Quantity::ENTROPY},
    {"w", Quantity::SPEED},
    {"speed", Quantity::SPEED},
    {"eta", Quantity::VISCOSITY},
    {"vis", Quantity::VISCOSITY},
    {"viscosity", Quantity::VISCOSITY},
    {"lambda", Quantity::THERMAL_CONDUCTIVITY},
    {"thc", Quantity::THERMAL_CONDUCTIVITY},
    {"conductivity", Quantity::THERMAL_CONDUCTIVITY},
    {"sigma", Quantity::SURFACE_TENSION},
    {"st", Quantity::SURFACE_TENSION},
    {"surface_tension", Quantity::SURFACE_TENSION},
}};

std::optional<Quantity> quantity_from_key(std::string_view key) {
  const std::string k = lower(key);
  for (const QuantityKey& q : QUANTITY_KEYS) {
    if (k == q.key) return q.quantity;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Units> units_from_name(std::string_view name) {
  const std::string n = lower(trimmed(name));
  if (n == "si") return Units::system(UnitSystem::SI_MOLAR);
  if (n == "si-mass") return Units::system(UnitSystem::SI_MASS);
  if (n == "engineering") return Units::system(UnitSystem::ENGINEERING);
  if (n == "dimensionless") return Units::system(UnitSystem::DIMENSIONLESS);
  if (n == "si-base") return Units::si();
  if (n == "si-base-mass") return Units::si_mass();
  return std::nullopt;
}

std::string_view unit_system_names() { return "si, si-mass, engineering, dimensionless, si-base, si-base-mass"; }

// Entries take effect as they are read, so those before a bad one stay set when it throws.
void apply_unit_list(Units& units, std::string_view list) {
  // Stopping at a blank remainder allows an empty list and a trailing comma; an empty entry before
  // a comma still throws, having no "=".
  while (!trimmed(list).empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view entry = trimmed(list.substr(0, comma));
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos) {
      throw std::invalid_argument("unit entry \"" + std::string(entry) + "\" is not QUANTITY=UNIT");
    }
    const std::string_view key = trimmed(entry.substr(0, equals));
    const std::optional<Quantity> quantity = quantity_from_key(key);
    if (!quantity) throw std::invalid_argument("unknown quantity \"" + std::string(key) + "\" in --unit");
    units.set(*quantity, trimmed(entry.substr(equals + 1)));
    if (comma == std::string_view::npos) return;
    // In "P=bar,T=C" the comma is at 5, so six characters go and "T=C" remains.
    list.remove_prefix(comma + 1);
  }
}

}  // namespace norvante::cli
