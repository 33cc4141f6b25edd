#include "cli/row_splitter.hpp"

#include <charconv>
#include <cstring>

#include "cli/batch_runner.hpp"

namespace norvante::cli {
namespace {

bool is_blank(char c) { return c == ' '; }
bool is_hard_separator(char c) { return c == ',' || c == '\t'; }
bool ends_unquoted_field(char c) { return is_blank(c) || is_hard_separator(c); }

std::size_t skip_blanks(std::string_view s, std::size_t i) {
  while (i < s.size() && is_blank(s[i])) ++i;
  return i;
}

// Where a field lies: in the line (offset, length) or, rewritten, in
// storage (index).  Views are made only at the end, since storage may
// still grow and move its strings (short ones live inside the string).
struct FieldPlace {
  bool stored = false;
  std::size_t first = 0;  // offset in the line, or index in storage
  std::size_t length = 0;
};

// Reads a quoted field starting at the opening quote `i`.  Returns the
// index after the field; text after the closing quote up to the next
// separator is kept as it stands, an unclosed quote runs to the end.
std::size_t read_quoted(std::string_view line, std::size_t i, FieldPlace& place,
                        std::vector<std::string>& storage) {
  const std::size_t start = i + 1;
  std::size_t j = start;
  bool rewritten = false;
  std::string text;
  while (j < line.size()) {
    if (line[j] == '"') {
      if (j + 1 < line.size() && line[j + 1] == '"') {
        if (!rewritten) text.assign(line.substr(start, j - start));
        rewritten = true;
        text.push_back('"');
        j += 2;
        continue;
      }
      break;  // the closing quote
    }
    if (rewritten) text.push_back(line[j]);
    ++j;
  }
  const std::size_t inner_end = j;
  if (j < line.size()) ++j;  // past the closing quote
  std::size_t tail = j;
  while (tail < line.size() && !ends_unquoted_field(line[tail])) ++tail;
  if (tail > j) {  // characters glued to the closing quote
    if (!rewritten) text.assign(line.substr(start, inner_end - start));
    rewritten = true;
    text.append(line.substr(j, tail - j));
  }
  if (rewritten) {
    place = {true, storage.size(), 0};
    storage.push_back(std::move(text));
  } else {
    place = {false, start, inner_end - start};
  }
  return tail;
}

}  // namespace

void split_fields_into(std::string_view line, std::vector<std::string_view>& fields,
                       std::vector<std::string>& storage) {
  fields.clear();
  storage.clear();
  // Places first, views at the end; a small line has few fields, so a
  // local vector reused through thread_local saves an allocation per row.
  thread_local std::vector<FieldPlace> places;
  places.clear();
  std::size_t i = skip_blanks(line, 0);
  if (i == line.size()) return;
  while (true) {
    FieldPlace place;
    if (i < line.size() && line[i] == '"') {
      i = read_quoted(line, i, place, storage);
    } else {
      const std::size_t start = i;
      while (i < line.size() && !ends_unquoted_field(line[i])) ++i;
      place = {false, start, i - start};
    }
    places.push_back(place);
    i = skip_blanks(line, i);
    if (i == line.size()) break;
    if (is_hard_separator(line[i])) {
      i = skip_blanks(line, i + 1);
      if (i == line.size()) {  // a separator at the end: an empty last field
        places.push_back({false, i, 0});
        break;
      }
    }
    // Otherwise the blanks were the separator and a field starts at i.
  }
  fields.reserve(places.size());
  for (const FieldPlace& p : places) {
    fields.push_back(p.stored ? std::string_view(storage[p.first]) : line.substr(p.first, p.length));
  }
}

std::vector<std::string_view> split_fields(std::string_view line, std::vector<std::string>& storage) {
  std::vector<std::string_view> fields;
  split_fields_into(line, fields, storage);
  return fields;
}

bool is_number(std::string_view field) {
  if (!field.empty() && field.front() == '+') {
    field.remove_prefix(1);
    // "+-1" is not a number; from_chars would read "-1".
    if (!field.empty() && field.front() == '-') return false;
  }
  if (field.empty()) return false;
  double value = 0.0;
  const char* last = field.data() + field.size();
  const auto result = std::from_chars(field.data(), last, value, std::chars_format::general);
  // A value out of range is still written as a number.
  return (result.ec == std::errc() || result.ec == std::errc::result_out_of_range) && result.ptr == last;
}

bool is_skipped_line(std::string_view line) {
  for (const char c : line) {
    if (c == ' ' || c == '\t') continue;
    return c == '#';
  }
  return true;
}

bool looks_like_header(std::string_view line) {
  std::vector<std::string_view> fields;
  std::vector<std::string> storage;
  split_fields_into(line, fields, storage);
  for (const std::string_view f : fields) {
    if (is_number(f)) return false;
  }
  return true;
}

LineReader::LineReader(std::istream& in, std::size_t block_size) : in_(in) {
  block_.resize(block_size == 0 ? 1 : block_size);
}

bool LineReader::refill() {
  if (at_end_) return false;
  in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
  end_ = static_cast<std::size_t>(in_.gcount());
  pos_ = 0;
  if (end_ == 0) at_end_ = true;
  return end_ > 0;
}

bool LineReader::next(std::string_view& line) {
  carry_.clear();
  while (true) {
    if (pos_ == end_ && !refill()) {
      if (carry_.empty()) return false;
      line = carry_;  // the last line had no '\n'
      break;
    }
    const char* begin = block_.data() + pos_;
    const void* newline = std::memchr(begin, '\n', end_ - pos_);
    if (newline == nullptr) {
      carry_.append(begin, end_ - pos_);
      pos_ = end_;
      continue;
    }
    const std::size_t length = static_cast<const char*>(newline) - begin;
    pos_ += length + 1;
    consumed_ += 1;  // the '\n'
    if (carry_.empty()) {
      line = std::string_view(begin, length);
    } else {
      carry_.append(begin, length);
      line = carry_;
    }
    break;
  }
  consumed_ += line.size();
  ++line_number_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

}  // namespace norvante::cli
