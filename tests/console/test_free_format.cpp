// Free-format reading of typed numbers and data records.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "console/free_format.hpp"

namespace norvante {
namespace {

// Checks the reading of numbers from typed text, first as the single value at the start of a line
// and then as a sequence taken from one record. Anything unreadable comes back as an empty
// optional, never as a partial or substituted number. FreeFormatReader keeps its place between
// calls, so the order of the reads in a test matters.
struct RealCase {
  const char* line;
  std::optional<double> value;
};
void PrintTo(const RealCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.line)); }


class FreeReal : public ::testing::TestWithParam<RealCase> {};
TEST_P(FreeReal, FirstValueOfTheLine) {
  const RealCase& c = GetParam();
  const auto value = read_free_real(c.line);
  // Checked first so that the values are dereferenced only when both exist.
  ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.line << '"';
  if (c.value) {
    EXPECT_DOUBLE_EQ(*value, *c.value) << c.line;
  }
}
// A blank, comma or slash ends the value, so "300 K" reads as 300, but "12abc" is refused because
// the letters follow directly. D works as an exponent letter like E: 1.5D-2 is 0.015.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeReal,
    ::testing::Values(RealCase{"3.5", 3.5}, RealCase{"   -2.5e3", -2500.0}, RealCase{"1.5D-2", 0.015},
                      RealCase{"1.5d2", 150.0}, RealCase{"7", 7.0}, RealCase{"+.5", 0.5}, RealCase{"5.", 5.0},
                      RealCase{"300 K", 300.0}, RealCase{"300,400", 300.0}, RealCase{"300/", 300.0},
                      RealCase{"\t42", 42.0}, RealCase{"1E+05", 1e5},
                      // not numbers
                      RealCase{"", std::nullopt}, RealCase{"    ", std::nullopt}, RealCase{"abc", std::nullopt},
                      RealCase{"1.2.3", std::nullopt}, RealCase{"1e", std::nullopt}, RealCase{"e5", std::nullopt},
                      RealCase{".", std::nullopt}, RealCase{"-", std::nullopt}, RealCase{"12abc", std::nullopt},
                      RealCase{"/ 5", std::nullopt}, RealCase{",5", std::nullopt},
                      // nothing non-finite gets through
                      RealCase{"1e999", std::nullopt}, RealCase{"nan", std::nullopt}, RealCase{"Inf", std::nullopt}));

TEST(FreeFormat, SeveralValuesOnOneRecord) {
  FreeFormatReader reader("  4.0, 5  6,7 ");
  // A comma with blanks around it is one separator, so no empty value appears between 4.0 and 5.
  EXPECT_EQ(reader.real(), 4.0);
  EXPECT_EQ(reader.real(), 5.0);
  EXPECT_EQ(reader.integer(), 6);
  EXPECT_EQ(reader.real(), 7.0);
  EXPECT_EQ(reader.real(), std::nullopt);
}

TEST(FreeFormat, SlashEndsTheRecord) {
  FreeFormatReader reader("1 2/ 3");
  EXPECT_EQ(reader.real(), 1.0);
  EXPECT_EQ(reader.real(), 2.0);
  EXPECT_EQ(reader.real(), std::nullopt);
  // Read twice to show that the reader stays at the slash and never reaches the 3.
  EXPECT_EQ(reader.real(), std::nullopt);
}

TEST(FreeFormat, EmptyValueBetweenCommas) {
  FreeFormatReader reader("3,,4");
  EXPECT_EQ(reader.real(), 3.0);
  // The missing value uses up its place, so an empty result does not by itself mean the record has
  // ended.
  EXPECT_EQ(reader.real(), std::nullopt);
  EXPECT_EQ(reader.real(), 4.0);
}

TEST(FreeFormat, Integers) {
  EXPECT_EQ(read_free_int("12"), 12);
  EXPECT_EQ(read_free_int(" -3 "), -3);
  EXPECT_EQ(read_free_int("+7"), 7);
  EXPECT_EQ(read_free_int("-2147483648"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(read_free_int("2147483647"), std::numeric_limits<std::int32_t>::max());
  // Numbers beyond 32 bits are refused instead of wrapping, and "3.5" and "1e3" are refused
  // instead of being cut to 3 and 1.
  for (const char* bad : {"3.5", "2147483648", "99999999999999999999", "12abc", "", "x", "+", "1e3"}) {
    EXPECT_EQ(read_free_int(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace norvante
