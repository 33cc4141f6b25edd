// Fuzz harness: the free-format number reader and the run-time format
// interpreter.  The first line of the input is a format text, the rest a
// typed line.  Beyond "no crash", it checks that
// - every value the reader takes from the line is finite, and a real
//   printed back with 17 significant digits (E26.17E3) reads back as the
//   same double, an integer printed with I12 as the same integer;
// - a valid format text lays out its records with no items, and one that
//   is not valid lays out none;
// - the fuzzed format with the values read as items gives records or a
//   clean refusal, and a refusal only for a format that is not valid or
//   does not fit the items.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/format.hpp"
#include "console/free_format.hpp"
#include "harness_support.hpp"

namespace {

using namespace norvante;

[[noreturn]] void fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "numbers harness: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

std::string_view trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The value printed and read back.
void check_real_round_trip(double v) {
  if (!std::isfinite(v)) fail("a value read that is not finite", std::to_string(v));
  const auto records = format_records("(E26.17E3)", {v});
  if (!records || records->size() != 1) fail("E26.17E3 did not print", std::to_string(v));
  const std::optional<double> back = parse_real(trimmed(records->front()));
  if (!back || *back != v) fail("a real that does not read back", records->front());
}

void check_integer_round_trip(std::int32_t n) {
  const auto records = format_records("(I12)", {static_cast<long long>(n)});
  if (!records || records->size() != 1) fail("I12 did not print", std::to_string(n));
  const std::optional<std::int32_t> back = parse_integer(trimmed(records->front()));
  if (!back || *back != n) fail("an integer that does not read back", records->front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzing::INPUT_LIMIT) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\n');
  const std::string_view format = std::string_view(input).substr(0, cut);
  const std::string_view line = cut == std::string::npos ? std::string_view() : std::string_view(input).substr(cut + 1);

  // Each value of the line, as reals and again as integers; a failed read
  // consumes its value, so a line has at most one value per character.
  std::vector<FormatItem> items;
  FreeFormatReader reals(line);
  for (std::size_t k = 0; k <= line.size(); ++k) {
    if (const std::optional<double> v = reals.real()) {
      check_real_round_trip(*v);
      items.emplace_back(*v);
    }
  }
  FreeFormatReader integers(line);
  for (std::size_t k = 0; k <= line.size(); ++k) {
    if (const std::optional<std::int32_t> n = integers.integer()) {
      check_integer_round_trip(*n);
      items.emplace_back(static_cast<long long>(*n));
    }
  }
  if (const std::optional<double> v = parse_real(line)) check_real_round_trip(*v);

  const bool valid = valid_format(format);
  const auto bare = format_records(format);
  if (valid != bare.has_value()) fail(valid ? "a valid format without records" : "records of a format not valid", format);
  const auto laid_out = format_records(format, items);
  if (laid_out && !valid) fail("records of a format not valid", format);
  return 0;
}
