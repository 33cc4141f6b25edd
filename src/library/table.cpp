/*
 * Matches table paths with their names and tells which quantity runs along a path and which one is
 * held. Names are looked up in a table here, while the questions about steps and fixed values are
 * partly passed on to the path code, after kind_of has cast the TablePath to a PathKind.
 */
#include "norvante/table.hpp"

#include <array>
#include <cctype>

#include "paths/table_range.hpp"

namespace norvante {

namespace {

struct PathNames {
  TablePath path;
  std::string_view name;  // the library's
  std::string_view code;  // the tables menu's
};

// Either name is accepted in any case, and the first match wins, so a new name must differ from
// those of the other paths. The order of letters counts: "PT" is the isobar and "TP" the isotherm.
constexpr std::array<PathNames, 9> PATH_NAMES = {{
    {TablePath::ISOBAR, "isobar", "PT"},
    {TablePath::ISOTHERM, "isotherm", "TP"},
    {TablePath::ISOCHORE, "isochore", "DT"},
    {TablePath::ISENTHALP, "isenthalp", "HP"},
    {TablePath::ISENTROPE, "isentrope", "ST"},
    {TablePath::SATURATION_T, "tsat", "TSAT"},
    {TablePath::SATURATION_P, "psat", "PSAT"},
    {TablePath::MELTING_LINE, "melt", "MELT"},
    {TablePath::ISOPLETH, "isopleth", "Q"},
}};

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

PathKind kind_of(TablePath path) { return static_cast<PathKind>(path); }

}  // namespace

// kind_of is a bare cast and relies on equal numbers in both enums. Three paths are compared here;
// one added or moved must take the same place in both.
static_assert(static_cast<int>(TablePath::ISOPLETH) == static_cast<int>(PathKind::ISOPLETH) &&
                  static_cast<int>(TablePath::SATURATION_T) == static_cast<int>(PathKind::TSAT) &&
                  static_cast<int>(TablePath::MELTING_LINE) == static_cast<int>(PathKind::MELT),
              "one order of the paths");

std::optional<TablePath> table_path_from_name(std::string_view name) {
  for (const PathNames& p : PATH_NAMES) {
    if (same_ignoring_case(name, p.name) || same_ignoring_case(name, p.code)) return p.path;
  }
  return std::nullopt;
}

std::string_view table_path_name(TablePath path) {
  for (const PathNames& p : PATH_NAMES) {
    if (p.path == path) return p.name;
  }
  return "?";
}

Quantity running_quantity(TablePath path) {
  return pressure_steps(kind_of(path)) ? Quantity::PRESSURE : Quantity::TEMPERATURE;
}

// Empty for a path that holds none of these quantities. This switch is separate from
// has_fixed_value, which asks the path code, so a change to what a path holds concerns both.
std::optional<Quantity> fixed_quantity(TablePath path) {
  switch (path) {
    case TablePath::ISOBAR: return Quantity::PRESSURE;
    case TablePath::ISOTHERM: return Quantity::TEMPERATURE;
    case TablePath::ISOCHORE: return Quantity::DENSITY;
    case TablePath::ISENTHALP: return Quantity::ENERGY;
    case TablePath::ISENTROPE: return Quantity::ENTROPY;
    case TablePath::SATURATION_T:
    case TablePath::SATURATION_P:
    case TablePath::MELTING_LINE:
    case TablePath::ISOPLETH: break;
  }
  return std::nullopt;
}

bool has_fixed_value(TablePath path) { return path_has_fixed_value(kind_of(path)); }

}  // namespace norvante
