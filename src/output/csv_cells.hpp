#pragma once
// The cells of the CSV output of the command line and of the interactive
// program's CSV file: CSV as RFC 4180 quotes it, or
// tab-separated values, and numbers in the shortest form that reads back
// as the same double.

#include <string>
#include <string_view>

namespace norvante {

enum class OutputFormat { CSV, TSV };

// Builds one record cell by cell; the separator goes between the cells.
class RecordBuilder {
 public:
  RecordBuilder(std::string& out, OutputFormat format) : out_(out), format_(format) {}

  // A text cell: quoted for CSV when it holds a comma, a quote or a line
  // break (a quote doubled inside); for TSV, tabs and line breaks become
  // blanks (the format has no quoting).
  void text(std::string_view cell);
  // A number, shortest round-trip form ("0.1", "1e-05", "101325").
  void number(double value);
  // A cell without a value: empty, keeping its column.
  void empty();
  // Ends the record with a line feed.
  void end();

 private:
  void separate();
  std::string& out_;
  OutputFormat format_;
  bool first_ = true;
};

// The shortest text that reads back as `value`.
void append_shortest(std::string& out, double value);

}  // namespace norvante
