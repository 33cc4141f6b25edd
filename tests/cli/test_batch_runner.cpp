// The batch engine with workers that echo their rows: which lines become
// rows, their line numbers, the order of the output on any number of
// threads, failures, the progress line and the memory held on a long
// input.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <thread>

#include "cli/batch_engine.hpp"
#include "cli/batch_runner.hpp"
#include "echo_worker.hpp"

namespace norvante::cli {
namespace {

using test::echo_line;
using test::EchoWorker;

// Feeds rows of text through the batch engine and compares all it writes with a text worked out
// beforehand from the line numbers. Workers built on EchoWorker each add one trait, such as a
// delay, an exception or a check of the thread, while the echo stays the same. Small values in
// EngineTuning make blocks, batches and chunks end after few rows, so that their borders are
// crossed often. The memory test uses a generating source and a counting sink in place of string
// streams, so that the test does not itself hold the long input or output.
struct Result {
  std::string output;
  BatchSummary summary;
  std::string progress;
};

// The threads argument replaces whatever options.threads holds; options is taken by value, so the
// caller's copy keeps its own setting. The null pointer means that no account of the buffers is
// wanted. If the engine throws, the partial output is lost with the local streams.
Result run(const std::string& input, unsigned threads, const WorkerFactory& factory,
           const EngineTuning& tuning = EngineTuning{}, BatchOptions options = BatchOptions{}) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream progress;
  options.threads = threads;
  Result r;
  r.summary = run_batch_tuned(in, out, options, factory, progress, tuning, nullptr);
  r.output = out.str();
  r.progress = progress.str();
  return r;
}

// Makes a new worker on each call, so no two threads share one.
WorkerFactory echo_factory() {
  return [] { return std::make_unique<EchoWorker>(); };
}

struct InputCase {
  const char* name;
  std::string input;
  std::string output;
  // Counts rejected rows as well: "1,bad", "2,3", "bad" are three rows, two of them rejected.
  std::uint64_t rows;
  std::uint64_t rejected;
};

TEST(BatchInput, WhichLinesAreRowsAndTheirNumbers) {
  const std::vector<InputCase> cases = {
      {"header skipped", "T,P\n1,2\n", "2:1|2\n", 1, 0},
      {"comments and blank lines before the header", "# c\n\n \t \nT P\n1 2\n", "5:1|2\n", 1, 0},
      {"only the first remaining line can be a header", "\n\nname\nother\n1\n", "4:other\n5:1\n", 2, 0},
      {"a first line with numbers is a row", "1,2\nT,P\n", "1:1|2\n2:T|P\n", 2, 0},
      {"a header with one number is a row", "T,1\n2,3\n", "1:T|1\n2:2|3\n", 2, 0},
      {"a header alone", "T,P\n", "", 0, 0},
      {"CR LF line ends", "T,P\r\n1,2\r\n\r\n3,4\r\n", "2:1|2\n4:3|4\n", 2, 0},
      {"no newline at the end", "1,2\n3,4", "1:1|2\n2:3|4\n", 2, 0},
      {"no newline after CR at the end", "1,2\r", "1:1|2\n", 1, 0},
      {"empty input", "", "", 0, 0},
      {"only comments", "# a\n   # b\n", "", 0, 0},
      {"comments between rows", "1\n# x\n\n2\n", "1:1\n4:2\n", 2, 0},
      {"empty fields", "1,,2\n3,4,\n", "1:1||2\n2:3|4|\n", 2, 0},
      {"rejected rows", "1,bad\n2,3\nbad\n", "1: rejected\n2:2|3\n3: rejected\n", 3, 2},
  };
  for (const InputCase& c : cases) {
    for (const unsigned threads : {1u, 3u}) {
      const Result r = run(c.input, threads, echo_factory());
      EXPECT_EQ(r.output, c.output) << c.name << ", " << threads << " threads";
      EXPECT_EQ(r.summary.rows, c.rows) << c.name;
      EXPECT_EQ(r.summary.rejected, c.rejected) << c.name;
    }
  }
}

TEST(BatchInput, FileWithHeaderCommentsAndQuotes) {
  // The macro must be a string literal, because it is joined to the path by standing next to it.
  // Binary mode hands the engine the file's bytes as they are.
  std::ifstream file(NORVANTE_TEST_FIXTURES "/cli/states_with_header.csv", std::ios::binary);
  ASSERT_TRUE(file) << "fixture missing";
  std::ostringstream out;
  std::ostringstream progress;
  BatchOptions options;
  options.threads = 2;
  const BatchSummary s = run_batch(file, out, options, echo_factory(), progress);
  // The gaps in the numbers 4, 6 and 7 are lines that gave no row. The comma in "liquid,
  // compressed" and the quotes around hi belong to their fields and must not split or end them.
  EXPECT_EQ(out.str(), "4:100|0.5|liquid, compressed\n6:300|1.0|gas\n7:150|2.5|said \"hi\"\n");
  EXPECT_EQ(s.rows, 3u);
  EXPECT_EQ(s.rejected, 0u);
}

// Lines longer than the block read at once: each spans two blocks or more.
TEST(BatchInput, LinesAcrossBlockBoundaries) {
  std::string input;
  std::string expected;
  for (int i = 1; i <= 50; ++i) {
    // The length runs from 0 to 22, and at i = 23 and 46 the field is empty, so block borders fall
    // at changing places within the lines. Row 2 is 2, aa,"q,2" and comes back as 2|aa|q,2,
    // without the blank after the comma.
    const std::string a(static_cast<std::size_t>(i % 23), 'a');
    input += std::to_string(i) + ", " + a + ",\"q," + std::to_string(i) + "\"\n";
    expected += echo_line(static_cast<std::uint64_t>(i), std::to_string(i) + "|" + a + "|q," + std::to_string(i));
  }
  // With a block of one byte a border falls after every character, also inside quotes and between
  // a field and its comma.
  for (const std::size_t block : {std::size_t{1}, std::size_t{16}, std::size_t{37}}) {
    EngineTuning tuning;
    tuning.block_bytes = block;
    EXPECT_EQ(run(input, 2, echo_factory(), tuning).output, expected) << "block " << block;
  }

  // One line of 3 MiB in the default 1 MiB blocks, between two short ones.
  const std::string longfield(std::size_t{3} << 20, 'x');
  const Result r = run("1\n2," + longfield + ",3\n4", 2, echo_factory());
  EXPECT_EQ(r.output, echo_line(1, "1") + echo_line(2, "2|" + longfield + "|3") + echo_line(3, "4"));
}

// Work that takes longer on some rows than on others, so that later
// chunks are done before earlier ones.
void spin(std::uint64_t line) {
  const int steps = line < 300 ? 20000 : line % 61 == 0 ? 10000 : line % 7 == 0 ? 1000 : 0;
  // volatile keeps the compiler from dropping a loop whose result is not used.
  volatile double sink = 0.0;
  for (int i = 0; i < steps; ++i) sink = sink + std::sqrt(static_cast<double>(i));
}

// Changes only the time a row takes, so the expected text is the same as for a plain echo.
class UnevenWorker : public EchoWorker {
 public:
  bool process(const InputRow& row, std::string& out) override {
    spin(row.line);
    return EchoWorker::process(row, out);
  }
};

struct Generated {
  std::string input;
  std::string expected;
  std::uint64_t rows = 0;
  std::uint64_t rejected = 0;
};

// Rows with comments and blank lines among them, and what the echo of
// each must be.
Generated generate_rows(int count) {
  Generated g;
  // Has to be taken as a header and give no output: "dm3" has a digit in it, but no field is a
  // number.
  g.input = "T [K], D [mol/dm3], note\n";
  std::uint64_t line = 1;
  for (int i = 1; i <= count; ++i) {
    if (i % 500 == 0) {
      g.input += "# block " + std::to_string(i / 500) + "\n";
      ++line;
    }
    if (i % 1000 == 0) {
      g.input += "\n";
      ++line;
    }
    ++line;
    const std::string t = std::to_string(i);
    const std::string d = std::to_string((i * 37) % 1000) + ".25";
    const std::string note = "q," + std::to_string(i % 13);
    ++g.rows;
    if (i % 97 == 0) {
      g.input += t + "\tbad\t" + d + "\n";
      g.expected += std::to_string(line) + ": rejected\n";
      ++g.rejected;
    } else {
      // The blanks around the second field must be dropped and the comma in the quoted note kept:
      // row 1 becomes 2:1|37.25|q,1.
      g.input += t + ", " + d + " ,\"" + note + "\"\n";
      g.expected += echo_line(line, t + "|" + d + "|" + note);
    }
  }
  return g;
}

TEST(BatchOrder, SameOutputOnOneTwoAndEightThreads) {
  const Generated g = generate_rows(12000);
  const WorkerFactory factory = [] { return std::make_unique<UnevenWorker>(); };
  EngineTuning small;  // many batches of few rows, small chunks
  // On one thread this cuts the 12000 rows into at least 80 batches.
  small.rows_per_thread = 150;
  small.chunk_rows = 16;
  for (const EngineTuning& tuning : {EngineTuning{}, small}) {
    for (const unsigned threads : {1u, 2u, 8u}) {
      const Result r = run(g.input, threads, factory, tuning);
      // Compared as a truth value, so that a failure does not print two very long texts.
      EXPECT_TRUE(r.output == g.expected) << threads << " threads, " << tuning.rows_per_thread
                                          << " rows per thread: output differs";
      EXPECT_EQ(r.summary.rows, g.rows);
      EXPECT_EQ(r.summary.rejected, g.rejected);
    }
  }
}

// A worker that remembers the thread it first ran on.
class ThreadBoundWorker : public EchoWorker {
 public:
  // The count belongs to the test, since the workers are handed over to the engine. It is atomic
  // because several workers may raise it at once.
  explicit ThreadBoundWorker(std::atomic<int>& strays) : strays_(strays) {}
  bool process(const InputRow& row, std::string& out) override {
    // A default-constructed id stands for no thread, so the first row binds the worker to the
    // thread it runs on.
    if (owner_ == std::thread::id()) owner_ = std::this_thread::get_id();
    if (owner_ != std::this_thread::get_id()) ++strays_;
    return EchoWorker::process(row, out);
  }

 private:
  std::atomic<int>& strays_;
  std::thread::id owner_;
};

TEST(BatchPool, OneWorkerPerThreadUsedOnlyThere) {
  const Generated g = generate_rows(5000);
  std::atomic<int> made{0};
  std::atomic<int> strays{0};
  const WorkerFactory factory = [&] {
    ++made;
    return std::make_unique<ThreadBoundWorker>(strays);
  };
  EngineTuning tuning;
  tuning.rows_per_thread = 100;
  tuning.chunk_rows = 8;
  const Result r = run(g.input, 6, factory, tuning);
  EXPECT_EQ(r.output, g.expected);
  // Six threads make six workers although 5000 rows at 100 per thread take several batches, so
  // workers must be kept from one batch to the next.
  EXPECT_EQ(made.load(), 6);
  EXPECT_EQ(strays.load(), 0);
}

class ThrowingWorker : public EchoWorker {
 public:
  bool process(const InputRow& row, std::string& out) override {
    if (row.line == 2345) throw std::runtime_error("row 2345 cannot be computed");
    return EchoWorker::process(row, out);
  }
};

TEST(BatchErrors, WorkerExceptionStopsTheRunAndReachesTheCaller) {
  std::string input;
  for (int i = 1; i <= 6000; ++i) input += std::to_string(i) + "\n";
  EngineTuning tuning;
  tuning.rows_per_thread = 200;
  tuning.chunk_rows = 32;
  for (const unsigned threads : {1u, 4u, 8u}) {
    // The streams are set up here and not through run(), because the output must still be readable
    // after the exception.
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream progress;
    BatchOptions options;
    options.threads = threads;
    try {
      run_batch_tuned(in, out, options, [] { return std::make_unique<ThrowingWorker>(); }, progress, tuning, nullptr);
      ADD_FAILURE() << "no exception, " << threads << " threads";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "row 2345 cannot be computed");
    }
    // What was written is the output of whole batches before the failing
    // row, in order.
    const std::string written = out.str();
    // Builds the echo one whole line at a time until it is at least as long as what was written. A
    // line cut short or out of order then makes the two differ, and an empty output is accepted.
    std::string expected;
    for (int i = 1; static_cast<std::size_t>(expected.size()) < written.size(); ++i) {
      expected += echo_line(static_cast<std::uint64_t>(i), std::to_string(i));
    }
    EXPECT_EQ(written, expected) << threads << " threads";
    EXPECT_EQ(written.find("2345:"), std::string::npos);
  }
}

TEST(BatchErrors, FactoryFailures) {
  std::istringstream in("1\n2\n");
  std::ostringstream out;
  std::ostringstream progress;
  BatchOptions options;
  options.threads = 4;
  int made = 0;
  const WorkerFactory failing = [&]() -> std::unique_ptr<RowWorker> {
    // Fails on the third of four workers, when two have already been made.
    if (++made == 3) throw std::runtime_error("no fluid file");
    return std::make_unique<EchoWorker>();
  };
  EXPECT_THROW(run_batch(in, out, options, failing, progress), std::runtime_error);
  // A factory that returns no worker must be refused with a logic_error before a row is processed.
  const WorkerFactory empty = [] { return std::unique_ptr<RowWorker>(); };
  EXPECT_THROW(run_batch(in, out, options, empty, progress), std::logic_error);
  EXPECT_EQ(out.str(), "");
}

class SlowWorker : public EchoWorker {
 public:
  // The delay is a lower limit for each row, so a test can work out how long its run lasts at
  // least.
  explicit SlowWorker(std::chrono::microseconds delay) : delay_(delay) {}
  bool process(const InputRow& row, std::string& out) override {
    std::this_thread::sleep_for(delay_);
    return EchoWorker::process(row, out);
  }

 private:
  std::chrono::microseconds delay_;
};

std::string numbered_rows(int count) {
  std::string input;
  // The first line has numbers, so it is a row and not a header, and line i holds row i.
  for (int i = 1; i <= count; ++i) input += std::to_string(i) + "," + std::to_string(2 * i) + "\n";
  return input;
}

std::string numbered_echo(int count) {
  std::string expected;
  for (int i = 1; i <= count; ++i) {
    expected += echo_line(static_cast<std::uint64_t>(i), std::to_string(i) + "|" + std::to_string(2 * i));
  }
  return expected;
}

// The progress stream ends blanked: "\r", blanks over the longest line, "\r".
void expect_cleared(const std::string& progress) {
  ASSERT_GE(progress.size(), 3u);
  ASSERT_EQ(progress.back(), '\r');
  // In "\rabc\r   \r" this finds the second "\r", at index 4, and the blanks are the three
  // characters after it. The search further down finds index 0, which leaves "abc" as the last
  // line shown.
  const std::size_t last_line = progress.rfind('\r', progress.size() - 2);
  ASSERT_NE(last_line, std::string::npos);
  const std::string blanks = progress.substr(last_line + 1, progress.size() - last_line - 2);
  EXPECT_EQ(blanks.find_first_not_of(' '), std::string::npos);
  const std::size_t previous = progress.rfind('\r', last_line - 1);
  ASSERT_NE(previous, std::string::npos);
  const std::string shown = progress.substr(previous + 1, last_line - previous - 1);
  // Trailing blanks of the shown line are not counted, as they leave nothing on the screen to wipe
  // out.
  EXPECT_EQ(blanks.size(), shown.find_last_not_of(' ') + 1) << "[" << shown << "]";
}

TEST(BatchProgress, OnlyWhenAskedAndNeverOnTheOutput) {
  const WorkerFactory slow = [] { return std::make_unique<SlowWorker>(std::chrono::microseconds(500)); };
  EngineTuning quick;  // the line from the start, every 5 ms
  quick.progress_delay = std::chrono::milliseconds(0);
  quick.progress_interval = std::chrono::milliseconds(5);
  // Short batches of at most 80 rows on two threads, at half a millisecond a row.
  quick.rows_per_thread = 40;
  BatchOptions options;
  const Result off = run(numbered_rows(400), 2, slow, quick, options);
  EXPECT_EQ(off.progress, "");
  EXPECT_EQ(off.output, numbered_echo(400));

  options.progress = true;
  const Result on = run(numbered_rows(400), 2, slow, quick, options);
  EXPECT_EQ(on.output, numbered_echo(400));
  EXPECT_NE(on.progress.find(" rows/s"), std::string::npos);
  // The line is redrawn in place by "\r", and a newline would leave old ones standing.
  EXPECT_EQ(on.progress.find('\n'), std::string::npos);
  EXPECT_EQ(on.progress.front(), '\r');
  expect_cleared(on.progress);
}

TEST(BatchProgress, AfterASecondAtMostFourTimesASecond) {
  const std::string input = numbered_rows(300);
  BatchOptions options;
  options.threads = 1;
  options.progress = true;
  // With the size of the input given, the line is expected to tell the time left as well.
  options.input_size = input.size();
  // 300 rows of 5 ms on one thread take at least 1.5 s, enough to pass the first second, in which
  // nothing may be shown.
  const WorkerFactory slow = [] { return std::make_unique<SlowWorker>(std::chrono::microseconds(5000)); };
  const auto start = std::chrono::steady_clock::now();
  const Result r = run(input, 1, slow, EngineTuning{}, options);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_GT(seconds, 1.3);
  EXPECT_EQ(r.output, numbered_echo(300));
  ASSERT_EQ(r.progress.front(), '\r');
  // The text asks for a time left of less than ten seconds.
  EXPECT_NE(r.progress.find(" rows/s, 0:00:0"), std::string::npos) << r.progress;
  EXPECT_NE(r.progress.find(" left"), std::string::npos);
  // Each line shown starts with one "\r" and the clearing adds two, so four of them mean two
  // lines.
  const auto lines = std::count(r.progress.begin(), r.progress.end(), '\r') - 2;  // less the clearing
  EXPECT_GE(lines, 1);
  // For a run of 1.5 s the limit is 4 * 0.5 + 2 = 4 lines; the 2 leaves room for the first line
  // and for timing.
  EXPECT_LE(lines, static_cast<long>(4 * (seconds - 1.0)) + 2);
  expect_cleared(r.progress);

  // A run shorter than a second shows nothing.
  const Result quick = run(input, 2, echo_factory(), EngineTuning{}, options);
  EXPECT_EQ(quick.progress, "");
  EXPECT_EQ(quick.output, numbered_echo(300));
}

// Rows made as they are read: "N,300.5,0.101325,"nitrogen, gas"".
class GeneratedRows : public std::streambuf {
 public:
  explicit GeneratedRows(std::uint64_t rows) : rows_(rows) {}
  std::uint64_t bytes() const { return bytes_; }

 protected:
  // Called when the characters handed out are used up, so the buffer can be emptied and filled
  // again. It takes whole rows until it holds 4096 bytes or more, and no more than one refill is
  // in memory at a time.
  int_type underflow() override {
    buffer_.clear();
    while (next_ <= rows_ && buffer_.size() < 4096) {
      buffer_ += std::to_string(next_++);
      buffer_ += ",300.5,0.101325,\"nitrogen, gas\"\n";
    }
    if (buffer_.empty()) return traits_type::eof();
    bytes_ += buffer_.size();
    // The stream now reads straight from buffer_, which must stay unchanged until the next call.
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  std::uint64_t rows_;
  std::uint64_t next_ = 1;
  std::uint64_t bytes_ = 0;
  std::string buffer_;
};

// Takes output lines "N\n" and checks that they count up from 1.
class CountingSink : public std::streambuf {
 public:
  std::uint64_t lines() const { return lines_; }
  bool in_order() const { return in_order_; }

 protected:
  // No put area is set, so characters come here or to xsputn and are checked at once without being
  // stored.
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) take(traits_type::to_char_type(c));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) take(s[i]);
    return n;
  }

 private:
  // Adds up the digits of a line: "12\n" makes 1, then 12, and the newline compares that with the
  // number of lines so far. One mismatch leaves in_order_ false for good.
  void take(char c) {
    if (c == '\n') {
      ++lines_;
      if (value_ != lines_) in_order_ = false;
      value_ = 0;
    } else {
      value_ = value_ * 10 + static_cast<std::uint64_t>(c - '0');
    }
  }
  std::uint64_t lines_ = 0;
  std::uint64_t value_ = 0;
  bool in_order_ = true;
};

class LineNumberWorker : public RowWorker {
 public:
  bool process(const InputRow& row, std::string& out) override {
    // A row split wrongly is rejected and writes nothing, which shows as a missing line in the
    // sink's count.
    if (row.fields.size() != 4 || row.fields[3] != "nitrogen, gas") return false;
    out += std::to_string(row.line);
    out += '\n';
    return true;
  }
};

struct LongRun {
  EngineAccount account;
  BatchSummary summary;
  std::uint64_t input_bytes = 0;
};

LongRun run_generated(std::uint64_t rows) {
  GeneratedRows source(rows);
  std::istream in(&source);
  CountingSink sink;
  std::ostream out(&sink);
  std::ostringstream progress;
  BatchOptions options;
  options.threads = 4;
  LongRun r;
  r.summary = run_batch_tuned(in, out, options, [] { return std::make_unique<LineNumberWorker>(); }, progress,
                              EngineTuning{}, &r.account);
  // Read only after the run, when the source has made all its rows.
  r.input_bytes = source.bytes();
  EXPECT_EQ(sink.lines(), rows);
  EXPECT_TRUE(sink.in_order());
  return r;
}

TEST(BatchMemory, HeldBuffersDoNotGrowWithTheInput) {
  const LongRun shorter = run_generated(150'000);
  const LongRun longer = run_generated(1'500'000);
  // The 4 must match the number of threads set in run_generated.
  const std::size_t rows_per_batch = EngineTuning{}.rows_per_thread * 4;
  EXPECT_EQ(longer.summary.rows, 1'500'000u);
  EXPECT_EQ(longer.summary.rejected, 0u);
  EXPECT_GE(longer.account.batches, 1'500'000u / rows_per_batch);
  EXPECT_LE(longer.account.max_batch_rows, rows_per_batch);
  // The number of batches is fixed however long the input is, which is what bounds the memory.
  EXPECT_EQ(longer.account.batches_held, 3u);
  // Ten times the input, the same buffers (one doubling of a string's
  // capacity allowed), and a small share of the input.
  EXPECT_LE(longer.account.max_bytes_held, 2 * shorter.account.max_bytes_held);
  // The long input is about 57 MB, so the limit is about 7 MB. The next check makes sure the input
  // really was that large.
  EXPECT_LT(longer.account.max_bytes_held, longer.input_bytes / 8);
  EXPECT_GT(longer.input_bytes, 50'000'000u);
}

}  // namespace
}  // namespace norvante::cli
