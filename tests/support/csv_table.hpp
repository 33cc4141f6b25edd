#pragma once
// A reader of the command line's CSV output: records of cells, a cell in
// double quotes when it holds a comma, a quote (doubled inside) or a line
// end.  The first record is the header; cells are found by the column's
// name.

#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvante::testing_support {

using CsvRecord = std::vector<std::string>;

// The records of `text`, each ended by LF (a CR before it is dropped); a
// record may span lines inside quotes.  A malformed quote throws.
inline std::vector<CsvRecord> parse_csv(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvRecord record;
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (quoted) {
      if (ch != '"') {
        cell += ch;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
      } else {
        quoted = false;
        if (i + 1 < text.size() && text[i + 1] != ',' && text[i + 1] != '\n' && text[i + 1] != '\r') {
          throw std::runtime_error("text after a closing quote");
        }
      }
    } else if (ch == '"') {
      if (!cell.empty()) throw std::runtime_error("a quote inside an unquoted cell");
      quoted = true;
    } else if (ch == ',') {
      record.push_back(std::move(cell));
      cell.clear();
    } else if (ch == '\n') {
      if (!cell.empty() && cell.back() == '\r') cell.pop_back();
      record.push_back(std::move(cell));
      cell.clear();
      records.push_back(std::move(record));
      record.clear();
    } else {
      cell += ch;
    }
  }
  if (quoted) throw std::runtime_error("a quote left open");
  if (!cell.empty() || !record.empty()) throw std::runtime_error("the last record has no line end");
  return records;
}

// A number in a cell: the whole cell read as a double; none for an empty
// cell or anything else.
inline std::optional<double> cell_number(const std::string& cell) {
  if (cell.empty()) return std::nullopt;
  double value = 0;
  const std::from_chars_result r = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  if (r.ec != std::errc() || r.ptr != cell.data() + cell.size()) return std::nullopt;
  return value;
}

// The shortest text that reads back as `value` (what the output should
// hold for a number).
inline std::string shortest_text(double value) {
  char buffer[32];
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

// A CSV output: its header and its data records.
class CsvTable {
 public:
  explicit CsvTable(std::string_view text) {
    std::vector<CsvRecord> records = parse_csv(text);
    if (records.empty()) throw std::runtime_error("no header record");
    header = std::move(records.front());
    rows.assign(records.begin() + 1, records.end());
  }

  // The index of the first column named `name` at or after `from` (the
  // property columns repeat the names of the input columns before them).
  std::size_t column(const std::string& name, std::size_t from = 0) const {
    for (std::size_t i = from; i < header.size(); ++i) {
      if (header[i] == name) return i;
    }
    throw std::runtime_error("no column \"" + name + "\"");
  }

  CsvRecord header;
  std::vector<CsvRecord> rows;
};

}  // namespace norvante::testing_support
