#include "tables/table_input.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <algorithm>
#include <string_view>

#include "console/format.hpp"
#include "console/free_format.hpp"
#include "console/screen_utilities.hpp"
#include "output/result_line.hpp"
#include "paths/table_range.hpp"
#include "units/conversions.hpp"

namespace norvante {

namespace {

constexpr std::size_t LINE_LENGTH_READ = 80;

// The open range before the limits: the whole valid range.
constexpr double DEFAULT_START = -100000.0;
constexpr double DEFAULT_END = 100000.0;

// The shortcut values are the single-precision constants of the program.
constexpr double MULT_START = static_cast<double>(0.001f);
constexpr double MULT_FACTOR_Q = UNIT_FACTOR_STEP;
constexpr double MULT_FACTOR_W = static_cast<double>(1.2f);
constexpr double MULT_FACTOR_E = 1.5;

void write_prompt(App& app, int KIND) {
  const Settings& s = app.settings;
  const char* format =
      KIND == RANGE_PRESSURE
          ? "('  Input Pressure Information in ',A10,/,'  (1)  P1   (Starting Pressure)',/,"
            "'  (2)  P2   (Ending Pressure)',/,'  (3)  PINC (Pressure Increment)',/,/)"
          : "('  Input Temperature Information in ',A10,/,'  (1)  T1   (Starting Temperature)',/,"
            "'  (2)  T2   (Ending Temperature)',/,'  (3)  TINC (Temperature Increment)',/,/)";
  const FixedText<10>& unit = s.uname(KIND == RANGE_PRESSURE ? 1 : 2);
  if (const auto records = format_records(format, {unit.str()})) app.console.write(*records);
}

// The shortcut increment of the first character of the line, if it is one.
std::optional<double> shortcut_increment(char first, bool multiplied) {
  switch (first) {
    case 'Q': case 'q': return multiplied ? MULT_FACTOR_Q : 1.0;
    case 'W': case 'w': return multiplied ? MULT_FACTOR_W : 10.0;
    case 'E': case 'e': return multiplied ? MULT_FACTOR_E : 100.0;
    default: return std::nullopt;
  }
}

// The values of a free-format line, in order; an entry is empty where the
// text is not a number.  A slash ends the record.
std::vector<std::optional<double>> values_of(std::string_view line) {
  std::vector<std::optional<double>> values;
  line = line.substr(0, line.find('/'));
  std::size_t pos = 0;
  while (pos < line.size()) {
    const std::size_t begin = line.find_first_not_of(" \t,", pos);
    if (begin == std::string_view::npos) break;
    const std::size_t stop = std::min(line.find_first_of(" \t,", begin), line.size());
    values.push_back(parse_real(line.substr(begin, stop - begin)));
    pos = stop;
  }
  return values;
}

// Start, end and increment typed on the line; the end and increment from
// further lines when the line holds fewer than three numbers (read as a
// list: blank lines are passed over).  False when a value is not a number.
bool read_range(App& app, const std::string& line, TableRange& r) {
  const auto typed = values_of(line);
  if (typed.empty() || !typed[0]) return false;
  r.X1 = *typed[0];
  if (typed.size() >= 3 && typed[1] && typed[2]) {
    r.X2 = *typed[1];
    r.XINC = *typed[2];
    return true;
  }
  std::vector<double> rest;
  while (rest.size() < 2) {
    for (const auto& x : values_of(app.console.read_line())) {
      if (!x) return false;
      if (rest.size() < 2) rest.push_back(*x);
    }
  }
  r.X2 = rest[0];
  r.XINC = rest[1];
  return true;
}

void to_internal_units(const App& app, bool MULT, int KIND, TableRange& r) {
  const Settings& s = app.settings;
  if (KIND == RANGE_PRESSURE) {
    r.X1 = pressure_to_internal(s, r.X1);
    r.X2 = pressure_to_internal(s, r.X2);
    r.XINC = table_increment(r.XINC, s.FP, MULT);
  } else {
    r.X1 = temperature_to_internal(s, r.X1);
    r.X2 = temperature_to_internal(s, r.X2);
    r.XINC = table_increment(r.XINC, s.FT, false);
  }
}

void write_heading(App& app) {
  const Settings& s = app.settings;
  CLS(app);
  if (!s.SCREEN) return;
  write_screen_title_block(app);
  if (s.TITLES) write_file_title_block(app);
}

}  // namespace

TableRange INPUT2(App& app, bool MULT, int KIND) {
  Settings& s = app.settings;
  const Component& c = app.store.comp();
  TableRange r;
  if (s.SCREEN) write_prompt(app, KIND);
  std::string line = app.console.read_line();
  if (line.size() > LINE_LENGTH_READ) line.resize(LINE_LENGTH_READ);

  const bool multiplied = MULT && KIND == RANGE_PRESSURE;
  r.X1 = multiplied ? MULT_START : DEFAULT_START;
  r.X2 = DEFAULT_END;
  const char first = line.empty() ? ' ' : line[0];
  if (first == 'R' || first == 'r') {
    r.X1 = s.RLAST1;
    r.X2 = s.RLAST2;
    r.XINC = s.RLAST3;
  } else if (const auto inc = shortcut_increment(first, multiplied)) {
    r.XINC = *inc;
  } else {
    if (!read_range(app, line, r)) {
      r.QUIT = true;
      return r;
    }
    s.RLAST1 = r.X1;
    s.RLAST2 = r.X2;
    s.RLAST3 = r.XINC;
  }

  to_internal_units(app, MULT, KIND, r);
  const double XMIN = KIND == RANGE_PRESSURE ? c.PMIN : c.TMIN;
  const double XMAX = KIND == RANGE_PRESSURE ? c.PMAX : c.TMAX;
  // The shortcuts tabulate the whole valid range: their open end, 100000
  // user units, would fall short of it in a small unit (100000 psia is
  // 689 MPa, 100000 mmHg 13 MPa).
  if (shortcut_increment(first, multiplied)) r.X2 = std::max(r.X2, XMAX);
  const RunningRange settled = apply_range_rules(XMIN, XMAX, {r.XINC, r.X2, r.X1});
  r.XINC = settled.XINC;
  r.X2 = settled.X2;
  r.X1 = settled.X1;
  write_heading(app);
  return r;
}

}  // namespace norvante
