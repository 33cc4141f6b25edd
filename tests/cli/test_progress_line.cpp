// The text of the progress line and its rewriting in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "cli/progress_line.hpp"

namespace norvante::cli {
namespace {

TEST(ProgressText, RowsRateAndTimeLeft) {
  EXPECT_EQ(ProgressLine::text(10, 0.5, 0, 0), "10 rows, 20 rows/s");
  // A quarter of the input in 2 s: 6 s left.
  EXPECT_EQ(ProgressLine::text(1500, 2.0, 250, 1000), "1500 rows, 750 rows/s, 0:00:06 left");
  // A quarter in an hour: three hours left.
  EXPECT_EQ(ProgressLine::text(1, 3600.0, 1, 4), "1 rows, 0 rows/s, 3:00:00 left");
  // 61.5 s left rounds to 1:02.
  EXPECT_EQ(ProgressLine::text(7, 41.0, 400, 1000), "7 rows, 0 rows/s, 0:01:02 left");
  // Size unknown: no time left.
  EXPECT_EQ(ProgressLine::text(3000, 1.5, 500, 0), "3000 rows, 2000 rows/s");
}

TEST(ProgressLine, RewrittenInPlaceAndCleared) {
  std::ostringstream stream;
  ProgressLine line(stream, true, 0, std::chrono::seconds(0), std::chrono::seconds(0));
  line.update(123456, 0);
  const std::string first = stream.str();
  ASSERT_EQ(first.substr(0, 14), "\r123456 rows, ");
  line.update(7, 0);
  const std::string second = stream.str().substr(first.size());
  // The shorter line is padded with blanks over the longer one.
  EXPECT_EQ(second.size(), first.size());
  EXPECT_EQ(second.substr(0, 9), "\r7 rows, ");
  EXPECT_EQ(second.back(), ' ');
  line.clear();
  const std::string cleared = stream.str().substr(first.size() + second.size());
  const std::size_t shown = second.find_last_not_of(' ');  // characters of "\r7 rows, N rows/s"
  EXPECT_EQ(cleared, "\r" + std::string(shown, ' ') + "\r");
}

TEST(ProgressLine, NothingBeforeTheDelayOrWhenOff) {
  std::ostringstream waiting;
  ProgressLine later(waiting, true, 0, std::chrono::hours(1), std::chrono::seconds(0));
  later.update(10, 0);
  later.clear();
  EXPECT_EQ(waiting.str(), "");

  std::ostringstream off;
  ProgressLine disabled(off, false, 100, std::chrono::seconds(0), std::chrono::seconds(0));
  disabled.update(10, 5);
  disabled.clear();
  EXPECT_EQ(off.str(), "");
}

TEST(ProgressLine, AtMostOncePerInterval) {
  std::ostringstream stream;
  ProgressLine line(stream, true, 0, std::chrono::seconds(0), std::chrono::hours(1));
  for (int i = 0; i < 100; ++i) line.update(static_cast<std::uint64_t>(i), 0);
  const std::string text = stream.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1);
  EXPECT_EQ(text.substr(0, 8), "\r0 rows,");
}

}  // namespace
}  // namespace norvante::cli
