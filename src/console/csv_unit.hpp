#pragma once
// The CSV file of the output menu: whole records (each ending in a line
// feed) appended to one file.  A heading record goes before the first row
// of a new file and again only when the heading changes (other variables
// shown, other units), so an existing file opened again continues under
// its own last heading.

#include <fstream>
#include <string>
#include <string_view>

namespace norvante {

class CsvUnit {
 public:
  // Tells a heading record from a row (without its line feed).
  using HeadingTest = bool (*)(std::string_view line);

  // Opens `path` for appending, created when missing; the last record of
  // an existing file that `is_heading` accepts is the heading in force.
  // False, with the unit as it was, when the file cannot be opened.
  bool open(std::string_view path, HeadingTest is_heading);
  void close();
  bool is_open() const { return file_.is_open(); }
  // The file the unit is open on; empty when closed.
  const std::string& path() const { return path_; }

  // One row under `heading`; the heading is written first when it is not
  // the one in force.
  void write(const std::string& heading, const std::string& row);

 private:
  std::ofstream file_;
  std::string path_;
  std::string heading_;  // the heading in force, with its line feed
};

}  // namespace norvante
