#include "printed_state_check.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "cli/calc_command.hpp"
#include "norvante/table.hpp"

namespace norvante::fuzzing {
namespace {

using Record = std::vector<std::string>;

// One record of the output: CSV with its quotes, or TSV.
Record split_record(std::string_view line, char separator) {
  Record cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
      cells.back() += '"';
      ++i;
    } else if (separator == ',' && c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == separator) {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

std::vector<Record> records(const std::string& text) {
  const std::string header = text.substr(0, text.find('\n'));
  const char separator = header.find('\t') != std::string::npos ? '\t' : ',';
  std::vector<Record> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(split_record(line, separator));
  return out;
}

std::optional<std::size_t> column(const Record& header, std::string_view heading) {
  const auto at = std::find(header.begin(), header.end(), heading);
  if (at == header.end()) return std::nullopt;
  return static_cast<std::size_t>(at - header.begin());
}

// Equal to the printed precision of the interactive program (six
// digits), with a floor for the quantities that pass through zero
// (enthalpy, entropy, temperature in C or F, quality) in their unit.
bool meets(std::string_view heading, double wanted, double got) {
  const bool positive = heading.starts_with("P [") || heading.starts_with("D [");
  const double floor = positive ? 0.0 : 1.0e-3;
  return std::fabs(got - wanted) <= 1.0e-6 * std::max(std::fabs(wanted), std::fabs(got)) + floor;
}

// Whether the cell `got` of a row holds a number that differs from
// `wanted`; an empty or unreadable cell is not compared.
bool differs(std::string_view heading, double wanted, const std::string& got) {
  const std::optional<double> g = cli::read_number(got);
  return g && !meets(heading, wanted, *g);
}

bool differ(std::string_view heading, const std::string& wanted, const std::string& got) {
  const std::optional<double> w = cli::read_number(wanted);
  return w && differs(heading, *w, got);
}

bool has_state(const Record& row, std::size_t status) { return status < row.size() && row[status].starts_with("ok"); }

const char* calc_fault(const std::vector<Record>& rows) {
  const Record& header = rows[0];
  const std::optional<std::size_t> status = column(header, "status");
  if (!status) return nullptr;  // not records: the help text
  for (std::size_t input = 0; input < 2 && input < header.size(); ++input) {
    std::vector<std::size_t> printed;
    for (std::size_t k = input + 1; k < header.size(); ++k) {
      if (header[k] == header[input]) printed.push_back(k);
    }
    if (header[input] == "x [-]") {
      if (const std::optional<std::size_t> q = column(header, "quality")) printed.push_back(*q);
    }
    for (std::size_t r = 1; r < rows.size(); ++r) {
      if (!has_state(rows[r], *status)) continue;
      for (const std::size_t k : printed) {
        if (k < rows[r].size() && differ(header[input], rows[r][input], rows[r][k]))
          return "a calc state that does not have its input's value";
      }
    }
  }
  return nullptr;
}

// The heading's start of the fixed quantity's column: "P [" ... or the
// quality column.
std::optional<std::string_view> fixed_heading(TablePath path) {
  switch (path) {
    case TablePath::ISOBAR: return "P [";
    case TablePath::ISOTHERM: return "T [";
    case TablePath::ISOCHORE: return "D [";
    case TablePath::ISENTHALP: return "H [";
    case TablePath::ISENTROPE: return "S [";
    case TablePath::ISOPLETH: return "quality";
    default: return std::nullopt;
  }
}

// Checked only when the words are FLUID KIND FIXED right after "table",
// none of them an option, so that they are the table's own.
const char* table_fault(const std::vector<std::string>& args, const std::vector<Record>& rows) {
  if (args.size() < 5) return nullptr;
  for (std::size_t k = 2; k <= 4; ++k) {
    if (args[k].starts_with("-")) return nullptr;
  }
  const std::optional<TablePath> path = table_path_from_name(args[3]);
  const std::optional<double> fixed = cli::read_number(args[4]);
  if (!path || !fixed) return nullptr;
  const std::optional<std::string_view> start = fixed_heading(*path);
  const Record& header = rows[0];
  const std::optional<std::size_t> status = column(header, "status");
  if (!start || !status) return nullptr;
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (!header[k].starts_with(*start)) continue;
    for (std::size_t r = 1; r < rows.size(); ++r) {
      if (has_state(rows[r], *status) && k < rows[r].size() && differs(header[k], *fixed, rows[r][k]))
        return "a table row that does not have the path's fixed value";
    }
  }
  return nullptr;
}

}  // namespace

const char* printed_state_fault(const std::vector<std::string>& args, const std::string& text) {
  if (text.empty() || args.size() < 2) return nullptr;
  const std::vector<Record> rows = records(text);
  return args[1] == "table" ? table_fault(args, rows) : calc_fault(rows);
}

}  // namespace norvante::fuzzing
