#include "console/csv_unit.hpp"

#include <utility>

namespace norvante {

namespace {

// The last line of the file that is a heading, with a line feed; empty
// when the file is missing or has none.
std::string last_heading(const std::string& path, CsvUnit::HeadingTest is_heading) {
  std::ifstream in(path, std::ios::binary);
  std::string found;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (is_heading(line)) found = line + '\n';
  }
  return found;
}

}  // namespace

bool CsvUnit::open(std::string_view path, HeadingTest is_heading) {
  const std::string name(path);
  std::ofstream file(name, std::ios::binary | std::ios::app);
  if (!file) return false;
  close();
  heading_ = last_heading(name, is_heading);
  file_ = std::move(file);
  path_ = name;
  return true;
}

void CsvUnit::close() {
  if (file_.is_open()) file_.close();
  path_.clear();
  heading_.clear();
}

void CsvUnit::write(const std::string& heading, const std::string& row) {
  if (!file_.is_open()) return;
  if (heading != heading_) {
    file_ << heading;
    heading_ = heading;
  }
  file_ << row;
  file_.flush();
}

}  // namespace norvante
