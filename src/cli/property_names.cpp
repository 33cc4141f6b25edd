/*
 * Turns what a user types for a property into a variable, and a comma-separated list into a vector
 * of them. A single name is tried as a number first, then against the column names and menu keys,
 * then against a few extra spellings, and last by the library's own lookup. The list parser trims
 * each item and sends it through that same chain, turning a failed lookup into an exception.
 */
#include "cli/property_names.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

namespace norvante::cli {

namespace {

// The display-variable menu's keys, in the order of the variables'
// numbers ("" where a variable has no key).
constexpr std::array<std::string_view, NUM_VARIABLES> MENU_KEYS = {
    "P", "T", "D", "V", "U", "H", "S", "CV", "CP", "W", "Z", "A", "G", "B", "C", "F",
    "PT", "PD1", "PD2", "VIS", "THC", "ST", "", "", "", "", "", "", "", "", ""};

struct Extra {
  std::string_view name;
  Variable variable;
};
constexpr std::array<Extra, 3> EXTRA_NAMES = {{
    {"rho", Variable::DENSITY},
    {"THCND", Variable::THERMAL_CONDUCTIVITY},
    {"epsilon", Variable::DIELECTRIC_CONSTANT},
}};

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t");
  // Text of blanks only must return here, since the length below assumes that a non-blank
  // character exists.
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

std::optional<Variable> by_number(std::string_view name) {
  int number = 0;
  const auto r = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name must be consumed, so "12x" is not taken as 12 but goes on to the name lookups.
  if (r.ec != std::errc() || r.ptr != name.data() + name.size()) return std::nullopt;
  if (number < 1 || number > NUM_VARIABLES) return std::nullopt;
  return static_cast<Variable>(number);
}

}  // namespace

std::optional<Variable> property_from_name(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (const auto v = by_number(name)) return v;
  // Variables are tried in number order, column name before menu key, so when a word fits two
  // variables the lower number wins. Reordering the menu keys would silently change what they
  // select.
  for (std::size_t i = 0; i < MENU_KEYS.size(); ++i) {
    if (same_ignoring_case(name, column_name(static_cast<Variable>(i + 1)))) return static_cast<Variable>(i + 1);
    if (!MENU_KEYS[i].empty() && same_ignoring_case(name, MENU_KEYS[i])) return static_cast<Variable>(i + 1);
  }
  for (const Extra& e : EXTRA_NAMES) {
    if (same_ignoring_case(name, e.name)) return e.variable;
  }
  // Reached only when the tables above have no match, so their spellings take precedence over the
  // library's.
  return variable_from_name(name);
}

std::vector<Variable> parse_property_list(std::string_view list) {
  std::vector<Variable> out;
  // "all" counts only as the whole list; inside a longer one, as in "T,all", it is looked up like
  // any other name.
  if (same_ignoring_case(trimmed(list), "all")) {
    for (int i = 1; i <= NUM_VARIABLES; ++i) out.push_back(static_cast<Variable>(i));
    return out;
  }
  while (true) {
    const std::size_t comma = list.find(',');
    // Without a comma, substr takes the rest of the list. An empty item, as in "T,,P" or after a
    // trailing comma, becomes an empty name and throws. Repeated names are kept, so a column can
    // appear twice.
    const std::string_view name = trimmed(list.substr(0, comma));
    const std::optional<Variable> v = property_from_name(name);
    if (!v) throw std::invalid_argument("unknown property \"" + std::string(name) + "\"");
    out.push_back(*v);
    if (comma == std::string_view::npos) return out;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace norvante::cli
