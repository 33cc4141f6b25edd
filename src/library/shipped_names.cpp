/*
 * Finds a shipped fluid from a loosely written name and lists the menu names. Both work on one
 * constant table; a lookup folds the caller's name once, then compares it with the folded file
 * name, menu name and aliases of each entry in turn until one matches.
 */
#include "library/shipped_names.hpp"

#include <array>
#include <cctype>

#include "store/settings.hpp"

namespace norvante::library {

namespace {

// Places an entry does not fill stay empty views, which find_shipped skips.
constexpr std::size_t MAX_ALIASES = 3;

struct Entry {
  ShippedFluid fluid;
  std::array<std::string_view, MAX_ALIASES> aliases;  // besides the file and menu names
};

// In the order of the fluids menu, the file names from its list (FLLIST).
constexpr std::array<Entry, 15> SHIPPED = {{
    {{FLLIST[0], "Air"}, {}},
    {{FLLIST[1], "Argon"}, {"Ar"}},
    {{FLLIST[2], "Carbon Monoxide"}, {}},
    {{FLLIST[3], "Deuterium"}, {}},
    {{FLLIST[4], "Ethane"}, {"C2H6"}},
    {{FLLIST[5], "Fluorine"}, {"F2"}},
    {{FLLIST[6], "Helium"}, {"He"}},
    {{FLLIST[7], "Hydrogen"}, {"H2", "normal-hydrogen"}},
    {{FLLIST[8], "Krypton"}, {"Kr"}},
    {{FLLIST[9], "Methane"}, {"CH4"}},
    {{FLLIST[10], "Neon"}, {"Ne"}},
    {{FLLIST[11], "Nitrogen"}, {"N2"}},
    {{FLLIST[12], "Oxygen"}, {"O2"}},
    {{FLLIST[13], "Parahydrogen"}, {"pH2", "para-hydrogen"}},
    {{FLLIST[14], "Xenon"}, {"Xe"}},
}};

// The name as compared: lower case, without blanks, hyphens and
// underscores.
std::string folded(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char ch : name) {
    if (ch == ' ' || ch == '-' || ch == '_' || ch == '\t') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  }
  return out;
}

}  // namespace

const ShippedFluid* find_shipped(std::string_view name) {
  const std::string key = folded(name);
  // A name such as "--" folds to nothing and is no fluid.
  if (key.empty()) return nullptr;
  for (const Entry& e : SHIPPED) {
    // Both sides are folded, so "para_hydrogen" meets the menu name "Parahydrogen" as
    // "parahydrogen". The pointer returned leads into the constant table: it stays valid and is
    // not the caller's to delete.
    if (key == folded(e.fluid.file) || key == folded(e.fluid.menu)) return &e.fluid;
    for (std::string_view alias : e.aliases) {
      if (!alias.empty() && key == folded(alias)) return &e.fluid;
    }
  }
  return nullptr;
}

std::vector<std::string> shipped_menu_names() {
  std::vector<std::string> names;
  for (const Entry& e : SHIPPED) names.emplace_back(e.fluid.menu);
  return names;
}

}  // namespace norvante::library
