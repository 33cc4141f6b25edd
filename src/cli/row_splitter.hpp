#pragma once
// The pieces of the batch engine that read text: the line reader, the
// classification of a line (blank, comment, row) and the field splitter.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace norvante::cli {

// Splits `line` into `fields` (cleared first) as split_fields does.
// `storage` (cleared first) holds the fields that needed rewriting; the
// views point into `line` or `storage` and stay valid while both are
// left alone.
void split_fields_into(std::string_view line, std::vector<std::string_view>& fields,
                       std::vector<std::string>& storage);

// True when std::from_chars reads the whole field as a double (general
// format); a leading '+' is allowed.
bool is_number(std::string_view field);

// True for a line to skip: empty, only blanks and tabs, or a comment
// (first non-blank character '#').
bool is_skipped_line(std::string_view line);

// True when no field of the line is a number: the line is a header when
// it is the first line that is not skipped.
bool looks_like_header(std::string_view line);

// Reads a stream in large blocks and cuts it into lines.  The line
// returned by `next` is valid until the following call.
class LineReader {
 public:
  explicit LineReader(std::istream& in, std::size_t block_size = std::size_t{1} << 20);

  // The next line without its '\n' (and without a CR before it); false at
  // the end of the input.  A last line without '\n' is a line.
  bool next(std::string_view& line);

  std::uint64_t line_number() const { return line_number_; }  // of the last line returned, 1-based
  std::uint64_t bytes_consumed() const { return consumed_; }  // through the end of that line
  std::size_t buffer_capacity() const { return block_.capacity() + carry_.capacity(); }  // bytes

 private:
  bool refill();

  std::istream& in_;
  std::string block_;   // the current block of input
  std::size_t pos_ = 0;  // start of the unread part of block_
  std::size_t end_ = 0;  // end of the valid part of block_
  std::string carry_;   // a line that spans blocks, assembled here
  bool at_end_ = false;
  std::uint64_t line_number_ = 0;
  std::uint64_t consumed_ = 0;
};

}  // namespace norvante::cli
