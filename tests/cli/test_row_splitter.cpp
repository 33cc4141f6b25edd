// The field splitter, the number test of the header row and the line
// reader, on their own.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_runner.hpp"
#include "cli/row_splitter.hpp"

namespace norvante::cli {
namespace {

// One line and the fields expected from it, after separators, outer blanks and enclosing quotes
// are gone; name labels the failure message.
struct SplitCase {
  const char* name;
  std::string line;
  std::vector<std::string> fields;
};

// Copies the fields into strings before returning, because a view may point into storage, which
// ends with this function.
std::vector<std::string> split_copy(std::string_view line) {
  std::vector<std::string> storage;
  const std::vector<std::string_view> views = split_fields(line, storage);
  return {views.begin(), views.end()};
}

TEST(SplitFields, TableOfLines) {
  // Blanks separate fields only where no comma or tab does: "1 , 2 ,3" has three fields, not more.
  // A comma promises a field after it, so "1,2 , " ends with an empty one, whereas trailing blanks
  // alone add nothing.
  const std::vector<SplitCase> cases = {
      {"commas", "1,2.5,-3e4", {"1", "2.5", "-3e4"}},
      {"tabs", "1\t2\t3", {"1", "2", "3"}},
      {"blanks, several as one", "1 2    3", {"1", "2", "3"}},
      {"leading and trailing blanks", "   1  2   ", {"1", "2"}},
      {"blanks around commas", "1 , 2 ,3", {"1", "2", "3"}},
      {"blanks around a tab", "1 \t 2", {"1", "2"}},
      {"empty field between commas", "1,,2", {"1", "", "2"}},
      {"empty field between tabs", "1\t\t2", {"1", "", "2"}},
      {"blank field between commas", "1, ,2", {"1", "", "2"}},
      {"trailing comma", "1,2,", {"1", "2", ""}},
      {"trailing comma and blanks", "1,2 , ", {"1", "2", ""}},
      {"leading comma", ",1", {"", "1"}},
      {"only a comma", ",", {"", ""}},
      {"quoted comma", "\"a,b\",c", {"a,b", "c"}},
      {"quoted blanks kept", "\" padded \" , x", {" padded ", "x"}},
      {"doubled quote inside quotes", "\"say \"\"hi\"\"\",2", {"say \"hi\"", "2"}},
      {"empty quoted field", "\"\",1", {"", "1"}},
      {"only a doubled quote", "\"\"\"\"", {"\""}},
      {"quoted fields separated by blanks", "\"a\" \"b c\"", {"a", "b c"}},
      {"text glued to a closing quote", "\"ab\"cd,e", {"abcd", "e"}},
      {"quote inside an unquoted field", "a\"b,c", {"a\"b", "c"}},
      {"unclosed quote runs to the end", "\"open, still", {"open, still"}},
      {"empty line", "", {}},
      {"blank line", "    ", {}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(split_copy(c.line), c.fields) << c.name << ": [" << c.line << "]";
  }
}

// Rewritten fields live in the storage; many short ones (kept inside the
// string object) must not move under the views already made.
TEST(SplitFields, ManyRewrittenFieldsStayValid) {
  std::string line;
  // Each pass adds a field such as "x""0", which reads as x"0. The doubled quote has to shrink to
  // one, so the result cannot be a view of the line and needs storage.
  for (int i = 0; i < 100; ++i) line += "\"x\"\"" + std::to_string(i) + "\",";
  line += "last";
  std::vector<std::string> storage;
  const std::vector<std::string_view> fields = split_fields(line, storage);
  // The 100 rewritten fields and the plain one after the last comma.
  ASSERT_EQ(fields.size(), 101u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(fields[i], "x\"" + std::to_string(i)) << i;
  EXPECT_EQ(fields[100], "last");
}

TEST(SplitFields, PlainFieldsPointIntoTheLine) {
  const std::string line = "12, \"ab\"";
  std::vector<std::string> storage;
  const std::vector<std::string_view> fields = split_fields(line, storage);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].data(), line.data());
  // Offset 5 is the letter a: the characters 1, 2, comma, blank and the opening quote come before
  // it. Quotes with nothing doubled inside can be skipped by narrowing the view, so storage stays
  // empty.
  EXPECT_EQ(fields[1].data(), line.data() + 5);
  EXPECT_TRUE(storage.empty());
}

TEST(NumberTest, TableOfFields) {
  // Only the form counts here, not the size: 1e999 and inf pass, though read_number refuses 1e400
  // and inf as input values. Hexadecimal and a trailing blank do not pass.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"1", true},       {"+1", true},    {"-1.5e3", true}, {".5", true},      {"1e300", true},
      {"1e999", true},   {"inf", true},   {"", false},      {"+", false},      {"-", false},
      {"1e", false},     {"1.2.3", false}, {"+-1", false},  {"0x10", false},   {"T", false},
      {"P [MPa]", false}, {"1 ", false},  {"12abc", false},
  };
  for (const auto& [field, number] : cases) EXPECT_EQ(is_number(field), number) << "[" << field << "]";
}

TEST(LineKinds, SkippedLinesAndHeaders) {
  EXPECT_TRUE(is_skipped_line(""));
  EXPECT_TRUE(is_skipped_line(" \t "));
  EXPECT_TRUE(is_skipped_line("# a comment"));
  EXPECT_TRUE(is_skipped_line("  \t# indented comment"));
  EXPECT_FALSE(is_skipped_line("1 # not at the start"));
  // A lone comma is a row of two empty fields, not a blank line.
  EXPECT_FALSE(is_skipped_line(","));

  EXPECT_TRUE(looks_like_header("T, P, note"));
  // A header is a row without any number, so a row of empty fields counts as one. A single number
  // rules it out, even in quotes, as the +2.5 below.
  EXPECT_TRUE(looks_like_header(",,"));
  EXPECT_FALSE(looks_like_header("T, 1"));
  EXPECT_FALSE(looks_like_header("name, \"+2.5\""));
}

// Collects the lines as copies, since the reader ends with this function. A caller passes null for
// the line numbers or the byte count it does not need.
std::vector<std::string> read_lines(const std::string& text, std::size_t block, std::vector<std::uint64_t>* numbers,
                                    std::uint64_t* consumed) {
  std::istringstream in(text);
  LineReader reader(in, block);
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.next(line)) {
    lines.emplace_back(line);
    // Asked after next, the reader gives the number of the line just returned, counted from 1.
    if (numbers != nullptr) numbers->push_back(reader.line_number());
  }
  if (consumed != nullptr) *consumed = reader.bytes_consumed();
  return lines;
}

TEST(LineReader, LinesWhateverTheBlockSize) {
  const std::string text = "first\r\n\nthird line is longer\nx\r\nlast without newline";
  const std::vector<std::string> expected = {"first", "", "third line is longer", "x", "last without newline"};
  // Small blocks cut the text at awkward places: with 2, the first CR ends one block and its LF
  // starts the next; with 7, "first" and its line end fill a block exactly, and the third line
  // spans several. The largest block holds the whole text.
  for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{7}, std::size_t{1} << 20}) {
    std::vector<std::uint64_t> numbers;
    std::uint64_t consumed = 0;
    EXPECT_EQ(read_lines(text, block, &numbers, &consumed), expected) << "block " << block;
    EXPECT_EQ(numbers, (std::vector<std::uint64_t>{1, 2, 3, 4, 5})) << "block " << block;
    // The count covers line ends too, although the returned lines leave them out.
    EXPECT_EQ(consumed, text.size()) << "block " << block;
  }
}

TEST(LineReader, EndsOfInput) {
  // A line end closes a line but does not open another: "\n" is one empty line, and "a\n" gives no
  // empty line after "a".
  EXPECT_TRUE(read_lines("", 4, nullptr, nullptr).empty());
  EXPECT_EQ(read_lines("\n", 4, nullptr, nullptr), (std::vector<std::string>{""}));
  EXPECT_EQ(read_lines("a\n", 1, nullptr, nullptr), (std::vector<std::string>{"a"}));
  // A CR with no LF after it ends the last line.
  EXPECT_EQ(read_lines("a\r", 1, nullptr, nullptr), (std::vector<std::string>{"a"}));
}

}  // namespace
}  // namespace norvante::cli
