/*
 * Matches a caller's fluid name against a fixed table kept in menu order. find_shipped compares
 * the name with what names_of returns for each entry, both sides folded the same way, and the
 * first match wins. The formula takes no part: "H2" finds Hydrogen through its alias, although
 * Parahydrogen has the same formula.
 */
#include "fluid/shipped_names.hpp"

#include <array>
#include <cctype>

#include "store/settings.hpp"

namespace norvante {

namespace {

// In the order of the fluids menu, the file names from its list (FLLIST).
constexpr std::array<ShippedFluid, 18> SHIPPED = {{
    {FLLIST[0], "Air", "", {}},
    {FLLIST[1], "Argon", "Ar", {"Ar"}},
    {FLLIST[2], "Carbon Monoxide", "CO", {}},
    {FLLIST[3], "Deuterium", "D2", {}},
    {FLLIST[4], "Ethane", "C2H6", {"C2H6"}},
    {FLLIST[5], "Fluorine", "F2", {"F2"}},
    {FLLIST[6], "Helium", "He", {"He"}},
    {FLLIST[7], "Hydrogen", "H2", {"H2", "normal-hydrogen"}},
    {FLLIST[8], "Krypton", "Kr", {"Kr"}},
    {FLLIST[9], "Methane", "CH4", {"CH4"}},
    {FLLIST[10], "Neon", "Ne", {"Ne"}},
    {FLLIST[11], "Nitrogen", "N2", {"N2"}},
    {FLLIST[12], "Oxygen", "O2", {"O2"}},
    {FLLIST[13], "Parahydrogen", "H2", {"pH2", "para-hydrogen"}},
    {FLLIST[14], "Xenon", "Xe", {"Xe"}},
    {FLLIST[15], "Water", "H2O", {"H2O", "steam"}},
    {FLLIST[16], "Carbon Dioxide", "CO2", {"R744"}},
    {FLLIST[17], "Ammonia", "NH3", {"NH3", "R717"}},
}};

// The name as compared: lower case, without blanks, hyphens and
// underscores.
std::string folded(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char ch : name) {
    if (ch == ' ' || ch == '-' || ch == '_' || ch == '\t') continue;
    // std::tolower is undefined for a negative char, hence the cast to unsigned char.
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  }
  return out;
}

}  // namespace

const ShippedFluid* find_shipped(std::string_view name) {
  const std::string key = folded(name);
  // A name of separators only, such as "- -", folds to nothing and is no fluid.
  if (key.empty()) return nullptr;
  for (const ShippedFluid& e : SHIPPED) {
    for (const std::string& known : names_of(e)) {
      // Points into the static table: valid for the whole run, and not the caller's to free.
      if (key == folded(known)) return &e;
    }
  }
  return nullptr;
}

std::vector<std::string> names_of(const ShippedFluid& fluid) {
  std::vector<std::string> names;
  const auto add = [&](std::string_view name) {
    if (name.empty()) return;
    for (const std::string& known : names) {
      // Names equal after folding count as one: "para-hydrogen" is dropped because "Parahydrogen"
      // is already listed.
      if (folded(known) == folded(name)) return;
    }
    names.emplace_back(name);
  };
  add(fluid.menu);
  add(fluid.file);
  for (std::string_view alias : fluid.aliases) add(alias);
  return names;
}

std::vector<std::string> shipped_menu_names() {
  std::vector<std::string> names;
  for (const ShippedFluid& e : SHIPPED) names.emplace_back(e.menu);
  return names;
}

}  // namespace norvante
