/*
 * Appends cells straight to the caller's string; each cell method calls separate() first, which
 * writes the separator before all but a record's first cell, and end() resets that for the next
 * record.
 */
#include "output/csv_cells.hpp"

#include <charconv>

namespace norvante {

void append_shortest(std::string& out, double value) {
  char buffer[32];
  // The shortest form of a double takes at most 24 characters, so the buffer suffices; no
  // terminator is written, hence the append up to r.ptr.
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, r.ptr);
}

void RecordBuilder::separate() {
  if (!first_) out_.push_back(format_ == OutputFormat::CSV ? ',' : '\t');
  first_ = false;
}

void RecordBuilder::text(std::string_view cell) {
  separate();
  if (format_ == OutputFormat::TSV) {
    for (const char ch : cell) out_.push_back(ch == '\t' || ch == '\n' || ch == '\r' ? ' ' : ch);
    return;
  }
  if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
    out_.append(cell);
    return;
  }
  out_.push_back('"');
  for (const char ch : cell) {
    if (ch == '"') out_.push_back('"');
    out_.push_back(ch);
  }
  out_.push_back('"');
}

void RecordBuilder::number(double value) {
  separate();
  append_shortest(out_, value);
}

void RecordBuilder::empty() { separate(); }

void RecordBuilder::end() {
  out_.push_back('\n');
  first_ = true;
}

}  // namespace norvante
