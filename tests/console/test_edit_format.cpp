// Edit descriptors, run-time formats and list-directed numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/edit.hpp"
#include "console/format.hpp"
#include "console/list_directed.hpp"

namespace norvante {
namespace {

// Checks the layout of output text on three levels: single values edited into fixed-width fields,
// whole formats interpreted at run time against a list of items, and list-directed records. The
// expected strings are compared character by character, so blanks count. Values too wide for their
// field give a field of stars, whereas a format that is malformed or does not suit its items gives
// no records at all.
TEST(EditDescriptors, TextIsRightJustifiedOrCut) {
  EXPECT_EQ(edit_A("abc", 5), "  abc");
  // Text that is too long keeps its first characters; it is never replaced by stars as numbers
  // are.
  EXPECT_EQ(edit_A("abcdef", 3), "abc");
  EXPECT_EQ(edit_A("abc", 3), "abc");
  EXPECT_EQ(edit_A("", 2), "  ");
}

TEST(EditDescriptors, Integers) {
  EXPECT_EQ(edit_I(42, 5), "   42");
  EXPECT_EQ(edit_I(-42, 3), "-42");
  EXPECT_EQ(edit_I(0, 3), "  0");
  // The third argument is the least number of digits: 7 becomes 007 and is then padded to four
  // columns.
  EXPECT_EQ(edit_I(7, 4, 3), " 007");
  EXPECT_EQ(edit_I(1234, 3), "***");
  // The sign needs a column too, so -10 does not fit in two.
  EXPECT_EQ(edit_I(-10, 2), "**");
}

// w is the field width and d the digits after the point. The unnamed namespace keeps this type
// apart from the different RealCase in test_free_format.cpp.
struct RealCase {
  double value;
  int w, d;
  const char* expected;
};
void PrintTo(const RealCase& c, std::ostream* os) { *os << c.value << " F" << c.w << "." << c.d; }


class FixedPoint : public ::testing::TestWithParam<RealCase> {};
TEST_P(FixedPoint, MatchesFortranLayout) {
  const RealCase& c = GetParam();
  EXPECT_EQ(edit_F(c.value, c.w, c.d), c.expected);
}
// Ties round away from zero: 2.5 with no decimals gives 3, where rounding to even would give 2.
// The point stays even when no digit follows it.
INSTANTIATE_TEST_SUITE_P(Cases, FixedPoint,
                         ::testing::Values(RealCase{3.14159, 8, 3, "   3.142"},
                                           RealCase{300.0, 12, 6, "  300.000000"},
                                           RealCase{-0.5, 5, 2, "-0.50"},
                                           RealCase{0.5, 3, 2, ".50"},      // leading zero dropped to fit
                                           RealCase{-0.001, 5, 2, "-0.00"},  // sign kept when rounding to zero
                                           RealCase{0.0, 6, 2, "  0.00"},
                                           RealCase{2.5, 4, 0, "  3."},
                                           RealCase{12345.6, 5, 1, "*****"},
                                           RealCase{-1.0e30, 10, 2, "**********"}));

// e is the number of exponent digits, with 0 for the default form, and scale is the P factor that
// moves the decimal point.
struct ExpCase {
  double value;
  int w, d, e, scale;
  const char* expected;
};
// e is left out, so the cases of 1234.5 with e = 0 and e = 3 carry the same label.
void PrintTo(const ExpCase& c, std::ostream* os) { *os << c.value << " " << c.scale << "P E" << c.w << "." << c.d; }


class Exponential : public ::testing::TestWithParam<ExpCase> {};
TEST_P(Exponential, MatchesFortranLayout) {
  const ExpCase& c = GetParam();
  EXPECT_EQ(edit_E(c.value, c.w, c.d, c.e, c.scale), c.expected);
}
// With scale 0 the digits start after the point, so 1234.5 is 0.12345E+04 and rounds to
// 0.1235E+04. Scale 1 puts one digit in front and lowers the exponent to 03. Scale 6 with d = 5
// puts all six digits in front: 314200.E-05 is still 3.142. In the default form a three-digit
// exponent takes the place of the letter E, hence 0.1500-119.
INSTANTIATE_TEST_SUITE_P(Cases, Exponential,
                         ::testing::Values(ExpCase{1234.5, 12, 4, 0, 0, "  0.1235E+04"},
                                           ExpCase{-1234.5, 11, 4, 0, 0, "-0.1235E+04"},
                                           ExpCase{0.0, 10, 3, 0, 0, " 0.000E+00"},
                                           ExpCase{0.00012, 10, 2, 0, 0, "  0.12E-03"},
                                           ExpCase{9.99996, 11, 4, 0, 0, " 0.1000E+02"},  // rounding carries
                                           ExpCase{1.5e-120, 11, 4, 0, 0, " 0.1500-119"},  // 3-digit exponent
                                           ExpCase{1234.5, 12, 4, 3, 0, " 0.1235E+004"},
                                           ExpCase{1234.5, 12, 4, 0, 1, "  1.2345E+03"},  // 1P scale
                                           ExpCase{1234.5, 6, 4, 0, 0, "******"},
                                           // more digits than the field holds, and than 128 characters
                                           ExpCase{0.00012, 13, 9999, 0, 1, "*************"},
                                           // the largest scale factor d + 1, and one beyond it
                                           ExpCase{3.142, 13, 5, 0, 6, "  314200.E-05"},
                                           ExpCase{3.142, 13, 5, 0, 9, "*************"}));

// More digits than a short buffer holds keep their exponent: 0.5 is exact
// in binary, so every digit after the 5 is a zero.
TEST(EditDescriptors, ExponentialWithHundredsOfDigits) {
  // 142 characters of number and 4 of exponent leave 4 blanks in the field of 150.
  EXPECT_EQ(edit_E(0.5, 150, 140, 0, 0), "    0.5" + std::string(139, '0') + "E+00");
  EXPECT_EQ(edit_E(-2.0, 300, 290, 0, 1), "   -2." + std::string(290, '0') + "E+00");
}

// Each string in records is one output line, without a line end.
struct FormatCase {
  const char* format;
  std::vector<FormatItem> items;
  std::vector<std::string> records;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format; }


class RunTimeFormat : public ::testing::TestWithParam<FormatCase> {};
TEST_P(RunTimeFormat, LaysOutRecords) {
  const FormatCase& c = GetParam();
  const auto records = format_records(c.format, c.items);
  // Must be an ASSERT, since the next line dereferences the result.
  ASSERT_TRUE(records.has_value()) << c.format;
  EXPECT_EQ(*records, c.records) << c.format;
}
// When items remain at the closing parenthesis, a new record starts at the last group: with items
// 1, 2, 3, ('x',2(I2)) gives "x 1 2" and then " 3" without the x. When items run out, output ends
// at the next data descriptor or colon, so 'b' and ' more' are not written. T and TL only move the
// position, and later text overwrites single characters: after abcdef, TL3 goes back to the d,
// which X replaces. Slashes separate records, so 24 of them give 25 empty ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunTimeFormat,
    ::testing::Values(
        FormatCase{"(22X,'Thermodynamic Properties of ',A25)",
                   {std::string("Nitrogen") + std::string(17, ' ')},
                   {std::string(22, ' ') + "Thermodynamic Properties of Nitrogen" + std::string(17, ' ')}},
        FormatCase{"(A5)", {"ab"}, {"   ab"}},
        FormatCase{"(A 3)", {"abcd"}, {"abc"}},  // blanks inside the format are ignored
        FormatCase{"(A)", {"whole text"}, {"whole text"}},
        FormatCase{"(24(/))", {}, std::vector<std::string>(25, "")},
        FormatCase{"(I3,F6.2)", {1, 2.5, 3, 4.25}, {"  1  2.50", "  3  4.25"}},  // reversion
        FormatCase{"('x',2(I2))", {1, 2, 3}, {"x 1 2", " 3"}},  // resumes at the last group
        FormatCase{"(2I3)", {7}, {"  7"}},                   // stops at the item it lacks
        FormatCase{"('a',I2,'b')", {}, {"a"}},
        FormatCase{"(I2,:,' more')", {5}, {" 5"}},
        FormatCase{"(T5,'x',T2,'y')", {}, {" y  x"}},
        FormatCase{"('abcdef',TL3,'X')", {}, {"abcXef"}},
        FormatCase{"(3X,TR2,'z')", {}, {"     z"}},
        FormatCase{"('it''s',\"a \"\"q\"\"\")", {}, {"it'sa \"q\""}},
        FormatCase{"(1PE12.4)", {1234.5}, {"  1.2345E+03"}},
        FormatCase{"(F8.3,E10.3)", {2, 2.0}, {"   2.000 0.200E+01"}},  // an integer under F
        FormatCase{"(2('-'),/,'a')", {}, {"--", "a"}},
        FormatCase{"(' ',F12.6)", {300.0}, {"   300.000000"}}));

TEST(RunTimeFormat, HeadingBoxTakesTheFirst79Characters) {
  const std::string head1 = std::string(10, ' ') + std::string(320, 'n') + std::string(10, ' ');
  const std::string head2 = std::string(10, ' ') + std::string(330, 'u');
  // The slash inside the group ends each heading's record, so exactly four records result. A79
  // keeps the ten leading blanks and 69 letters of each heading.
  const auto records = format_records("(1X,78('='),/,2(A79,/),1X,78('='))", {head1, head2});
  ASSERT_TRUE(records.has_value());
  const std::string rule = " " + std::string(78, '=');
  EXPECT_EQ(*records, (std::vector<std::string>{rule, head1.substr(0, 79), head2.substr(0, 79), rule}));
}

TEST(RunTimeFormat, InvalidFormatsAreRefused) {
  for (const char* bad : {"A5", "(A5", "(Q5)", "('abc)", "(F8)", "(I)", "(E10)", "(T0)", "(-2X)", "(A5))",
                          "", "()X", "(3:)", "(A0)"}) {
    EXPECT_FALSE(valid_format(bad)) << bad;
    // The formatter must refuse the same formats by itself, without relying on an earlier
    // valid_format call.
    EXPECT_FALSE(format_records(bad, {"x"}).has_value()) << bad;
  }
  EXPECT_TRUE(valid_format("(A 79)"));
  EXPECT_TRUE(valid_format("(1X,78('='),/,2(A79,/),1X,78('='))"));
}

TEST(RunTimeFormat, ItemsThatDoNotFitTheirDescriptorsAreRefused) {
  EXPECT_FALSE(format_records("(I5)", {"text"}).has_value());
  EXPECT_FALSE(format_records("(A5)", {2.5}).has_value());
  // The reverse is allowed: an integer is accepted under F, as the F8.3 case above shows.
  EXPECT_FALSE(format_records("(I5)", {2.5}).has_value());
  // A format without data descriptors cannot take items.
  EXPECT_FALSE(format_records("('x')", {1}).has_value());
}

TEST(ListDirected, RecordsStartWithABlank) {
  EXPECT_EQ(ListRecord("*** INPUTS ARE OUT OF BOUNDS ***").str(), " *** INPUTS ARE OUT OF BOUNDS ***");
  EXPECT_EQ(ListRecord().str(), " ");
  EXPECT_EQ((ListRecord("n=") << 5).str(), " n=           5");
  // A logical value is written as the letter T, not as the number 1.
  EXPECT_EQ((ListRecord("ok") << true).str(), " ok T");
}

TEST(ListDirected, RealsKeepSeventeenDigits) {
  // The five blanks at the end stand where an exponent such as E-005 would go, so both forms fill
  // 26 columns.
  EXPECT_EQ(list_real(1.0), "   1.0000000000000000     ");
  EXPECT_EQ(list_real(0.5), "  0.50000000000000000     ");
  EXPECT_EQ(list_real(-123.456), "  -123.45600000000000     ");
  EXPECT_EQ(list_real(0.0), "   0.0000000000000000     ");
  // The final 1 is no rounding slip: 1.0e-5 has no exact binary form, and seventeen digits show
  // it.
  EXPECT_EQ(list_real(1.0e-5), "   1.0000000000000001E-005");
  EXPECT_EQ(list_real(2.5e20), "   2.5000000000000000E+020");
}

}  // namespace
}  // namespace norvante
