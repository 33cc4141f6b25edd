#pragma once
// The table requests that both the library's and the command line's tables
// are held to against the interactive tables menu: the nine paths on a few
// fluids, each case naming what it shows (a crossing of the saturation
// line, a row on the melting line, two-phase rows), and the menu lines
// that make the same table.

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "norvante/norvante.hpp"
#include "output/value_format.hpp"
#include "tables/tables_session.hpp"

namespace norvante::testing_support {

// What a case must show, so that it tests what it names.
enum Shows : unsigned {
  SATURATED = 1,  // one saturated row, where the path leaves the dome
  CROSSING = 2,   // a saturated liquid and a saturated vapour row
  SOLID = 4,      // a row on the melting line
  TWO_PHASE = 8,  // two-phase rows
};

struct TableCase {
  const char* what;
  const char* fluid;  // the menu file name, as both load it
  TablePath path;
  double fixed;       // in `units`, or the quality
  double from, to, step;
  bool multiply;
  unsigned shows;
  // The unit system, as the units menu numbers it: "1" SI molar (MPa, K,
  // mol/dm3, J/mol, J/(mol K)), "3" engineering (psia, F, lbm/ft3, Btu/lbm,
  // Btu/(lbm R)).
  const char* units = "1";
};
inline void PrintTo(const TableCase& c, std::ostream* os) { *os << c.what; }

// The menu key of each path, in the order of TablePath.
constexpr const char* MENU_KEY[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

inline std::vector<std::string> menu_lines(const TableCase& c) {
  std::vector<std::string> lines;
  if (c.multiply) lines.push_back("M");
  lines.push_back(MENU_KEY[static_cast<int>(c.path)]);
  if (has_fixed_value(c.path)) lines.push_back(number(c.fixed));
  lines.push_back(number(c.from) + " " + number(c.to) + " " + number(c.step));
  lines.push_back("0");
  return lines;
}

// The printed field of column k (0 P, 1 T, 2 D, 3 H, 4 S).
inline std::string printed_field(const testing_support::TableRow& r, int k) {
  return r.text.substr(static_cast<std::size_t>(FIELD_WIDTH * (k + 1)), FIELD_WIDTH);
}

// The label the program gives a library row.
inline std::string expected_label(const norvante::TableRow& row) {
  switch (row.mark) {
    case RowMark::SATURATED_LIQUID: return " Liquid";
    case RowMark::SATURATED_VAPOR: return " Vapor";
    case RowMark::MELTING_LINE: return " Solid";
    case RowMark::NONE: break;
  }
  if (row.state.phase() != Phase::TWO_PHASE) return "";
  if (!row.state.quality()) return "(no quality)";
  char label[16];
  std::snprintf(label, sizeof label, " X=%6.4f", *row.state.quality());
  return label;
}

inline constexpr auto PT = TablePath::ISOBAR, TP = TablePath::ISOTHERM, DT = TablePath::ISOCHORE,
               HP = TablePath::ISENTHALP, ST = TablePath::ISENTROPE, TSAT = TablePath::SATURATION_T,
               PSAT = TablePath::SATURATION_P, MELT = TablePath::MELTING_LINE, Q = TablePath::ISOPLETH;

// What the printed rows of the program show.
inline unsigned shown_by(const std::vector<TableRow>& printed) {
  unsigned shown = 0;
  bool liquid = false, vapor = false;
  for (const TableRow& p : printed) {
    liquid = liquid || p.label == " Liquid";
    vapor = vapor || p.label == " Vapor";
    if (p.label == " Solid") shown |= SOLID;
    if (p.label.rfind(" X=", 0) == 0) shown |= TWO_PHASE;
  }
  if (liquid && vapor) shown |= CROSSING;
  else if (liquid || vapor) shown |= SATURATED;
  return shown;
}

inline const std::vector<TableCase> TABLE_CASES = {
        TableCase{"nitrogen isobar from the solid across the saturation line", "Nitrogen", PT, 0.1, 60, 300, 20, false,
                  SOLID | CROSSING},
        TableCase{"argon isobar across the saturation line", "Argon", PT, 2, 80, 300, 15, false, SOLID | CROSSING},
        TableCase{"air isobar across the bubble and dew points", "Air", PT, 0.1, 60, 150, 5, false, CROSSING},
        TableCase{"nitrogen isotherm across the saturation line", "Nitrogen", TP, 100, 0.1, 50, 2, false, CROSSING},
        TableCase{"nitrogen isotherm ending on the melting line", "Nitrogen", TP, 70, 0.01, 500, 20, false,
                  CROSSING | SOLID},
        TableCase{"methane isotherm on multiplied steps", "Methane", TP, 150, 0.01, 30, 1.5, true, CROSSING},
        TableCase{"air isotherm", "Air", TP, 100, 0.1, 20, 1, false, CROSSING},
        TableCase{"nitrogen isochore out of the dome", "Nitrogen", DT, 10, 65, 300, 10, false, TWO_PHASE | SATURATED},
        TableCase{"methane liquid isochore out of the dome", "Methane", DT, 25, 90, 300, 20, false,
                  TWO_PHASE | SATURATED},
        TableCase{"nitrogen isochore from the melting line", "Nitrogen", DT, 32, 60, 300, 20, false, SOLID},
        TableCase{"nitrogen isenthalp of the gas", "Nitrogen", HP, 5000, 0.1, 20, 1, false, 0},
        TableCase{"nitrogen isenthalp leaving the dome", "Nitrogen", HP, 0, 0.1, 10, 0.5, false, SATURATED},
        TableCase{"nitrogen isenthalp into and out of the dome", "Nitrogen", HP, 2000, 0.01, 10, 0.5, false,
                  SATURATED},
        TableCase{"argon isenthalp on multiplied steps", "Argon", HP, 2000, 0.01, 50, 2, true, 0},
        TableCase{"nitrogen isentrope out of the dome", "Nitrogen", ST, 100, 65, 300, 10, false,
                  TWO_PHASE | SATURATED},
        TableCase{"nitrogen isentrope from the dome to the melting line", "Nitrogen", ST, 70, 64, 300, 10, false,
                  TWO_PHASE | SATURATED | SOLID},
        TableCase{"methane isentrope", "Methane", ST, 60, 100, 400, 25, false, TWO_PHASE | SATURATED},
        TableCase{"nitrogen saturation on temperature steps", "Nitrogen", TSAT, 0, 65, 126, 5, false, CROSSING},
        TableCase{"air bubble and dew lines on temperature steps", "Air", TSAT, 0, 60, 130, 5, false, CROSSING},
        TableCase{"argon saturation on temperature steps", "Argon", TSAT, 0, 84, 150, 10, false, CROSSING},
        TableCase{"nitrogen saturation on pressure steps", "Nitrogen", PSAT, 0, 0.1, 3, 0.2, false, CROSSING},
        TableCase{"air saturation on pressure steps", "Air", PSAT, 0, 0.05, 3.5, 0.5, false, CROSSING},
        TableCase{"methane saturation from below its range on multiplied steps", "Methane", PSAT, 0, 0.001, 4, 1.3,
                  true, CROSSING},
        TableCase{"methane saturation in psia from below its range on multiplied steps", "Methane", PSAT, 0, 0.01,
                  600, 1.4, true, CROSSING, "3"},
        TableCase{"nitrogen isobar in psia and F", "Nitrogen", PT, 14.7, -350, 100, 25, false, SOLID | CROSSING, "3"},
        TableCase{"nitrogen isopleth in psia on multiplied steps", "Nitrogen", Q, 0.4, 1, 400, 1.5, true, TWO_PHASE,
                  "3"},
        TableCase{"nitrogen melting line", "Nitrogen", MELT, 0, 64, 200, 10, false, SOLID},
        TableCase{"argon melting line", "Argon", MELT, 0, 84, 300, 20, false, SOLID},
        TableCase{"nitrogen isopleth", "Nitrogen", Q, 0.5, 0.1, 3, 0.25, false, TWO_PHASE},
        TableCase{"air isopleth", "Air", Q, 0.3, 0.05, 3, 0.5, false, TWO_PHASE},
        TableCase{"methane isopleth from below its range on multiplied steps", "Methane", Q, 0.2, 0.001, 4, 2, true,
                  TWO_PHASE}};

}  // namespace norvante::testing_support
