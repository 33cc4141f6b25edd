#pragma once
// A tables session on a shipped fluid: the menu run in-process on scripted
// lines (the program's own code path below its main menu), the output unit
// on a file of its own, and the rows of that file read back with their
// fields as numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/app_session.hpp"
#include "support/screen_text.hpp"
#include "tables/tables_menu.hpp"

namespace norvante::testing_support {

// The range prompts of the tables, with the unit name.
inline std::vector<std::string> pressure_prompt(const std::string& unit) {
  return {"  Input Pressure Information in " + padded(unit, 10), "  (1)  P1   (Starting Pressure)",
          "  (2)  P2   (Ending Pressure)", "  (3)  PINC (Pressure Increment)", "", ""};
}
inline std::vector<std::string> temperature_prompt(const std::string& unit) {
  return {"  Input Temperature Information in " + padded(unit, 10), "  (1)  T1   (Starting Temperature)",
          "  (2)  T2   (Ending Temperature)", "  (3)  TINC (Temperature Increment)", "", ""};
}

// The shown variables of a session, in the order of their columns: P, T,
// D, H, S, dP/dT, dP/dD.
enum Column { COL_P = 0, COL_T, COL_D, COL_H, COL_S, COL_DPDT, COL_DPDD };
inline constexpr int SHOWN[] = {1, 2, 3, 6, 7, 17, 18};

// One printed field: its value and half a unit of its last digit.
struct Field {
  double value = 0;
  double half_unit = 0;
  bool present = false;
};

inline Field parse_field(const std::string& text) {
  Field f;
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return f;
  const std::string t = text.substr(begin, text.find_last_not_of(' ') - begin + 1);
  if (t == "UND") {  // a variable without a value on a two-phase row
    f.value = std::nan("");
    f.present = true;
    return f;
  }
  char* end = nullptr;
  f.value = std::strtod(t.c_str(), &end);
  if (end == t.c_str()) return f;
  const std::size_t e = t.find_first_of("Ee");
  const std::string mantissa = t.substr(0, e);
  const std::size_t dot = mantissa.find('.');
  const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(t.c_str() + e + 1);
  f.half_unit = 0.5 * std::pow(10.0, exponent - decimals);
  f.present = true;
  return f;
}

// A result row of the output file.
struct TableRow {
  std::string label;  // the 10-character label, blanks trimmed at the right
  std::vector<Field> fields;
  std::string text;
  double operator[](Column c) const { return fields.at(c).value; }
  const Field& field(Column c) const { return fields.at(c); }
  bool regular() const { return label.empty(); }
};

inline std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class TablesSession : public AppSession {
 public:
  explicit TablesSession(const std::string& fluid, const char* units = "1")
      : AppSession(fluid, {units, {std::begin(SHOWN), std::end(SHOWN)}, false}) {}

  // Runs the tables menu on the lines (a final "0" leaves it); false, with
  // a failure, when the menu asked for more lines than the script holds.
  // The screen keeps what every run showed.
  bool run(const std::vector<std::string>& lines) { return run_menu(lines, TABLES, true); }

  // The result rows of the file, and the other lines (messages) apart.
  std::vector<TableRow> rows(std::vector<std::string>* others = nullptr) {
    std::vector<TableRow> out;
    for (const std::string& l : file_lines()) {
      if (l.size() < 20 || l.find("***") != std::string::npos) {
        if (others != nullptr) others->push_back(l);
        continue;
      }
      TableRow r;
      r.text = l;
      r.label = trim_right(l.substr(0, 10));
      bool numbers = true;
      for (std::size_t at = 10; at < l.size(); at += 10) {
        r.fields.push_back(parse_field(l.substr(at, 10)));
        numbers = numbers && r.fields.back().present;
      }
      const bool labelled = r.label.empty() || r.label == " Liquid" || r.label == " Vapor" ||
                            r.label == " Solid" || r.label == " Two Phs" || r.label.rfind(" X=", 0) == 0;
      if (!labelled || !numbers || r.fields.size() != std::size(SHOWN)) {
        if (others != nullptr) others->push_back(l);
        continue;
      }
      out.push_back(r);
    }
    return out;
  }
};

inline std::string number(double x) {
  std::ostringstream o;
  o.precision(17);
  o << x;
  return o.str();
}

}  // namespace norvante::testing_support
