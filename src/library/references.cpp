/*
 * Collects the citations in a reference file's comment header, each stored with the heading it
 * stood under. The current part and the unfinished sentence carry over from line to line, and a
 * heading or any line of another form resets them. Sentences are joined from body lines and kept
 * only if they end in a year.
 */
#include "library/references.hpp"

#include <cctype>
#include <fstream>
#include <string>
#include <string_view>

namespace norvante::library {

namespace {

constexpr std::string_view HEADING = "#  ";
constexpr std::string_view BODY = "#    ";

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return text;
}

// A sentence that ends with a year of four digits and a full stop.
bool ends_with_year(std::string_view sentence) {
  // Six characters are the least that can match: one before the year, four digits and the stop. In
  // ", 2000." the digits start at index 2 and the blank before them is at index 1.
  if (sentence.size() < 6 || sentence.back() != '.') return false;
  const std::string_view year = sentence.substr(sentence.size() - 5, 4);
  for (const char ch : year) {
    if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
  }
  const char before = sentence[sentence.size() - 6];
  return before == ' ' || before == ',';
}

// The part a heading names, in lower case: up to its bracket or colon.
std::string part_name(std::string_view heading) {
  // With neither character present, end is npos and the whole heading is kept. "Viscosity [x]:"
  // gives "viscosity".
  const std::size_t end = heading.find_first_of("[:");
  std::string name(trimmed(heading.substr(0, end)));
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name;
}

}  // namespace

std::vector<FluidReference> header_references(const std::filesystem::path& file) {
  std::vector<FluidReference> found;
  std::ifstream in(file);
  std::string line;
  if (!std::getline(in, line)) return found;  // the version line
  std::string part, sentence;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] != '#') break;  // the first data record ends the header
    const std::string_view text(line);
    // BODY must be tested first, since a line at four blanks also starts with HEADING. Body lines
    // before any heading fall to the last branch and are dropped.
    if (starts_with(text, BODY) && !part.empty()) {
      if (!sentence.empty()) sentence += ' ';
      sentence += trimmed(text.substr(BODY.size()));
      const char last = sentence.back();
      if (last == '.' || last == ':') {
        if (ends_with_year(sentence)) found.push_back({part, sentence});
        sentence.clear();
      }
    } else if (starts_with(text, HEADING) && text.size() > HEADING.size() && text[HEADING.size()] != ' ') {
      part = part_name(text.substr(HEADING.size()));
      sentence.clear();
    } else {
      part.clear();
      sentence.clear();
    }
  }
  return found;
}

}  // namespace norvante::library
